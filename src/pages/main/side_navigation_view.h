#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "common/controls/btn_info.h"

class OBIconButton;
class QVBoxLayout;
class RailItemView;

// The navigation rail of the main window: one destination per item, the selected one
// highlighted, then free space, the settings button and 20 pixels of space. Choosing a
// destination reports its index; the rail shows a new selection once it is handed back.
class SideNavigationView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SideNavigationView)
public:
    SideNavigationView(std::function<void(int)> onSelect, std::function<void()> onSetting, QWidget* parent = nullptr);
    ~SideNavigationView() override;

    // Shows `items` with `selectedIndex` highlighted; an index without item highlights none.
    void setItems(const std::vector<BtnInfo>& items, int selectedIndex);
    // The settings button's tooltip again in the current language.
    void retranslate();
    int selectedIndex() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(int)> m_onSelect;
    QVBoxLayout* m_items = nullptr;
    std::vector<RailItemView*> m_buttons;
    OBIconButton* m_setting = nullptr;
    int m_selected = -1;
};
