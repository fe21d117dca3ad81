#pragma once

#include <optional>

#include <QList>
#include <QSizeF>
#include <QString>

#include <vector>

#include "common/controls/btn_info.h"
#include "common/stock_universe.h"
#include "pages/main/position_book.h"
#include "services/bean/trade_option_model.h"
#include "services/bean/unit_asset.h"
#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"

// What the main window shows and what the signed-in session keeps for the other screens.
struct MainState {
    // Navigation item shown as selected (0 market ... 4 Mine; -1 none, while the notices, which
    // have no item, are shown) and the page shown (5: notices).
    int selectedIndex = 0;
    int currentPage = 0;
    // The notice button is selected while the notice centre was opened from it.
    bool messageBtnSelected = false;
    // The title bar's notice button, built once: neither switch rebuilds it.
    BtnInfo messageBtn;
    bool hasUnreadMessage = false;

    // The quote feed and the trading socket are taken to be open.
    bool reconnect = false;
    // The last network report had a link: "已连接", else "网络异常".
    bool networkUp = true;
    // The session's trading connection ended and has not signed in again: "网络异常" as well.
    bool tradeLinkLost = false;
    // The quote feed's connection broke and its consumer is not back yet: no quote can arrive,
    // so the prices shown stand still. "网络异常" as well.
    bool quoteFeedLost = false;
    // "Stock" (delayed quotes) or "StockLive", once subscribed.
    QString quoteExchange;

    // The universe's own index records shown in the bottom bar.
    QList<StockRef> indexInfos;
    PositionBook positionList;
    // The OTC option contracts last loaded; live quotes of the underlying set their price.
    QList<TradeOptionModel> optionList;
    // The request those contracts answered, asked again when their words change language.
    std::optional<RepTradeOption> optionRequest;
    std::optional<UnitAssetInfo> hkdAsset;
    std::optional<UnitAssetInfo> cnhAsset;

    // 0 trade account not enabled, 1 enabled but not signed in, 2 signed in.
    int loginType = 0;
    qint64 organUserType = 0;
    DBUser user;
    DBUserTradeAccount tradeAccount;

    // Navigation items and bottom-bar buttons as built for the language and theme in effect.
    std::vector<BtnInfo> itemList;
    BtnInfo orderBtn;
    BtnInfo networkConnectedBtn;
    BtnInfo networkErrorBtn;
    // The network button of the bottom bar follows the last network report, the trading link and
    // the quote feed.
    const BtnInfo& networkStatusBtn() const
    {
        return networkUp && !tradeLinkLost && !quoteFeedLost ? networkConnectedBtn : networkErrorBtn;
    }

    // The main window's size from the primary display, also its minimum; empty until ready.
    QSizeF windowSize;
};
