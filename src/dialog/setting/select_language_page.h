#pragma once

#include <functional>

#include "dialog/setting/radio_pair_row.h"

// The language row of the display tab: "简体中文" (0) and "English" (1), shown as written in
// both languages.
class SelectLanguagePage final : public RadioPairRow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectLanguagePage)
public:
    SelectLanguagePage(int groupValue, std::function<void(int)> onChanged, QWidget* parent = nullptr);
    ~SelectLanguagePage() override;
};
