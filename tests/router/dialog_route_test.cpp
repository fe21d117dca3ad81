// Dialogs that logic opens by id through the Navigator: the window's implementation with its
// factories, and the recording fake that logic tests use.
#include <gtest/gtest.h>

#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "support/probe_screen.h"
#include "router/app_window.h"
#include "router/dialog_routes.h"
#include "support/test_support.h"
#include "pages/main/main_logic.h"
#include "widgets/outside_close_dialog.h"
#include "widgets/route_dialog.h"

namespace {
namespace dialog_route_test {

// The name dialog: a field filled from the argument and a button that answers with its text.
RouteDialog* nameDialog(const QVariant& argument, QWidget* parent)
{
    auto* dialog = new RouteDialog(parent);
    dialog->setObjectName(QStringLiteral("probe_name_dialog"));
    auto* field = new QLineEdit(argument.toString(), dialog);
    field->setObjectName(QStringLiteral("probe_name_field"));
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("probe_name_ok"));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(field);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, field] { dialog->answer(field->text()); });
    return dialog;
}

class DialogRouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogRoutes::add(ProbeDialogs::name, nameDialog);
        window = std::make_unique<AppWindow>();
        Navigator::install(window.get());
        window->pushRoute(QStringLiteral("/market"));
        window->showCentred(QSize(620, 420));
        view = new ProbeView;
        view->show();
        drainEvents();
    }
    void TearDown() override
    {
        delete view;
        Navigator::install(nullptr);
        window.reset();
        ControllerRegistry::instance().clear();
        drainEvents();
    }

    RouteDialog* openDialog() const { return window->findChild<RouteDialog*>(QStringLiteral("probe_name_dialog")); }

    std::unique_ptr<AppWindow> window;
    ProbeView* view = nullptr;
};

TEST_F(DialogRouteTest, ADialogOpenedByLogicReturnsItsAnswerToTheLogic)
{
    view->logic().askName(QStringLiteral("Ann"));
    RouteDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(window->hasModalRoute());
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("probe_name_field"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("Ann"));  // the argument reached the dialog
    EXPECT_FALSE(view->logic().state().answered);

    field->setText(QStringLiteral("Annabel"));
    dialog->findChild<QPushButton*>(QStringLiteral("probe_name_ok"))->click();
    ASSERT_TRUE(waitUntil([&] { return view->refreshed.contains(ProbeParts::answer); }));
    EXPECT_TRUE(view->logic().state().answered);
    EXPECT_EQ(view->logic().state().answer, QVariant(QStringLiteral("Annabel")));
    EXPECT_FALSE(window->hasModalRoute());
    EXPECT_EQ(openDialog(), nullptr);  // gone once closed
}

TEST_F(DialogRouteTest, ADialogClosedWithoutAnAnswerOrUnknownAnswersNull)
{
    view->logic().askName(QStringLiteral("Ann"));
    ASSERT_TRUE(openDialog());
    window->closeModalRoute();
    ASSERT_TRUE(waitUntil([&] { return view->logic().state().answered; }));
    EXPECT_FALSE(view->logic().state().answer.isValid());

    // An id no factory has: the caller still hears back, later, and nothing opens.
    bool answered = false;
    QVariant got = QStringLiteral("unset");
    window->showDialog(QStringLiteral("no_such_dialog"), {}, view, [&](const QVariant& answer) {
        answered = true;
        got = answer;
    });
    EXPECT_FALSE(answered);
    drainEvents();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(got.isValid());
    EXPECT_FALSE(window->hasModalRoute());
}

TEST_F(DialogRouteTest, AnAnswerAfterTheCallerHasGoneIsDropped)
{
    auto caller = std::make_unique<QObject>();
    int calls = 0;
    window->showDialog(ProbeDialogs::name, QStringLiteral("x"), caller.get(), [&](const QVariant&) { ++calls; });
    RouteDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    caller.reset();
    dialog->answer(QStringLiteral("late"));
    drainEvents();
    EXPECT_EQ(calls, 0);
}

// Logic tests answer dialogs through the recording navigator, after the call has returned.
TEST(RecordingNavigatorDialogs, AnswersLaterAndOnlyToALivingCaller)
{
    RecordingNavigator navigator;
    Navigator::install(&navigator);
    navigator.dialogAnswers.insert(ProbeDialogs::name, QStringLiteral("Bo"));
    auto logic = std::make_unique<ProbeLogic>();
    logic->askName(QStringLiteral("Ann"));
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs[0].id, ProbeDialogs::name);
    EXPECT_EQ(navigator.dialogs[0].argument, QVariant(QStringLiteral("Ann")));
    EXPECT_FALSE(logic->state().answered);
    drainEvents();
    EXPECT_EQ(logic->state().answer, QVariant(QStringLiteral("Bo")));

    // Without a preset answer the dialog waits for the test; a caller gone by then hears nothing.
    navigator.dialogAnswers.clear();
    auto gone = std::make_unique<ProbeLogic>();
    gone->askName(QString());
    logic->askName(QString());
    EXPECT_EQ(navigator.waitingDialogs(), 2);
    gone.reset();
    EXPECT_TRUE(navigator.answerDialog(QStringLiteral("dropped")));
    EXPECT_TRUE(navigator.answerDialog(QStringLiteral("Cy")));
    EXPECT_FALSE(navigator.answerDialog(QStringLiteral("none left")));
    EXPECT_EQ(logic->state().answer, QVariant(QStringLiteral("Cy")));
    Navigator::install(nullptr);
}

TEST_F(DialogRouteTest, DialogsThatCloseFromOutsideAreRoutesAndTheReviewPromptIsNot)
{
    // An outside-close dialog is not modal to Qt, yet it is a route that F6 and a logout close,
    // the newest first.
    DialogRoutes::add(QStringLiteral("probe_outside"), [](const QVariant&, QWidget* parent) -> RouteDialog* {
        auto* dialog = new OutsideCloseDialog(parent);
        dialog->setObjectName(QStringLiteral("probe_outside"));
        dialog->resize(200, 100);
        return dialog;
    });
    int closed = 0;
    window->showDialog(QStringLiteral("probe_outside"), {}, view, [&](const QVariant&) { ++closed; });
    view->logic().askName(QStringLiteral("Ann"));
    drainEvents();
    ASSERT_TRUE(openDialog());
    EXPECT_TRUE(window->hasModalRoute());
    window->closeModalRoute();
    drainEvents();
    EXPECT_EQ(openDialog(), nullptr) << "the newest route closes first";
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(window->hasModalRoute());
    window->closeModalRoute();
    ASSERT_TRUE(waitUntil([&] { return closed == 1; }));
    EXPECT_FALSE(window->hasModalRoute());

    // The periodic review prompt belongs to the overlay service: no route, nothing closes it.
    window->showDialog(MainLogic::kPeriodicReviewDialog, {}, view, {});
    drainEvents();
    EXPECT_FALSE(window->hasModalRoute());
    window->closeModalRoute();
    drainEvents();
    bool reviewShown = false;
    for (RouteDialog* d : window->findChildren<RouteDialog*>())
        reviewShown = reviewShown || d->isVisible();
    EXPECT_TRUE(reviewShown);
}

}  // namespace dialog_route_test
}  // namespace
