#pragma once

#include <functional>

#include <QObject>

#include "utils/eventbus/event_bus.h"

class QWidget;

// Keeps a shared control in step with the program: when a theme is applied or the language
// changes, it runs the control's restyle (translated texts, themed pictures) and repaints it.
// Colours are not its business: the theme's one style sheet colours the control by its marks.
// Owned by the control, so nothing reaches a control that has gone.
class ControlWatch final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlWatch)
public:
    // `restyle` may be empty: the control then only repaints (it resolves its colours when it paints).
    ControlWatch(QWidget* control, std::function<void()> restyle);
    ~ControlWatch() override;

private:
    void follow();

    QWidget* m_control = nullptr;
    std::function<void()> m_restyle;
    EventSubscription m_language;
};
