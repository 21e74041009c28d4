#include "common/session/session_values.h"
#include "platform/net/smtp_client.h"
#include "printing/cprinter.h"
#include "printing/frmsendmail_dialog.h"
#include "printing_fixture.h"
#include "support/prompt_recorder.h"
#include "support/private_temp.h"
#include "support/smtp_sink.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using testsupport::SmtpSink;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A port on 127.0.0.1 where nothing listens.
int closedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

class MailWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        usePort(sink.port());
    }
    void TearDown() override
    {
        frmSendMail::unload();
        QSettings().remove(QStringLiteral("Instalacao/PortaSMTP"));
    }
    static void usePort(int port) { QSettings().setValue(QStringLiteral("Instalacao/PortaSMTP"), port); }

    qint16 send(const QString& pattern, const QString& from = QStringLiteral("rh@mirov.pt"),
                const QString& to = QStringLiteral("ana@exemplo.pt"), const QString& subject = QStringLiteral("Mapa"))
    {
        return frmSendMail::SendMail(QStringLiteral("127.0.0.1"), to, from, subject, QStringLiteral("Segue o mapa."),
                                     QString(), folder.path() + u'/', pattern, QString(), QString());
    }

    SmtpSink sink;
    QTemporaryDir folder;
    testsupport::PromptRecorder prompt;
};

TEST_F(MailWindow, SendsTheMatchingFilesOfTheFolder)
{
    writeFile(folder.filePath(QStringLiteral("a.pdf")), "%PDF-1.4 um");
    writeFile(folder.filePath(QStringLiteral("b.pdf")), "%PDF-1.4 dois");
    writeFile(folder.filePath(QStringLiteral("c.txt")), "texto");
    struct Case {
        const char* pattern;
        QStringList attached;
    } cases[] = {
        {"a.pdf", {"a.pdf"}},
        {"   ", {}},
        {"*.PDF", {"a.pdf", "b.pdf"}},
        {"?.txt", {"c.txt"}},
        {"*.xls", {}},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_GT(send(QString::fromLatin1(c.pattern)), 0);
        ASSERT_EQ(sink.messages().size(), ++sent);
        const SmtpSink::Message m = sink.messages().last();
        EXPECT_EQ(m.from, QStringLiteral("rh@mirov.pt"));
        QStringList names;
        for (const auto& a : testsupport::MailAttachments(m.data))
            names << a.first;
        EXPECT_EQ(names, c.attached);
        EXPECT_TRUE(m.data.contains("Segue o mapa."));
    }
    EXPECT_EQ(testsupport::MailAttachments(sink.messages().first().data).first().second, QByteArray("%PDF-1.4 um"));
    EXPECT_TRUE(prompt.messages().isEmpty());
    // Nothing of the message is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(MailWindow, EveryAddressOfTheToTextIsARecipient)
{
    EXPECT_GT(send(QString(), QStringLiteral(" rh@mirov.pt "), QStringLiteral("ana@x, rui@y")), 0);
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages().first().recipients, (QStringList{QStringLiteral("ana@x"), QStringLiteral("rui@y")}));
    EXPECT_EQ(testsupport::MailHeader(sink.messages().first().data, "To"), QByteArray("ana@x, rui@y"));
}

TEST_F(MailWindow, ANonAsciiSubjectIsEncoded)
{
    EXPECT_GT(send(QString(), QStringLiteral("rh@mirov.pt"), QStringLiteral("ana@x"),
                   QStringLiteral("Exportação: Mapa")),
              0);
    ASSERT_EQ(sink.messages().size(), 1);
    const QByteArray subject = testsupport::MailHeader(sink.messages().first().data, "Subject");
    ASSERT_TRUE(subject.startsWith("=?UTF-8?B?"));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(subject.mid(10, subject.size() - 12))),
              QStringLiteral("Exportação: Mapa"));
}

TEST_F(MailWindow, RefusedRunsSendNothing)
{
    struct Case {
        const char* what;
        QString server, from, to, subject;
        QString message;
    } cases[] = {
        {"blank sender", "127.0.0.1", "  ", "ana@x", "Mapa", "Tem que introduzir um email origem!."},
        {"line break in the subject", "127.0.0.1", "rh@mirov.pt", "ana@x", "Mapa\r\nBcc: eva@y",
         "O remetente, os destinatários e o assunto não podem ter mudanças de linha!"},
        {"line break in a recipient", "127.0.0.1", "rh@mirov.pt", "ana@x\nBcc: eva@y", "Mapa",
         "O remetente, os destinatários e o assunto não podem ter mudanças de linha!"},
        {"no server", " ", "rh@mirov.pt", "ana@x", "Mapa", "Não está definido nenhum servidor de correio (SMTP)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.shown.clear();
        EXPECT_EQ(frmSendMail::SendMail(c.server, c.to, c.from, c.subject), 0);
        EXPECT_EQ(prompt.messages(), QStringList{c.message});
        EXPECT_EQ(frmSendMail::instance().lblInfo()->text(), QStringLiteral("Cancelando Mensagem.."));
    }
    EXPECT_EQ(sink.connections(), 0);
}

TEST_F(MailWindow, CancelDuringTheAttachmentsConnectsToNothing)
{
    writeFile(folder.filePath(QStringLiteral("a.pdf")), "1");
    writeFile(folder.filePath(QStringLiteral("b.pdf")), "2");
    QStringList steps;
    QObject::connect(&frmSendMail::instance(), &frmSendMail::stepShown, [&](const QString& text) {
        steps << text;
        if (text.startsWith(QLatin1String("Enviando Ficheiro(s) (1/2)")))
            frmSendMail::instance().cmdCancelar()->click();
    });
    EXPECT_EQ(send(QStringLiteral("*.pdf")), 0);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Inicializando Mensagem.."), QStringLiteral("Inserindo anexos..."),
                                  QStringLiteral("Enviando Ficheiro(s) (1/2) a.pdf"),
                                  QStringLiteral("Cancelando Mensagem..")}));
    EXPECT_EQ(sink.connections(), 0);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(MailWindow, ServerFailuresAreNamedByStep)
{
    sink.refuse(QStringLiteral("ninguem@x"));
    EXPECT_EQ(send(QString(), QStringLiteral("rh@mirov.pt"), QStringLiteral("ninguem@x")), 0);
    EXPECT_EQ(send(QString(), QStringLiteral("rh@mirov.pt"), QStringLiteral("  ")), 0);
    usePort(closedPort());
    EXPECT_EQ(send(QString()), 0);
    EXPECT_EQ(prompt.messages(), (QStringList{QStringLiteral("Não foi possível enviar a mensagem!"),
                                              QStringLiteral("Não foi possível enviar a mensagem!"),
                                              QStringLiteral("Não foi possível conectar ao servidor!")}));
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_F(MailWindow, APrintJobForMailReachesTheServerAsOnePdf)
{
    QList<std::shared_ptr<printtest::FakePreview>> previews;
    printtest::Printers printers;
    gSession() = SessionValues();
    printtest::installPrintingDefaults(previews, printers);
    gSession().SMTPServer = QStringLiteral("127.0.0.1");
    gSession().SMTPFrom = QStringLiteral("rh@mirov.pt");
    testsupport::PrivateTempFolder temp;
    {
        printing::cPrinter p;
        ASSERT_EQ(p.Init(nullptr, QStringLiteral("Mapa"), 0, "E", {}, {}, false, {}, {}, "ana@x", "Mapa", "Segue"),
                  0);
        p.L(QStringLiteral("Linha"), 20, 10);
        p.Show();
    }
    printtest::removePrintingDefaults();
    gSession() = SessionValues();
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u'|').toStdString();
    ASSERT_EQ(sink.messages().size(), 1);
    const auto attachments = testsupport::MailAttachments(sink.messages().first().data);
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments.first().first, QStringLiteral("Doc_2011_3_7_9_5_7.pdf"));
    EXPECT_TRUE(attachments.first().second.startsWith("%PDF"));
    EXPECT_EQ(temp.entries(QStringLiteral("quorvath-print-*")), QStringList());
    EXPECT_FALSE(frmSendMail::isLoaded());
}

TEST(SmtpClient, RecipientTextsGiveTheirAddresses)
{
    EXPECT_EQ(net::SmtpRecipients(QStringLiteral("Ana <ana@x>; rui@y,, ")),
              (QStringList{QStringLiteral("ana@x"), QStringLiteral("rui@y")}));
    EXPECT_EQ(net::EncodeHeaderText(QStringLiteral("Mapa")), QByteArray("Mapa"));
}

}  // namespace
