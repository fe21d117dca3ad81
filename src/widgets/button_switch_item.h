#pragma once

#include <QAbstractButton>

#include "common/controls/switch_item_style.h"

// One item of the segmented switch: a flat text button filling its box, with the separator line
// on its right side. Its label is untranslated; it is translated each time it is drawn.
class ButtonSwitchItem final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ButtonSwitchItem)
public:
    ButtonSwitchItem(const QString& label, const SwitchItemStyle& style, const QSize& size, QWidget* parent = nullptr);
    ~ButtonSwitchItem() override;

    const SwitchItemStyle& itemStyle() const { return m_style; }
    // The label as shown, in the current language.
    QString shownLabel() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_label;
    SwitchItemStyle m_style;
    QSize m_size;
};
