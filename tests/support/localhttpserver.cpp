#include "support/localhttpserver.h"

#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// For 127.0.0.1 and localhost, valid from 2000 to 2199.
const char CertificatePem[] = R"(-----BEGIN CERTIFICATE-----
MIIBaDCCAQ2gAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjE5OTEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABDqFnC6TGeNhGhu7
mxPDVjIX0/A026ekzMwyFZpuswNCWev6BnxrTr0TfC7o/HP4MEWN70vpRdNV6x0X
qMiN2bajTjBMMBoGA1UdEQQTMBGHBH8AAAGCCWxvY2FsaG9zdDAPBgNVHRMBAf8E
BTADAQH/MB0GA1UdDgQWBBS6hWXQDPYmBMfihnmQlMHt/DvHWTAKBggqhkjOPQQD
AgNJADBGAiEAuaXae+yVy0bWmuRjKhm/EGxRhTyduwYTW6s/hOzl1F4CIQDv1mqV
7HpHBkPdpQ3e9USw+S9YuGsnFn/bKYBIG/ehqg==
-----END CERTIFICATE-----
)";

const char KeyPem[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgk7u1kwk2cgzwj4Uy
pB/Bxp94guucc83vSZX4RiXstQahRANCAAQ6hZwukxnjYRobu5sTw1YyF9PwNNun
pMzMMhWabrMDQlnr+gZ8a069E3wu6Pxz+DBFje9L6UXTVesdF6jIjdm2
-----END PRIVATE KEY-----
)";

} // namespace

QSslCertificate LocalHttpServer::certificate()
{
    return QSslCertificate(QByteArray(CertificatePem), QSsl::Pem);
}

LocalHttpServer::LocalHttpServer(Transport transport) : m_transport(transport)
{
    if (transport == Transport::Tls) {
        auto *server = new QSslServer;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate());
        configuration.setPrivateKey(QSslKey(QByteArray(KeyPem), QSsl::Ec, QSsl::Pem));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        m_server.reset(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    EXPECT_TRUE(m_server->listen(QHostAddress::LocalHost));
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

LocalHttpServer::~LocalHttpServer() = default;

void LocalHttpServer::route(const QByteArray &path, const Reply &reply)
{
    m_routes.insert(path, reply);
}

void LocalHttpServer::redirect(const QByteArray &path, const QByteArray &location)
{
    Reply reply;
    reply.status = 302;
    reply.reason = "Found";
    reply.headers = {{"Location", location}};
    route(path, reply);
}

LocalHttpServer::Reply LocalHttpServer::rawReply(const QByteArray &bytes)
{
    Reply reply;
    reply.raw = {{0, bytes}};
    return reply;
}

QString LocalHttpServer::url(const QByteArray &path) const
{
    const QString scheme
        = m_transport == Transport::Tls ? QStringLiteral("https") : QStringLiteral("http");
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(m_server->serverPort())
           + QString::fromLatin1(path);
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    socket->setProperty("request", QByteArray());
    m_requests << request.left(request.indexOf("\r\n\r\n") + 4);
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.value(1);
    m_paths << path;
    Reply reply;
    reply.status = 404;
    reply.reason = "Not Found";
    reply.body = "<html><body>no such page</body></html>";
    reply = m_routes.value(path, reply);
    if (reply.stall)
        return;
    if (!reply.raw.isEmpty())
        return sendPieces(socket, reply.raw, reply.keepOpen);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    if (reply.sendLength)
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n" + reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}

void LocalHttpServer::sendPieces(QTcpSocket *socket, QList<Piece> pieces, bool keepOpen)
{
    if (pieces.isEmpty()) {
        if (!keepOpen)
            socket->disconnectFromHost();
        return;
    }
    const Piece next = pieces.takeFirst();
    QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(next.afterMs, this, [this, alive, next, pieces, keepOpen] {
        if (!alive)
            return;
        alive->write(next.bytes);
        alive->flush();
        sendPieces(alive, pieces, keepOpen);
    });
}
