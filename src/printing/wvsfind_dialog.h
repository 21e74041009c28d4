#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace printing {

class PageDocument;
class PreviewHost;

// "Procurar": finds a text on the pages of a preview, moves the preview to
// each hit and may frame it in red. One instance while open.
class WVSFind : public QDialog {
    Q_OBJECT
public:
    static WVSFind& instance();
    static bool exists();
    // Closes the open instance, if any (the preview does when it closes).
    static void unloadInstance();
    ~WVSFind() override;

    // Modal; returns when closed. Always false. Texto is not used: the box
    // starts empty. preview may be null (no page label to refresh).
    bool ShowProcurar(PageDocument& VPrinter, qint16 PagIni, qint16 PagFim, PreviewHost* preview = nullptr,
                      const QString& Texto = QString());
    // What ShowProcurar sets up, without the modal loop (tests drive it).
    void prepare(PageDocument& VPrinter, qint16 PagIni, qint16 PagFim, PreviewHost* preview = nullptr);

    QLineEdit* txtTexto() const { return m_texto; }
    QLineEdit* txtPagIni() const { return m_pagIni; }
    QLineEdit* txtPagFim() const { return m_pagFim; }
    QCheckBox* chkDifMn() const { return m_difMn; }
    QCheckBox* chkMarca() const { return m_marca; }
    QPushButton* cmdProcurar() const { return m_procurar; }
    QPushButton* cmdCancelar() const { return m_cancelar; }
    double searchPosition() const { return m_position; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WVSFind();
    void procurar();

    QLineEdit* m_texto = nullptr;
    QLineEdit* m_pagIni = nullptr;
    QLineEdit* m_pagFim = nullptr;
    QCheckBox* m_difMn = nullptr;
    QCheckBox* m_marca = nullptr;
    QPushButton* m_procurar = nullptr;
    QPushButton* m_cancelar = nullptr;
    PageDocument* m_doc = nullptr;
    PreviewHost* m_preview = nullptr;
    double m_position = 0;
    qint16 m_lastHitPage = 1;
};

}  // namespace printing
