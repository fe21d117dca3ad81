#include "pages/trade/trade_history/history_export.h"

#include "common/app_tool.h"
#include "services/bean/deal_history_models.h"
#include "utils/common/console.h"
#include "utils/shared_prefs/pref_keys.h"

void HistoryExport::open(const char* path, const QString& nameOrCode, const QString& startDate,
                         const QString& endDate)
{
    const ReqTradeExport request{startDate, endDate, nameOrCode, QString::number(PrefKeys::userId.get())};
    // The error text names the page without its query (which holds the token).
    if (const std::optional<QString> error = AppTool::launchExportWeb(QString::fromLatin1(path), request.toJson()))
        Console::print(*error);
}
