#pragma once

#include <functional>

#include <QWidget>

// A list row with a radio and a title control, one unit for the keyboard and for accessibility.
// The radio is chosen when the row's value is the group's value; a tap on the radio or the row
// reports the row's value only when it is not chosen yet. The owner sets the new group value.
class RadioListTileSuper final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RadioListTileSuper)
public:
    enum class RadioPosition {
        Leading,
        Trailing,
    };

    RadioListTileSuper(int value, int groupValue, std::function<void(int)> onChanged, QWidget* title,
                       RadioPosition position = RadioPosition::Leading, QWidget* parent = nullptr);
    ~RadioListTileSuper() override;

    void setGroupValue(int groupValue);
    int value() const { return m_value; }
    bool isChosen() const { return m_value == m_groupValue; }
    // Where the radio is drawn, in the row's coordinates.
    QRect radioRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_value = 0;
    int m_groupValue = 0;
    std::function<void(int)> m_onChanged;
    QWidget* m_radioBox = nullptr;
};
