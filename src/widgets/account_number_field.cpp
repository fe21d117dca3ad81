#include "widgets/account_number_field.h"

#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace {
namespace account_number_field {

// Strips what is not a digit before the field takes an edit, so a paste of "0123-4567" keeps
// "01234567" instead of being refused whole.
class DigitsValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const QString kept = AccountNumberField::digitsOf(input);
        if (kept.size() != input.size()) {
            const QString before = AccountNumberField::digitsOf(input.left(pos));
            input = kept;
            pos = int(before.size());
        }
        return Acceptable;
    }
};

}  // namespace account_number_field
}  // namespace

AccountNumberField::AccountNumberField(const ColorRef& borderColor, TextEditingController* controller,
                                       const ColorRef& inputColor, const ColorRef& hintColor, const QString& hint,
                                       const QString& label, MyAlertFieldOptions options, QWidget* parent)
    : QWidget(parent)
{
    // The decimal mode would drop a leading 0 and let a "." in; the rule here keeps digits only
    // and the field's own rule the length.
    options.isNumber = false;
    options.isDecimal = false;
    options.maxTextCount = kMaxLength;
    m_row = new MyAlertFieldPage(borderColor, controller, inputColor, hintColor, hint, label, std::move(options),
                                 this);
    m_row->field()->setValidator(new account_number_field::DigitsValidator(m_row->field()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_row);
    setFixedHeight(m_row->height());
}

AccountNumberField::~AccountNumberField() = default;

QLineEdit* AccountNumberField::field() const
{
    return m_row->field();
}

QString AccountNumberField::digitsOf(const QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}
