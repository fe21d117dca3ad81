#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "utils/translation/translator.h"

// One message of the order checks: a translation key and the numbers that fill its "%s" in turn.
struct TradeNotice {
    QString key;
    QStringList args;

    QString text() const { return Translator::trArgs(key, args); }
    bool operator==(const TradeNotice&) const = default;
};

// The answer of an order check: it passes, or it names the first rule that failed.
struct OrderCheck {
    std::optional<TradeNotice> refusal;

    bool passes() const { return !refusal; }
};

// The answer of a plus or minus button: whether it went on, the message it shows (also when it
// clamped and still went on) and the field's new text with where the caret goes.
struct StepOutcome {
    bool ok = false;
    std::optional<TradeNotice> notice;
    std::optional<QString> fieldText;
    bool caretAtEnd = true;
};
