#pragma once

#include <QRegularExpression>

#include "common/text_editing_value.h"

// The input rule of numeric text fields: at most `decimals` digits after a single point, no
// leading zero before another digit, a leading point completed to "0.". It runs last, after the
// length limit and the character filter of the field.
class PrecisionLimitFormatter final {
public:
    PrecisionLimitFormatter(int decimals, const QString& pattern);

    // The value to keep: the proposed one, a corrected one, or the previous one.
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;

private:
    int m_decimals = 0;
    QRegularExpression m_pattern;
};
