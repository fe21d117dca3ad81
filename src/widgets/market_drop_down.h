#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "common/controls/btn_info.h"

// The list under a market button: one 30-px entry per sub-market, the chosen one on the selected
// background with a tick at its right. A tap on an entry reports its position.
class OBMarketDropDown final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBMarketDropDown)
public:
    static constexpr int kWidth = 150;
    static constexpr int kItemHeight = 30;

    OBMarketDropDown(std::vector<BtnInfo> items, std::function<void(int item)> onItemTap, QWidget* parent = nullptr);

    int itemCount() const { return int(m_items.size()); }
    QRect itemRect(int item) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<BtnInfo> m_items;
    std::function<void(int)> m_onItemTap;
};
