#pragma once

#include <vector>

#include "pages/deposit/trade_golden_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class QLabel;
class QPushButton;
class QTableView;

// One row of the deposit list as shown.
struct GoldenRow {
    int position = 0;
    QString currency;
    QString amount;
    qint64 status = 0;

    bool operator==(const GoldenRow&) const = default;
};

// The deposit list: "发起入金" over the customer's deposits with their status chips, or the note
// where to find them while there are none. A click outside does not close it; the close icon and
// "发起入金" do, and take the controller along.
class OBTradeGoldenPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBTradeGoldenPage)
public:
    explicit OBTradeGoldenPage(QWidget* parent = nullptr);
    ~OBTradeGoldenPage() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    OBTradeGoldenLogic& logic() const { return m_host.logic(); }
    // The rows the list shows now.
    const std::vector<GoldenRow>& rows() const { return m_model->rows(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildStartButton();
    void refresh(const QString& part);
    void restyle();

    ScreenHost<OBTradeGoldenLogic> m_host{this, &OBTradeGoldenPage::refresh};
    RowTableModel<GoldenRow, int>* m_model = nullptr;
    QLabel* m_startBackground = nullptr;
    QPushButton* m_start = nullptr;
    QLabel* m_note = nullptr;
    QTableView* m_table = nullptr;
    QWidget* m_divider = nullptr;
};
