#pragma once

#include <memory>

#include <QCoreApplication>
#include <QPointer>
#include <QVariant>

#include "common/color/theme_utils.h"
#include "router/app_window.h"
#include "router/dialog_routes.h"
#include "support/started_view.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/route_dialog.h"

// The session's dialogs on a started application with a signed-in demo user: each is opened
// through the dialog route table, as the Navigator of the window opens it.
class DialogTest : public StartedViewTest {
protected:
    void SetUp() override
    {
        StartedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        signInDemo();
    }
    void TearDown() override
    {
        for (const QPointer<RouteDialog>& dialog : opened)
            delete dialog.data();
        drainEvents();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
    }

    // Opens the dialog of `id` as the window does: window-modal, deleted when it closes.
    RouteDialog* open(const QString& id, const QVariant& argument = {})
    {
        RouteDialog* dialog = DialogRoutes::create(id, argument, nullptr);
        if (!dialog)
            return nullptr;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        opened.append(dialog);
        drainEvents();
        return dialog;
    }

    // The light theme and English, as a user switches them.
    static void useLightEnglish()
    {
        SPUtil::instance().setInt(1);
        ThemeUtils::applyTheme(ThemeMode::Light, ThemeUtils::lightThemeData());
        Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
        publish(EventLanguage{});
        drainEvents();
    }

    // Whether `dialog` is gone or hidden (a closed dialog is deleted on a later turn).
    static bool isClosed(const QPointer<RouteDialog>& dialog) { return !dialog || !dialog->isVisible(); }

    QList<QPointer<RouteDialog>> opened;
};

// The dialogs over a shown main window whose Navigator opens them, as during a session.
class WindowDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        beforeWindow();
        window = std::make_unique<AppWindow>();
        Navigator::install(window.get());
        window->showCentred(QSize(900, 640));
    }
    void TearDown() override
    {
        Navigator::install(&navigator);
        window.reset();
        drainEvents();
        DialogTest::TearDown();
    }

    // What the window must find at its start is put in place here.
    virtual void beforeWindow() {}

    std::unique_ptr<AppWindow> window;
};
