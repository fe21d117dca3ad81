#include "widgets/control_watch.h"

#include <QWidget>

#include "common/color/theme_utils.h"
#include "utils/eventbus/main_events.h"

ControlWatch::ControlWatch(QWidget* control, std::function<void()> restyle)
    : QObject(control), m_control(control), m_restyle(std::move(restyle))
{
    connect(&ThemeUtils::instance(), &ThemeUtils::themeApplied, this, [this] { follow(); });
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) { follow(); });
}

ControlWatch::~ControlWatch() = default;

void ControlWatch::follow()
{
    if (m_restyle)
        m_restyle();
    m_control->update();
}
