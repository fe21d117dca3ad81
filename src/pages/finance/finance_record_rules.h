#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

// What the action row of the financing records offers for the selected contract: the status
// decides the kind of row and the buttons, the contract's last trade date decides whether
// termination and the expiry method are still open. Pure: the present moment is handed in.
struct FinanceActionRow {
    enum class Kind {
        Note,     // the settlement note and the refresh button
        Buttons,  // refresh, then the three contract buttons
        Letter,   // refresh, then "查看确认书"
    };
    Kind kind = Kind::Note;
    QString firstKey;  // the text key of button 1
    bool firstEnabled = false;
    bool secondEnabled = false;
    bool thirdEnabled = false;

    bool operator==(const FinanceActionRow&) const = default;
};

namespace FinanceRecordRules {

// The last trade date lies a whole day or more after `now`. The date is an ISO 8601 date or date
// and time, local without a zone; an empty or unreadable one never meets the rule.
bool tradeDateOneDay(const QString& lastTradeDate, const QDateTime& now);

FinanceActionRow actionRow(const QString& statusVal, const QString& lastTradeDate, const QDateTime& now);

// Statuses whose selection asks the server for the contract's last trade date.
bool needsLastTradeDate(const QString& statusVal);

// The colour of a status text by the words it contains; invalid for none (the cell colour).
QColor statusColor(const QString& status);

}  // namespace FinanceRecordRules
