#pragma once

#include "common/base_logic.h"
#include "common/date_range.h"
#include "common/default_day_range.h"
#include "pages/mine/statement/mine_statement_state.h"

// The controller of the statements dialog: loads the statements of a range of at most 30
// calendar days and asks the server to e-mail one of them.
class MineStatementLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MineStatementLogic)
public:
    // The account panel's "结单" opens the dialog under this id; no argument.
    static inline const QString kDialogId = QStringLiteral("statement");
    // The widest accepted range: 29 whole days apart, 30 calendar days counted inclusively.
    static constexpr int kMaxSpanDays = 29;

    explicit MineStatementLogic(QObject* parent = nullptr);
    ~MineStatementLogic() override;

    const MineStatementState& state() const { return m_state; }

    void onInit() override;
    void onReady() override;

    void getStatementList();
    // Opens the date-range picker with the state's range; a confirmed range goes to updateTime.
    void showDataRangeDialog();
    // Takes the range and reloads, or refuses one 30 or more days apart with a toast.
    void updateTime(const DateRange& range);
    // Asks the server to e-mail the statement at `index`.
    void sendModel(int index);

private:
    void defaultRangeMoved(const QString& start, const QString& end);

    MineStatementState m_state;
    // Counts the list loads; only the reply of the last one may replace the list.
    quint64 m_loadTag = 0;
    // Until the user picks a range, the range shown follows the market's day (and reloads).
    DefaultDayRange m_defaultRange{this, kMaxSpanDays,
                                   [this](const QString& start, const QString& end) { defaultRangeMoved(start, end); }};
};
