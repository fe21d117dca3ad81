#pragma once

#include <functional>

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

protected:
    ScreenHostCore(QWidget* view, BaseLogic* logic, Refresh refresh);
    ~ScreenHostCore() override;

    // The logic this host registered; null once something else destroyed it.
    BaseLogic* hostedLogic() const { return m_logic; }
    // Stops every delivery to the view (before its logic is removed).
    void detach();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* m_view = nullptr;
    QPointer<BaseLogic> m_logic;
    Refresh m_refresh;
    bool m_shown = false;
};
