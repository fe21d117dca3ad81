#pragma once

#include <functional>

#include <QAbstractButton>

#include "common/controls/color_ref.h"

// An image above a title, both centred across, the title in a box of a fixed width. A tap on the
// image or the title's box calls the callback; the pointer is always the click cursor.
class OBClickImageTopTitleBtn final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBClickImageTopTitleBtn)
public:
    OBClickImageTopTitleBtn(const QString& image, const QString& title, int gap, int fontSize,
                            const ColorRef& titleColor, int titleWidth, std::function<void()> onTap,
                            QWidget* parent = nullptr);
    ~OBClickImageTopTitleBtn() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QFont titleFont() const;
    QRect imageRect() const;
    QRect titleRect() const;

    QString m_image;
    int m_gap = 5;
    int m_fontSize = 12;
    ColorRef m_titleColor;
    int m_titleWidth = 73;
    std::function<void()> m_onTap;
};
