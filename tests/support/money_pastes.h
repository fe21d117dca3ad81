#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include "common/controls/field_input_rule.h"
#include "support/test_support.h"

namespace money_pastes {

struct MoneyPaste {
    const char* typed;   // typed key by key first
    const char* pasted;  // then pasted at the caret
    const char* taken;   // the amount then, without separators; nullptr: refused as no amount
};

inline const MoneyPaste kPastes[] = {
    {"", "1,000.5", "1000.5"},
    {"", "12,345,678.9", "12345678.9"},
    {"", " 250.75\n", "250.75"},
    {"", "0.05", "0.05"},
    {"", "1e3", nullptr},
    {"", "-5", nullptr},
    {"", "+5", nullptr},
    {"", "1000.005", nullptr},
    {"", "1,000.005", nullptr},
    {"", "1,00", nullptr},
    {"", "12.5.3", nullptr},
    {"", ".5", nullptr},
    {"", "5.", nullptr},
    {"", "HK$12", nullptr},
    {"", "\xef\xbc\x91\xef\xbc\x92", nullptr},  // full-width "12"
    {"7", "00", "700"},
    {"7.5", "55", nullptr},  // three decimals where it lands
};

// The money forms, by what their amount can hold past the shape of a figure: the deposit sends
// it as text, up to the field's 32,767 characters; the exchange sends 20 characters of it as
// text; the withdrawal (whose penalty preview sends a number) and the transfer (20 characters,
// sent as a number) take no figure that a number would carry as another.
enum class MoneyForm {
    Deposit,
    Exchange,
    Withdrawal,
    Transfer,
};

// Long figures pasted into an empty field: taken as they read by the forms that hold them,
// refused whole as too large by the others, never cut or rounded to another figure.
struct LongPaste {
    QString pasted;
    std::vector<MoneyForm> takenBy;
};

inline std::vector<LongPaste> longPastes()
{
    using F = MoneyForm;
    return {
        {QStringLiteral("1234567890123.45"), {F::Deposit, F::Exchange, F::Withdrawal, F::Transfer}},
        {QStringLiteral("9,999,999,999,999.99"), {F::Deposit, F::Exchange, F::Withdrawal, F::Transfer}},
        // A number reads this one back as 99999999999999.98.
        {QStringLiteral("99,999,999,999,999.99"), {F::Deposit, F::Exchange}},
        {QStringLiteral("12345678901234567890"), {F::Deposit, F::Exchange}},
        {QStringLiteral("1234567890123456789.5"), {F::Deposit}},
        {QStringLiteral("12345678901234567890.5"), {F::Deposit}},
        {QString(400, QLatin1Char('9')), {F::Deposit}},
        // Shown with its separators, longer than the field's own limit of 32,767 characters.
        {QString(32767, QLatin1Char('9')), {F::Deposit}},
        // The field's limit would cut it to the figure above before the check saw it.
        {QString(32768, QLatin1Char('9')), {}},
    };
}

}  // namespace money_pastes

// The money amounts' table of pasted figures (deposit, withdrawal, exchange, transfer): each row
// empties `field` by keys, types its start, pastes its figure by Ctrl+V and checks what the field
// shows and what `held` (the form's value) reads, both without separators, and the toast in
// `toasts`: the figure taken as it reads, or refused with the field as it was and the toast of
// the rule it broke. Then the long figures, as `form` holds them, and a key in front of the
// longest it takes, which makes one it does not: refused as a paste past it is.
// Header only: the test programs that include it link QTest, the support library does not.
inline void expectMoneyPastes(QLineEdit* field, const std::function<QString()>& held, QStringList& toasts,
                              money_pastes::MoneyForm form)
{
    const auto plain = [](QString text) { return text.remove(QLatin1Char(',')); };
    using R = FieldInputRule::Refusal;
    const auto paste = [&](const char* typed, const QString& pasted, const std::optional<QString>& taken, R refusal) {
        const std::string what = field->objectName().toStdString() + " <- \"" + pasted.left(40).toStdString() + "\"";
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromLatin1(typed));
        drainEvents();
        const QString before = field->text();
        toasts.clear();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        drainEvents();
        if (taken) {
            EXPECT_EQ(plain(field->text()), *taken) << what;
            EXPECT_EQ(plain(held()), *taken) << what;
            EXPECT_TRUE(toasts.isEmpty()) << what;
        } else {
            EXPECT_EQ(field->text(), before) << what;
            EXPECT_EQ(plain(held()), plain(before)) << what;
            EXPECT_EQ(toasts, QStringList{FieldInputRule::refusalText(refusal, 2)}) << what;
        }
    };
    for (const money_pastes::MoneyPaste& c : money_pastes::kPastes) {
        paste(c.typed, QString::fromUtf8(c.pasted), c.taken ? std::optional(QString::fromLatin1(c.taken)) : std::nullopt,
              R::Malformed);
    }
    QString longest;
    for (const money_pastes::LongPaste& c : money_pastes::longPastes()) {
        const bool taken = std::find(c.takenBy.begin(), c.takenBy.end(), form) != c.takenBy.end();
        paste("", c.pasted, taken ? std::optional(plain(c.pasted)) : std::nullopt, R::TooLarge);
        if (taken)
            longest = plain(c.pasted);
    }
    paste("", longest, longest, R::TooLarge);
    const QString before = field->text();
    toasts.clear();
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_9);
    drainEvents();
    EXPECT_EQ(field->text(), before) << field->objectName().toStdString() << " <- a key";
    EXPECT_EQ(plain(held()), longest);
    EXPECT_EQ(toasts, QStringList{FieldInputRule::refusalText(R::TooLarge, 2)});
}
