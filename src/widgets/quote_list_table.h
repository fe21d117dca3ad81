#pragma once

#include <vector>

#include <QPointer>
#include <QSet>
#include <QTableView>

#include "common/controls/btn_info.h"
#include "widgets/quote_table_model.h"

class FrameCoalescer;
class QPropertyAnimation;
class QuoteCellDelegate;
class RowListInput;

// The table of a quote list (the market list, the watch list): QuoteTableModel rows drawn by
// QuoteCellDelegate under a QuoteHeaderView, the header and the horizontal strip moving with the
// rows, rows of whole pixels standing for the design's row height. It tells its controller where
// the list stands (in design units), the pointer on its rows and the keys, and takes the
// controller's scrolls, animated or not. Double clicks are swallowed: the controller times double
// taps from the presses and releases. Rows written by quotes, and the cells of running sweeps, are
// repainted together once a frame, however many quotes came in between.
class QuoteListTable final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuoteListTable)
public:
    // The rows are whole pixels; the controllers' row rules count in the design's 36.8.
    static constexpr int kRowPixels = 37;

    // `designRowHeight`: a row in the controller's units; `scrollAnimationMs`: the length of an
    // animated scroll; `cellOf`: the cells of the list (the market list's without one).
    QuoteListTable(double designRowHeight, int scrollAnimationMs, QWidget* parent,
                   QuoteTableModel::CellOf cellOf = {});

    QuoteTableModel* quoteModel() const { return m_model; }
    QuoteCellDelegate* quoteDelegate() const { return m_delegate; }

    // The controller to tell; `owner` is the QObject it lives in: nothing is told once it has gone.
    void setInput(QObject* owner, RowListInput* input);
    // The column descriptors, and each column's width from its size (98 without one), widened
    // to its title where the language's title is longer ("Total Volume").
    void setColumns(const std::vector<BtnInfo>& titles);
    // Takes the colours of the theme in effect.
    void reloadTheme();
    // Scrolls to `offset` in design units.
    void scrollToOffset(double offset, bool animate);
    // The vertical offset in design units.
    double designOffset() const;
    // Tells the controller where the list stands.
    void reportGeometry();
    // How often the rows' area has been painted (the benchmarks' count).
    int paints() const { return m_paints; }

Q_SIGNALS:
    // The rows' area changed its size (after the controller heard of it).
    void viewportResized();

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    RowListInput* input() const;
    // The frame: the rows written since the last one, and the sweeps.
    void repaintFrame();

    double m_pixelsPerDesign;
    QuoteTableModel* m_model = nullptr;
    QuoteCellDelegate* m_delegate = nullptr;
    QPropertyAnimation* m_scrollAnimation = nullptr;
    QPointer<QObject> m_inputOwner;
    RowListInput* m_input = nullptr;
    int m_pressedRow = -1;
    FrameCoalescer* m_frame = nullptr;
    QSet<int> m_changedRows;
    int m_paints = 0;
};
