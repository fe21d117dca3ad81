/*
 * Lets the user replace the account's e-mail address by means of a code sent to the new one. The
 * widgets hold the typed text and ModifyEmailLogic holds the progress: the two buttons hand it the
 * current text, and each change it signals makes refresh() read its state again. Texts that depend
 * on the language are set in retranslate(), which ends in refresh(). Closing without a change goes
 * through reject(), a completed change through accept().
 */
#include "dialog/setting/modify_email_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog/setting/setting_info_colors.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace modify_email_view {

constexpr QSize kSize(360, 300);
constexpr QSize kFieldSize(225, 26);
constexpr QSize kCodeSize(134, 26);
constexpr QSize kSendSize(80, 26);
constexpr QSize kConfirmSize(80, 34);

}  // namespace modify_email_view
}  // namespace

ModifyEmailPage::ModifyEmailPage(QWidget* parent)
    : SettingChangeDialog(QStringLiteral("modify_email_dialog"), modify_email_view::kSize, QStringLiteral("修改邮箱"),
                          SettingInfoColors::pageBackground(), parent)
{
    m_logic = new ModifyEmailLogic(this);

    // The old address is for display only: it cannot be edited, and without a focus policy the Tab
    // key passes over it.
    m_old = input(QStringLiteral("modify_email_old"), modify_email_view::kFieldSize);
    m_old->setReadOnly(true);
    m_old->setFocusPolicy(Qt::NoFocus);
    m_old->setText(ModifyEmailLogic::currentMailNo());
    m_mail = input(QStringLiteral("modify_email_new"), modify_email_view::kFieldSize);
    m_code = input(QStringLiteral("modify_email_code"), modify_email_view::kCodeSize);
    m_send = new QPushButton(this);
    m_send->setObjectName(QStringLiteral("modify_email_send"));
    m_send->setFixedSize(modify_email_view::kSendSize);
    m_send->setFont(ControlPaint::font(this, 14));
    m_send->setCursor(Qt::PointingHandCursor);
    styleSend(m_send);
    m_confirm = confirmButton(QStringLiteral("modify_email_confirm"), modify_email_view::kConfirmSize);
    // Both buttons read the fields at the moment of the click and check nothing here, so empty
    // text reaches the logic as well.
    connect(m_send, &QPushButton::clicked, this, [this] { m_logic->sendCode(m_mail->text()); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_logic->confirm(m_mail->text(), m_code->text()); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(16);
    // The labels get no text yet. They are appended in row order because retranslate() pairs them
    // with its keys by index.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        label->setFont(ControlPaint::font(this, 14));
        ThemeRole::setText(label, SettingInfoColors::text());
        m_labels.append(label);
        grid->addWidget(label, i, 0);
    }
    // The address fields span both input columns: code field, gap and send button make 134 + 10 +
    // 80 = 224, next to the fields' 225.
    grid->addWidget(m_old, 0, 1, 1, 2);
    grid->addWidget(m_mail, 1, 1, 1, 2);
    grid->addWidget(m_code, 2, 1);
    grid->addWidget(m_send, 2, 2);
    // The empty column 3 takes up the spare width, which keeps the fields close to their labels.
    grid->setColumnStretch(3, 1);

    setForm(grid, m_confirm, QMargins(24, 24, 24, 24));

    // The close icon fires the close event; the form forgets what was typed.
    m_closed = subscribe<RefreshModifyEmail>(this, [this](const RefreshModifyEmail&) {
        m_mail->clear();
        m_code->clear();
    });
    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    // The first call is made by hand: until it runs, the labels, hints and button captions are
    // empty.
    retranslate();
}

ModifyEmailPage::~ModifyEmailPage() = default;

RouteDialog* ModifyEmailPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new ModifyEmailPage(parent);
}

QLineEdit* ModifyEmailPage::input(const QString& name, const QSize& size)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFixedSize(size);
    field->setFont(ControlPaint::font(this, 13));
    refuseSpaces(field);
    styleField(field);
    return field;
}

void ModifyEmailPage::reject()
{
    // The event goes out before the base class handles the rejection, while this dialog's own
    // subscription, which clears the typed text, still exists.
    publish(RefreshModifyEmail{});
    RouteDialog::reject();
}

void ModifyEmailPage::refresh()
{
    const ModifyEmailState& state = m_logic->state();
    // A finished change ends the dialog through accept(), so the event of reject() is not
    // published and the fields are cleared here instead. Nothing is left to draw after that.
    if (state.done) {
        m_mail->clear();
        m_code->clear();
        accept();
        return;
    }
    m_send->setEnabled(state.codeButtonEnabled());
    // An empty text in the state stands for the default caption, which is translated here; any
    // other text is shown as it is.
    m_send->setText(state.codeButtonText.isEmpty() ? Translator::tr(QStringLiteral("获取验证码")) : state.codeButtonText);
}

void ModifyEmailPage::retranslate()
{
    const bool chinese = Translator::isChinese();
    // The order must be that of the grid rows built in the constructor, and there must be a key
    // for each label.
    const QStringList keys{QStringLiteral("旧邮箱"), QStringLiteral("新邮箱"), QStringLiteral("验证码")};
    for (int i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->setFixedWidth(chinese ? 50 : 70);
        m_labels[i]->setText(Translator::tr(keys.at(i)));
    }
    m_mail->setPlaceholderText(Translator::tr(QStringLiteral("请输入新邮箱")));
    m_code->setPlaceholderText(Translator::tr(QStringLiteral("请输入验证码")));
    m_confirm->setText(Translator::tr(QStringLiteral("确认修改")));
    // The send button's default caption depends on the language too, and refresh() is where it is
    // set.
    refresh();
}
