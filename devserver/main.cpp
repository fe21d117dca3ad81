// orbadesk_devserver: serves the REST, quote REST and trading ports on 127.0.0.1 and prints one
// JSON line with the ports, so scripts and tests can find them.
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include "dev_accounts.h"
#include "dev_server.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orbadesk_devserver"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Local stand-in of the broker's servers for Orbadesk. Listens on 127.0.0.1 only and prints "
        "{\"rest\":P1,\"quote\":P2,\"trade\":P3} once it listens. Faults: POST dev/fault on the REST port.")
        + DevAccounts::helpText());
    parser.addHelpOption();
    const QCommandLineOption rest(QStringLiteral("rest-port"), QStringLiteral("REST port (0: a free one)."), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption quote(QStringLiteral("quote-port"), QStringLiteral("Quote REST port (0: a free one)."), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption trade(QStringLiteral("trade-port"), QStringLiteral("Trading socket port (0: a free one)."), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption universe(QStringLiteral("universe"), QStringLiteral("Instruments in the seeded stock universe (default 3000)."), QStringLiteral("count"), QStringLiteral("3000"));
    const QCommandLineOption brokerHost(QStringLiteral("broker-host"), QStringLiteral("AMQP broker host named in the service list (default 127.0.0.1)."), QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption brokerPort(QStringLiteral("broker-port"), QStringLiteral("AMQP broker port named in the service list (default 5672)."), QStringLiteral("port"), QStringLiteral("5672"));
    parser.addOption(universe);
    parser.addOption(brokerHost);
    parser.addOption(brokerPort);
    parser.addOption(rest);
    parser.addOption(quote);
    parser.addOption(trade);
    parser.process(app);

    DevServer server;
    server.setUniverseSize(qMax(1, parser.value(universe).toInt()));
    DevServer::Broker broker;
    broker.host = parser.value(brokerHost);
    broker.port = parser.value(brokerPort).toInt();
    server.setBroker(broker);
    const DevServer::Ports wanted{static_cast<quint16>(parser.value(rest).toUInt()),
                                  static_cast<quint16>(parser.value(quote).toUInt()),
                                  static_cast<quint16>(parser.value(trade).toUInt())};
    if (!server.start(wanted)) {
        std::fprintf(stderr, "orbadesk_devserver: a port is taken\n");
        return 1;
    }
    const DevServer::Ports ports = server.ports();
    const QJsonObject line{{QStringLiteral("rest"), ports.rest}, {QStringLiteral("quote"), ports.quote},
                           {QStringLiteral("trade"), ports.trade}};
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return app.exec();
}
