#pragma once

#include <QList>

#include "common/base_logic.h"
#include "common/rate.h"
#include "pages/mine/account/today_rate_state.h"

// The controller of the today's-rate dialog: each opening asks the server for the rates, shows
// the four customer rates between CNY and HKD or CNH, and renews the application's rate table.
class TodayRateLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TodayRateLogic)
public:
    explicit TodayRateLogic(QObject* parent = nullptr);
    ~TodayRateLogic() override;

    const TodayRateState& state() const { return m_state; }

    void onInit() override;
    void getTodayRate();

    // The rate table after a reply: each name of the reply (its first row when it comes twice)
    // takes the place of the entry of that name, the other entries stay. An empty reply, or an
    // empty value of a known name, changes nothing, so conversions keep their rates instead of
    // counting 1.
    static RateTable merged(const RateTable& rates, const QList<RateInfo>& reply);

private:
    void show(const RateTable& reply);

    TodayRateState m_state;
};
