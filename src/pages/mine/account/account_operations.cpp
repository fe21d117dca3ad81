/*
 * Holds the fixed rules for the account panel's money buttons: the login type that shows the row,
 * the customer kinds that may press each button, and the dialog id and title key behind it.
 * MyAccountLogic asks rowShown and isEnabled again before it opens a dialog, so the rules bind the
 * action itself.
 */
#include "pages/mine/account/account_operations.h"

bool AccountOperations::rowShown(int loginType)
{
    return loginType == 2;
}

bool AccountOperations::isEnabled(Operation operation, qint64 organUserType)
{
    switch (operation) {
    case Operation::Deposit:
    case Operation::Withdraw:
        return organUserType != 1;
    case Operation::Exchange:
    case Operation::Statement:
        return true;
    case Operation::Transfer:
        // Kind 0, for one, may deposit and withdraw but not transfer.
        return organUserType == -1;
    }
    // Only a value outside the enum gets here, and it counts as disabled.
    return false;
}

QString AccountOperations::dialogId(Operation operation)
{
    switch (operation) {
    case Operation::Deposit:
        return QStringLiteral("deposit_list");
    case Operation::Withdraw:
        return QStringLiteral("withdraw");
    case Operation::Exchange:
        return QStringLiteral("exchange");
    case Operation::Transfer:
        return QStringLiteral("inner_transfer");
    case Operation::Statement:
        return QStringLiteral("statement");
    }
    return QString();
}

QString AccountOperations::titleKey(Operation operation)
{
    switch (operation) {
    case Operation::Deposit:
        return QStringLiteral("入金");
    case Operation::Withdraw:
        return QStringLiteral("提现");
    case Operation::Exchange:
        return QStringLiteral("换汇");
    case Operation::Transfer:
        return QStringLiteral("机构内转");
    case Operation::Statement:
        return QStringLiteral("结单");
    }
    return QString();
}

const QList<AccountOperations::Operation>& AccountOperations::all()
{
    static const QList<Operation> row{Operation::Deposit, Operation::Withdraw, Operation::Exchange,
                                      Operation::Transfer, Operation::Statement};
    return row;
}
