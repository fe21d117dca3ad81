/*
 * Ties the account panel to whichever main-window controller is registered. Changes that concern
 * the panel are passed on from that controller, reload requests go back to it, and dialogs and web
 * pages are opened through the Navigator and AppTool. follow sets m_mainLogic and m_state.main
 * together and moves the signal connection with them.
 */
#include "pages/mine/account/my_account_logic.h"

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/open_account.h"
#include "pages/main/main_logic.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/run_settings.h"

MyAccountLogic::MyAccountLogic(QObject* parent) : BaseLogic(parent) {}

MyAccountLogic::~MyAccountLogic() = default;

const MainState& MyAccountLogic::main() const
{
    // Static, so the returned reference stays valid after the call.
    static const MainState none;
    return m_mainLogic ? m_mainLogic->state() : none;
}

void MyAccountLogic::onInit()
{
    Console::print(QStringLiteral("账户初始化"));
    // The main window builds its pages before it registers its session controller: follow it.
    ControllerRegistry::instance().follow<MainLogic>(this, [this](MainLogic* main) { follow(main); });
}

void MyAccountLogic::follow(MainLogic* mainLogic)
{
    if (mainLogic == m_mainLogic)
        return;
    // Without this the former controller would go on redrawing the panel.
    if (m_mainLogic)
        disconnect(m_mainLogic, nullptr, this, nullptr);
    m_mainLogic = mainLogic;
    m_state.main = mainLogic ? &mainLogic->state() : nullptr;
    if (mainLogic) {
        connect(mainLogic, &BaseLogic::changed, this, [this](const QString& part) {
            // An empty part means everything; parts the panel does not show are dropped.
            if (part.isEmpty() || part == kPartUserAccount || part == kPartUnitAsset)
                update(part);
        });
    }
    // Runs for a null controller too, so the panel falls back to the empty session.
    update();
}

void MyAccountLogic::refresh()
{
    if (m_mainLogic)
        m_mainLogic->unitAssetRefresh();
}

void MyAccountLogic::operate(AccountOperations::Operation operation)
{
    const MainState& s = main();
    // Repeats the button rules, so a call for a disabled operation ends without a dialog.
    if (!AccountOperations::rowShown(s.loginType) || !AccountOperations::isEnabled(operation, s.organUserType))
        return;
    showDialog(AccountOperations::dialogId(operation));
}

void MyAccountLogic::todayRate()
{
    showDialog(kTodayRateDialog);
}

void MyAccountLogic::assetDesc()
{
    showDialog(kFundDialog);
}

void MyAccountLogic::showDialog(const QString& id)
{
    Navigator::current().showDialog(id, QVariant(), this, {});
}

void MyAccountLogic::openAccount()
{
    OpenAccount::launchOpenAccount();
}

void MyAccountLogic::annualReview()
{
    launch(infoUpdateUrl());
}

void MyAccountLogic::launch(const QString& url)
{
    // The panel stays as it was; the reason goes to the console.
    if (const std::optional<QString> error = AppTool::launchInWebViewOrVC(url))
        Console::print(*error);
}

QString MyAccountLogic::infoUpdateUrl()
{
    const QString& url = RunSettings::current().infoUpdateUrl;
    return url.isEmpty() ? QStringLiteral("https://www.orbadesk.test/account/update") : url;
}
