#pragma once

#include "common/controls/btn_info.h"

// The stock page's four icon buttons: the left and right panel toggles, full screen and watch-list
// membership. A title is the tooltip, translated when the button is built or its state changes.
class StockButtons final {
public:
    StockButtons() = delete;

    static BtnInfo showOptionalList(bool selected);
    static BtnInfo showStockDetail(bool selected);
    static BtnInfo fullScreen(bool selected);
    static BtnInfo isOptional(bool selected);

    // The titles that follow the selection.
    static void titleOptionalList(BtnInfo& button);
    static void titleStockDetail(BtnInfo& button);
    static void titleFullScreen(BtnInfo& button);
};
