#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "common/controls/field_input_rule.h"
#include "common/controls/figure_carriage.h"

class QLineEdit;
class TextEditingController;

// Stands between a number field and its owner: the owner hears the user's edits from `edited`,
// never from the field's textEdited. Every edit by the user passes here, whatever brought it (keys,
// Ctrl+V or Shift+Insert, the context menu's Paste, a drop, the X11 selection by the middle button,
// undo). An edit that puts in one character passes as it came, so typing keeps the field's own
// rules. One that puts in more at once is a pasted figure: it is taken without its thousands
// separators when it reads as a number of the field's kind and the field's typing rules keep the
// text it makes as it stands (the separators the field showed around it aside: the rules drop
// those as for a key) and the field holds the figure it makes. Otherwise the field goes back to
// what it held, a toast names the rule the paste broke and the owner hears nothing. A key that
// would leave a figure the field cannot hold is refused the same way, with the same toast.
// Programmatic texts (setText) are not edits and pass untouched.
//
// What a field holds: at most its length in figure characters (digits and the point; the
// separators the owner shows are not counted), and what the owner's request carries the figure
// as (its logic's FigureCarriage) takes it unchanged: by default a number of the field's kind
// (FieldInputRule::carriedAsNumber). The field's own length limit would cut a paste before the guard sees it, so
// the guard lifts it and keeps it as the field's length; a guarded field has no validator.
class FigurePasteGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FigurePasteGuard)
public:
    // The text the field's typing rules make of `text` typed over the owner's value from before
    // the edit.
    using Rule = std::function<QString(const QString& text)>;

    // The guard is a child of `field`. `decimals` 0 is a whole-number field.
    FigurePasteGuard(QLineEdit* field, int decimals, Rule rule);
    ~FigurePasteGuard() override;

    // A money amount whose typing rule is `InputFormat` on `controller`, sent as `carriage`.
    static FigurePasteGuard* money(QLineEdit* field, const TextEditingController* controller, FigureCarriage carriage);

    void setDecimals(int decimals);
    // How the owner's request carries the figure.
    void setCarriage(FigureCarriage carriage);
    // The most figure characters the field takes; below 0, the field's own limit from before.
    void setMaxLength(int figureCharacters);

Q_SIGNALS:
    // The text the user's edit left in the field, for the owner's typing rules.
    void edited(const QString& text);

private:
    void remember();
    void userEdited(const QString& text);
    bool holds(const QString& text) const;
    void restore();
    void refuse(FieldInputRule::Refusal refusal);

    QLineEdit* m_field = nullptr;
    int m_decimals = 0;
    Rule m_rule;
    FigureCarriage m_carriage = FigureCarriage::Number;
    // The field's own length limit, as it stood before the guard lifted it.
    int m_fieldLength = 0;
    int m_maxLength = 0;
    // The field as it stood after its last change: the text and the selection (both ends at the
    // caret when nothing is selected).
    QString m_text;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};
