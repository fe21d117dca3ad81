#pragma once

#include "widgets/route_dialog.h"

class QLabel;
class QPushButton;

// A modal message with one button: the title strip, the message, "确定". Closing answers nothing.
// Logic opens it through the Navigator under TipDialogRoute::id.
class TipDialog final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipDialog)
public:
    TipDialog(const QString& title, const QString& message, QWidget* parent = nullptr);
    ~TipDialog() override;

    // The factory of the dialog route: the argument made by TipDialogRoute::argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void fitHeight();

    QLabel* m_message = nullptr;
    QPushButton* m_confirm = nullptr;
};
