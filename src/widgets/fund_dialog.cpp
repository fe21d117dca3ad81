#include "widgets/fund_dialog.h"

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

void FundDialog::showEvent(QShowEvent* event)
{
    // Wrapped notes need the height they take at the dialog's fixed width, which the layout's
    // own size hint does not ask for.
    if (layout() && layout()->hasHeightForWidth())
        setFixedHeight(layout()->totalHeightForWidth(width()));
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}

void FundDialog::mousePressEvent(QMouseEvent* event)
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    RouteDialog::mousePressEvent(event);
}
