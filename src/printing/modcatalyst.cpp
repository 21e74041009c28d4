#include "printing/modcatalyst.h"

#include "common/userprompt.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <climits>

QString GetFtpErrorText(qint32 code)
{
    static const QHash<qint32, QString> texts = {
        {25701, QStringLiteral("Erro de Network")},
        {25702, QStringLiteral("Erro de sistema")},
        {25703, QStringLiteral("ERROR_FTP_NOHANDLES  No handles available to this process")},
        {25704, QStringLiteral("Handle inválido")},
        {25705, QStringLiteral("Handle inválido")},
        {25706, QStringLiteral("Erro de memória")},
        {25707, QStringLiteral("Parâmetro inválido")},
        {25708, QStringLiteral("Servidor inválido")},
        {25709, QStringLiteral("Erro de socket")},
        {25710, QStringLiteral("Impossivel conectar com o servidor")},
        {25711, QStringLiteral("Impossivel conectar com o servidor")},
        {25712, QStringLiteral("Erro de detecção do IP do servidor")},
        {25713, QStringLiteral("Erro de socket")},
        {25714, QStringLiteral("ERROR_FTP_LISTEN  Unable to listen for connections")},
        {25715, QStringLiteral("Não foi possivel ler informação do servidor")},
        {25716, QStringLiteral("Não foi possivel escrever informação no servidor")},
        {25717, QStringLiteral("ERROR_FTP_RETRY   Operation should be retried")},
        {25718, QStringLiteral("ERROR_FTP_EOF  End of data stream on socket")},
        {25719, QStringLiteral("ERROR_FTP_OVERFLOW   Internal buffer overflow")},
        {25720, QStringLiteral("ERROR_FTP_BLOCKED Blocking operation in progress")},
        {25721, QStringLiteral("ERROR_FTP_NOTBUSY No blocking operation in progress")},
        {25722, QStringLiteral("Timeout")},
        {25723, QStringLiteral("Não foi possivel sincrinizar com o servidor")},
        {25724, QStringLiteral("Connecção fechada pelo servidor")},
        {25725, QStringLiteral("Servidor não disponivel")},
        {25726, QStringLiteral("Servidor não disponivel")},
        {25727, QStringLiteral("Servidor não disponivel")},
        {25728, QStringLiteral("Impossivel criar conecção")},
        {25729, QStringLiteral("já existe uma conecção")},
        {25730, QStringLiteral("conecção fechada")},
        {25731, QStringLiteral("Operação cancelada")},
        {25732, QStringLiteral("ERROR_FTP_READONLY   Data connection is read-only")},
        {25733, QStringLiteral("ERROR_FTP_WRITEONLY  Data connection is write-only")},
        {25734, QStringLiteral("ERROR_FTP_FILETYPE   Invalid file type specified")},
        {25735, QStringLiteral("ERROR_FTP_PASSIVE Data connection is passive")},
        {25736, QStringLiteral("ERROR_FTP_ADDRESS Unable to determine server address")},
        {25737, QStringLiteral("ERROR_FTP_CREATEFILE Unable to create local file")},
        {25738, QStringLiteral("ERROR_FTP_OPENFILE   Unable to open local file")},
        {25739, QStringLiteral("ERROR_FTP_READFILE   Unable to read from local file")},
        {25740, QStringLiteral("ERROR_FTP_WRITEFILE  Unable to write to local file")},
        {25741, QStringLiteral("Login ou Password inválidos!")},
        {25742, QStringLiteral("ERROR_FTP_OPENFAIL   Unable to open data connection to server")},
        {25743, QStringLiteral("ERROR_FTP_FILEBUSY   Remote file is unavailable")},
        {25744, QStringLiteral("ERROR_FTP_NOSPACE Insufficient storage on server")},
        {25745, QStringLiteral("ERROR_FTP_COMMAND Invalid command specified")},
        {25746, QStringLiteral("ERROR_FTP_ARGUMENT   Invalid command argument specified")},
        {25747, QStringLiteral("ERROR_FTP_CMDIMP  Command not implemented on this server")},
        {25748, QStringLiteral("ERROR_FTP_CMDSEQ  Invalid command sequence")},
        {25749, QStringLiteral("ERROR_FTP_NOLOGIN No user logged in on server")},
        {25750, QStringLiteral("ERROR_FTP_NOACCOUNT  Account required for storing files")},
        {25751, QStringLiteral("ERROR_FTP_ACCESS  Unable to access file on server")},
        {25752, QStringLiteral("ERROR_FTP_FILEALLOC  File exceeded storage allocation")},
        {25753, QStringLiteral("ERROR_FTP_FILENAME   Invalid file name specified")},
        {25754, QStringLiteral("ERROR_FTP_UNEXPECTED Unexpected result code returned by server")},
        {25755, QStringLiteral("ERROR_FTP_RESTART Unable to restart file transfers on this server")},
        {25756, QStringLiteral("ERROR_FTP_SERVERTYPE Unknown server type")},
        {25757, QStringLiteral("ERROR_FTP_NOFILELIST No file list returned by server")},
        {25758, QStringLiteral("ERROR_FTP_PARSELIST  Unable to parse file list")},
        {25759, QStringLiteral("ERROR_FTP_ENDOFLIST  End of file list")},
        {25760, QStringLiteral("ERROR_FTP_NOTSUPPORTED  Operation is not supported on this server")},
        {25761, QStringLiteral("ERROR_FTP_PROXYTYPE  Invalid proxy server type specified")},
        {25762, QStringLiteral("ERROR_FTP_PROXYLOGIN Unable to login to proxy server")},
        {25763, QStringLiteral("ERROR_FTP_NOFILES No files matching wildcard specification")},
        {25764, QStringLiteral("ERROR_FTP_LOCALPATH  Local directory path is invalid or cannot be accessed")},
    };
    return texts.value(code);
}

FtpStatusBar::FtpStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pgBar1"));
    m_bar->setTextVisible(false);
    addWidget(m_bar, 2);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        if (i > 0)
            addWidget(m_panels[i], 2);
    }
    m_panels[0]->hide();
}

QLabel* FtpStatusBar::panel(int n) const { return n >= 1 && n <= 3 ? m_panels[n - 1] : nullptr; }

namespace {

// Byte counts beyond an int are shown halved until they fit.
int barScale(qint64 max)
{
    int shift = 0;
    while ((max >> shift) > INT_MAX)
        ++shift;
    return shift;
}

void setBarValue(QProgressBar* bar, qint64 value)
{
    const int shift = bar->property("byteShift").toInt();
    bar->setValue(int(std::clamp<qint64>(value >> shift, bar->minimum(), bar->maximum())));
}

}  // namespace

void InitFtpProgress(QProgressBar* bar, FtpStatusBar* status, qint64 min, qint64 max)
{
    if (bar) {
        const int shift = barScale(std::max(std::abs(min), std::abs(max)));
        bar->setProperty("byteShift", shift);
        bar->setRange(int(min >> shift), int(max >> shift));
        bar->setValue(0);
    }
    if (status)
        status->panel(2)->clear();
}

FtpWindowBase::FtpWindowBase(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mirov FTP"));
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("txtStatus"));
    m_log->setReadOnly(true);
    m_status = new FtpStatusBar(this);
    m_cancelButton = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancelar"));
    connect(m_cancelButton, &QPushButton::clicked, this, &FtpWindowBase::askCancel);
    m_ftp.onProgress = [this](qint64 bytes) { onProgress(bytes); };
    m_ftp.onStatusLine = [this](int number, const QString& text) {
        appendLog(QString::number(number) + QStringLiteral(" - ") + text);
    };
}

FtpWindowBase::~FtpWindowBase() { m_ftp.close(); }

bool FtpWindowBase::IsTransferableName(const QString& name)
{
    return !name.contains(u'\\') && !name.contains(u'/') && name != u"." && name != u"..";
}

void FtpWindowBase::store(const QString& Host, const QString& Login, const QString& Password,
                          const QString& RemotePath, const QString& LocalPath)
{
    m_host = Host;
    m_login = Login;
    m_password = Password;
    m_remotePath = RemotePath;
    m_localPath = LocalPath;
}

int FtpWindowBase::connectToServer()
{
    m_ftp.setUser(m_login);
    m_ftp.setServer(m_host);
    m_ftp.setPassword(m_password);
    return m_ftp.connect();
}

bool FtpWindowBase::enterRemoteFolder()
{
    m_ftp.setRemoteFolder(m_remotePath);
    return m_ftp.changeFolder(m_ftp.remoteFolder());
}

void FtpWindowBase::appendLog(const QString& line)
{
    m_logText += line + QStringLiteral("\r\n");
    m_log->appendPlainText(line);
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

void FtpWindowBase::beginFiles(qint64 total)
{
    m_totalBytes = total;
    m_bytesBefore = 0;
    m_fileNumber = 1;
    InitFtpProgress(m_status->pgBar1(), m_status, 0, total);
}

void FtpWindowBase::fileDone()
{
    m_bytesBefore += m_ftp.bytesTransferred();
    ++m_fileNumber;
}

void FtpWindowBase::endFiles() { InitFtpProgress(m_status->pgBar1(), m_status, 0, 100); }

void FtpWindowBase::onProgress(qint64 bytes)
{
    const qint64 done = m_bytesBefore + bytes;
    setBarValue(m_status->pgBar1(), done);
    m_status->panel(2)->setText(QStringLiteral("Faltam ") + QString::number(std::max<qint64>(0, m_totalBytes - done))
                                + QStringLiteral(" bytes"));
    emit fileProgress(m_fileNumber, bytes);
    // Lets the Cancel button be pressed while a file moves.
    if (!m_inEvents) {
        m_inEvents = true;
        QApplication::processEvents();
        m_inEvents = false;
    }
}

void FtpWindowBase::askCancel()
{
    if (m_ftp.status() != net::FtpClient::kTransferring)
        return;
    const int answer = UserPrompt::current().question(
        QStringLiteral("Transferencia em curso!\rPretende cancelar?"), {QStringLiteral("Sim"), QStringLiteral("Não")},
        QString(), 2, UserPrompt::Icon::Warning);
    if (answer == 1) {
        m_ftp.cancel();
        m_cancelled = true;
    }
}
