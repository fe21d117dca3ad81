/*
 * Asks for the trade password and closes with the new grant once the logic reports that the change
 * is done. The base class supplies the frame, the placing of the form and the styling of the
 * field; this class adds the label, the input and the button. A click hands the typed text to the
 * logic, whose change signal leads back to refresh(), the one place here that answers.
 */
#include "dialog/setting/authorize_trade_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog/setting/setting_info_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace authorize_trade_view {

constexpr QSize kSize(360, 220);
constexpr QSize kConfirmSize(104, 34);
constexpr int kMargin = 16;
constexpr int kSpacing = 8;

}  // namespace authorize_trade_view
}  // namespace

// The title reads the same whether the dialog grants or withdraws.
AuthorizeTradePage::AuthorizeTradePage(bool granted, QWidget* parent)
    : SettingChangeDialog(QStringLiteral("authorize_trade_dialog"), authorize_trade_view::kSize, QStringLiteral("调整授权"),
                          SettingInfoColors::dialogBackground(), parent)
{
    // The dialog is the parent of its logic, so the reference given out by logic() is good for as
    // long as the dialog lives.
    m_logic = new AuthorizeTradeLogic(granted, this);

    m_label = new QLabel(this);
    m_label->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_label, SettingInfoColors::text());
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("authorize_password"));
    m_password->setFixedHeight(26);
    hideText(m_password);
    m_password->setFont(ControlPaint::font(this, 13));
    refuseSpaces(m_password);
    styleField(m_password);
    m_confirm = confirmButton(QStringLiteral("authorize_confirm"), authorize_trade_view::kConfirmSize);
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_logic->confirm(m_password->text()); });

    auto* row = new QHBoxLayout;
    row->setSpacing(authorize_trade_view::kSpacing);
    row->addWidget(m_label);
    row->addWidget(m_password);
    row->addStretch(1);
    setForm(row, m_confirm, QMargins(authorize_trade_view::kMargin, 30, authorize_trade_view::kMargin, 24));

    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

AuthorizeTradePage::~AuthorizeTradePage() = default;

RouteDialog* AuthorizeTradePage::fromRoute(const QVariant& argument, QWidget* parent)
{
    // A route opened without an argument gives false, which counts as no grant at present.
    return new AuthorizeTradePage(argument.toBool(), parent);
}

void AuthorizeTradePage::refresh()
{
    // Changes that do not finish the request leave the dialog open and the typed password in
    // place.
    if (!m_logic->state().done)
        return;
    // Cleared before answering, so the field no longer holds the password while the closed dialog
    // waits to be deleted.
    m_password->clear();
    answer(m_logic->newGrant());
}

void AuthorizeTradePage::retranslate()
{
    const bool chinese = Translator::isChinese();
    m_label->setText(Translator::tr(QStringLiteral("交易密码")));
    // A label longer than the design's width takes what it needs from the input.
    const int label = std::max(chinese ? 70 : 90, m_label->sizeHint().width());
    m_label->setFixedWidth(label);
    // Label and input share 360 - 2 * 16 - 8 = 320 pixels. In Chinese a label of 70 would leave
    // 250, and the input stops at 220. In other languages a label of 90 leaves 230, below the
    // limit of 240, so the input gets 230; a label that needs 120 cuts it to 200.
    m_password->setFixedWidth(std::min(chinese ? 220 : 240, authorize_trade_view::kSize.width() - 2 * authorize_trade_view::kMargin - authorize_trade_view::kSpacing - label));
    m_password->setPlaceholderText(Translator::tr(QStringLiteral("请输入交易密码")));
    m_confirm->setText(Translator::tr(QStringLiteral("确认调整授权")));
}
