#pragma once

#include "widgets/route_dialog.h"

// The frame of the account page's money dialogs (withdrawal, inner transfer, exchange, penalty
// preview): frameless, modal and deleted on close, on the tips' background, as tall as its
// wrapped texts need at its fixed width (and taller when a row grows, a chosen value that wraps)
// and centred on its screen when shown. A tap that no control takes removes the keyboard focus.
class FundDialog : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FundDialog)
public:
    FundDialog(const QString& name, int width, QWidget* parent = nullptr);
    ~FundDialog() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fitHeight();
};
