/*
 * Turns link reports into single closes or reopens of the session's two connections: m_linksOpen
 * lets a repeated report pass without touching them.
 */
#include "pages/main/network_watch.h"

#include "pages/main/session_links.h"
#include "utils/common/console.h"

NetworkWatch::NetworkWatch(SessionLinks& links, QObject* parent) : QObject(parent), m_links(links) {}

void NetworkWatch::start(Platform& platform)
{
    // Without this, a second start() would overwrite the pointer while the old subscription object
    // lived on as a child.
    stop();
    m_linksOpen = true;
    m_networkUp = true;
    m_subscription = new QObject(this);
    if (const std::optional<NetworkKind> kind = platform.networkKind())
        update(*kind);
    else
        Console::print(QStringLiteral("network state unknown: the reachability monitor did not answer"));
    platform.watchNetwork(m_subscription, [this](NetworkKind kind) { update(kind); });
}

void NetworkWatch::stop()
{
    delete m_subscription.data();
}

void NetworkWatch::update(NetworkKind kind)
{
    if (kind == NetworkKind::None) {
        disConnect();
        m_networkUp = false;
    } else {
        m_networkUp = true;
        reConnect();
    }
    // Sent last, so a slot that asks linksOpen() sees the connections' new state.
    Q_EMIT reported(m_networkUp);
}

void NetworkWatch::disConnect()
{
    if (!m_linksOpen)
        return;
    m_links.closeQuoteFeed();
    m_links.closeTradingSocket();
    m_linksOpen = false;
}

void NetworkWatch::reConnect()
{
    if (m_linksOpen)
        return;
    m_links.reopenQuoteFeed();
    m_links.reopenTradingSocket();
    m_linksOpen = true;
}
