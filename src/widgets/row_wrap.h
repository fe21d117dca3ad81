#pragma once

#include <QObject>

class QBoxLayout;
class QWidget;

// A head row of groups (sub-layouts or widgets) that stands on one line while its box is wide
// enough for all of them side by side, and stacks them, one line each, when it is not: on a
// narrow window the row grows rather than cut or cover a control. The box takes the width its
// parent gives it and the height of its lines: `lineHeight` on one line, `stackedLineHeight` each
// when stacked (less, where the lines stand under a list that needs the height more).
class RowWrap final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RowWrap)
public:
    RowWrap(QWidget* box, QBoxLayout* row, int lineHeight, int stackedLineHeight);
    ~RowWrap() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // New heights of a line and of a stacked line (lower ones on a low window).
    void setLineHeights(int lineHeight, int stackedLineHeight);

private:
    void fit();

    QWidget* m_box = nullptr;
    QBoxLayout* m_row = nullptr;
    int m_lineHeight = 0;
    int m_stackedLineHeight = 0;
};
