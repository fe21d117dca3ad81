#pragma once

#include <vector>

#include <QWidget>

#include "pages/optional/optional_logic.h"
#include "widgets/screen_host.h"

class OBChooseMarketBtn;
class QLabel;
class QPropertyAnimation;
class QTableView;
class QuoteCellDelegate;
class QuoteTableModel;

// Page 1 of the main window: the watch list's tab bar, then one table of the shown tab's rows
// whose header and horizontal scroll bar move together with the rows (no row limit), and the
// empty state over the rows when the tab has none. The page keeps no state of its own.
class OptionalPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalPage)
public:
    // The table's rows are whole pixels; the controller's row rules count in the design's 36.8.
    static constexpr int kRowPixels = 37;

    explicit OptionalPage(QWidget* parent = nullptr);

    OptionalLogic& logic() const { return m_host.logic(); }
    QTableView* table() const { return m_table; }
    QuoteTableModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& part);
    void refreshRows();
    void refreshButtons();
    void refreshColumns();
    void refreshStyle();
    void placeEmptyState();
    void scrollTo(double offset, bool animate);
    void reportGeometry();
    double designOffset() const;

    ScreenHost<OptionalLogic> m_host{this, &OptionalPage::refresh};
    std::vector<OBChooseMarketBtn*> m_buttons;
    QWidget* m_lineTop = nullptr;
    QWidget* m_lineBottom = nullptr;
    QTableView* m_table = nullptr;
    QuoteTableModel* m_model = nullptr;
    QuoteCellDelegate* m_delegate = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyImage = nullptr;
    QLabel* m_emptyText = nullptr;
    QPropertyAnimation* m_scrollAnimation = nullptr;
    int m_pressedRow = -1;
};
