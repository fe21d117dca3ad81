#pragma once

#include "utils/rabbitmq/mq_connection.h"

// The quote feed's broker settings for an AmqpStandIn listening on `port`.
inline MQConnection::Settings standInFeedSettings(int port)
{
    return {QStringLiteral("127.0.0.1"), port, QStringLiteral("guest"), QStringLiteral("guest")};
}
