#pragma once

#include <functional>

#include <QAbstractButton>

#include "common/controls/color_ref.h"

// An image and a title side by side in a box of at least a minimum size. With a tap callback the
// whole box is the button (its empty parts too) under the click cursor; without one it is a
// label under the arrow that ignores taps. The title is shown as given (callers translate).
class OBClickImageAndTitleBtn final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBClickImageAndTitleBtn)
public:
    OBClickImageAndTitleBtn(const QString& image, const QSize& minimumSize, const QString& title, int gap,
                            int fontSize, const ColorRef& titleColor, std::function<void()> onTap,
                            QWidget* parent = nullptr);
    ~OBClickImageAndTitleBtn() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Keeps at least `margin` pixels on each side of the image and title, past the least width.
    void setSideMargin(int margin);
    // How wide `image`, the gap and `title` lie side by side in this button's font.
    int contentWidth(const QString& image, const QString& title) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont titleFont() const;
    QSize imageSize() const;

    QString m_image;
    QSize m_minimumSize;
    int m_gap = 6;
    int m_sideMargin = 0;
    int m_fontSize = 14;
    ColorRef m_titleColor;
    std::function<void()> m_onTap;
};
