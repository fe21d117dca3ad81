#include "dialog/setting/select_language_page.h"

#include <utility>

SelectLanguagePage::SelectLanguagePage(int groupValue, std::function<void(int)> onChanged, QWidget* parent)
    : RadioPairRow(
          groupValue, std::move(onChanged),
          // The names of the languages read the same in every language.
          [] { return std::pair{QStringLiteral("简体中文"), QStringLiteral("English")}; }, "setting_language_zh",
          "setting_language_en", parent)
{
}

SelectLanguagePage::~SelectLanguagePage() = default;
