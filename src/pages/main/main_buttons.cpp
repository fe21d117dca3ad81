/*
 * Builds button descriptors afresh on each call, keeping no copy. Titles go through Translator;
 * the navigation items and the message button take their pictures from OBThemeImage by name, while
 * the order and network buttons share a helper that takes a fixed asset path and a colour key.
 */
#include "pages/main/main_buttons.h"

#include "common/color/color_keys.h"
#include "common/color/ob_theme_image.h"
#include "common/controls/color_ref.h"
#include "utils/translation/translator.h"

namespace {
namespace main_buttons {

// Sets a single picture and no selected or hover variant; those fields keep BtnInfo's defaults.
BtnInfo imageButton(const QString& title, ColorKey colorKey, const QString& id, const QString& image)
{
    BtnInfo button;
    button.title = Translator::tr(title);
    button.color = ColorRef::key(colorKey);
    button.id = id;
    button.image = image;
    button.size = QSizeF(16, 16);
    return button;
}

}  // namespace main_buttons
}  // namespace

std::vector<BtnInfo> MainButtons::navigationItems()
{
    struct Item {
        const char* title;
        const char* image;
    };
    // The order here is the order of the returned items. 自选 stands at index 1, the same number
    // that kWatchListPage holds in main_key_relay.cpp, so compare the two before reordering.
    static const Item kItems[] = {{"行情", "nav_icon_quotation"},
                                  {"自选", "nav_icon_optional"},
                                  {"个股", "nav_icon_individualstocks"},
                                  {"交易", "nav_icon_transaction"},
                                  {"我的", "nav_icon_my"}};
    const OBThemeImage& images = OBThemeImage::instance();
    std::vector<BtnInfo> items;
    for (const Item& item : kItems) {
        BtnInfo button;
        // The titles hold Chinese characters and need UTF-8 decoding; the image names are plain
        // ASCII, for which Latin-1 is enough.
        button.title = Translator::tr(QString::fromUtf8(item.title));
        const QString image = QString::fromLatin1(item.image);
        button.image = images.configImage(image);
        // The selected picture is found by suffix: "nav_icon_my" asks for "nav_icon_my_selected",
        // so a new entry needs both names in the theme images.
        button.selectedImage = images.configImage(image + QStringLiteral("_selected"));
        button.size = QSizeF(30, 30);
        items.push_back(button);
    }
    return items;
}

BtnInfo MainButtons::orderButton()
{
    return main_buttons::imageButton(QStringLiteral("下单"), "COLOR_F4B019_DD8A06", QStringLiteral("order"),
                       QStringLiteral("assets/images/btn_icon_order.png"));
}

BtnInfo MainButtons::networkButton(bool connected)
{
    // The two states differ in title, id and picture but share the colour key and size, so the id
    // tells them apart without reading the translated title.
    if (connected)
        return main_buttons::imageButton(QStringLiteral("已连接"), "COLOR_C5CDD8_888888",
                           QStringLiteral("networkConnected"), QStringLiteral("assets/images/btn_icon_network_connected.png"));
    return main_buttons::imageButton(QStringLiteral("网络异常"), "COLOR_C5CDD8_888888", QStringLiteral("networkError"),
                       QStringLiteral("assets/images/btn_icon_network_error.png"));
}

BtnInfo MainButtons::messageButton()
{
    const OBThemeImage& images = OBThemeImage::instance();
    BtnInfo button;
    button.title = Translator::tr(QStringLiteral("消息"));
    button.image = images.configImage(QStringLiteral("nav_icon_news"));
    button.selectedImage = images.configImage(QStringLiteral("nav_icon_news_selected"));
    // Once selected, the button keeps the same picture under the pointer; only the unselected
    // state has a hover picture of its own.
    button.selectedHoverImage = button.selectedImage;
    button.hoverImage = images.configImage(QStringLiteral("nav_icon_news_hover"));
    button.size = QSizeF(20, 20);
    return button;
}
