#include "support/ftp_peer.h"

namespace testsupport {

namespace {

const char* kServer = R"(
import logging, select, sys, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.disable(logging.CRITICAL)
auth = DummyAuthorizer()
auth.add_user("ana", "segredo", sys.argv[1], perm="elradfmwMT")
handler = FTPHandler
handler.authorizer = auth
handler.auth_failed_timeout = 0.1
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
end = time.time() + 120
while time.time() < end:
    server.serve_forever(timeout=0.05, blocking=False)
    ready, _, _ = select.select([sys.stdin], [], [], 0)
    if ready and not sys.stdin.read(1):
        break
server.close_all()
)";

}  // namespace

FtpPeer::FtpPeer(const QString& root)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kServer), root});
    if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(10000)) {
        m_error = m_process.errorString() + QString::fromUtf8(m_process.readAllStandardError());
        return;
    }
    m_port = m_process.readLine().trimmed().toInt();
    if (m_port == 0)
        m_error = QString::fromUtf8(m_process.readAllStandardError());
}

FtpPeer::~FtpPeer()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

}  // namespace testsupport
