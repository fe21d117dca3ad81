#pragma once

#include <string>

#include <amqp.h>

#include <QString>

// What the broker's answers to the feed's calls mean: the reason of a failed call in the broker's
// words, and whether another attempt would meet the same refusal.
namespace AmqpReply {

inline amqp_bytes_t bytesOf(const std::string& s)
{
    return amqp_bytes_t{s.size(), const_cast<char*>(s.data())};
}

QString textOf(amqp_bytes_t bytes);
// The broker's reply code when it closed the channel or the connection over a call, else 0.
int serverCode(const amqp_rpc_reply_t& reply);
// Refusals that a later attempt would meet again: access refused, precondition failed (an
// exchange of another kind under the name), not allowed (no such virtual host). Everything else
// (a socket error, a time-out, the broker shutting down) may pass.
bool refusedForGood(int code);
// The reason of a failed call, in the broker's words where it gave any.
QString describe(const amqp_rpc_reply_t& reply);
// The broker closing the channel or the connection, as `describe` words it.
QString closeText(const amqp_channel_close_t& close);
QString closeText(const amqp_connection_close_t& close);

}  // namespace AmqpReply
