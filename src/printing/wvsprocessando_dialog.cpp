#include "printing/wvsprocessando_dialog.h"

#include "printing/print_services.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace printing {

namespace {

WVSProcessando* g_instance = nullptr;

class WindowProgress final : public PrintProgressView {
public:
    bool ActInfo(const QString& info, const QString& title) override
    {
        return WVSProcessando::instance().ActInfo(info, title);
    }
    void close() override
    {
        if (WVSProcessando::exists())
            WVSProcessando::instance().unload();
    }
};

}  // namespace

PrintProgressView& PrintProgressView::current()
{
    static WindowProgress window;
    PrintProgressView* installed = installedProgressView();
    return installed ? *installed : window;
}

WVSProcessando& WVSProcessando::instance()
{
    if (!g_instance)
        g_instance = new WVSProcessando();
    return *g_instance;
}

bool WVSProcessando::exists() { return g_instance != nullptr; }

WVSProcessando::WVSProcessando() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WVSProcessando"));
    setWindowTitle(QStringLiteral("Imprimindo..."));
    auto* layout = new QVBoxLayout(this);
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("lblTitulo"));
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    layout->addWidget(m_titulo);
    layout->addWidget(m_info);
    layout->addWidget(m_cancelar, 0, Qt::AlignHCenter);
    setMinimumWidth(320);
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        QCoreApplication::processEvents();
        m_continue = false;
    });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

WVSProcessando::~WVSProcessando()
{
    if (g_instance == this)
        g_instance = nullptr;
}

bool WVSProcessando::ActInfo(const QString& strInfoPags, const QString& Titulo)
{
    if (!isVisible())
        show();
    m_titulo->setText(Titulo);
    m_info->setText(strInfoPags);
    m_info->repaint();
    const bool go = m_continue;
    QCoreApplication::processEvents();
    return go;
}

void WVSProcessando::unload()
{
    hide();
    deleteLater();
    g_instance = nullptr;
}

}  // namespace printing
