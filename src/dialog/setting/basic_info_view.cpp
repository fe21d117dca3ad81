#include "dialog/setting/basic_info_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog/setting/setting_info_colors.h"
#include "dialog/setting/setting_section_heading.h"
#include "pages/setting/setting_controllers.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_svg_image.h"

namespace {

constexpr int kHeight = 346;
constexpr int kInset = 30;
constexpr int kCardHeight = 56;
constexpr QSize kBoxSize(250, 26);
constexpr QSize kLogoutSize(150, 26);

QPixmap picture(const QWidget* widget, const QString& image, const QSize& size)
{
    return OBSvgImage::render(image, size, widget->devicePixelRatioF());
}

QString goldSpan(const QString& text)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(ControlPaint::css(SettingInfoColors::gold().resolve()), text.toHtmlEscaped());
}

}  // namespace

BasicInfoPage::BasicInfoPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BasicInfoPage"));
    setMinimumHeight(kHeight);
    m_logic = SettingControllers::adopt<BasicInfoLogic>();

    m_logout = new QPushButton(this);
    m_logout->setObjectName(QStringLiteral("basic_logout"));
    m_logout->setFixedSize(kLogoutSize);
    m_logout->setFont(ControlPaint::font(this, 14));
    m_logout->setCursor(Qt::PointingHandCursor);
    connect(m_logout, &QPushButton::clicked, this, [this] {
        // A maximised main window comes back to its normal size before the login window shows.
        if (QWidget* main = parentWidget() ? parentWidget()->window()->parentWidget() : nullptr;
            main && main->window()->isMaximized())
            main->window()->showNormal();
        if (m_logic)
            m_logic->loginOut();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInset, 20, kInset, 20);
    column->setSpacing(16);
    column->addWidget(new SettingSectionHeading(QStringLiteral("基本信息"), this));
    column->addWidget(buildCard());
    column->addWidget(buildContactRow(m_phoneLabel, m_phone, m_modifyPhone, QStringLiteral("phone")));
    column->addWidget(buildContactRow(m_mailLabel, m_mail, m_modifyMail, QStringLiteral("mail")));
    column->addSpacing(8);
    column->addWidget(m_logout, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_modifyPhone, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->modifyPhone();
    });
    connect(m_modifyMail, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->modifyEmail();
    });

    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

BasicInfoPage::~BasicInfoPage() = default;

QWidget* BasicInfoPage::buildCard()
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("basic_card"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setFixedHeight(kCardHeight);
    auto* logo = new QLabel(m_card);
    logo->setFixedSize(42, 42);
    logo->setPixmap(picture(this, QStringLiteral("assets/images/my_logo.png"), QSize(42, 42)));
    m_name = new QLabel(m_card);
    m_name->setObjectName(QStringLiteral("basic_name"));
    m_name->setFont(ControlPaint::font(this, 16, true));
    m_gender = new QLabel(m_card);
    m_gender->setObjectName(QStringLiteral("basic_gender"));
    m_gender->setFixedSize(16, 16);
    m_ids = new QLabel(m_card);
    m_ids->setObjectName(QStringLiteral("basic_ids"));
    m_ids->setFont(ControlPaint::font(this, 12));
    m_ids->setTextFormat(Qt::RichText);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    nameRow->addWidget(m_name);
    nameRow->addWidget(m_gender);
    nameRow->addStretch(1);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addLayout(nameRow);
    lines->addWidget(m_ids);
    auto* row = new QHBoxLayout(m_card);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(10);
    row->addWidget(logo);
    row->addLayout(lines, 1);
    return m_card;
}

QWidget* BasicInfoPage::buildContactRow(QLabel*& label, QLineEdit*& box, QPushButton*& modify, const QString& name)
{
    auto* rowWidget = new QWidget(this);
    label = new QLabel(rowWidget);
    label->setFont(ControlPaint::font(this, 14));
    box = new QLineEdit(rowWidget);
    box->setObjectName(QStringLiteral("basic_%1_box").arg(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedSize(kBoxSize);
    box->setFont(ControlPaint::font(this, 14));
    modify = new QPushButton(rowWidget);
    modify->setObjectName(QStringLiteral("basic_%1_modify").arg(name));
    modify->setMinimumSize(50, 32);
    modify->setFont(ControlPaint::font(this, 14));
    modify->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(label);
    row->addWidget(box);
    row->addWidget(modify);
    row->addStretch(1);
    return rowWidget;
}

void BasicInfoPage::refresh()
{
    if (!m_logic)
        return;
    const BasicInfoState& state = m_logic->state();
    m_name->setText(state.dbUser.realName);
    // No record counts as a man, as the account card of the mine page shows it.
    const bool man = state.dbUser.isEmpty() || state.dbUser.male == QLatin1String("1");
    m_gender->setProperty("man", man);
    m_gender->setPixmap(picture(this,
                                man ? QStringLiteral("assets/images/my_icon_man.png")
                                    : QStringLiteral("assets/images/my_icon_woman.png"),
                                QSize(16, 16)));
    const QString userId = state.dbUser.userId ? QString::number(*state.dbUser.userId) : QString();
    m_ids->setText(Translator::tr(QStringLiteral("鸥巴号")).toHtmlEscaped() + goldSpan(userId)
                   + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;")
                   + Translator::tr(QStringLiteral("证券账号")).toHtmlEscaped() + goldSpan(state.tradeAccount.accountNo));
    m_phone->setText(state.dbUser.mobileNo);
    m_mail->setText(state.dbUser.mailNo);
}

void BasicInfoPage::restyle()
{
    const int labelWidth = Translator::localeName() == QLatin1String("zh_CN") ? 40 : 50;
    const QString text = ControlPaint::css(SettingInfoColors::text().resolve());
    for (QLabel* label : {m_phoneLabel, m_mailLabel}) {
        label->setFixedWidth(labelWidth);
        ControlPaint::setTextColor(label, SettingInfoColors::text().resolve());
    }
    m_phoneLabel->setText(Translator::tr(QStringLiteral("手机")));
    m_mailLabel->setText(Translator::tr(QStringLiteral("邮箱")));
    ControlPaint::setTextColor(m_name, SettingInfoColors::text().resolve());
    ControlPaint::setTextColor(m_ids, SettingInfoColors::text().resolve());
    m_card->setStyleSheet(QStringLiteral("#basic_card { border: 1px solid %1; border-radius: 6px; }")
                              .arg(ControlPaint::css(SettingInfoColors::cardBorder().resolve())));
    for (QLineEdit* box : {m_phone, m_mail})
        box->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: 1px solid %2;"
                                          " padding: 0 6px; }")
                               .arg(text, ControlPaint::css(SettingInfoColors::boxBorder().resolve())));
    for (QPushButton* modify : {m_modifyPhone, m_modifyMail}) {
        modify->setText(Translator::tr(QStringLiteral("修改")));
        modify->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                                             " border-radius: 2px; padding: 0 8px; }")
                                  .arg(ControlPaint::css(SettingInfoColors::blue().resolve()),
                                       ControlPaint::css(SettingInfoColors::modifyBorder().resolve())));
    }
    m_logout->setText(Translator::tr(QStringLiteral("退出登录")));
    m_logout->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 2px; }")
                                .arg(ControlPaint::css(SettingInfoColors::goldButtonText().resolve()),
                                     ControlPaint::css(SettingInfoColors::goldButton().resolve())));
    refresh();
}

void BasicInfoPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingInfoColors::pageBackground().resolve());
}
