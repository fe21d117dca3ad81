/*
 * Locates the test broker through environment variables and a state file of KEY=value lines,
 * controls it by running its script, and encodes quotes to publish. The restart, stop and start
 * calls share one runner, which gives the script the command and the state file's path.
 */
#include "support/broker_env.h"

#include <QFile>
#include <QProcess>

#include "hq_msg.pb.h"

BrokerEnv BrokerEnv::load()
{
    BrokerEnv env;
    if (qEnvironmentVariableIsSet("ORBADESK_BROKER_PORT"))
        env.port = qEnvironmentVariableIntValue("ORBADESK_BROKER_PORT");
    env.stateFile = qEnvironmentVariable("ORBADESK_BROKER_STATE");
    QFile file(env.stateFile);
    if (env.stateFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return env;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        // A port from the environment wins; the file's is taken only while none is set.
        if (key == "PORT" && env.port == 0)
            env.port = value.toInt();
        else if (key == "SCRIPT")
            env.script = value;
    }
    return env;
}

bool BrokerEnv::restart() const
{
    return run(QStringLiteral("restart"));
}

bool BrokerEnv::stopApp() const
{
    return run(QStringLiteral("stop-app"));
}

bool BrokerEnv::startApp() const
{
    return run(QStringLiteral("start-app"));
}

bool BrokerEnv::run(const QString& command) const
{
    // Without a script, as with a broker known only by its port, nothing can be controlled.
    if (script.isEmpty())
        return false;
    QProcess p;
    p.start(script, {command, stateFile});
    // Success needs a normal exit with code 0 within two minutes.
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray quotePayload(const QString& innerCode, double last)
{
    HqMsg::HqMsgReq message;
    message.mutable_yshqinfo()->set_contractno1(innerCode.toStdString());
    message.mutable_yshqinfo()->set_qlastprice(last);
    return QByteArray::fromStdString(message.SerializeAsString());
}
