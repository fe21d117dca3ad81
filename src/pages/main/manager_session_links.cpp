#include "pages/main/manager_session_links.h"

#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"

void ManagerSessionLinks::closeQuoteFeed()
{
    MQManager::getInstance().close();
}

void ManagerSessionLinks::closeTradingSocket()
{
    SocketManager::getInstance().closeSocket();
}

void ManagerSessionLinks::reopenQuoteFeed()
{
    MQManager::getInstance().reConnect();
}

void ManagerSessionLinks::reopenTradingSocket()
{
    // Error-driven retries stop after their limit; a network that comes back must still bring the
    // socket back, so this path starts the count again.
    SocketManager::getInstance().reconnectAfterNetworkReturn();
}
