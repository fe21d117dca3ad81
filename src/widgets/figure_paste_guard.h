#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QLineEdit;
class TextEditingController;

// Stands between a number field and its owner: the owner hears the user's edits from `edited`,
// never from the field's textEdited. Every edit by the user passes here, whatever brought it (keys,
// Ctrl+V or Shift+Insert, the context menu's Paste, a drop, the X11 selection by the middle button,
// undo). An edit that puts in one character passes as it came, so typing keeps the field's own
// rules. One that puts in more at once is a pasted figure: it is taken without its thousands
// separators when it reads as a number of the field's kind and the field's typing rules keep the
// text it makes as it stands (the separators the field showed around it aside: the rules drop
// those as for a key) and the owner can hold the figure it makes. Otherwise the field goes back to
// what it held, a toast says why and the owner hears nothing. A key that would leave the owner a
// figure it cannot hold is dropped the same way, without a toast, as the typing rules drop one.
// Programmatic texts (setText) are not edits and pass untouched.
class FigurePasteGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FigurePasteGuard)
public:
    // The text the field's typing rules make of `text` typed over the owner's value from before
    // the edit.
    using Rule = std::function<QString(const QString& text)>;
    // Whether the owner can hold `figure` (digits with at most one point, no separators) as the
    // very figure it reads: keep it, show it and send it without changing it. None: any figure.
    using Holds = std::function<bool(const QString& figure)>;

    // The guard is a child of `field`. `decimals` 0 is a whole-number field.
    FigurePasteGuard(QLineEdit* field, int decimals, Rule rule);
    ~FigurePasteGuard() override;

    // A money amount whose typing rule is `InputFormat` on `controller`.
    static FigurePasteGuard* money(QLineEdit* field, const TextEditingController* controller, Holds holds = {});

    void setDecimals(int decimals);
    void setHolds(Holds holds);

Q_SIGNALS:
    // The text the user's edit left in the field, for the owner's typing rules.
    void edited(const QString& text);

private:
    void remember();
    void userEdited(const QString& text);
    bool holds(const QString& text) const;
    void restore();
    void refuse();

    QLineEdit* m_field = nullptr;
    int m_decimals = 0;
    Rule m_rule;
    Holds m_holds;
    // The field as it stood after its last change: the text and the selection (both ends at the
    // caret when nothing is selected).
    QString m_text;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};
