#include "widgets/figure_paste_guard.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include <QLineEdit>
#include <QStringView>

#include "common/input_format.h"
#include "common/text_editing_controller.h"
#include "common/text_editing_value.h"
#include "utils/common/overlay.h"

namespace {
namespace figure_paste_guard {

// The amounts of the money forms take whole cents.
constexpr int kMoneyDecimals = 2;

struct Insertion {
    int at = 0;
    QString text;
};

// What one edit put into the field. An insertion replaces the selection (or lands at the caret)
// and leaves the caret after what it put in; an edit that is no such insertion (a deletion, an
// input method's composing) is read from what the texts share at their two ends.
Insertion insertionOf(const QString& before, int selectionStart, int selectionEnd, const QString& after, int cursor)
{
    const int size = int(before.size());
    const int from = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
    const int to = std::clamp(std::max(selectionStart, selectionEnd), from, size);
    const QStringView head = QStringView(before).left(from);
    const QStringView tail = QStringView(before).mid(to);
    if (after.size() >= head.size() + tail.size() && after.startsWith(head) && after.endsWith(tail)
        && cursor == after.size() - tail.size())
        return {from, after.mid(from, after.size() - tail.size() - from)};
    const qsizetype most = std::min(before.size(), after.size());
    qsizetype same = 0;
    while (same < most && before.at(same) == after.at(same))
        ++same;
    qsizetype sameEnd = 0;
    while (sameEnd < most - same && before.at(before.size() - 1 - sameEnd) == after.at(after.size() - 1 - sameEnd))
        ++sameEnd;
    return {int(same), after.mid(same, after.size() - same - sameEnd)};
}

}  // namespace figure_paste_guard
}  // namespace

FigurePasteGuard::FigurePasteGuard(QLineEdit* field, int decimals, Rule rule)
    : QObject(field), m_field(field), m_decimals(decimals), m_rule(std::move(rule)), m_fieldLength(field->maxLength())
{
    m_maxLength = m_fieldLength;
    m_field->setMaxLength(std::numeric_limits<int>::max());
    m_text = m_field->text();
    remember();
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { userEdited(text); });
    // textEdited comes first in a change, so these still hold the field from before the edit.
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        m_text = m_field->text();
        remember();
    });
    connect(m_field, &QLineEdit::selectionChanged, this, [this] { remember(); });
    connect(m_field, &QLineEdit::cursorPositionChanged, this, [this] { remember(); });
}

FigurePasteGuard::~FigurePasteGuard() = default;

FigurePasteGuard* FigurePasteGuard::money(QLineEdit* field, const TextEditingController* controller, FigureCarriage carriage)
{
    auto* guard = new FigurePasteGuard(field, figure_paste_guard::kMoneyDecimals, [controller](const QString& text) {
        return InputFormat::formatEditUpdate(controller->value(), TextEditingValue::withCaret(text, int(text.size()))).text;
    });
    guard->setCarriage(carriage);
    return guard;
}

void FigurePasteGuard::setDecimals(int decimals)
{
    m_decimals = decimals;
}

void FigurePasteGuard::setCarriage(FigureCarriage carriage)
{
    m_carriage = carriage;
}

void FigurePasteGuard::setMaxLength(int figureCharacters)
{
    m_maxLength = figureCharacters < 0 ? m_fieldLength : figureCharacters;
}

bool FigurePasteGuard::holds(const QString& text) const
{
    QString figure = text;
    figure.remove(QLatin1Char(','));
    if (figure.isEmpty())
        return true;
    if (figure.size() > m_maxLength)
        return false;
    return FieldInputRule::carries(m_carriage, figure, m_decimals);
}

void FigurePasteGuard::remember()
{
    if (m_field->hasSelectedText()) {
        m_selectionStart = m_field->selectionStart();
        m_selectionEnd = m_field->selectionEnd();
    } else {
        m_selectionStart = m_field->cursorPosition();
        m_selectionEnd = m_selectionStart;
    }
}

void FigurePasteGuard::userEdited(const QString& text)
{
    const figure_paste_guard::Insertion put =
        figure_paste_guard::insertionOf(m_text, m_selectionStart, m_selectionEnd, text, m_field->cursorPosition());
    // A key puts in one character; the field's typing rules decide about its shape as they always
    // have, and one that takes the figure past what the field holds is refused as a paste is. A
    // figure put in by the program past that (a server's amount) can still be shortened.
    if (FieldInputRule::characterCount(put.text) <= 1) {
        if (!holds(m_rule(text)) && holds(m_text)) {
            refuse(FieldInputRule::Refusal::TooLarge);
            return;
        }
        Q_EMIT edited(text);
        return;
    }
    const std::optional<QString> figure = FieldInputRule::pastedFigure(put.text, m_decimals);
    if (!figure) {
        refuse(FieldInputRule::Refusal::Malformed);
        return;
    }
    const QString made = text.left(put.at) + *figure + text.mid(put.at + put.text.size());
    // The typing rules drop the separators the field showed around the figure, as they do for a
    // key; anything else they would mend (a decimal too many where it lands, a leading zero) would
    // give the user another figure than the one pasted. Nor may the owner mend it: a figure the
    // field cannot hold (past its length, a quantity past 64 bits, an amount past what a number
    // sent to the server carries) is refused, however long.
    QString plain = made;
    plain.remove(QLatin1Char(','));
    if (m_rule(made) != plain) {
        refuse(FieldInputRule::Refusal::Malformed);
        return;
    }
    if (!holds(plain)) {
        refuse(FieldInputRule::Refusal::TooLarge);
        return;
    }
    if (made != text) {
        m_field->setText(made);
        m_field->setCursorPosition(put.at + int(figure->size()));
    }
    Q_EMIT edited(made);
}

void FigurePasteGuard::restore()
{
    const QString before = m_text;
    const int start = m_selectionStart;
    const int end = m_selectionEnd;
    m_field->setText(before);
    if (start != end)
        m_field->setSelection(start, end - start);
    else
        m_field->setCursorPosition(start);
}

void FigurePasteGuard::refuse(FieldInputRule::Refusal refusal)
{
    restore();
    Overlay::current().toast(FieldInputRule::refusalText(refusal, m_decimals));
}
