#pragma once

#include <QByteArray>

// What became of an order or cancel sent with a reply callback; each such send is settled once.
enum class SocketReplyKind {
    // The server's reply frame with status 0: its body is an OrderResp whose errorCode decides.
    Answered,
    // A reply frame with a failing status byte; the socket manager has shown its toast.
    Rejected,
    // No open connection: the record was dropped unwritten; the manager has shown the network toast.
    NotSent,
    // Result unknown, the order may have been placed: the connection ended before the reply.
    ConnectionLost,
    // Result unknown, the order may have been placed: no reply came within the wait.
    TimedOut,
};

struct SocketReply {
    SocketReplyKind kind = SocketReplyKind::Answered;
    QByteArray frame;  // the whole reply frame, header included, for Answered and Rejected

    // The request reached the server but its answer did not reach us: only the order list can tell
    // whether it was taken. The manager has hidden the loading indicator and shown one toast.
    bool resultUnknown() const
    {
        return kind == SocketReplyKind::ConnectionLost || kind == SocketReplyKind::TimedOut;
    }
};
