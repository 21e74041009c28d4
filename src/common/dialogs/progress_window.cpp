#include "common/dialogs/progress_window.h"

#include "common/processing_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {

frmProcessando* g_instance = nullptr;

// Sizes of the original layout, in twips (15 to a pixel).
constexpr int px(int twips) { return twips / 15; }

class ProgressWindowTarget final : public ProcessingProgress {
public:
    void SetValor(qint32 Valor, const QString& strInfo) override { frmProcessando::instance().SetValor(Valor, strInfo); }
    void ShowForm(qint32 minimum, qint32 maximum) override
    {
        frmProcessando& w = frmProcessando::instance();
        w.pgMin(minimum);
        w.pgMax(maximum);
        w.ShowForm();
    }
    void UnloadForm() override
    {
        if (frmProcessando::exists())
            frmProcessando::instance().UnloadForm();
    }
};

}  // namespace

frmProcessando& frmProcessando::instance()
{
    if (!g_instance)
        g_instance = new frmProcessando();
    return *g_instance;
}

bool frmProcessando::exists() { return g_instance != nullptr; }

frmProcessando::frmProcessando()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmProcessando"));
    setWindowTitle(QStringLiteral("Quorvath 2000"));
    setFixedSize(px(4815), px(990));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(0, 0, width(), height());

    m_info = new QLabel(QStringLiteral("Processando Dados.  Aguarde Por Favor!"), frame);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setGeometry(px(120), px(240), px(4575), px(255));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    m_info->setFont(font);

    m_bar = new QProgressBar(frame);
    m_bar->setObjectName(QStringLiteral("pgBar"));
    m_bar->setGeometry(px(120), px(600), px(4575), px(255));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
}

frmProcessando::~frmProcessando()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void frmProcessando::SetValor(qint32 Valor, const QString& strInfo)
{
    if (!strInfo.isEmpty()) {
        m_info->setText(strInfo);
        m_info->repaint();
    }
    if (Valor >= m_bar->minimum() && Valor <= m_bar->maximum())
        m_bar->setValue(Valor);
    QCoreApplication::processEvents();
    raise();
}

void frmProcessando::ShowForm()
{
    // As the original bar did: a maximum not above the minimum, or a minimum
    // not below the maximum, is refused and the previous bound kept.
    if (m_max > m_bar->minimum())
        m_bar->setMaximum(m_max);
    if (m_min < m_bar->maximum())
        m_bar->setMinimum(m_min);
    show();
    raise();
    repaint();
}

void frmProcessando::UnloadForm() { close(); }

void frmProcessando::closeEvent(QCloseEvent* event)
{
    if (g_instance == this)
        g_instance = nullptr;
    event->accept();
}

void installProgressWindow()
{
    static ProgressWindowTarget target;
    ProcessingProgress::install(&target);
}
