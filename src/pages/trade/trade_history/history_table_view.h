#pragma once

#include <vector>

#include <QTableView>

class DensityFollower;
class RecordHeaderView;

// The table of a record list of the trade screen's bottom tabs: rows and a one-line header as high
// as LowWindow::kHistoryRow gives them (32, or 24 on a low window), a header 40 high where a title
// takes two lines (the English ones, in a narrow column), theme colours, no selection of its own.
// Columns are either shares of the width (they follow the width) or fixed widths; either way no
// column is narrower than its title and its widest cell, shared widths keep every title on one
// line where the width allows (or where the columns pass it all the same), and where the columns
// pass the width the header, the rows and the bottom scroll bar move sideways together.
class HistoryTable final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryTable)
public:
    static constexpr int kTwoLineHeaderHeight = 40;

    explicit HistoryTable(QWidget* parent = nullptr);
    ~HistoryTable() override;

    // Column widths: shares of the viewport (a negative size is a fixed width of -size pixels
    // among them), or fixed pixels for every column when `fixed`. A column widens to its title
    // and its widest cell text, so a longer word (a status in English) is not cut.
    void setColumnSizes(std::vector<int> sizes, bool fixed);
    void setModel(QAbstractItemModel* model) override;
    // Restyles from the theme and the language in effect.
    void restyle();
    // The column header, which draws the titles and any image a list gives its columns.
    RecordHeaderView* header() const { return m_header; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumns();
    // The rows' and the header's heights for the window's density and the titles' lines now.
    void fitHeights();
    int widestText(int column) const;

    RecordHeaderView* m_header = nullptr;
    DensityFollower* m_density = nullptr;
    int m_textMargin = 0;
    std::vector<int> m_sizes;
    bool m_fixed = false;
};
