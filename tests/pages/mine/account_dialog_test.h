#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSize>
#include <QTest>

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "router/app_window.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"
#include "widgets/choose_box_page.h"
#include "widgets/pop_toast_manager.h"

// The dialogs that the account page's fund buttons open, in the program's window: the demo user
// signed in with a live trade account and the main controller started over the devserver.
class AccountDialogTest : public StartedViewTest {
protected:
    void TearDown() override
    {
        PopToastManager::instance().dissmiss();
        window.reset();
        SocketManager::getInstance().resetForTest();
        StartedViewTest::TearDown();
        MQManager::getInstance().close();
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
    }

    // Signs the demo user in, with its trade account open, and starts the main controller after
    // the window's pages, as the main window does. The caller waits for the asset records it needs.
    void signInWithMain()
    {
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
        showWindow(2, false);
        main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    }

    // The account page in the program's window in `theme` (1 light, 2 dark) and language.
    void showWindow(int theme, bool english)
    {
        window.reset();
        window = windowInLook(QStringLiteral("/mine"), theme, english);
        window->showCentred(QSize(1280, 800));
        drainEvents();
    }

    // The account page as showWindow leaves it, and the dialog `name` its `button` opens, once
    // it is shown.
    template <class T>
    T* openFromPanel(int theme, bool english, const char* button, const char* name)
    {
        showWindow(theme, english);
        auto* tapped = window->findChild<QPushButton*>(QString::fromLatin1(button));
        EXPECT_NE(tapped, nullptr) << button;
        if (!tapped)
            return nullptr;
        QTest::mouseClick(tapped, Qt::LeftButton);
        drainEvents();
        auto* dialog = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(dialog, nullptr) << name;
        if (dialog) {
            EXPECT_TRUE(waitUntil([dialog] { return dialog->isVisible(); }));
        }
        return dialog;
    }

    template <class T>
    static T* child(QWidget* dialog, const char* name)
    {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Ticks the choice box `box` as a click on its label would.
    static void choose(QWidget* dialog, const char* box)
    {
        QTest::mouseClick(child<ChooseBoxPage>(dialog, box)->findChild<QLabel*>(QStringLiteral("choose_box_label")),
                          Qt::LeftButton);
        drainEvents();
    }

    MainLogic* main = nullptr;
    std::unique_ptr<AppWindow> window;
};
