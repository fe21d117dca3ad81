#pragma once

#include <QStringList>
#include <QWidget>

#include "common/base_logic.h"
#include "common/screen_part.h"
#include "widgets/screen_host.h"

// A small screen for the tests of the screen foundation: it counts its lifecycle calls and asks
// for a name through the Navigator.
struct ProbeState {
    bool answered = false;
    QVariant answer;
};

namespace ProbeParts {
inline constexpr auto answer = "answer";
inline QString row(const QString& code)
{
    return ScreenPart::keyed(QLatin1String("row"), code);
}
}  // namespace ProbeParts

namespace ProbeDialogs {
inline const QString name = QStringLiteral("probe_name");
}  // namespace ProbeDialogs

struct ProbeCalls {
    int init = 0;
    int ready = 0;
    int close = 0;
};

class ProbeLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProbeLogic)
public:
    // Lifecycle calls of every probe, kept after a probe is gone.
    static inline ProbeCalls calls;

    ProbeLogic() = default;

    void onInit() override { ++calls.init; }
    void onReady() override { ++calls.ready; }
    void onClose() override { ++calls.close; }

    const ProbeState& state() const { return m_state; }
    // Asks for a name, offering `initial`.
    void askName(const QString& initial);

private:
    ProbeState m_state;
};

class ProbeView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProbeView)
public:
    ProbeView() = default;

    ProbeLogic& logic() const { return m_host.logic(); }
    // The parts refresh was called with, in order.
    QStringList refreshed;

private:
    void refresh(const QString& part) { refreshed.append(part); }

    ScreenHost<ProbeLogic> m_host{this, &ProbeView::refresh};
};
