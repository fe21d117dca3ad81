/*
 * Serves the periodic review prompt: it posts the one-click update and marks the state once the
 * server accepts it, or opens the data-update site in the browser. The constructor sets kind and
 * reason, and nothing here changes them later.
 */
#include "pages/review/periodic_review_logic.h"

#include "config/build_config.h"
#include "services/api/mine_api.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/common/platform.h"

PeriodicReviewLogic::PeriodicReviewLogic(PeriodicReviewState::Kind kind, QString reason, QObject* parent)
    : BaseLogic(parent)
{
    m_state.kind = kind;
    m_state.reason = std::move(reason);
}

PeriodicReviewLogic::~PeriodicReviewLogic() = default;

QUrl PeriodicReviewLogic::dataUpdateSite()
{
    return QUrl(QString::fromUtf8(BuildConfig::kDataUpdateUrl));
}

void PeriodicReviewLogic::oneClickUpdate()
{
    MineApi::oneClickUpdate(
        this,
        [this](const BaseResponse&) {
            // Set before update(), so the redraw already sees the flag.
            m_state.updated = true;
            update();
        },
        [](const BaseResponse& reply) { Overlay::current().toast(reply.msg); });
}

void PeriodicReviewLogic::openDataUpdateSite()
{
    if (!Platform::current().openUrl(dataUpdateSite()))
        Console::print(QStringLiteral("the browser did not open the data-update site"));
}
