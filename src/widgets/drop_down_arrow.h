#pragma once

#include <QLabel>

class QPushButton;

// The down arrow "assets/images/btn_down.png" (16 by 16) at the right edge of a drop-down field,
// a button that opens a list. Taps go through it to the field; the field keeps room for it on the
// right (a right padding of 22 in its style sheet).
class DropDownArrow final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropDownArrow)
public:
    static constexpr int kSize = 16;

    explicit DropDownArrow(QPushButton* field);
    ~DropDownArrow() override;

private:
    void restyle();
};
