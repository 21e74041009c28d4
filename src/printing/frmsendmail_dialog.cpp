#include "printing/frmsendmail_dialog.h"

#include "common/files/file_patterns.h"
#include "common/session/installation_settings.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "platform/net/smtp_client.h"
#include "printing/print_services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

frmSendMail* g_instance = nullptr;
bool g_running = false;

enum Arg { Server, To, From, Subject, Text, CC, AttachPath, AttachPattern, Uid, Pwd };

void fail(const QString& text) { UserPrompt::current().message(text, QString(), UserPrompt::Icon::Critical); }

bool hasLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

// What the printer object's e-mail destination sends through.
class WindowSender final : public printing::PdfMailSender {
public:
    void SendMail(const QString& server, const QString& to, const QString& from, const QString& subject,
                  const QString& body, const QString& copies, const QString& folder, const QString& pattern,
                  const QString& login, const QString& password) override
    {
        frmSendMail::SendMail(server, to, from, subject, body, copies, folder, pattern, login, password);
        frmSendMail::unload();
    }
};

}  // namespace

namespace printing {

PdfMailSender* PdfMailSender::current()
{
    static WindowSender window;
    PdfMailSender* installed = installedMailSender();
    return installed ? installed : &window;
}

}  // namespace printing

frmSendMail::frmSendMail() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("frmSendMail"));
    setWindowTitle(QStringLiteral("Mirov - SMTP"));
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setMinimumWidth(EDivWidgets::TwipsToPixels(4800));
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancelar"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pgBar"));
    m_bar->setRange(0, 0);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("staBar"));
    m_status->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_info);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    layout->addWidget(m_status);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancel_ = true; });
}

frmSendMail& frmSendMail::instance()
{
    if (!g_instance)
        g_instance = new frmSendMail();
    return *g_instance;
}

bool frmSendMail::isLoaded() { return g_instance != nullptr; }

void frmSendMail::unload()
{
    if (g_running || !g_instance)
        return;
    frmSendMail* w = g_instance;
    g_instance = nullptr;
    w->hide();
    w->deleteLater();
}

void frmSendMail::closeEvent(QCloseEvent* event)
{
    // The window closes by itself when the run ends.
    if (g_running) {
        m_cancel_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

qint16 frmSendMail::SendMail(const QString& mstrSMTPServer, const QString& mstrTO, const QString& mstrFrom,
                             const QString& mstrSubject, const QString& mstrText, const QString& mstrCC,
                             const QString& mstrAttachPath, const QString& mstrAttachPattern, const QString& Uid,
                             const QString& Pwd)
{
    if (g_running)
        return 0;
    frmSendMail& w = instance();
    w.m_args = {mstrSMTPServer, mstrTO, mstrFrom, mstrSubject, mstrText, mstrCC, mstrAttachPath, mstrAttachPattern,
                Uid, Pwd};
    g_running = true;
    w.setWindowModality(Qt::ApplicationModal);
    EDivWidgets::CenterForm(&w);
    w.show();
    const qint16 sent = w.run();
    w.hide();
    g_running = false;
    return sent;
}

void frmSendMail::showStep(const QString& text)
{
    m_info->setText(text);
    m_info->repaint();
    emit stepShown(text);
    QApplication::processEvents();
}

qint16 frmSendMail::cancelEnding()
{
    showStep(QStringLiteral("Cancelando Mensagem.."));
    return 0;
}

qint16 frmSendMail::run()
{
    const QString server = m_args.at(Server).trimmed();
    const QString pattern = m_args.at(AttachPattern).trimmed();
    BusyCursor busy;
    m_cancel_ = false;
    m_bar->show();
    setWindowTitle(QStringLiteral("Mirov - SMTP (") + m_args.at(Server) + u')');
    QApplication::processEvents();
    showStep(QStringLiteral("Inicializando Mensagem.."));

    // No fallback server of our own: without one the message cannot go.
    if (server.isEmpty()) {
        fail(QStringLiteral("Não está definido nenhum servidor de correio (SMTP)!"));
        return cancelEnding();
    }
    net::SmtpMessage message;
    message.to = m_args.at(To);
    message.cc = m_args.at(CC);
    message.from = m_args.at(From).trimmed();
    if (message.from.isEmpty()) {
        fail(QStringLiteral("Tem que introduzir um email origem!."));
        return cancelEnding();
    }
    // A line break would let the text add headers of its own.
    if (hasLineBreak(message.from) || hasLineBreak(message.to) || hasLineBreak(message.cc)
        || hasLineBreak(m_args.at(Subject))) {
        fail(QStringLiteral("O remetente, os destinatários e o assunto não podem ter mudanças de linha!"));
        return cancelEnding();
    }
    if (!m_args.at(Subject).trimmed().isEmpty())
        message.subject = m_args.at(Subject).trimmed();
    if (!m_args.at(Text).trimmed().isEmpty())
        message.body = m_args.at(Text);

    if (!pattern.isEmpty()) {
        const QString folder = m_args.at(AttachPath);
        const QStringList files = FilesMatching(folder, pattern);
        showStep(QStringLiteral("Inserindo anexos..."));
        const int n = int(files.size());
        for (int i = 1; i <= n; ++i) {
            if (m_cancel_)
                return cancelEnding();
            const QString& name = files.at(i - 1);
            showStep(QStringLiteral("Enviando Ficheiro(s) (%1/%2) ").arg(i).arg(n) + name);
            const QString full = QDir(folder).filePath(name);
            if (m_cancel_)
                return cancelEnding();
            if (!QFileInfo::exists(full.trimmed()))
                continue;
            QFile file(full.trimmed());
            if (!file.open(QIODevice::ReadOnly)) {
                fail(QStringLiteral("Não foi possível anexar o ficheiro ") + full);
                return cancelEnding();
            }
            message.attachments << net::SmtpAttachment{name, file.readAll()};
        }
    }
    showStep(QStringLiteral("Codificando Mensagem..."));
    showStep(QStringLiteral("Conectando..."));

    net::SmtpServer peer;
    peer.host = server;
    peer.port = installation::smtpPort();
    peer.requireTls = installation::smtpRequiresTls();
    peer.login = m_args.at(Uid);
    peer.password = m_args.at(Pwd);
    bool sending = false;
    bool inEvents = false;
    const net::SmtpResult result = net::SendSmtpMessage(peer, message, [&](qint64 sent) {
        if (sent > 0 && !sending) {
            sending = true;
            m_info->setText(QStringLiteral("Enviando Mensagem..."));
            emit stepShown(m_info->text());
        }
        // Cancel is the one thing the user can do meanwhile.
        if (!inEvents) {
            inEvents = true;
            QApplication::processEvents();
            inEvents = false;
        }
        return !m_cancel_;
    });
    switch (result.failedAt) {
    case net::SmtpResult::Stage::None:
        break;
    case net::SmtpResult::Stage::Connect:
        fail(QStringLiteral("Não foi possível conectar ao servidor!"));
        return cancelEnding();
    case net::SmtpResult::Stage::Send:
        fail(QStringLiteral("Não foi possível enviar a mensagem!"));
        return cancelEnding();
    case net::SmtpResult::Stage::Cancelled:
        return cancelEnding();
    }
    showStep(QStringLiteral("Desconectando..."));
    showStep(QStringLiteral("Desconectando.."));
    m_bar->hide();
    return 1;
}
