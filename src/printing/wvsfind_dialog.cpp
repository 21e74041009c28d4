#include "printing/wvsfind_dialog.h"

#include "common/userprompt.h"
#include "common/text/text_pieces.h"
#include "printing/page_document.h"
#include "printing/preview_host.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace printing {

namespace {

WVSFind* g_instance = nullptr;

qint16 pageNumber(const QString& text)
{
    const double v = textpieces::leadingNumber(text);
    return qint16(qBound(-32768.0, std::nearbyint(v), 32767.0));
}

}  // namespace

WVSFind& WVSFind::instance()
{
    if (!g_instance)
        g_instance = new WVSFind();
    return *g_instance;
}

bool WVSFind::exists() { return g_instance != nullptr; }

void WVSFind::unloadInstance()
{
    if (g_instance) {
        WVSFind* w = g_instance;
        g_instance = nullptr;
        w->hide();
        w->deleteLater();
    }
}

WVSFind::WVSFind()
{
    setObjectName(QStringLiteral("WVSFind"));
    setWindowTitle(QStringLiteral("Procurar"));
    setProperty("helpContext", 521);
    m_texto = new QLineEdit(this);
    m_texto->setObjectName(QStringLiteral("txtTexto"));
    m_pagIni = new QLineEdit(this);
    m_pagIni->setObjectName(QStringLiteral("txtPagIni"));
    m_pagFim = new QLineEdit(this);
    m_pagFim->setObjectName(QStringLiteral("txtPagFim"));
    m_difMn = new QCheckBox(QStringLiteral("&Diferenciar Maisc e Min."), this);
    m_difMn->setObjectName(QStringLiteral("chkDifMn"));
    m_marca = new QCheckBox(QStringLiteral("&Marcar o texto encontrado"), this);
    m_marca->setObjectName(QStringLiteral("chkMarca"));
    m_procurar = new QPushButton(QStringLiteral("&Procurar"), this);
    m_procurar->setObjectName(QStringLiteral("cmdProcurar"));
    m_procurar->setDefault(true);
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Texto a Procurar :"), m_texto);
    form->addRow(QStringLiteral("Página Inicial :"), m_pagIni);
    form->addRow(QStringLiteral("Página Final :"), m_pagFim);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_procurar);
    buttons->addWidget(m_cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_difMn);
    layout->addWidget(m_marca);
    layout->addLayout(buttons);

    for (QLineEdit* box : {m_texto, m_pagIni, m_pagFim})
        box->installEventFilter(this);
    connect(m_procurar, &QPushButton::clicked, this, &WVSFind::procurar);
    connect(m_cancelar, &QPushButton::clicked, this, [] { WVSFind::unloadInstance(); });
}

WVSFind::~WVSFind()
{
    if (g_instance == this)
        g_instance = nullptr;
}

bool WVSFind::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (box && event->type() == QEvent::FocusOut && (box == m_pagIni || box == m_pagFim)
        && !textpieces::isNumericText(box->text())) {
        box->setText(QStringLiteral("1"));
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

void WVSFind::prepare(PageDocument& VPrinter, qint16 PagIni, qint16 PagFim, PreviewHost* preview)
{
    m_doc = &VPrinter;
    m_preview = preview;
    m_pagFim->setText(QString::number(PagFim));
    m_pagIni->setText(QString::number(PagIni));
    m_texto->setFocus();
}

bool WVSFind::ShowProcurar(PageDocument& VPrinter, qint16 PagIni, qint16 PagFim, PreviewHost* preview,
                           const QString& Texto)
{
    Q_UNUSED(Texto);
    prepare(VPrinter, PagIni, PagFim, preview);
    exec();
    return false;
}

void WVSFind::procurar()
{
    if (!m_doc)
        return;
    qint16 start = pageNumber(m_pagIni->text());
    const qint16 end = pageNumber(m_pagFim->text());
    const bool mark = m_marca->isChecked();
    const bool matchCase = m_difMn->isChecked();
    QRectF bounds;
    int hit = m_doc->find(m_texto->text(), matchCase, start, end, m_position, &bounds);
    // A hit on a later page is always replaced by that page's first hit.
    while (hit > m_lastHitPage) {
        m_pagIni->setText(QString::number(hit));
        m_position = 0;
        m_lastHitPage = qint16(hit);
        start = qint16(hit);
        hit = m_doc->find(m_texto->text(), matchCase, start, end, m_position, &bounds);
    }
    if (hit == -1) {
        UserPrompt::current().message(QStringLiteral("Fim de Pesquisa!"), QString(), UserPrompt::Icon::Information);
        m_position = 0;
        return;
    }
    m_doc->previewPage = hit;
    if (mark) {
        m_doc->startOverlay(hit);
        const qint32 pen = m_doc->penColor;
        const int brush = m_doc->brushStyle;
        const double width = m_doc->penWidth;
        m_doc->brushStyle = 1;
        m_doc->penColor = 255;
        m_doc->penWidth = 0.2;
        m_doc->drawRect(bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
        m_doc->penColor = pen;
        m_doc->brushStyle = brush;
        m_doc->penWidth = width;
        m_doc->endOverlay();
    }
    if (m_preview)
        m_preview->showPage(hit, bounds.adjusted(0, 0, 0, 1000));
    m_position = bounds.bottom();
}

}  // namespace printing
