#pragma once

#include <QHeaderView>

struct BtnInfo;

// The column header of a quote list over a QuoteTableModel: each title on the page background in
// its descriptor's colour, aligned as its column with the same 14-px padding as the cells, and a
// 1-px line under the row.
class QuoteHeaderView final : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuoteHeaderView)
public:
    static constexpr int kTitleHeight = 36;

    explicit QuoteHeaderView(QWidget* parent = nullptr);

    // The width `column`'s title needs in full: its text in the header's size of `font`, the
    // padding on its aligned side and a little room, so a longer title in another language is
    // not cut.
    static int titleWidth(const BtnInfo& column, const QFont& font);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
};
