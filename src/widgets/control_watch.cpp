#include "widgets/control_watch.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include "common/color/theme_utils.h"
#include "utils/eventbus/main_events.h"

namespace {
namespace control_watch {

// Under the application's style sheet a repolished widget (it or an ancestor moved to another
// parent, as a hidden tab set aside and taken back) gets back the palette it had when it was
// first polished: the colours of the theme of that day. The control's restyle runs again once
// the repolish is over; a theme switch's own restyle, which comes right after its repolish,
// takes its place, and the restyle's own style sheets, which repolish the control too, are not
// followed.
class RepolishWatch final : public QObject {
public:
    RepolishWatch(QWidget* control, std::function<void()> follow, QObject* parent)
        : QObject(parent), m_control(control), m_follow(std::move(follow))
    {
        control->installEventFilter(this);
    }

    // Runs `restyle` as the control's own: repolishes meanwhile are its doing.
    void run(const std::function<void()>& restyle)
    {
        m_pending = false;
        m_running = true;
        restyle();
        m_running = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A control not yet polished has nothing put back: its first polish keeps what it set.
        if (watched == m_control && event->type() == QEvent::StyleChange && !m_running && !m_pending
            && m_control->testAttribute(Qt::WA_WState_Polished)) {
            m_pending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_pending)
                        m_follow();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_control = nullptr;
    std::function<void()> m_follow;
    bool m_pending = false;
    bool m_running = false;
};

}  // namespace control_watch
}  // namespace

ControlWatch::ControlWatch(QWidget* control, std::function<void()> restyle)
    : QObject(control), m_control(control), m_restyle(std::move(restyle))
{
    connect(&ThemeUtils::instance(), &ThemeUtils::themeApplied, this, [this] { follow(); });
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) { follow(); });
    if (m_restyle) {
        auto* repolish = new control_watch::RepolishWatch(control, [this] { follow(); }, this);
        m_restyle = [repolish, own = std::move(m_restyle)] { repolish->run(own); };
    }
}

ControlWatch::~ControlWatch() = default;

void ControlWatch::follow()
{
    if (m_restyle)
        m_restyle();
    m_control->update();
}
