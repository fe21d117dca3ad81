#pragma once

#include <QDialog>
#include <QVariant>

// A dialog that logic opens through the Navigator by id. It closes with an answer for the logic
// that opened it, or without one (rejected, closed, Escape).
class RouteDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RouteDialog)
public:
    explicit RouteDialog(QWidget* parent = nullptr);
    ~RouteDialog() override;

    // Closes the dialog with `answer`.
    void answer(const QVariant& answer);
    // The answer it closed with; null unless it was accepted through answer().
    QVariant answerValue() const;

private:
    QVariant m_answer;
};
