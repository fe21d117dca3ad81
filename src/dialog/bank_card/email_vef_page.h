#pragma once

#include <memory>

#include "pages/bank_card/email_vef_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class CardEmailCodeBody;

// Deletes the selected card once the e-mailed code is typed; opened by the bank-card tab.
// A click outside does not close it; the close mark and a successful submit do.
class EmailVefPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmailVefPage)
public:
    explicit EmailVefPage(std::unique_ptr<EmailVefLogic> logic, QWidget* parent = nullptr);
    ~EmailVefPage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    EmailVefLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);

    ScreenHost<EmailVefLogic> m_host;
    CardEmailCodeBody* m_body = nullptr;
};
