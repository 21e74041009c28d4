#include "session/startup/about_dialog.h"

#include "common/widgets/ediv_widgets.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "session/shared/listview_helpers_widgets.h"
#include "session/startup/program_identity.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPointer<AboutDialog> g_instance;

QString installationSetting(const char* key, const QString& fallback)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Instalacao"));
    const QString value = settings.value(QLatin1String(key)).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}

QColor menuTextColour() { return QApplication::palette("QMenu").color(QPalette::WindowText); }

QFrame* line(QWidget* parent)
{
    auto* l = new QFrame(parent);
    l->setObjectName(QStringLiteral("Line1"));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

QString AboutDialog::titleText()
{
    const QString generation = gSession().SQLServerVersion.trimmed();
    return QStringLiteral("Quorvath A.E.F - SQL Prov. - ") + (generation.isEmpty() ? QStringLiteral("2000") : generation);
}

QString AboutDialog::versionText()
{
    const ProgramIdentity p = ProgramIdentity::current();
    return QStringLiteral("Versão %1.%2.%3").arg(p.major).arg(p.minor).arg(p.revision);
}

QString AboutDialog::homePage() { return installationSetting("PaginaInicial", QStringLiteral("https://www.mirov.pt")); }

QString AboutDialog::assistancePage()
{
    return installationSetting("PaginaAssistencia", QStringLiteral("https://www.mirov.pt/assistencia"));
}

QString AboutDialog::descriptionText()
{
    return installationSetting("NotaPrograma",
                               QStringLiteral("Análise estatística e financeira dos processamentos de pessoal."));
}

AboutDialog* AboutDialog::instance() { return g_instance.data(); }

AboutDialog* AboutDialog::showAbout(QWidget* mainWindow)
{
    if (!g_instance)
        g_instance = new AboutDialog(mainWindow);
    g_instance->show();
    g_instance->raise();
    g_instance->activateWindow();
    return g_instance.data();
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setMouseTracking(true);
    setWindowTitle(QStringLiteral("Informações ") + UserPrompt::programTitle());
    SetFormIcon(this);

    auto make = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setMouseTracking(true);
        return l;
    };
    m_title = make("lblTitle", titleText());
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_title->setFont(big);
    m_version = make("lblVersion", versionText());
    m_legal = make("lblCR", QStringLiteral("© MIROV. Todos os direitos reservados."));
    m_description = make("lblDescription", descriptionText());
    m_description->setWordWrap(true);
    QLabel* online = make("Label1", QStringLiteral("MIROV Online :"));
    m_assist = make("lblAssist", QStringLiteral("Pedido de Assistência Online"));
    m_homePage = make("lblHomePage", homePage());
    for (QLabel* link : {m_assist, m_homePage}) {
        link->installEventFilter(this);
        link->setCursor(Qt::PointingHandCursor);
        setLinkHighlight(link, false);
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::close);

    auto* links = new QGridLayout;
    links->addWidget(online, 0, 0);
    links->addWidget(m_assist, 0, 1);
    links->addWidget(m_homePage, 1, 1);
    links->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_version);
    layout->addWidget(line(this));
    layout->addWidget(m_legal);
    layout->addWidget(m_description);
    layout->addWidget(line(this));
    layout->addLayout(links);
    layout->addWidget(m_ok, 0, Qt::AlignRight);

    adjustSize();
    EDivWidgets::CenterForm(this, parent);
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::setLinkHighlight(QLabel* link, bool over)
{
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, over ? QColor(0, 0, 255) : menuTextColour());
    link->setPalette(p);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* link = qobject_cast<QLabel*>(watched);
    if (link && (link == m_assist || link == m_homePage)) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            setLinkHighlight(link, true);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The result of opening the page is not looked at.
            QDesktopServices::openUrl(QUrl(link == m_assist ? assistancePage() : homePage()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::mouseMoveEvent(QMouseEvent* event)
{
    setLinkHighlight(m_assist, false);
    setLinkHighlight(m_homePage, false);
    QDialog::mouseMoveEvent(event);
}
