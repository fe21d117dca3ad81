#pragma once

#include <QList>
#include <QString>

// The money buttons of the account panel's operation row: which exist, which the customer's kind
// enables and the dialog each opens.
class AccountOperations final {
public:
    enum class Operation {
        Deposit,
        Withdraw,
        Exchange,
        Transfer,
        Statement,
    };

    // The row, the field-explanation link and the rate button exist only once the trade account
    // is signed in (loginType 2).
    static bool rowShown(int loginType);
    // organUserType 1 may neither deposit nor withdraw; only -1 may transfer inside the institution.
    static bool isEnabled(Operation operation, qint64 organUserType);
    // The dialog id the button opens through the Navigator.
    static QString dialogId(Operation operation);
    // The untranslated title of the button.
    static QString titleKey(Operation operation);
    // Left to right as the row shows them.
    static const QList<Operation>& all();
};
