#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "pages/optional/optional_logic.h"

class OptionalListDelegate;
class OptionalListModel;
class QLabel;
class QListView;
class QPropertyAnimation;
struct StockInfo;

// The narrow watch list "自选列表": every watch-list stock of every market in the controller's
// sort order, one two-line row each, beside a host screen. It shows the watch-list controller's
// records and shares its selection (the records' marks and the selection index) with the
// watch-list page; the host decides what a tap and a double tap do, the arrow keys move the
// selection through the whole list.
class OptionalListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalListView)
public:
    using StockCallback = std::function<void(const StockInfo&)>;

    static constexpr int kDividerWidth = 2;

    // `onStockClick` runs for a tap and for each arrow-key move; `onDoubleStockClick`, when given,
    // for a double tap. The controller is the registered OptionalLogic (nothing is shown while
    // there is none).
    explicit OptionalListView(StockCallback onStockClick, QWidget* parent = nullptr,
                              StockCallback onDoubleStockClick = {});

    // The width of the list without its divider.
    void setListWidth(int width);
    QListView* list() const { return m_list; }
    OptionalListModel* model() const { return m_model; }
    OptionalListDelegate* delegate() const { return m_delegate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& part);
    void refreshRows();
    void restyle();
    void scrollToSelected();
    QLabel* headerCell(const QString& key, const QString& sortKey, Qt::Alignment alignment, const QString& objectName);

    QPointer<OptionalLogic> m_logic;
    StockCallback m_onStockClick;
    StockCallback m_onDoubleStockClick;
    QWidget* m_box = nullptr;
    QWidget* m_divider = nullptr;
    QWidget* m_accent = nullptr;
    QLabel* m_title = nullptr;
    QList<QLabel*> m_headers;
    QList<QWidget*> m_lines;
    QListView* m_list = nullptr;
    OptionalListModel* m_model = nullptr;
    OptionalListDelegate* m_delegate = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyImage = nullptr;
    QLabel* m_emptyText = nullptr;
    QPropertyAnimation* m_scroll = nullptr;
    int m_pressedRow = -1;
};
