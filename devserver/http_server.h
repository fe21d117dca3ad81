#pragma once

#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server for the devserver: one request per connection, bodies by Content-Length.
struct HttpRequest {
    QByteArray method;
    QString path;  // without the leading "/" and without the query
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json;charset=UTF-8";
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;  // further header lines, as a download's file name
    bool noAnswer = false;  // keep the connection open and never answer
    bool drop = false;      // close the connection without an answer
    int delayMs = 0;        // answer after this wait, as a slow server does
    // When set, the answer is handed to it instead of being sent: it sends once called (nothing
    // when the client has gone by then).
    std::function<void(std::function<void()> send)> hold;
};

class HttpServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpServer)
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpServer(Handler handler, QObject* parent = nullptr);
    // The time each reply states in its Date header, as every HTTP server does (the machine's
    // clock unless set).
    void setClock(std::function<QDateTime()> clock);
    // Listens on 127.0.0.1; port 0 picks a free one. False when the port is taken.
    bool listen(quint16 port);
    quint16 port() const;

private:
    struct Pending {
        QByteArray buffer;
    };
    void onConnection();
    void onReadable(QTcpSocket* socket);

    QTcpServer* m_server = nullptr;
    Handler m_handler;
    std::function<QDateTime()> m_clock;
    QHash<QTcpSocket*, Pending> m_pending;
};
