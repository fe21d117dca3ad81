#pragma once

#include "pages/trade/trade_tabs.h"

class QWidget;
class TradeLogic;

// Makes the page of one tab of the trade screen. A page that chooses stocks is tied to the trade
// screen here (its choice goes through TradeLogic::clickOptionList). Tabs whose page is not built
// yet show a plain page under their title.
namespace TradeTabView {

QWidget* make(TradeTabPage page, TradeLogic& logic, QWidget* parent);
// The stand-in of a page not built yet: its title in the middle.
QWidget* placeholder(const QString& titleKey, const QString& objectName, QWidget* parent);
// Shows the titles of the stand-ins under `root` in the language now.
void retranslate(QWidget* root);

}  // namespace TradeTabView
