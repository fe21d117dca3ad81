#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
    const char* taken;   // the amount then, without separators; nullptr: refused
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

}  // namespace money_pastes

// The money amounts' table of pasted figures (deposit, withdrawal, exchange, transfer): each row
// empties `field` by keys, types its start, pastes its figure by Ctrl+V and checks what the field
// shows and what `held` (the form's value) reads, both without separators, and the toast in
// `toasts`: the figure taken as it reads, or refused with the field as it was.
// Header only: the test programs that include it link QTest, the support library does not.
inline void expectMoneyPastes(QLineEdit* field, const std::function<QString()>& held, QStringList& toasts)
{
    const auto plain = [](QString text) { return text.remove(QLatin1Char(',')); };
    for (const money_pastes::MoneyPaste& c : money_pastes::kPastes) {
        const std::string what = field->objectName().toStdString() + " <- \"" + c.pasted + "\"";
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        drainEvents();
        const QString before = field->text();
        toasts.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        drainEvents();
        if (c.taken) {
            EXPECT_EQ(plain(field->text()), QString::fromLatin1(c.taken)) << what;
            EXPECT_EQ(plain(held()), QString::fromLatin1(c.taken)) << what;
            EXPECT_TRUE(toasts.isEmpty()) << what;
        } else {
            EXPECT_EQ(field->text(), before) << what;
            EXPECT_EQ(plain(held()), plain(before)) << what;
            EXPECT_EQ(toasts, QStringList{FieldInputRule::pasteRefusal(2)}) << what;
        }
    }
}
