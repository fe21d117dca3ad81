#pragma once

#include <optional>

#include <QString>
#include <QTime>
#include <QVariant>

#include "pages/trade/algo/algo_dialog_model.h"
#include "services/bean/order_rule_models.h"

// The dialogs of algorithmic orders as logic opens them through the Navigator: the confirmation
// (answers true on "确定"), the slice warning, the time picker (answers the picked QTime), the
// details of one monitored order and the two stop confirmations (answer true on "确认").
namespace AlgoOrderRoute {
inline constexpr char id[] = "algo_order";
QVariant argument(const AlgoDialogModel& model, bool buy);
AlgoDialogModel model(const QVariant& argument);
bool isBuy(const QVariant& argument);
}  // namespace AlgoOrderRoute

namespace TradeNumWarnRoute {
inline constexpr char id[] = "algo_num_warn";
QVariant argument(qint64 limitNum);
qint64 limitNum(const QVariant& argument);
}  // namespace TradeNumWarnRoute

namespace AlgoTimePickerRoute {
inline constexpr char id[] = "algo_time_picker";
QVariant argument(const QTime& initial);
QTime initial(const QVariant& argument);
// The picked time of an answer; nothing when the picker was cancelled.
std::optional<QTime> picked(const QVariant& answer);
}  // namespace AlgoTimePickerRoute

namespace AlgoDetailRoute {
inline constexpr char id[] = "algo_detail";
QVariant argument(const TradeAlgorithmDetail& row);
TradeAlgorithmDetail row(const QVariant& argument);
}  // namespace AlgoDetailRoute

namespace AlgoStopRoute {
inline constexpr char overId[] = "algo_stop_over";
inline constexpr char revocationId[] = "algo_stop_revocation";
}  // namespace AlgoStopRoute
