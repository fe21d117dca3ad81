/*
 * Builds the stock page's icon buttons with their image paths, size and translated titles. The
 * title functions can also be called alone after a selection flips, so a button changes its words
 * without being rebuilt.
 */
#include "pages/stock/stock_buttons.h"

#include "utils/translation/translator.h"

namespace {
namespace stock_buttons {

BtnInfo iconButton(const QString& base, bool selected)
{
    const QString path = QStringLiteral("assets/images/") + base;
    BtnInfo button;
    button.image = path + QStringLiteral("@2x.png");
    button.selectedImage = path + QStringLiteral("_selected@2x.png");
    button.hoverImage = path + QStringLiteral("_hover@2x.png");
    button.selectedHoverImage = path + QStringLiteral("_selected_hover@2x.png");
    button.selected = selected;
    button.size = QSizeF(20, 20);
    return button;
}

// Reads the button's current selection, so `selected` must be set before the call. The texts are
// UTF-8 literals that serve as translation keys.
void titleBySelection(BtnInfo& button, const char* selected, const char* notSelected)
{
    button.title = Translator::tr(QString::fromUtf8(button.selected ? selected : notSelected));
}

}  // namespace stock_buttons
}  // namespace

BtnInfo StockButtons::showOptionalList(bool selected)
{
    BtnInfo button = stock_buttons::iconButton(QStringLiteral("kline_icon_left"), selected);
    titleOptionalList(button);
    return button;
}

BtnInfo StockButtons::showStockDetail(bool selected)
{
    BtnInfo button = stock_buttons::iconButton(QStringLiteral("kline_icon_right"), selected);
    titleStockDetail(button);
    return button;
}

BtnInfo StockButtons::fullScreen(bool selected)
{
    BtnInfo button = stock_buttons::iconButton(QStringLiteral("kline_icon_fullscreen"), selected);
    titleFullScreen(button);
    return button;
}

// The title is the same in both states, so a membership change only has to flip `selected`.
BtnInfo StockButtons::isOptional(bool selected)
{
    BtnInfo button = stock_buttons::iconButton(QStringLiteral("kline_icon_optional"), selected);
    button.title = Translator::tr(QStringLiteral("自选"));
    return button;
}

void StockButtons::titleOptionalList(BtnInfo& button)
{
    stock_buttons::titleBySelection(button, "收起左侧", "展开左侧");
}

void StockButtons::titleStockDetail(BtnInfo& button)
{
    stock_buttons::titleBySelection(button, "收起右侧", "展开右侧");
}

void StockButtons::titleFullScreen(BtnInfo& button)
{
    stock_buttons::titleBySelection(button, "收起全屏", "全屏");
}
