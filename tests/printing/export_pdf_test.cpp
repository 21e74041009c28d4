#include "common/session/session_values.h"
#include "printing/page_document.h"
#include "printing/wvsexportpdf_dialog.h"
#include "support/prompt_recorder.h"
#include "support/private_temp.h"
#include "support/scratch_server.h"
#include "support/smtp_sink.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kLast = QStringLiteral("WVSExportPDF/LastPathPDF");
const QString kMail = QStringLiteral("WVSExportPDF/Mail");

class ExportPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        doc.docName = QStringLiteral("Mapa: A/B");
        doc.startDoc();
        doc.endDoc();
        QSettings().setValue(kLast, folder.path() + u'/');
    }
    void TearDown() override
    {
        WVSExportPDF::unload();
        WVSExportPDF::setFileChooser({});
        QSettings().remove(QStringLiteral("WVSExportPDF"));
    }
    static WVSExportPDF& window() { return WVSExportPDF::instance(); }

    QTemporaryDir folder;
    printing::PageDocument doc;
    testsupport::PromptRecorder prompt;
};

TEST_F(ExportPdf, WritesTheDocumentInTheLastFolderAndKeepsTheFolder)
{
    window().prepareExport(doc);
    const QString path = folder.filePath(QStringLiteral("Mapa  A B.pdf"));
    EXPECT_EQ(window().lblPath()->text(), path);
    window().cmdExportar()->click();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Exportação Terminada!")});
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(QSettings().value(kLast).toString(), folder.path() + u'/');
}

TEST_F(ExportPdf, ClosingWithTheDiskOptionKeepsTheFolderOfThePath)
{
    window().prepareExport(doc);
    window().cmdCancelar()->click();
    EXPECT_EQ(QSettings().value(kLast).toString(), folder.path() + u'/');

    QSettings().setValue(kLast, QStringLiteral("/antes/"));
    window().prepareExport(doc);
    window().optMail()->click();
    window().cmdCancelar()->click();
    EXPECT_EQ(QSettings().value(kLast).toString(), QStringLiteral("/antes/"));

    // Loaded and closed without being shown: nothing is stored.
    WVSExportPDF::unload();
    window().done(QDialog::Rejected);
    EXPECT_EQ(QSettings().value(kLast).toString(), QStringLiteral("/antes/"));
}

TEST_F(ExportPdf, AnEmptyStoredFolderProposesTheDocumentsFolder)
{
    QSettings().setValue(kLast, QString());
    window().prepareExport(doc);
    const QString folder = WVSExportPDF::defaultFolder();
    EXPECT_EQ(window().lblPath()->text(),
              (folder.endsWith(u'/') ? folder : folder + u'/') + QStringLiteral("Mapa  A B.pdf"));
}

TEST_F(ExportPdf, TheFileDialogProposesTheNameAndACancelKeepsThePath)
{
    QStringList asked;
    QString answer = folder.filePath(QStringLiteral("outro.pdf"));
    WVSExportPDF::setFileChooser([&](QWidget*, const QString& title, const QString& file, const QString& filter) {
        asked = {title, file, filter};
        return answer;
    });
    window().prepareExport(doc);
    window().cmdPath()->click();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Indique o Ficheiro a Exportar:"),
                                  folder.filePath(QStringLiteral("Mapa  A B")),
                                  QStringLiteral("Adobe Acrobat (*.pdf)")}));
    EXPECT_EQ(window().lblPath()->text(), answer);
    answer.clear();
    window().cmdPath()->click();
    EXPECT_EQ(window().lblPath()->text(), folder.filePath(QStringLiteral("outro.pdf")));
}

TEST_F(ExportPdf, AMissingTargetStopsButTheRecipientIsRemembered)
{
    struct Case {
        bool mail;
        QString path, recipient;
        QString message, title;
    } cases[] = {
        {false, "  ", "ana@x", "Não pode exportar sem indicar a localização do ficheiro!", ""},
        {true, "", "   ", "Não pode Exportar Sem Indicar o Destinatário!", "Atenção:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        prompt.shown.clear();
        window().prepareExport(doc);
        (c.mail ? window().optMail() : window().optDisco())->click();
        if (!c.mail)
            window().lblPath()->setText(c.path);
        window().txtMail()->setText(c.recipient);
        window().cmdExportar()->click();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown.first().text, c.message);
        EXPECT_EQ(prompt.shown.first().title, c.title);
        EXPECT_EQ(QSettings().value(kMail).toString(), c.recipient);
        EXPECT_EQ(window().txtMail()->isEnabled(), c.mail);
        EXPECT_EQ(window().cmdPath()->isEnabled(), !c.mail);
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

class ExportPdfByMail : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        SessionValues& s = gSession();
        s = SessionValues();
        s.ServerName = server().spec().toString();
        s.SQLLogin = server().login();
        s.SQLPassword = server().password();
        s.SMTPServer = QStringLiteral("127.0.0.1");
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO ConfProcessa (smtpfrom) VALUES (?)"),
                                   {QStringLiteral("rh@mirov.pt")}));
        QSettings().setValue(QStringLiteral("Instalacao/PortaSMTP"), sink.port());
        doc.docName = QStringLiteral("Mapa: A/B");
        doc.startDoc();
        doc.endDoc();
    }
    void TearDown() override
    {
        WVSExportPDF::unload();
        QSettings().remove(QStringLiteral("WVSExportPDF"));
        QSettings().remove(QStringLiteral("Instalacao/PortaSMTP"));
        gSession() = SessionValues();
    }
    testsupport::SmtpSink sink;
    testsupport::PrivateTempFolder temp;
    printing::PageDocument doc;
    testsupport::PromptRecorder prompt;
};

TEST_P(ExportPdfByMail, MailsThePdfAndKeepsNoCopy)
{
    if (IsSkipped())
        return;
    WVSExportPDF& w = WVSExportPDF::instance();
    w.prepareExport(doc);
    w.optMail()->click();
    w.txtMail()->setText(QStringLiteral("ana@x"));
    w.cmdExportar()->click();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Exportação Terminada!")});
    ASSERT_EQ(sink.messages().size(), 1);
    const testsupport::SmtpSink::Message m = sink.messages().first();
    EXPECT_EQ(m.from, QStringLiteral("rh@mirov.pt"));
    EXPECT_EQ(m.recipients, QStringList{QStringLiteral("ana@x")});
    const QByteArray subject = testsupport::MailHeader(m.data, "Subject");
    ASSERT_TRUE(subject.startsWith("=?UTF-8?B?"));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(subject.mid(10, subject.size() - 12))),
              QStringLiteral("Exportação: Mapa  A B"));
    const auto attachments = testsupport::MailAttachments(m.data);
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments.first().first, QStringLiteral("Mapa  A B.pdf"));
    EXPECT_TRUE(attachments.first().second.startsWith("%PDF"));
    EXPECT_EQ(temp.entries(QStringLiteral("quorvath-pdf-*")), QStringList());
}

TEST_P(ExportPdfByMail, AFailedSendIsNotReportedAsDone)
{
    if (IsSkipped())
        return;
    sink.refuse(QStringLiteral("ana@x"));
    WVSExportPDF& w = WVSExportPDF::instance();
    w.prepareExport(doc);
    w.optMail()->click();
    w.txtMail()->setText(QStringLiteral("ana@x"));
    w.cmdExportar()->click();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não foi possível enviar a mensagem!")});
}

QUORVATH_INSTANTIATE_ENGINES(ExportPdfByMail);

}  // namespace
