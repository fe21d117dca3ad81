#pragma once

#include <functional>
#include <memory>

#include <QNetworkAccessManager>
#include <QString>

#include <gtest/gtest.h>

#include "support/broker_env.h"

class DevServer;
class MQManager;

// A quote feed of the test's own on the broker fixture, installed in place of the program's, with
// the devserver's publisher on the same broker: a quote the test posts reaches the client through
// the real broker.
class TestQuoteFeed final {
public:
    TestQuoteFeed();
    ~TestQuoteFeed();
    TestQuoteFeed(const TestQuoteFeed&) = delete;
    TestQuoteFeed& operator=(const TestQuoteFeed&) = delete;

    // Connects a feed to the fixture's broker and makes it the program's; fails with no broker.
    ::testing::AssertionResult install();
    // Starts the devserver's publisher on the same broker (no background rate).
    ::testing::AssertionResult startPublisher(DevServer& server);
    // Subscribes to the "Stock" exchange and waits until the subscription is in place.
    ::testing::AssertionResult subscribe();
    // Closes the feed and puts the program's own back; safe to call twice.
    void uninstall();

    MQManager* operator->() const { return m_feed.get(); }
    MQManager& operator*() const { return *m_feed; }
    const BrokerEnv& broker() const { return m_broker; }

    // Asks the devserver to publish one quote; answers the reply's "code".
    QString postQuote(DevServer& server, int type, const QString& innerCode, double lastPrice);
    // Publishes until `arrived` holds: a key is bound on the feed's thread, so a quote sent before
    // the binding is in place is not routed.
    bool quoteArrives(DevServer& server, int type, const QString& innerCode, double lastPrice,
                      const std::function<bool()>& arrived);

private:
    BrokerEnv m_broker;
    MQManager* m_appFeed = nullptr;
    std::unique_ptr<MQManager> m_feed;
    QNetworkAccessManager m_network;
};
