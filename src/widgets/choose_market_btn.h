#pragma once

#include <functional>

#include <QWidget>

#include "common/controls/btn_info.h"

// A market button of the market list: icon, title and, for a market with sub-markets, the arrow
// of its drop-down, on the selected or the plain background, with a 1-px line after it. Without
// a drop-down the whole button is the tap target; with one, only the arrow is.
class OBChooseMarketBtn final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBChooseMarketBtn)
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 32;

    explicit OBChooseMarketBtn(QWidget* parent = nullptr);

    // Shows `button` (title, image, selected, hasDropDown, dropDownOpen).
    void setButton(const BtnInfo& button);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // Where the arrow is drawn (empty without a drop-down).
    QRect arrowRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    BtnInfo m_button;
    std::function<void()> m_onTap;
};
