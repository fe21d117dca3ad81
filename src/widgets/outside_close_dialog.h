#pragma once

#include "widgets/route_dialog.h"

// A dialog that a click outside it closes, as a tap on the barrier of a dismissible dialog does.
// The click closes it and goes no further: what lies below is not pressed. The dialog stays
// above its window until then; a modal dialog would have its window swallow the click first.
class OutsideCloseDialog : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OutsideCloseDialog)
public:
    explicit OutsideCloseDialog(QWidget* parent = nullptr);
    ~OutsideCloseDialog() override;

    void setVisible(bool visible) override;

protected:
    // A dialog that draws its own dimmed barrier around a box names the box: a click on the
    // barrier, which is the dialog itself, closes it too.
    void setInside(QWidget* box) { m_inside = box; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOutside(QObject* watched) const;
    bool isOutside(QObject* watched, const QEvent* event) const;

    QWidget* m_inside = nullptr;
};
