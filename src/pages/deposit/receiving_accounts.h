#pragma once

#include <QList>
#include <QString>

// The broker's bank accounts that receive deposits, as this build was configured with them.
struct ReceivingAccounts {
    struct Account {
        QString currency;  // "HKD", "USD", "CNH"
        QString number;
    };
    struct Bank {
        QString swiftBic;
        QString bankName;
        QString mainAddress;
        QString bankCode;
        QList<Account> accounts;

        // The local code with the note that it serves transfers within Hong Kong only.
        QString bankCodeText() const;
    };

    QString accountName;
    QList<Bank> banks;

    // The build's configuration.
    static const ReceivingAccounts& configured();
    // Reads the configuration's JSON form; keys that are missing read as empty.
    static ReceivingAccounts fromJson(const QByteArray& json);
};
