#pragma once

#include <memory>

#include "pages/bank_card/my_email_code_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class CardEmailCodeBody;

// Completes a card save with the e-mailed code; opened by the card forms with their request.
// A click outside does not close it; the close mark and a successful submit do.
class MyEmailCodePage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyEmailCodePage)
public:
    explicit MyEmailCodePage(std::unique_ptr<MyEmailCodeLogic> logic, QWidget* parent = nullptr);
    ~MyEmailCodePage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    MyEmailCodeLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);

    ScreenHost<MyEmailCodeLogic> m_host;
    CardEmailCodeBody* m_body = nullptr;
};
