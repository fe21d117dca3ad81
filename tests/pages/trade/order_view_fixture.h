#pragma once

#include <memory>

#include "router/app_window.h"
#include "support/started_view.h"

class QString;
class QWidget;

// Taps the field of the drop-down selector named `name` inside `form`, as a mouse does.
void tapSelector(QWidget* form, const QString& name);
// Taps the row showing `text` in the open drop-down list.
void pickInPop(const QString& text);

// A view test of the order forms: the demo user signed in with an open trading account, the
// program's window shown and installed as the navigator (confirmations open above it, as in the
// program), and the main logic with the assets loaded, so that buying power has cash to count.
class OrderViewTest : public StartedViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The trading socket on the devserver, its heartbeat running.
    void connectSocket();

    std::unique_ptr<AppWindow> appWindow;
};
