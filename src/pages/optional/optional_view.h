#pragma once

#include <QWidget>

#include "pages/optional/optional_logic.h"
#include "widgets/quote_list_table.h"
#include "widgets/screen_host.h"

class QLabel;
class QuoteListBar;
class QuoteTableModel;

// Page 1 of the main window: the watch list's tab bar, then one table of the shown tab's rows
// whose header and horizontal scroll bar move together with the rows (no row limit), and the
// empty state over the rows when the tab has none. The page keeps no state of its own.
class OptionalPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalPage)
public:
    static constexpr int kRowPixels = QuoteListTable::kRowPixels;

    explicit OptionalPage(QWidget* parent = nullptr);

    OptionalLogic& logic() const { return m_host.logic(); }
    QTableView* table() const { return m_table; }
    QuoteTableModel* model() const { return m_table->quoteModel(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& part);
    void refreshRows();
    void refreshButtons();
    void refreshColumns();
    void refreshStyle();
    void placeEmptyState();

    ScreenHost<OptionalLogic> m_host{this, &OptionalPage::refresh};
    QuoteListBar* m_bar = nullptr;
    QuoteListTable* m_table = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyImage = nullptr;
    QLabel* m_emptyText = nullptr;
};
