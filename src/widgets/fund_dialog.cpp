#include "widgets/fund_dialog.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

#include "common/controls/control_colors.h"
#include "widgets/control_paint.h"

FundDialog::FundDialog(const QString& name, int width, QWidget* parent) : RouteDialog(parent)
{
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(width);
}

FundDialog::~FundDialog() = default;

void FundDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

bool FundDialog::event(QEvent* event)
{
    const bool handled = RouteDialog::event(event);
    // A row that grew while the dialog shows (a chosen value on two lines) asks for more height.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        fitHeight();
    return handled;
}

void FundDialog::fitHeight()
{
    // Wrapped notes need the height they take at the dialog's fixed width, which the layout's
    // own size hint does not ask for.
    if (layout() && layout()->hasHeightForWidth()) {
        const int height = layout()->totalHeightForWidth(width());
        if (height != minimumHeight() || height != maximumHeight())
            setFixedHeight(height);
    }
}

void FundDialog::showEvent(QShowEvent* event)
{
    fitHeight();
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}

void FundDialog::mousePressEvent(QMouseEvent* event)
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    RouteDialog::mousePressEvent(event);
}
