/*
 * Builds a fixed-size question box on OrderConfirmDialog: a title bar whose callback rejects, a
 * centred wrapping text and two buttons. fromRoute() takes title and content out of the route
 * argument and passes them to the constructor, which lays everything out once and then calls
 * restyle().
 */
#include "widgets/trade_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"

namespace {
namespace trade_dialog {
constexpr QSize kSize(350, 170);
}  // namespace trade_dialog
}  // namespace

TradeDialog::TradeDialog(const QString& title, const QString& content, QWidget* parent)
    : OrderConfirmDialog(QStringLiteral("trade_dialog"), true, parent)
{
    setFixedSize(trade_dialog::kSize);

    auto* titleBar = new MyAlertHeadPage([this] { reject(); }, title, this);
    QLabel* contentLabel = addValue(QStringLiteral("trade_dialog_content"), content);
    contentLabel->setAlignment(Qt::AlignCenter);
    contentLabel->setWordWrap(true);

    addButtons(QStringLiteral("trade_dialog_"));
    cancelButton()->setFixedSize(80, 26);
    confirmButton()->setFixedSize(85, 26);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    // Equal stretches at both ends centre the pair: 80 + 16 + 85 is 181 px, so 169 of the 350 px
    // are left to share.
    buttons->addStretch();
    buttons->addWidget(cancelButton());
    buttons->addWidget(confirmButton());
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->addWidget(titleBar);
    auto* text = new QHBoxLayout;
    text->setContentsMargins(20, 0, 20, 0);
    text->addWidget(contentLabel);
    // The stretch of 1 gives the text the spare height, which keeps the buttons at the bottom.
    column->addLayout(text, 1);
    column->addLayout(buttons);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

TradeDialog::~TradeDialog() = default;

RouteDialog* TradeDialog::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new TradeDialog(TradeDialogRoute::title(argument), TradeDialogRoute::content(argument), parent);
}

void TradeDialog::restyle()
{
    restyleFrame();
}
