#pragma once

#include "pages/login/forget_trade_pwd_logic.h"
#include "widgets/reset_pwd_dialog.h"
#include "widgets/screen_host.h"

class QLabel;
class ResetEmailCaptchaButton;
class TextEditingController;

// The forgotten-trade-password dialog (360 by 330): the stored e-mail address and trade account in
// read-only boxes, the mailed code with its button, the new trade password twice and "确认修改".
// Making it registers a new ForgetTradePwdLogic.
class ForgetTradePwdPage final : public ResetPwdDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetTradePwdPage)
public:
    static inline const QString kRouteId = QStringLiteral("forget_trade_pwd");

    explicit ForgetTradePwdPage(QWidget* parent = nullptr);
    ~ForgetTradePwdPage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void removeLogic() override;

private:
    void refresh(const QString& part);

    ScreenHost<ForgetTradePwdLogic> m_host{this, &ForgetTradePwdPage::refresh};
    const BaseLogic* m_logic = nullptr;
    QLabel* m_mailBox = nullptr;
    QLabel* m_accountBox = nullptr;
    // The address the code button checks at a press: the stored one, once it has been read.
    TextEditingController* m_mail = nullptr;
    ResetEmailCaptchaButton* m_codeButton = nullptr;
};
