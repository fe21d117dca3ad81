#pragma once

#include <QAbstractButton>

// One of the window shell's buttons at the right end of the title bar: minimise, maximise or
// restore (the glyph follows the window's state), close. Drawn with the theme's glyph colour; the
// close button turns red under the pointer.
class WindowButtonView final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowButtonView)
public:
    enum class Kind {
        Minimise,
        Maximise,
        Close,
    };

    explicit WindowButtonView(Kind kind, QWidget* parent = nullptr);
    ~WindowButtonView() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Kind m_kind;
    bool m_hover = false;
};
