#include "dialog/setting/modify_email_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "dialog/dialog_frame.h"
#include "dialog/setting/setting_info_colors.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {

constexpr QSize kSize(360, 300);
constexpr QSize kFieldSize(225, 26);
constexpr QSize kCodeSize(134, 26);
constexpr QSize kSendSize(80, 26);
constexpr QSize kConfirmSize(80, 34);

}  // namespace

ModifyEmailPage::ModifyEmailPage(QWidget* parent) : RouteDialog(parent)
{
    DialogFrame::initAssets();
    setObjectName(QStringLiteral("modify_email_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(kSize);
    m_logic = new ModifyEmailLogic(this);

    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("修改邮箱")), this);
    m_old = input(QStringLiteral("modify_email_old"), kFieldSize);
    m_old->setReadOnly(true);
    m_old->setFocusPolicy(Qt::NoFocus);
    m_old->setText(ModifyEmailLogic::currentMailNo());
    m_mail = input(QStringLiteral("modify_email_new"), kFieldSize);
    m_code = input(QStringLiteral("modify_email_code"), kCodeSize);
    m_send = new QPushButton(this);
    m_send->setObjectName(QStringLiteral("modify_email_send"));
    m_send->setFixedSize(kSendSize);
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("modify_email_confirm"));
    m_confirm->setMinimumSize(kConfirmSize);
    for (QPushButton* button : {m_send, m_confirm}) {
        button->setFont(ControlPaint::font(this, 14));
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_send, &QPushButton::clicked, this, [this] { m_logic->sendCode(m_mail->text()); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_logic->confirm(m_mail->text(), m_code->text()); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(16);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        label->setFont(ControlPaint::font(this, 14));
        m_labels.append(label);
        grid->addWidget(label, i, 0);
    }
    grid->addWidget(m_old, 0, 1, 1, 2);
    grid->addWidget(m_mail, 1, 1, 1, 2);
    grid->addWidget(m_code, 2, 1);
    grid->addWidget(m_send, 2, 2);
    grid->setColumnStretch(3, 1);

    auto* form = new QVBoxLayout;
    form->setContentsMargins(24, 24, 24, 24);
    form->addLayout(grid);
    form->addStretch(1);
    form->addWidget(m_confirm, 0, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(form, 1);

    // The close icon fires the close event; the form forgets what was typed.
    m_closed = subscribe<RefreshModifyEmail>(this, [this](const RefreshModifyEmail&) {
        m_mail->clear();
        m_code->clear();
    });
    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { restyle(); });
    restyle();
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
    // White space cannot be typed: an edit that would add some is refused.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[^\\s]*$")), field));
    return field;
}

void ModifyEmailPage::reject()
{
    publish(RefreshModifyEmail{});
    RouteDialog::reject();
}

void ModifyEmailPage::refresh()
{
    const ModifyEmailState& state = m_logic->state();
    if (state.done) {
        m_mail->clear();
        m_code->clear();
        accept();
        return;
    }
    m_send->setEnabled(state.codeButtonEnabled());
    m_send->setText(state.codeButtonText.isEmpty() ? Translator::tr(QStringLiteral("获取验证码")) : state.codeButtonText);
}

void ModifyEmailPage::restyle()
{
    const bool chinese = Translator::localeName() == QLatin1String("zh_CN");
    const QStringList keys{QStringLiteral("旧邮箱"), QStringLiteral("新邮箱"), QStringLiteral("验证码")};
    for (int i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->setFixedWidth(chinese ? 50 : 70);
        m_labels[i]->setText(Translator::tr(keys.at(i)));
        ControlPaint::setTextColor(m_labels[i], SettingInfoColors::text().resolve());
    }
    m_mail->setPlaceholderText(Translator::tr(QStringLiteral("请输入新邮箱")));
    m_code->setPlaceholderText(Translator::tr(QStringLiteral("请输入验证码")));
    const QString text = ControlPaint::css(SettingInfoColors::text().resolve());
    for (QLineEdit* field : {m_old, m_mail, m_code})
        field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: 1px solid %2;"
                                            " padding: 0 6px; } QLineEdit:focus { border-color: %3; }")
                                 .arg(text, ControlPaint::css(SettingInfoColors::inputBorder().resolve()),
                                      ControlPaint::css(SettingInfoColors::inputFocus().resolve())));
    const QString blue = ControlPaint::css(SettingInfoColors::blue().resolve());
    m_send->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1;"
                                         " border-radius: 2px; } QPushButton:disabled { color: %2; border-color: %2; }")
                              .arg(blue, ControlPaint::css(SettingInfoColors::inputBorder().resolve())));
    m_confirm->setText(Translator::tr(QStringLiteral("确认修改")));
    m_confirm->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 2px;"
                                            " padding: 0 10px; }")
                                 .arg(ControlPaint::css(SettingInfoColors::goldButtonText().resolve()),
                                      ControlPaint::css(SettingInfoColors::goldButton().resolve())));
    refresh();
}

void ModifyEmailPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingInfoColors::pageBackground().resolve());
}
