#pragma once

#include <functional>

#include <QAbstractButton>

class TZCheckCode;

// The 58 by 28 check-code box of the login forms: the code drawn on a beige ground, or the bare
// box while there is no code. A click anywhere on it asks the host for a new code.
class OBLoginImageCaptcha final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBLoginImageCaptcha)
public:
    static constexpr int kWidth = 58;
    static constexpr int kHeight = 28;

    OBLoginImageCaptcha(std::function<void()> onTap, const QString& code, QWidget* parent = nullptr);
    ~OBLoginImageCaptcha() override;

    // Draws `code` anew (a new look) when it differs from the one shown.
    void setCode(const QString& code);
    QString code() const;
    // The drawing, or null while the code is empty.
    TZCheckCode* checkCode() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_onTap;
    TZCheckCode* m_checkCode = nullptr;
};
