#pragma once

#include <QAbstractButton>

#include "common/controls/btn_info.h"

// One destination of the navigation rail: the item's icon (its selected icon while selected) and,
// 10 pixels below, its title.
class RailItemView final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RailItemView)
public:
    explicit RailItemView(QWidget* parent = nullptr);
    ~RailItemView() override;

    void setItem(const BtnInfo& item, bool selected);
    const BtnInfo& item() const { return m_item; }
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    BtnInfo m_item;
    bool m_selected = false;
};
