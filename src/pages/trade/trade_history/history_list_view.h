#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

#include "widgets/row_table_model.h"

class BaseLogic;
class HistoryTable;

// One list of the history tab (deal records, deal summary or order records): a thin divider, the
// column header and the rows over the list's own controller, which building the page registers.
class HistoryListPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryListPage)
public:
    enum class List {
        Deals,
        Summary,
        Orders,
    };

    explicit HistoryListPage(List list, QWidget* parent = nullptr);
    ~HistoryListPage() override;

    BaseLogic& logic() const { return *m_logic; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        QString name;  // the page's object name; its table is named name + "_table"
        std::vector<int> columnSizes;
        bool fixedColumns = false;
        bool dividerBelow = false;
    };

    // Registers `Logic`, makes its table model over `columns` and lays the page out.
    template <class Logic, class Row>
    void bind(std::vector<RowColumn<Row>> columns, const Layout& layout);
    void refresh(const QString& part);
    void restyle();

    HistoryTable* m_table = nullptr;
    std::function<void()> m_showRows;
    std::function<void()> m_retranslate;
    BaseLogic* m_logic = nullptr;
    // The screen host of the list's controller (its type differs by list); destroyed first.
    std::unique_ptr<QObject> m_host;
};
