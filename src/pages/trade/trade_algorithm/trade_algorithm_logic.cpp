/*
 * Keeps the list of algorithm orders in m_state and turns row clicks, arrow keys and link taps
 * into selection changes, dialogs and server requests. Rows come only from getAlgorithmList: a
 * successful reply replaces the list and raises the load counter, and that counter decides whether
 * the remembered row index still counts. Methods change m_state first and then call update, naming
 * a part when the rows need not be rebuilt. The public row methods take an index into the current
 * list and ignore one out of range.
 */
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"

#include "common/stock_universe.h"
#include "pages/trade/algo/algo_routes.h"
#include "services/api/trade_info_api.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/common/param_map.h"
#include "utils/eventbus/main_events.h"

TradeAlgorithmLogic::TradeAlgorithmLogic(QObject* parent) : BaseLogic(parent)
{
}

TradeAlgorithmLogic::~TradeAlgorithmLogic() = default;

void TradeAlgorithmLogic::onInit()
{
    // Only this first load sends a null kind; later reloads pass the current one, so kind 0 then
    // sends no "algoType" at all.
    getAlgorithmList(std::nullopt);
    m_streamAlgoList = ::subscribe<EventAlgoListRefresh>(
        this, [this](const EventAlgoListRefresh&) { getAlgorithmList(m_state.algoType); });
    // Statuses and kinds are the server's words in the session's language: asked for again.
    m_streamLanguage = ::subscribe<EventLanguage>(
        this, [this](const EventLanguage&) { getAlgorithmList(m_state.algoType); });
}

void TradeAlgorithmLogic::onClose()
{
    m_streamAlgoList.cancel();
    m_streamLanguage.cancel();
}

void TradeAlgorithmLogic::getAlgorithmList(std::optional<int> value)
{
    ParamMap params;
    if (!value)
        params.set(QStringLiteral("algoType"), QJsonValue());
    else if (*value != 0)
        params.set(QStringLiteral("algoType"), *value);
    TradeInfoApi::getAlgorithmList(
        this, params,
        [this](const TradeAlgorithmList& list) {
            m_state.algoList = list.data;
            // Makes selectedLoad stale, so an index into the replaced rows is no longer used. A
            // failed load leaves the rows, the counter and the selection as they were.
            ++m_state.load;
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void TradeAlgorithmLogic::refreshList()
{
    getAlgorithmList(m_state.algoType);
}

void TradeAlgorithmLogic::changeOrderListType(int kind)
{
    if (kind == m_state.algoType || kind < 0 || kind > 3)
        return;
    // Set before the request, so a reload from an event or the refresh button asks for the new
    // kind too. The old rows stay until the reply arrives.
    m_state.algoType = kind;
    update(QStringLiteral("head"));
    getAlgorithmList(kind);
}

std::optional<int> TradeAlgorithmLogic::selectedIndex() const
{
    // A row chosen in load 5 has no index once load 6 is in, even if the same order is still
    // listed.
    if (!m_state.selectedAlgo || m_state.selectedLoad != m_state.load || m_state.selectedRow >= m_state.algoList.size())
        return std::nullopt;
    return m_state.selectedRow;
}

void TradeAlgorithmLogic::keyBoardDown()
{
    const int count = int(m_state.algoList.size());
    if (count == 0)
        return;
    const std::optional<int> i = selectedIndex();
    // Wraps at the end: with 3 rows, row 2 leads to (2 + 1) % 3 = 0.
    moveTo(!i ? 0 : (*i + 1) % count);
}

void TradeAlgorithmLogic::keyBoardUp()
{
    const int count = int(m_state.algoList.size());
    if (count == 0)
        return;
    const std::optional<int> i = selectedIndex();
    // With the selection gone from the list, Up starts from the first row as Down does.
    moveTo(!i ? 0 : (*i == 0 ? count - 1 : *i - 1));
}

void TradeAlgorithmLogic::moveTo(int target)
{
    // Must come before the scroll update: it rebuilds the rows with the new highlight, while
    // "scroll" only moves the bar. Row 5 gives 5 * 32 = 160 pixels.
    onPositionClick(target);
    m_state.scrollOffset = target * kRowHeight;
    update(QStringLiteral("scroll"));
}

void TradeAlgorithmLogic::onAlgoClick(int row)
{
    // Stopping at the first marked row relies on at most one being marked. The caller has already
    // checked the index.
    for (TradeAlgorithmDetail& d : m_state.algoList) {
        if (d.selected) {
            d.selected = false;
            break;
        }
    }
    m_state.algoList[row].selected = true;
    update();
}

void TradeAlgorithmLogic::onPositionClick(int row)
{
    if (row < 0 || row >= m_state.algoList.size())
        return;
    onAlgoClick(row);
    // Copied after onAlgoClick, so the copy carries the highlight flag. The selection is kept even
    // when the stock turns out to be unknown below.
    m_state.selectedAlgo = m_state.algoList[row];
    m_state.selectedRow = row;
    m_state.selectedLoad = m_state.load;
    const QString innerCode = m_state.algoList[row].innerCode;
    // A stock the universe does not know cannot be shown in the forms.
    if (!StockUniverse::current().stock(innerCode)) {
        Console::print(QStringLiteral("algorithm order %1: stock \"%2\" not in the universe")
                           .arg(m_state.algoList[row].id)
                           .arg(innerCode));
        return;
    }
    Q_EMIT stockChosen(innerCode);
}

void TradeAlgorithmLogic::orderSkipAction(int row)
{
    // Child orders are looked up by uid, whereas stopping an order uses id.
    if (row < 0 || row >= m_state.algoList.size() || m_state.algoList[row].uid <= 0)
        return;
    EventSkipToOrderPage event;
    event.algorithmId = static_cast<int>(m_state.algoList[row].uid);
    publish(event);
}

void TradeAlgorithmLogic::orderDetailDialog(int row)
{
    if (row < 0 || row >= m_state.algoList.size())
        return;
    Navigator::current().showDialog(QString::fromLatin1(AlgoDetailRoute::id),
                                    AlgoDetailRoute::argument(m_state.algoList[row]), this, [](const QVariant&) {});
}

void TradeAlgorithmLogic::orderTerminateDialog(int row)
{
    stop(row, 1, AlgoStopRoute::overId);
}

void TradeAlgorithmLogic::terminateAndRevocationDialog(int row)
{
    stop(row, 2, AlgoStopRoute::revocationId);
}

void TradeAlgorithmLogic::stop(int row, int stopType, const char* dialogId)
{
    if (row < 0 || row >= m_state.algoList.size())
        return;
    // Taken before the dialog opens, because a reload while it is open could put another order at
    // this row.
    const qint64 id = m_state.algoList[row].id;
    Navigator::current().showDialog(QString::fromLatin1(dialogId), {}, this, [this, id, stopType](const QVariant& answer) {
        // A dialog closed without an answer gives an empty QVariant, which reads as false, so
        // nothing is sent.
        if (!answer.toBool())
            return;
        // A row the server listed without its id cannot be stopped: nothing is sent.
        if (id <= 0) {
            Console::print(QStringLiteral("algorithm order without id: stop not sent"));
            return;
        }
        TradeInfoApi::tradeAlgoStopOperate(
            this, ParamMap{{QStringLiteral("stopType"), stopType}, {QStringLiteral("id"), id}},
            [this](const BaseResponse&) { getAlgorithmList(m_state.algoType); },
            [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
    });
}

QList<TradeAlgorithmLogic::Link> TradeAlgorithmLogic::linksFor(const QString& status)
{
    // The page uses this list both to draw the links and to find the one tapped, and its order is
    // their order from left to right.
    if (status == QLatin1String("1"))
        return {Link::Detail, Link::Terminate};
    if (status == QLatin1String("2"))
        return {Link::Detail, Link::Orders, Link::Terminate, Link::TerminateAndCancel};
    return {Link::Detail, Link::Orders};
}
