/*
 * Joins the scheme, a host and the page path into the address, reading the host setting anew at
 * every call, and passes the result to the launcher.
 */
#include "common/open_account.h"

#include "common/app_tool.h"
#include "utils/common/console.h"
#include "utils/common/run_settings.h"

namespace {
namespace open_account {

const char* const kDefaultHost = "open.orbadesk.test";

}  // namespace open_account
}  // namespace

QString OpenAccount::openAccountUrl()
{
    const QString& chosen = RunSettings::current().openAccountHost;
    const QString host = chosen.isEmpty() ? QString::fromLatin1(open_account::kDefaultHost) : chosen;
    return QStringLiteral("https://") + host + QStringLiteral("/#/");
}

void OpenAccount::launchOpenAccount()
{
    // The returned optional holds a value only on failure.
    if (const auto error = AppTool::launchInWebViewOrVC(openAccountUrl()))
        Console::print(*error);
}
