#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace printing {

// "Imprimindo...": the page and document of a running print job, with a
// cancel that the job sees at its next Wait. One instance, released when it
// closes.
class WVSProcessando : public QWidget {
    Q_OBJECT
public:
    static WVSProcessando& instance();
    static bool exists();
    ~WVSProcessando() override;

    // Shows without blocking, lets the message loop run once, and answers
    // whether the job may go on.
    bool ActInfo(const QString& strInfoPags, const QString& Titulo);
    void unload();

    QLabel* lblTitulo() const { return m_titulo; }
    QLabel* lblInfo() const { return m_info; }
    QPushButton* cmdCancelar() const { return m_cancelar; }

private:
    WVSProcessando();

    QLabel* m_titulo = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_cancelar = nullptr;
    bool m_continue = true;
};

}  // namespace printing
