/*
 * Drives the financing application: it offers periods and ratios, shows the lines that belong to
 * the picked ratio, and submits the application. Picks arrive as events from the lists and are
 * stored as an ID to send and a text to show. A language switch loads the options again and
 * renames the picks by their IDs. Whether applying is allowed is worked out on demand from the
 * session, or from the local database while no session is registered.
 */
#include "pages/finance/finance_apply_logic.h"

#include <QJsonObject>

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "services/api/mine_api.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"

namespace {
namespace finance_apply_logic {

constexpr int kRowHeight = 30;

}  // namespace finance_apply_logic
}  // namespace

FinanceApplyLogic::FinanceApplyLogic(QObject* parent) : BaseLogic(parent) {}

FinanceApplyLogic::~FinanceApplyLogic() = default;

void FinanceApplyLogic::onInit()
{
    m_state.applyId = DBManager::getInstance().getTradeAccount(3).applyId.value_or(0);
    // A missing ID was turned into 0 above, which stands for no application, so there is no record
    // to ask for.
    if (m_state.applyId > 0)
        queryFinanceRecord({{QStringLiteral("id"), m_state.applyId}});
    m_streamPopPeriod = ::subscribe<EventPopPeriodResult>(this, [this](const EventPopPeriodResult& e) {
        m_state.periodStr = e.content;
        m_state.periodId = e.itemId;
        ++m_state.picks;
        update();
    });
    m_streamPopRatio = ::subscribe<EventPopRatioResult>(this, [this](const EventPopRatioResult& e) {
        m_state.ratioStr = e.content;
        m_state.ratioId = e.itemId;
        // The lines follow the ratio picked; a ratio without lines shows none rather than
        // the lines of the ratio picked before it.
        m_state.warnLineStr = lineOf(m_state.warnLineList, e.content);
        m_state.closeLineStr = lineOf(m_state.closeLineList, e.content);
        // Counted on each pick, also when the same ratio is chosen twice, so the view can notice a
        // pick that changes no text.
        ++m_state.picks;
        update();
    });
    // The server writes the options and the application's terms in the session's language: after
    // a switch they are asked for again, and the choices made read in the new words.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) {
        queryConfigure();
        if (m_state.applyId > 0)
            queryFinanceRecord({{QStringLiteral("id"), m_state.applyId}});
    });
    // Whether "申请" works follows the user's kind and the account number the session holds,
    // which it may learn after the panel was drawn; the window registers the session after its
    // pages.
    ControllerRegistry::instance().follow<MainLogic>(this, [this](MainLogic* main) {
        // main can be null here. The update below runs in either case, because accountNo and
        // organUserType change their source when the session comes or goes.
        if (main) {
            connect(main, &BaseLogic::changed, this, [this](const QString& part) {
                // An empty part means the change is not limited to one part, so it counts as well.
                // Nothing is copied from the session; update only makes views ask again.
                if (part.isEmpty() || part == QLatin1String("UserAccount"))
                    update();
            });
        }
        update();
    });
    queryConfigure();
}

// Cancels the three event subscriptions. The connection to MainLogic has this object as context,
// so Qt removes it when the object is destroyed.
void FinanceApplyLogic::onClose()
{
    m_streamPopPeriod.cancel();
    m_streamPopRatio.cancel();
    m_streamLanguage.cancel();
}

void FinanceApplyLogic::queryConfigure()
{
    MineApi::queryConfigure(
        this, ParamMap(),
        [this](const BaseResponse& reply) {
            const QJsonObject data = reply.data.toObject();
            m_state.effectMonthList = ConfigurationItem::listOf(data, QStringLiteral("effectMonthList"));
            m_state.levelRateList = ConfigurationItem::listOf(data, QStringLiteral("levelRateList"));
            m_state.warnLineList = ConfigurationItem::listOf(data, QStringLiteral("warnLineList"));
            m_state.closeLineList = ConfigurationItem::listOf(data, QStringLiteral("closeLineList"));
            // Runs after all four lists are replaced and before update, so the view doesn't get
            // new options next to a choice in the old language.
            renameChoices();
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void FinanceApplyLogic::queryFinanceRecord(const ParamMap& params)
{
    MineApi::queryFinanceRecord(
        this, params,
        [this](const QList<RespFinanceRecord>& records) {
            m_state.modelList = records;
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); }, false);
}

// A choice whose ID is no longer offered keeps its old text, and for a ratio also its old lines.
void FinanceApplyLogic::renameChoices()
{
    // A choice is its ID; its words are those of the lists as they came last.
    const auto rename = [](const QList<ConfigurationItem>& items, const QString& id, QString& content) {
        for (const ConfigurationItem& item : items) {
            // The empty test keeps a choice not yet made from matching an item without an ID.
            if (!id.isEmpty() && item.id == id) {
                content = item.content;
                return true;
            }
        }
        return false;
    };
    rename(m_state.effectMonthList, m_state.periodId, m_state.periodStr);
    if (rename(m_state.levelRateList, m_state.ratioId, m_state.ratioStr)) {
        // Lines are found by the ratio's text, not its ID, so they are looked up only after
        // ratioStr has its new words.
        m_state.warnLineStr = lineOf(m_state.warnLineList, m_state.ratioStr);
        m_state.closeLineStr = lineOf(m_state.closeLineList, m_state.ratioStr);
    }
}

// A line belongs to a ratio when the line's ID equals the ratio's text. The loop doesn't stop at a
// match, so the last of several wins; with no match the result is empty.
QString FinanceApplyLogic::lineOf(const QList<ConfigurationItem>& lines, const QString& ratio)
{
    QString found;
    for (const ConfigurationItem& line : lines)
        if (line.id == ratio)
            found = line.content;
    return found;
}

// Shows at most maxRows rows: with a limit of 5, 3 rows give 90 and 8 rows give 150.
int FinanceApplyLogic::listHeight(qsizetype rows, int maxRows)
{
    return int(std::min<qsizetype>(rows, maxRows)) * finance_apply_logic::kRowHeight;
}

QString FinanceApplyLogic::accountNo() const
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    return main ? main->state().tradeAccount.accountNo : DBManager::getInstance().getTradeAccount(3).accountNo;
}

// A user kind missing from the database counts as 0, which applyEnabled does not block; only -1
// does.
qint64 FinanceApplyLogic::organUserType() const
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    return main ? main->state().organUserType : DBManager::getInstance().getUser().organUserType.value_or(0);
}

bool FinanceApplyLogic::applyEnabled() const
{
    return organUserType() != -1 && !m_state.applied;
}

void FinanceApplyLogic::replyFinance()
{
    // An existing application or a disabled state ends the call without a message, while a missing
    // choice below is named in a toast.
    if (m_state.applyId >= 1 || !applyEnabled())
        return;
    if (m_state.periodStr.isEmpty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择有效周期")));
        return;
    }
    if (m_state.ratioStr.isEmpty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择融资比例")));
        return;
    }
    ParamMap params;
    params.set(QStringLiteral("businessType"), QStringLiteral("3"));
    // The choices were checked by their texts, but their IDs are what is sent.
    params.set(QStringLiteral("leverRate"), m_state.ratioId);
    params.set(QStringLiteral("effectMonth"), m_state.periodId);
    params.set(QStringLiteral("accountNo"), accountNo());
    MineApi::submitFinancing(
        this, params,
        [this](const BaseResponse&) {
            // Turns applyEnabled false, so another click sends nothing. A failure leaves it as it
            // was and keeps the choices for another try.
            m_state.applied = true;
            Overlay::current().toast(Translator::tr(QStringLiteral("融资申请已提交")));
            publish(RefreshFinanceRecord{});
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}
