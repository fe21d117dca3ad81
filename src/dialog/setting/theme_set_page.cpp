/*
 * Supplies the row's two translated skin names, dark first for value 0; the lambda translates at
 * each call, so no text from an earlier language is kept.
 */
#include "dialog/setting/theme_set_page.h"

#include <utility>

#include "utils/translation/translator.h"

ThemeSetPage::ThemeSetPage(int groupValue, std::function<void(int)> onChanged, QWidget* parent)
    : RadioPairRow(
          groupValue, std::move(onChanged),
          [] {
              return std::pair{Translator::tr(QStringLiteral("深色模式")), Translator::tr(QStringLiteral("浅色模式"))};
          },
          "setting_theme_dark", "setting_theme_light", parent)
{
}

ThemeSetPage::~ThemeSetPage() = default;
