// The window decides its density once when its size changes and tells the views that follow it:
// each view once per change across the line, none for a resize within a density, and a view shown
// later in a low window once when it shows.
#include <gtest/gtest.h>


#include <QList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "controls_fixture.h"
#include "support/test_support.h"
#include "widgets/low_window.h"

namespace {
namespace low_window_test {

using WindowDensity = ControlsTest;

// A view that notes what it is told.
struct View {
    explicit View(QWidget* w) : widget(w) {}

    QWidget* widget = nullptr;
    DensityFollower* follower = nullptr;
    QList<Density> told;
};

void follow(View& view)
{
    view.follower = new DensityFollower(view.widget, [&view](Density density) { view.told.append(density); });
}

}  // namespace low_window_test
}  // namespace

using low_window_test::View;
using low_window_test::WindowDensity;

TEST_F(WindowDensity, IsDecidedOncePerSizeChangeAndToldToEachViewOnce)
{
    QWidget window;
    window.resize(1400, 1000);
    auto* column = new QVBoxLayout(&window);
    auto* holder = new QWidget(&window);
    new QVBoxLayout(holder);
    column->addWidget(holder);
    View outer(holder);
    View inner(new QWidget(holder));
    holder->layout()->addWidget(inner.widget);
    View later(new QWidget(&window));
    column->addWidget(later.widget);
    later.widget->hide();
    for (View* view : {&outer, &inner, &later})
        low_window_test::follow(*view);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    drainEvents();

    struct Step {
        QSize size;
        QList<Density> told;  // what each shown view has been told by then
    };
    const QList<Density> low{Density::Low};
    const QList<Density> lowThenFull{Density::Low, Density::Full};
    const Step steps[] = {
        {{1400, 1000}, {}},                    // views are built for a full window
        {{1400, 899}, low},                    // across the line
        {{1126, 667}, low},                    // within it, narrower too
        {{1216, 720}, low},
        {{1216, 900}, lowThenFull},            // back across
        {{1690, 1000}, lowThenFull},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(step.size.width()).arg(step.size.height()).toStdString());
        window.resize(step.size);
        drainEvents();
        EXPECT_EQ(LowWindow::of(&window)->density(), LowWindow::forHeight(step.size.height()));
        EXPECT_EQ(outer.told, step.told);
        EXPECT_EQ(inner.told, step.told);
        EXPECT_EQ(outer.follower->density(), step.told.isEmpty() ? Density::Full : step.told.last());
        EXPECT_TRUE(later.told.isEmpty()) << "a hidden view that never showed is told nothing";
    }

    // A view first shown in a low window is told once, as it shows; then it follows the window.
    window.resize(1126, 667);
    drainEvents();
    later.widget->show();
    drainEvents();
    EXPECT_EQ(later.told, low);
    later.widget->hide();
    later.widget->show();
    window.resize(1216, 667);
    drainEvents();
    EXPECT_EQ(later.told, low);
    window.resize(1216, 1000);
    drainEvents();
    EXPECT_EQ(later.told, lowThenFull);
    EXPECT_EQ(outer.told, (QList<Density>{Density::Low, Density::Full, Density::Low, Density::Full}));
}
