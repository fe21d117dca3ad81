/*
 * Accepts HTTP connections on the loopback address, gathers each request's bytes until headers and
 * body are complete, and passes the parsed request to one handler. The handler's response decides
 * what follows: a reply now, later or when released, silence, or a cut connection. Partial input
 * is kept per socket in m_pending until the socket disconnects. A reply closes its connection, so
 * a client connects anew for its next request.
 */
#include "http_server.h"

#include <QHostAddress>
#include <QLocale>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
namespace http_server {
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}  // namespace http_server
}  // namespace

// Names match in any case; the first match wins, and a missing header gives an empty value.
QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpServer::HttpServer(Handler handler, QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_handler(std::move(handler))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onConnection);
}

void HttpServer::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

// With port 0 the system picks a free port, which port() then reports.
bool HttpServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

void HttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // deleteLater because the socket is still emitting this signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::onReadable(QTcpSocket* socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->buffer += socket->readAll();
    const int headerEnd = it->buffer.indexOf("\r\n\r\n");
    // The bytes stay buffered, and the next readyRead parses again from the start.
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = it->buffer.left(headerEnd).split('\n');
    HttpRequest request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QUrl target(QString::fromLatin1(first.value(1)));
    // The path loses its leading slash and stays percent-encoded: "/a/b?x=1" gives path "a/b" and
    // query "x=1".
    request.path = target.path(QUrl::FullyEncoded).mid(1);
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    qsizetype length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // The 4 is the blank-line separator: with headerEnd 100 and a length of 20, parsing waits for
    // 124 bytes.
    if (it->buffer.size() < headerEnd + 4 + length)
        return;  // wait for the rest of the body
    request.body = it->buffer.mid(headerEnd + 4, length);
    // Emptied so that bytes arriving later do not run this request through the handler again.
    it->buffer.clear();

    const HttpResponse response = m_handler(request);
    if (response.noAnswer)
        return;
    if (response.drop) {
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + http_server::reason(response.status) + "\r\n";
    // IMF-fixdate, in GMT with English names.
    const QDateTime now = (m_clock ? m_clock() : QDateTime::currentDateTimeUtc()).toUTC();
    out += "Date: " + QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1() + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    // A held or delayed answer may run after the client has left and the socket is deleted; the
    // QPointer is null by then.
    const QPointer<QTcpSocket> alive(socket);
    const auto answer = [alive, out] {
        if (!alive || alive->state() != QAbstractSocket::ConnectedState)
            return;
        alive->write(out);
        // Closes only after the written bytes have gone out, unlike abort().
        alive->disconnectFromHost();
    };
    // A hold takes precedence over a delay.
    if (response.hold)
        response.hold(answer);
    else if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, socket, answer);
    else
        answer();
}
