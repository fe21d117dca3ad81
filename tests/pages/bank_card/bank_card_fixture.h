#pragma once

#include <memory>

#include <QJsonArray>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "dev_accounts.h"
#include "pages/bank_card/my_bank_card_logic.h"
#include "seed_account.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"

// The demo customer signed in as a customer of a given kind, with the bank-card tab's controller.
class BankCardTest : public StartedAppTest {
protected:
    static inline const QString kListPath = QStringLiteral("ZadovodAvuVUD/user/queryUsersBank");
    static inline const QString kCodePath = QStringLiteral("ZadovodAvuVUD/util/sendEmailOrMsg");
    static inline const QString kDeletePath = QStringLiteral("ZadovodAvuVUD/user/unbundUserBank");
    static inline const QString kSavePath = QStringLiteral("ZadovodAvuVUD/user/saveUserBank");
    static inline const QString kOrganSavePath = QStringLiteral("ZadovodAvuVUD/user/saveOrganBank");

    void TearDown() override
    {
        ControllerRegistry::instance().clear();
        StartedAppTest::TearDown();
    }

    // Stores the signed-in demo user as a customer of `organUserType`; trade-account status 0
    // means no opened account.
    void storeUser(qint64 organUserType = 0, qint64 tradeStatus = 1)
    {
        DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->organUserType = organUserType;
        signInDemo();
        SignedInUser::storeDemo();
        SignedInUser::editTradeAccount([tradeStatus](DBUserTradeAccount& a) { a.status = tradeStatus; });
    }

    // The tab's controller once its cards and user values are in.
    void openTab()
    {
        list = ControllerRegistry::instance().put(std::make_unique<MyBankCardLogic>());
        ASSERT_TRUE(waitUntil([this] { return list->state().userRead && !overlay.loading; }));
        drainEvents();
    }

    // The devserver's cards, replaced.
    void seedCards(const QList<QJsonObject>& cards) { AccountSeed::of(*server).cards = cards; }
    QList<QJsonObject>& seededCards() { return AccountSeed::of(*server).cards; }

    // Reloads and waits for the reply.
    void reload()
    {
        const int before = server->requestCount(kListPath);
        list->initBankCardListData();
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kListPath) > before && !overlay.loading; }));
        drainEvents();
    }

    MyBankCardLogic* list = nullptr;
};
