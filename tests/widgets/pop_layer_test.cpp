// The anchored pop-up layer and the segmented switch.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "controls_fixture.h"
#include "support/test_support.h"
#include "widgets/button_switch_item.h"
#include "widgets/button_switch_page.h"
#include "widgets/pop_layer.h"
#include "widgets/pop_toast_manager.h"

namespace {
namespace pop_layer_test {

// A window with a page button below the layer, and the trace of what happened.
class PopLayerTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        window.resize(620, 420);
        page = new QPushButton(QStringLiteral("page"), &window);
        page->setGeometry(10, 300, 100, 30);
        QObject::connect(page, &QPushButton::clicked, &window, [this] { trace.append(QStringLiteral("page")); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Runs the deletions the layer left for the event loop.
    static void flush()
    {
        drainEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A panel with one button that reports a choice and a label that handles nothing.
    QWidget* panel()
    {
        auto* content = new QWidget;
        auto* choice = new QPushButton(QStringLiteral("HKD"), content);
        choice->setObjectName(QStringLiteral("choice"));
        QObject::connect(choice, &QPushButton::clicked, &window, [this] { trace.append(QStringLiteral("choice")); });
        auto* column = new QVBoxLayout(content);
        column->addWidget(choice);
        column->addWidget(new QLabel(QStringLiteral("text")));
        return content;
    }

    void build(qreal x, qreal y, qreal left, qreal top, bool withCallback = true)
    {
        std::function<void()> callback;
        if (withCallback) {
            callback = [this] {
                trace.append(QStringLiteral("callback:") + (PopToastManager::instance().isShown() ? "shown" : "gone"));
            };
        }
        PopToastManager::instance().buildUI(x, y, panel(), page, 120, left, top, 150, callback);
        drainEvents();
    }

    QWidget window;
    QPushButton* page = nullptr;
    QStringList trace;
};

TEST_F(PopLayerTest, PlacesThePanelAndCoversTheWindow)
{
    build(100, 80, 20, 0);
    PopLayer* layer = PopToastManager::instance().currentLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->geometry(), window.rect());
    EXPECT_EQ(layer->panel()->geometry(), QRect(120, 80, 150, 120));
    // The layer follows the window's size.
    window.resize(800, 500);
    drainEvents();
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 800, 500));
    // The choice inside the panel has the focus, so the keyboard starts there.
    EXPECT_EQ(QApplication::focusWidget(), layer->findChild<QPushButton*>(QStringLiteral("choice")));
}

TEST_F(PopLayerTest, ATapOnTheLayerRunsTheCallbackFirstAndKeepsItFromThePage)
{
    build(100, 80, 20, 0);
    PopLayer* layer = PopToastManager::instance().currentLayer();
    ConsoleCapture console;
    click(layer, page->geometry().center());  // where the page's button lies below
    drainEvents();
    EXPECT_EQ(trace, QStringList{QStringLiteral("callback:shown")});
    EXPECT_FALSE(PopToastManager::instance().isShown());
    EXPECT_EQ(console.lines().count(QStringLiteral("蒙层消失")), 1);
    click(page);
    EXPECT_EQ(trace.last(), QStringLiteral("page"));
}

TEST_F(PopLayerTest, TapsInsideThePanelBelongToItsControlsOrToTheLayer)
{
    build(100, 80, 20, 0, false);
    PopLayer* layer = PopToastManager::instance().currentLayer();
    auto* choice = layer->findChild<QPushButton*>(QStringLiteral("choice"));
    click(choice);
    EXPECT_EQ(trace, QStringList{QStringLiteral("choice")});
    EXPECT_TRUE(PopToastManager::instance().isShown());  // the screen's listener dismisses, later

    // The label takes no press, like a list that acts on the release: a tap on the panel is no
    // tap outside, so the panel stays for the release to choose.
    auto* label = layer->findChild<QLabel*>();
    click(label);
    drainEvents();
    EXPECT_EQ(trace, QStringList{QStringLiteral("choice")});
    EXPECT_TRUE(PopToastManager::instance().isShown());
}

TEST_F(PopLayerTest, DismissTwiceRemovesOnceAndSkipsTheCallback)
{
    build(0, 0, 0, 0);
    QPointer<PopLayer> layer = PopToastManager::instance().currentLayer();
    ConsoleCapture console;
    PopToastManager::instance().dissmiss();
    PopToastManager::instance().dissmiss();
    flush();
    EXPECT_TRUE(layer.isNull());
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("蒙层消失")});
    EXPECT_TRUE(trace.isEmpty());
}

TEST_F(PopLayerTest, ASecondBuildReplacesTheFirstPanel)
{
    page->setFocus();
    build(10, 10, 0, 0);
    QPointer<PopLayer> first = PopToastManager::instance().currentLayer();
    build(200, 40, 0, 0);
    flush();
    QPointer<PopLayer> second = PopToastManager::instance().currentLayer();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(window.findChildren<PopLayer*>().size(), 1);
    // Escape is a tap on the layer: the second callback runs, and focus goes back to the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    flush();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(trace, QStringList{QStringLiteral("callback:shown")});
    EXPECT_EQ(QApplication::focusWidget(), page);
    EXPECT_FALSE(PopToastManager::instance().isShown());
}

TEST_F(PopLayerTest, ACallbackThatOpensAnotherPanelKeepsIt)
{
    PopToastManager::instance().buildUI(0, 0, panel(), page, 50, 0, 0, 80, [this] {
        PopToastManager::instance().buildUI(300, 100, panel(), page, 50, 0, 0, 80);
    });
    click(PopToastManager::instance().currentLayer(), QPoint(500, 400));
    drainEvents();
    ASSERT_TRUE(PopToastManager::instance().isShown());
    EXPECT_EQ(PopToastManager::instance().currentLayer()->panel()->geometry().topLeft(), QPoint(300, 100));
}

TEST_F(PopLayerTest, AMissingContextShowsNothing)
{
    ConsoleCapture console;
    PopToastManager::instance().buildUI(0, 0, new QLabel, nullptr, 10, 0, 0, 10);
    EXPECT_FALSE(PopToastManager::instance().isShown());
}

ButtonSwitchOptions mineTabs(QStringList labels, int selected)
{
    ButtonSwitchOptions options;
    options.background = ColorRef::key("COLOR_1E1F22_FFFFFF");
    options.labelColor = ColorRef::key("#COLOR_C5CDD8_222222");
    options.itemWidth = 185;
    options.selectedIndex = selected;
    options.selectedBackground = ColorRef::key("COLOR_2A2E34_F1F6FB");
    options.selectedLabelColor = ColorRef::key("COLOR_FFFFFF_2222222");
    options.labels = std::move(labels);
    options.borderColor = ColorRef::key("COLOR_111111_EEF1F3");
    options.borderWidth = 0;
    options.textSelectedSize = 15;
    return options;
}

using SwitchTest = ControlsTest;

TEST_F(SwitchTest, AnEmptyListTakesNoRoom)
{
    ButtonSwitchPage empty(mineTabs({}, 0), {});
    empty.show();
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
    EXPECT_TRUE(empty.items().isEmpty());
}

TEST_F(SwitchTest, PressingAnyItemReportsItsIndexAndTheOwnerRebuilds)
{
    QList<int> pressed;
    ButtonSwitchPage tabs(mineTabs({QStringLiteral("账户"), QStringLiteral("持仓"), QStringLiteral("委托")}, 0),
                          [&](int i) { pressed.append(i); });
    tabs.resize(600, 42);
    tabs.show();
    ASSERT_EQ(tabs.items().size(), 3);
    EXPECT_EQ(tabs.items().at(0)->size(), QSize(185, 42));
    click(tabs.items().at(0));  // the selected one too
    click(tabs.items().at(2));
    EXPECT_EQ(pressed, (QList<int>{0, 2}));
    EXPECT_TRUE(tabs.items().at(0)->itemStyle().selected);  // nothing changes until the owner rebuilds

    ButtonSwitchOptions next = tabs.options();
    next.selectedIndex = 2;
    tabs.setOptions(next);
    EXPECT_FALSE(tabs.items().at(0)->itemStyle().selected);
    EXPECT_TRUE(tabs.items().at(2)->itemStyle().selected);
    tabs.items().at(1)->setFocus();
    QTest::keyClick(tabs.items().at(1), Qt::Key_Return);
    EXPECT_EQ(pressed.last(), 1);
}

TEST_F(SwitchTest, NoOutlineWithWidthZeroButTheSeparatorsStayAndLabelsFollowTheLanguage)
{
    ButtonSwitchPage tabs(mineTabs({QStringLiteral("账户"), QStringLiteral("持仓")}, 1), {});
    tabs.resize(370, 42);
    tabs.show();
    drainEvents();
    const QImage first = tabs.items().at(0)->grab().toImage();
    // Dark: background 1E1F22 up to the edge (no outline), the separator 111111 in the last column.
    EXPECT_EQ(first.pixel(0, 20), 0xFF1E1F22u);
    EXPECT_EQ(first.pixel(92, 0), 0xFF1E1F22u);
    EXPECT_EQ(first.pixel(184, 20), 0xFF111111u);
    EXPECT_EQ(tabs.items().at(0)->shownLabel(), QStringLiteral("账户"));

    switchTo(true, true);
    const QImage light = tabs.items().at(0)->grab().toImage();
    EXPECT_EQ(light.pixel(0, 20), 0xFFFFFFFFu);
    EXPECT_EQ(light.pixel(184, 20), 0xFFEEF1F3u);
    EXPECT_NE(tabs.items().at(0)->shownLabel(), QStringLiteral("账户"));

    // A switch wider than its place scrolls and keeps its items whole.
    ButtonSwitchPage many(mineTabs({"账户", "持仓", "委托", "成交记录"}, 0), {});
    many.resize(300, 80);
    many.show();
    drainEvents();
    EXPECT_EQ(many.items().at(3)->size(), QSize(185, 42));
}

}  // namespace pop_layer_test
}  // namespace
