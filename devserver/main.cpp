// orbadesk_devserver: serves the REST, quote REST and trading ports on 127.0.0.1 and prints one
// JSON line with the ports, so scripts and tests can find them.
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include "dev_accounts.h"
#include "dev_server.h"
#include "live_prices.h"
#include "quote_feed_publisher.h"
#include "seed_data.h"

// Order matters here: the clock is set and the universe reply built before the ports open, and the
// feed starts only once they are open. Exit code 2 means an unreadable market clock and 1 a port
// that could not be taken, so a script can tell the two apart.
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
    parser.addOption(universe);
    parser.addOption(rest);
    parser.addOption(quote);
    parser.addOption(trade);
    const QCommandLineOption mqHost(QStringLiteral("mq-host"), QStringLiteral("RabbitMQ host of the live quote feed."), QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption mqPort(QStringLiteral("mq-port"), QStringLiteral("RabbitMQ port; quotes are published to \"Stock\" and \"StockLive\" only when it is given."), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption mqUser(QStringLiteral("mq-user"), QStringLiteral("RabbitMQ user."), QStringLiteral("user"), QStringLiteral("guest"));
    const QCommandLineOption mqPassword(QStringLiteral("mq-password"), QStringLiteral("RabbitMQ password (default guest; ORBADESK_MQ_PASSWORD is read when the option is absent)."), QStringLiteral("password"));
    // With 0 the publisher still connects to the broker, but its timer is never started.
    const QCommandLineOption mqRate(QStringLiteral("mq-rate"), QStringLiteral("Quotes published per second (0: only on request through dev/mq/quote)."), QStringLiteral("n"), QStringLiteral("5"));
    // The seed reaches the prices through the publisher's start(), so it has no effect unless
    // --mq-port is given.
    const QCommandLineOption mqSeed(QStringLiteral("mq-seed"), QStringLiteral("Seed of the quotes' random walk."), QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({mqHost, mqPort, mqUser, mqPassword, mqRate, mqSeed});
    const QCommandLineOption marketClock(
        QStringLiteral("market-clock"),
        QStringLiteral("Runs the market's clock on from this minute instead of the machine's: HH:MM of the last weekday "
                       "(10:30 is in the Hong Kong and mainland morning sessions, 22:30 in the US one), or "
                       "\"yyyy-MM-dd HH:MM\"."),
        QStringLiteral("time"));
    parser.addOption(marketClock);
    // process() ends the program itself for --help and for an unknown option, so nothing has been
    // opened by then.
    parser.process(app);

    DevServer server;
    // toInt() gives 0 for text that is not a number, and qMax lifts that to 1: "abc", "0" and "-5"
    // all make a universe of one instrument.
    server.setUniverseSize(qMax(1, parser.value(universe).toInt()));
    // Text that is not a number reads as 0 here, which asks for a free port just as the default
    // does.
    const DevServer::Ports wanted{static_cast<quint16>(parser.value(rest).toUInt()),
                                  static_cast<quint16>(parser.value(quote).toUInt()),
                                  static_cast<quint16>(parser.value(trade).toUInt())};
    // This has to come before start(), so that the first request already reads the chosen clock.
    // The machine's time only settles which weekday a bare HH:MM belongs to: 10:30 given on a
    // Sunday means Friday at 10:30.
    if (parser.isSet(marketClock)) {
        const QDateTime at = LivePrices::marketClockAt(parser.value(marketClock), QDateTime::currentDateTime());
        if (!at.isValid()) {
            std::fprintf(stderr, "orbadesk_devserver: --market-clock takes HH:MM or \"yyyy-MM-dd HH:MM\"\n");
            return 2;
        }
        server.livePrices().runFrom(at);
    }
    // The universe reply is ready before the ports are announced, as a real server's is.
    SeedData::stockUniverseReply(server.universeSize());
    if (!server.start(wanted)) {
        std::fprintf(stderr, "orbadesk_devserver: a port is taken\n");
        return 1;
    }
    // Port 0, the default, skips the whole block: no feed is started and no broker is handed to
    // the service list.
    if (const int port = parser.value(mqPort).toInt(); port > 0) {
        QuoteFeedPublisher::Broker broker;
        broker.host = parser.value(mqHost);
        broker.port = port;
        broker.user = parser.value(mqUser);
        // The option wins over the environment variable, and with neither the password stays at
        // the default of Broker. Reading the variable lets a script keep the password off the
        // command line.
        if (parser.isSet(mqPassword))
            broker.password = parser.value(mqPassword);
        else if (qEnvironmentVariableIsSet("ORBADESK_MQ_PASSWORD"))
            broker.password = qEnvironmentVariable("ORBADESK_MQ_PASSWORD");
        // A broker that is not up yet is tried again while the devserver runs.
        QuoteFeedPublisher::of(&server)->start(broker, parser.value(mqRate).toInt(), parser.value(mqSeed).toUInt());
        // The service list names the same broker.
        server.setBroker({broker.host, broker.port, broker.user, broker.password});
    }
    // Read back after start(), because a wanted port of 0 has been replaced by the one that was
    // really taken.
    const DevServer::Ports ports = server.ports();
    const QJsonObject line{{QStringLiteral("rest"), ports.rest}, {QStringLiteral("quote"), ports.quote},
                           {QStringLiteral("trade"), ports.trade}};
    // This is the one line main writes to stdout; its errors go to stderr, so a script can parse
    // the first line it reads as JSON.
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
    // Output to a pipe is buffered and exec() does not return while the server runs, so without
    // the flush a waiting script might never see the ports.
    std::fflush(stdout);
    return app.exec();
}
