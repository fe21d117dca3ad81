/*
 * Styles a small outlined button, blue while active and dimmed while not, runs the given callback
 * on a click, and leaves the caption and the active state to whoever calls show().
 */
#include "dialog/bank_card/my_email_send_code_page.h"

#include "common/controls/color_ref.h"
#include "widgets/control_paint.h"
#include "widgets/theme_role.h"

namespace {
namespace my_email_send_code_page {

constexpr QSize kSize(80, 25);
const ColorRef kBlue = ColorRef::fixed(0xFF2992E4);
const ColorRef kDimmed = ColorRef::key("#COLOR_284B66_C9E0F6");

}  // namespace my_email_send_code_page
}  // namespace

MyEmailSendCodePage::MyEmailSendCodePage(std::function<void()> onSend, QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("card_email_send_code"));
    setFixedSize(my_email_send_code_page::kSize);
    setCursor(Qt::PointingHandCursor);
    setFont(ControlPaint::font(this, 12));
    ThemeRole::set(this, ThemeRole::outlined);
    ThemeRole::setText(this, my_email_send_code_page::kBlue);
    ThemeRole::setBorder(this, my_email_send_code_page::kBlue);
    ThemeRole::setDisabled(this, my_email_send_code_page::kDimmed);
    ThemeRole::setDisabledBorder(this, my_email_send_code_page::kDimmed);
    connect(this, &QPushButton::clicked, this, [onSend] {
        // The callback may be empty, and calling an empty std::function throws.
        if (onSend)
            onSend();
    });
}

MyEmailSendCodePage::~MyEmailSendCodePage() = default;

// Hides QWidget::show(), so a call without arguments does not compile on this type.
void MyEmailSendCodePage::show(bool active, const QString& caption)
{
    // A disabled button emits no clicked signal, so this also blocks the callback.
    setEnabled(active);
    setText(caption);
}
