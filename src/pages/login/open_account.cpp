/*
 * Builds the account-opening address around a host that an environment variable can replace, and
 * passes it to AppTool, printing the error if one comes back.
 */
#include "pages/login/open_account.h"

#include "common/app_tool.h"
#include "utils/common/console.h"

namespace {

const char* const kDefaultHost = "open.orbadesk.test";

}  // namespace

QString OpenAccount::openAccountUrl()
{
    // Read on each call, so nothing is cached.
    const QString host = qEnvironmentVariableIsSet("ORBADESK_OPEN_ACCOUNT_HOST")
                             ? qEnvironmentVariable("ORBADESK_OPEN_ACCOUNT_HOST")
                             : QString::fromLatin1(kDefaultHost);
    return QStringLiteral("https://") + host + QStringLiteral("/#/");
}

void OpenAccount::launchOpenAccount()
{
    if (const auto error = AppTool::launchInWebViewOrVC(openAccountUrl()))
        Console::print(*error);
}
