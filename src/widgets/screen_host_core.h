#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include "common/base_logic.h"

class QWidget;

// The part of a screen host that does not depend on the logic's type: it hands the logic's
// `changed` parts and the theme rebuild to the view's refresh, and on the view's first show
// redraws the whole view and then calls the logic's onReady, once.
class ScreenHostCore : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenHostCore)
public:
    using Refresh = std::function<void(const QString& part)>;
    // Registers a logic (which starts it) and returns it.
    using Start = std::function<BaseLogic*(std::unique_ptr<BaseLogic>)>;

    // When a host registers its logic (and so starts it: its requests go out). A page built
    // ahead of its route holds it back until startHeld or the view's first show, so that its
    // work does not start early.
    enum class StartAt {
        Build,
        FirstShow,
    };
    // Starts the logic held back by the hosts of `page` and of the views inside it.
    static void startHeld(QWidget* page);

protected:
    // Registers `logic` through `start` now, or by startHeld or at the view's first show.
    ScreenHostCore(QWidget* view, std::unique_ptr<BaseLogic> logic, const Start& start, Refresh refresh,
                   StartAt startAt);
    ~ScreenHostCore() override;

    // The logic this host registered; null once something else destroyed it.
    BaseLogic* hostedLogic() const { return m_logic; }
    // Stops every delivery to the view (before its logic is removed).
    void detach();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void startIfHeld();

    QWidget* m_view = nullptr;
    QPointer<BaseLogic> m_logic;
    // A logic held back until the first show, and what registers it then.
    std::unique_ptr<BaseLogic> m_held;
    Start m_start;
    Refresh m_refresh;
    bool m_shown = false;
};
