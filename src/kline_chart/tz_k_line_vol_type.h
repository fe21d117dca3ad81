#pragma once

#include <QString>

// What the K-line index pane draws; a tap on the pane moves to the next one, in this order.
enum class TZKLineVolType {
    MACD,
    KDJ,
    BOLL,
    RSI,
};

// "TZKLineVolType." followed by the name, as the type is written in diagnostics.
QString tzKLineVolTypeText(TZKLineVolType type);
