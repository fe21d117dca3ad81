#pragma once

#include <QAbstractButton>

// One of the window shell's buttons at the right end of the title bar: minimise, maximise or
// restore (the glyph follows the window's state), close. Drawn with the theme's glyph colour; the
// close button turns red under the pointer.
class WindowShellButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowShellButton)
public:
    enum class Kind {
        Minimise,
        Maximise,
        Close,
    };

    explicit WindowShellButton(Kind kind, QWidget* parent = nullptr);
    ~WindowShellButton() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Kind m_kind;
    bool m_hover = false;
};
