#pragma once

#include <QByteArray>
#include <QString>

// The RabbitMQ broker of this test run, started by ctest through scripts/broker.sh and described
// by the state file that ORBADESK_BROKER_STATE names (ORBADESK_BROKER_PORT serves a broker started
// by hand). guest/guest on 127.0.0.1.
struct BrokerEnv {
    int port = 0;
    QString stateFile;
    QString script;

    static BrokerEnv load();
    bool isKnown() const { return port > 0; }
    // Stops and starts the broker application: every client connection is dropped.
    bool restart() const;
    // Stops the broker application (clients dropped, connections refused) until startApp().
    bool stopApp() const;
    bool startApp() const;

private:
    bool run(const QString& command) const;
};

// One feed message holding a stock quote of `innerCode` with last price `last`.
QByteArray quotePayload(const QString& innerCode, double last);
