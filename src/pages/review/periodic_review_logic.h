#pragma once

#include <QUrl>

#include "common/base_logic.h"
#include "pages/review/periodic_review_state.h"

// The controller of the periodic review prompts: the one-click update and the data-update site.
class PeriodicReviewLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeriodicReviewLogic)
public:
    PeriodicReviewLogic(PeriodicReviewState::Kind kind, QString reason, QObject* parent = nullptr);
    ~PeriodicReviewLogic() override;

    const PeriodicReviewState& state() const { return m_state; }

    // The root page of the broker's data-update site (a build setting).
    static QUrl dataUpdateSite();

    // "一键更新": posts the confirmation; on success the state says so, on failure the server's
    // message is toasted and the prompt stays. Pressing again sends again.
    void oneClickUpdate();
    // "查看更新" and "重新更新", after the prompt has closed: the site in the system browser. A
    // browser that cannot open it changes nothing.
    void openDataUpdateSite();

private:
    PeriodicReviewState m_state;
};
