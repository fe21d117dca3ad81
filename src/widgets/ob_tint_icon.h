#pragma once

#include <functional>

#include <QAbstractButton>

#include "common/controls/color_ref.h"

// A one-colour icon (close, expand-more, error outline) drawn in a colour of the theme, resolved
// when it paints. With a tap callback it is a button reached by Tab; without one it only shows
// and lets taps through to its parent.
class OBTintIcon final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBTintIcon)
public:
    OBTintIcon(const QString& image, int size, const ColorRef& color, std::function<void()> onTap = {},
               QWidget* parent = nullptr);
    ~OBTintIcon() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_image;
    int m_size = 16;
    ColorRef m_color;
    std::function<void()> m_onTap;
};
