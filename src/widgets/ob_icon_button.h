#pragma once

#include <functional>

#include <QAbstractButton>

#include "common/controls/btn_info.h"
#include "common/controls/icon_button_state.h"

// An image button with hover and selected images and the descriptor's title as its tooltip. The
// owner flips `selected` in its descriptor and hands it back with setInfo, which shows the
// outside image of the new state even while the pointer is over the button.
class OBIconButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBIconButton)
public:
    OBIconButton(const BtnInfo& info, std::function<void()> onTap, QWidget* parent = nullptr);
    ~OBIconButton() override;

    void setInfo(const BtnInfo& info);
    const BtnInfo& info() const { return m_info; }
    // The image path shown now.
    QString shownImage() const { return m_state.shownImage(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    BtnInfo m_info;
    IconButtonState m_state;
    std::function<void()> m_onTap;
};
