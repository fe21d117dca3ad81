/*
 * Shows the signed-in user's card, the phone and mail rows and the logout button. The constructor
 * builds the widgets and refresh() copies the controller's state into them, on every announced
 * change and at the end of retranslate(). The buttons pass their clicks to the logic, which may be
 * gone before the page is, so each handler and refresh() test the guarded pointer first.
 */
#include "dialog/setting/basic_info_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog/setting/setting_info_colors.h"
#include "dialog/setting/setting_modify_row.h"
#include "dialog/setting/setting_section_heading.h"
#include "pages/setting/setting_controllers.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace basic_info_view {

constexpr int kHeight = 346;
constexpr int kInset = 30;
constexpr int kCardHeight = 56;
constexpr QSize kBoxSize(250, 26);
constexpr QSize kLogoutSize(150, 26);

// Wraps a value in a coloured span for the rich-text ids line. The value is escaped, so "a<b"
// appears as typed instead of opening a tag, and both arguments are filled in one pass, so a "%1"
// inside the value is left alone. The colour is written into the string, which means the line has
// to be built again before another gold shows.
QString goldSpan(const QString& text)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(ControlPaint::css(SettingInfoColors::gold().resolve()), text.toHtmlEscaped());
}

QString basicCardRules()
{
    // Gives only the rounding; the border colour is set on the card itself. The role name must
    // agree with the one buildCard() passes to ThemeRole::set().
    return QStringLiteral("QWidget[theme~=\"role:settingCard\"] { border-radius: 6px; }\n");
}

}  // namespace basic_info_view
}  // namespace

QString ThemeScreenRules::basicCardRules()
{
    return basic_info_view::basicCardRules();
}

BasicInfoPage::BasicInfoPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BasicInfoPage"));
    setMinimumHeight(basic_info_view::kHeight);
    m_logic = SettingControllers::adopt<BasicInfoLogic>();

    m_logout = new QPushButton(this);
    m_logout->setObjectName(QStringLiteral("basic_logout"));
    m_logout->setFixedSize(basic_info_view::kLogoutSize);
    m_logout->setFont(ControlPaint::font(this, 14));
    m_logout->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(m_logout, ThemeRole::filled);
    ThemeRole::setText(m_logout, SettingInfoColors::goldButtonText());
    ThemeRole::setBackground(m_logout, SettingInfoColors::goldButton());
    // Finds the main window by walking up: the window that holds the page's parent is the dialog,
    // and that window's own parent leads to the main one. If either parent is missing the pointer
    // is null, the resizing is skipped and the logout still goes ahead.
    connect(m_logout, &QPushButton::clicked, this, [this] {
        // A maximised main window comes back to its normal size before the login window shows.
        if (QWidget* main = parentWidget() ? parentWidget()->window()->parentWidget() : nullptr;
            main && main->window()->isMaximized())
            main->window()->showNormal();
        if (m_logic)
            m_logic->loginOut();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(basic_info_view::kInset, 20, basic_info_view::kInset, 20);
    column->setSpacing(16);
    column->addWidget(new SettingSectionHeading(QStringLiteral("基本信息"), this));
    column->addWidget(buildCard());
    m_phone = new SettingModifyRow(QStringLiteral("basic_phone"), QStringLiteral("手机"), basic_info_view::kBoxSize, this);
    m_mail = new SettingModifyRow(QStringLiteral("basic_mail"), QStringLiteral("邮箱"), basic_info_view::kBoxSize, this);
    column->addWidget(m_phone);
    column->addWidget(m_mail);
    column->addSpacing(8);
    column->addWidget(m_logout, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_phone->modify(), &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->modifyPhone();
    });
    connect(m_mail->modify(), &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->modifyEmail();
    });

    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    // Has to follow the creation of the card and both rows, because it and the refresh() it ends
    // with write to all of them.
    retranslate();
}

BasicInfoPage::~BasicInfoPage() = default;

// Builds the card with its logo, name, gender picture and ids line, but leaves everything except
// the logo empty for refresh() to fill.
QWidget* BasicInfoPage::buildCard()
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("basic_card"));
    // The card is a plain QWidget without paint code of its own; this lets the style sheet draw
    // its border and rounded corners.
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setFixedHeight(basic_info_view::kCardHeight);
    ThemeRole::set(m_card, "settingCard");
    ThemeRole::setBorder(m_card, SettingInfoColors::cardBorder());
    auto* logo = new QLabel(m_card);
    logo->setFixedSize(42, 42);
    logo->setPixmap(OBSvgImage::render(QStringLiteral("assets/images/my_logo.png"), QSize(42, 42), devicePixelRatioF()));
    m_name = new QLabel(m_card);
    m_name->setObjectName(QStringLiteral("basic_name"));
    m_name->setFont(ControlPaint::font(this, 16, true));
    ThemeRole::setText(m_name, SettingInfoColors::text());
    m_gender = new QLabel(m_card);
    m_gender->setObjectName(QStringLiteral("basic_gender"));
    m_gender->setFixedSize(16, 16);
    m_ids = new QLabel(m_card);
    m_ids->setObjectName(QStringLiteral("basic_ids"));
    m_ids->setFont(ControlPaint::font(this, 12));
    // Set outright rather than left to Qt's guess, because the line is always assembled as markup.
    // Whatever goes into it must therefore be escaped first.
    m_ids->setTextFormat(Qt::RichText);
    ThemeRole::setText(m_ids, SettingInfoColors::text());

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
    // The margins leave 56 - 2 * 6 = 44 pixels of the card's height, just enough for the logo of
    // 42. A larger logo or margin needs a higher card.
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(10);
    row->addWidget(logo);
    // The stretch hands all remaining width to the text, so the logo stays at the left edge.
    row->addLayout(lines, 1);
    return m_card;
}

void BasicInfoPage::refresh()
{
    if (!m_logic)
        return;
    const BasicInfoState& state = m_logic->state();
    m_name->setText(state.dbUser.realName);
    // No record counts as a man, as the account card of the mine page shows it.
    const bool man = state.dbUser.isEmpty() || state.dbUser.male == QLatin1String("1");
    // With a record present, only a value of exactly "1" gives the man's picture; any other, an
    // empty one included, gives the woman's. The choice is kept as a property as well, since it
    // cannot be read back from the picture.
    m_gender->setProperty("man", man);
    m_gender->setPixmap(OBSvgImage::render(man ? QStringLiteral("assets/images/my_icon_man.png")
                                               : QStringLiteral("assets/images/my_icon_woman.png"),
                                           QSize(16, 16), devicePixelRatioF()));
    // The id is tested before it is read, so a missing one leaves an empty space after its label
    // and not a misleading 0.
    const QString userId = state.dbUser.userId ? QString::number(*state.dbUser.userId) : QString();
    // Rich text folds ordinary spaces into one, so the gap between the two numbers is made of six
    // non-breaking ones. The translated labels are escaped like the values.
    m_ids->setText(Translator::tr(QStringLiteral("鸥巴号")).toHtmlEscaped() + basic_info_view::goldSpan(userId)
                   + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;")
                   + Translator::tr(QStringLiteral("证券账号")).toHtmlEscaped() + basic_info_view::goldSpan(state.tradeAccount.accountNo));
    m_phone->box()->setText(state.dbUser.mobileNo);
    m_mail->box()->setText(state.dbUser.mailNo);
}

void BasicInfoPage::retranslate()
{
    // One width for both rows, 40 in Chinese and 50 otherwise, keeps the two boxes aligned.
    const int labelWidth = Translator::isChinese() ? 40 : 50;
    for (SettingModifyRow* row : {m_phone, m_mail})
        row->retranslate(labelWidth);
    m_logout->setText(Translator::tr(QStringLiteral("退出登录")));
    // Needed after a change of language because the ids line mixes translated labels with data and
    // is put together only in refresh().
    refresh();
}

void BasicInfoPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingInfoColors::pageBackground().resolve());
}
