#pragma once

#include <QAbstractButton>

// The 14 by 14 tick box of the login forms, drawn from the tick pictures (the same in both
// themes), with an optional 12-pixel label 5 pixels to its right. A click toggles it.
class OBLoginTickBox final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBLoginTickBox)
public:
    explicit OBLoginTickBox(QWidget* parent = nullptr);
    ~OBLoginTickBox() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
