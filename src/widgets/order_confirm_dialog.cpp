/*
 * Builds the common frame of a trade dialog, which a subclass fills. The add functions create
 * labels as children of the dialog and record them by role, and restyleFrame later colours each
 * role from those records. The subclass places the labels in its own layout. The buttons must
 * exist before restyleFrame runs or the dialog is shown, since both use them without a null check.
 */
#include "widgets/order_confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"

namespace {
namespace order_confirm_dialog {
constexpr int kInset = 20;
}  // namespace order_confirm_dialog
}  // namespace

OrderConfirmDialog::OrderConfirmDialog(const QString& objectName, bool buy, QWidget* parent)
    : RouteDialog(parent), m_buy(buy)
{
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
}

OrderConfirmDialog::~OrderConfirmDialog() = default;

QLabel* OrderConfirmDialog::label(const QString& name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    return l;
}

// The key starts empty: its text is left to the subclass, which can set it again through the
// returned label.
QLabel* OrderConfirmDialog::addKey(const QString& name)
{
    QLabel* l = label(name, QString());
    m_keys.append(l);
    return l;
}

QLabel* OrderConfirmDialog::addValue(const QString& name, const QString& text)
{
    QLabel* l = label(name, text);
    m_values.append(l);
    return l;
}

// One price label is tracked; a second call would leave the earlier one out of later recolouring.
QLabel* OrderConfirmDialog::addPrice(const QString& name, const QString& text)
{
    m_price = label(name, text);
    return m_price;
}

QLabel* OrderConfirmDialog::addSide(const QString& name, const QString& text)
{
    m_side = label(name, text);
    return m_side;
}

void OrderConfirmDialog::addButtons(const QString& prefix)
{
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(prefix + QStringLiteral("cancel"));
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(prefix + QStringLiteral("ok"));
    // As the default button, it also answers to Enter when the focus is on a label or the dialog
    // itself.
    m_confirm->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The answer closes the dialog first; whoever opened it sends afterwards, once.
    connect(m_confirm, &QPushButton::clicked, this, [this] { answer(true); });
}

// Creates the buttons itself, so call either this or addButtons, once. The returned layout has no
// parent until the caller adds it to the dialog's layout.
QHBoxLayout* OrderConfirmDialog::buttonRow(const QString& prefix, int top)
{
    addButtons(prefix);
    for (QPushButton* b : {m_cancel, m_confirm})
        b->setFixedHeight(30);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(order_confirm_dialog::kInset, top, order_confirm_dialog::kInset, 16);
    buttons->setSpacing(16);
    // Equal stretch shares the width: in a row 320 wide, 320 - 2 * 20 - 16 leaves 264, so 132 for
    // each button.
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_confirm, 1);
    return buttons;
}

// Run this once after the rows and buttons are made, as the buttons have no text before it, and
// again whenever the language or theme changes.
void OrderConfirmDialog::restyleFrame()
{
    for (QLabel* key : m_keys)
        ControlPaint::setTextColor(key, ControlColors::tradeLabel().resolve());
    for (QLabel* value : m_values)
        ControlPaint::setTextColor(value, ControlColors::tradeValue().resolve());
    // Price and side are optional rows, unlike the buttons below.
    if (m_price)
        ControlPaint::setTextColor(m_price, ControlColors::tradePrice().resolve());
    if (m_side)
        ControlPaint::setTextColor(m_side, (m_buy ? ControlColors::tradeBuy() : ControlColors::tradeSell()).resolve());
    m_cancel->setText(Translator::tr(QStringLiteral("取消")));
    m_confirm->setText(Translator::tr(QStringLiteral("确定")));
    ControlPaint::dialogButton(m_cancel, ControlColors::tradeCancelBackground().resolve(),
                               ControlColors::tradeCancelText().resolve(), ControlPaint::kTextSize);
    ControlPaint::dialogButton(m_confirm, ControlColors::tipButtonBackground().resolve(),
                               ControlColors::tipButtonText().resolve(), ControlPaint::kTextSize);
    // The background is not stored but resolved in paintEvent, so a repaint is enough to renew it.
    update();
}

void OrderConfirmDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void OrderConfirmDialog::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
    m_confirm->setFocus();
}
