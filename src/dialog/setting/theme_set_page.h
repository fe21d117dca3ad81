#pragma once

#include <functional>

#include "dialog/setting/radio_pair_row.h"

// The skin row of the display tab: dark (0) and light (1), translated.
class ThemeSetPage final : public RadioPairRow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeSetPage)
public:
    ThemeSetPage(int groupValue, std::function<void(int)> onChanged, QWidget* parent = nullptr);
    ~ThemeSetPage() override;
};
