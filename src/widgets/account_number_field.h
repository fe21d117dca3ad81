#pragma once

#include <QWidget>

#include "widgets/my_alert_field_page.h"

class QLineEdit;

// The labelled box of a bank account or card number: digits only, leading zeros kept, no point,
// at most kMaxLength digits. Typed and pasted text alike lose every other character. The number
// is personal data: nothing here prints it.
class AccountNumberField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountNumberField)
public:
    static constexpr int kMaxLength = 20;

    // The options' numeric settings are replaced by the digits-only rule.
    AccountNumberField(const ColorRef& borderColor, TextEditingController* controller, const ColorRef& inputColor,
                       const ColorRef& hintColor, const QString& hint, const QString& label,
                       MyAlertFieldOptions options = {}, QWidget* parent = nullptr);
    ~AccountNumberField() override;

    QLineEdit* field() const;
    MyAlertFieldPage* row() const { return m_row; }

    // `text` with every character that is not an ASCII digit removed.
    static QString digitsOf(const QString& text);

private:
    MyAlertFieldPage* m_row = nullptr;
};
