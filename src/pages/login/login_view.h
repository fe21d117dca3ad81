#pragma once

#include <QWidget>

#include "pages/login/login_logic.h"
#include "widgets/screen_host.h"

class LoginWindowButtons;
class OBAccountLoginPage;
class OBEmailLoginPage;
class OBEmailQuickLoginPage;
class QStackedWidget;

// The login window: the background picture on the left, the form of `pageIndex` on the right
// (none, e-mail, trade account, quick login) and the title bar over both. Enter submits the form
// shown; Escape does nothing, so the window never closes by surprise.
class LoginPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginPage)
public:
    enum class Form {
        None,
        Email,
        Account,
        Quick,
    };

    // StartAt::FirstShow builds the page ahead of its route, its logic held back until then.
    explicit LoginPage(QWidget* parent = nullptr, ScreenHostCore::StartAt startAt = ScreenHostCore::StartAt::Build);
    ~LoginPage() override;

    LoginLogic& logic() const { return m_host.logic(); }
    // The form of a page index: 0 none, 1 e-mail, 2 trade account, any other the quick login.
    static Form formFor(int pageIndex);
    // The form shown now, or null for page index 0.
    QWidget* currentForm() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh(const QString& part);
    void showForm();

    ScreenHost<LoginLogic> m_host;
    QStackedWidget* m_forms = nullptr;
    QWidget* m_noForm = nullptr;
    OBEmailLoginPage* m_email = nullptr;
    OBAccountLoginPage* m_account = nullptr;
    OBEmailQuickLoginPage* m_quick = nullptr;
    LoginWindowButtons* m_titleBar = nullptr;
    bool m_sized = false;
};
