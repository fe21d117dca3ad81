#pragma once

#include <QAbstractButton>

// The 220 by 30 buttons of the login forms: the filled amber "登录" (darker under the pointer,
// pale while disabled) and the outlined grey and amber buttons of the quick-login form.
class OBLoginButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBLoginButton)
public:
    enum class Look {
        Filled,
        OutlineGrey,
        OutlineAmber,
    };
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 30;

    OBLoginButton(const QString& text, Look look, QWidget* parent = nullptr);
    ~OBLoginButton() override;

    QSize sizeHint() const override;
    // The fill drawn now (filled look only).
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Look m_look = Look::Filled;
};
