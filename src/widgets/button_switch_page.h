#pragma once

#include <functional>

#include <QWidget>

#include "common/controls/button_switch_options.h"

class ButtonSwitchItem;
class QHBoxLayout;
class QScrollArea;

// The segmented switch: a row of text buttons, one of them marked selected, scrolling sideways
// when wider than its place. It keeps no choice of its own: pressing an item (the selected one
// too) reports its index, and the owner rebuilds it with the new selected index.
class ButtonSwitchPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ButtonSwitchPage)
public:
    ButtonSwitchPage(const ButtonSwitchOptions& options, std::function<void(int)> onPressed, QWidget* parent = nullptr);
    ~ButtonSwitchPage() override;

    void setOptions(const ButtonSwitchOptions& options);
    const ButtonSwitchOptions& options() const { return m_options; }
    QList<ButtonSwitchItem*> items() const { return m_items; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void fitHeight();
    void retranslate();

    ButtonSwitchOptions m_options;
    std::function<void(int)> m_onPressed;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_row = nullptr;
    QList<ButtonSwitchItem*> m_items;
};
