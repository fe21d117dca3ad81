/*
 * Builds a row of controls once, then only adjusts it. Clicks leave through the callbacks in
 * m_actions; the page itself carries out no operation. showFor sets visibility and enabling from
 * the session's values, while restyle sets texts, the link's font and the button sizes, so neither
 * undoes the other. Both reach the buttons through m_buttons, which the constructor fills.
 */
#include "pages/mine/account/my_operation_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/controls/btn_info.h"
#include "common/controls/color_ref.h"
#include "pages/mine/mine_assets.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_icon_button.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"

namespace {
namespace my_operation_view {

// The page keeps this height while showFor has its row hidden, so hiding the row does not move
// what stands around the page.
constexpr int kHeight = 65;
constexpr int kButtonHeight = 26;
constexpr int kTextSize = 12;
// Room above and below a title that takes two lines ("Internal Transfer" in English), inside the
// frame.
constexpr int kTwoLinePadding = 4;

const ColorRef kAccent = ColorRef::key("#COLOR_FCBD31_DD8A06");
const ColorRef kDimmed = ColorRef::key("#COLOR_5C5034_EDD5A1");
const ColorRef kPanel = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kLink = ColorRef::key("COLOR_1E6FAF_2992E4");

QString buttonName(AccountOperations::Operation operation)
{
    switch (operation) {
    case AccountOperations::Operation::Deposit:
        return QStringLiteral("account_deposit");
    case AccountOperations::Operation::Withdraw:
        return QStringLiteral("account_withdraw");
    case AccountOperations::Operation::Exchange:
        return QStringLiteral("account_exchange");
    case AccountOperations::Operation::Transfer:
        return QStringLiteral("account_transfer");
    case AccountOperations::Operation::Statement:
        return QStringLiteral("account_statement");
    }
    return QString();
}

int buttonWidth(AccountOperations::Operation operation)
{
    // restyle uses this width both to break the title and to fix the size, so a title is measured
    // against the button it will stand in.
    return operation == AccountOperations::Operation::Deposit ? 60 : 80;
}

// A title too wide for its button goes onto two lines, broken at the space nearest its middle.
QString fitted(const QString& title, const QFont& font, int width)
{
    // The 6 pixels keep the text off the frame: an 80 wide button takes up to 74 pixels on one
    // line, a 60 wide one up to 54.
    if (QFontMetrics(font).horizontalAdvance(title) <= width - 6)
        return title;
    qsizetype best = -1;
    for (qsizetype i = title.indexOf(QLatin1Char(' ')); i >= 0; i = title.indexOf(QLatin1Char(' '), i + 1)) {
        // The strict comparison keeps the earlier of two equally near spaces. "Internal Transfer"
        // has 17 characters, so its middle is 17 / 2 = 8; its only space is at 8 and becomes the
        // break.
        if (best < 0 || qAbs(i - title.size() / 2) < qAbs(best - title.size() / 2))
            best = i;
    }
    // A title without a space has nowhere to break and stays on one line even when it is too wide.
    if (best < 0)
        return title;
    QString twoLines = title;
    twoLines[best] = QLatin1Char('\n');
    return twoLines;
}

// The gap after each button, left to right.
int gapAfter(int index)
{
    // A gap follows the last button too, where its 10 and the row's right margin of 6 add up to
    // the left margin of 16.
    return index < 3 ? 15 : 10;
}

}  // namespace my_operation_view
}  // namespace

MyOperationPage::MyOperationPage(Actions actions, QWidget* parent) : QWidget(parent), m_actions(std::move(actions))
{
    MineAssets::load();
    setObjectName(QStringLiteral("account_operations"));
    setFixedHeight(my_operation_view::kHeight);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_row = new QWidget(this);
    m_row->setObjectName(QStringLiteral("account_operation_row"));
    outer->addWidget(m_row);

    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(16, 0, 6, 0);
    row->setSpacing(0);
    auto* info = new QLabel(m_row);
    info->setPixmap(OBSvgImage::render(QStringLiteral("assets/images/mine_icon_info.png"), QSize(14, 14), devicePixelRatioF()));
    m_link = new QPushButton(m_row);
    m_link->setObjectName(QStringLiteral("account_fund_link"));
    m_link->setFlat(true);
    m_link->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(m_link, ThemeRole::bare);
    ThemeRole::setText(m_link, my_operation_view::kLink);
    connect(m_link, &QPushButton::clicked, this, [this] {
        if (m_actions.assetDesc)
            m_actions.assetDesc();
    });
    row->addWidget(info);
    row->addSpacing(4);
    row->addWidget(m_link);
    row->addStretch(1);

    BtnInfo rate;
    rate.image = QStringLiteral("assets/images/mine_today_rate.png");
    rate.hoverImage = QStringLiteral("assets/images/mine_today_rate_hover.png");
    m_rate = new OBIconButton(rate, [this] {
        if (m_actions.todayRate)
            m_actions.todayRate();
    }, m_row);
    m_rate->setObjectName(QStringLiteral("account_today_rate"));
    row->addWidget(m_rate);
    row->addSpacing(10);

    int index = 0;
    for (const AccountOperations::Operation operation : AccountOperations::all()) {
        auto* button = new QPushButton(m_row);
        button->setObjectName(my_operation_view::buttonName(operation));
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(ControlPaint::font(this, my_operation_view::kTextSize));
        ThemeRole::set(button, ThemeRole::bare);
        ThemeRole::setBackground(button, my_operation_view::kPanel);
        ThemeRole::setText(button, my_operation_view::kAccent);
        ThemeRole::setBorder(button, my_operation_view::kAccent);
        ThemeRole::setDisabled(button, my_operation_view::kDimmed);
        ThemeRole::setDisabledBorder(button, my_operation_view::kDimmed);
        // The operation is captured by value because the loop variable ends with each pass. A
        // disabled button emits no clicked, so the enabling in showFor also decides what can reach
        // the callback.
        connect(button, &QPushButton::clicked, this, [this, operation] {
            if (m_actions.operate)
                m_actions.operate(operation);
        });
        m_buttons.insert(operation, button);
        row->addWidget(button);
        row->addSpacing(my_operation_view::gapAfter(index++));
    }

    new ControlWatch(this, [this] { restyle(); });
    // The buttons have no text or fixed size until this call, and it uses m_link and m_rate, so it
    // must come after every control is built.
    restyle();
}

MyOperationPage::~MyOperationPage() = default;

void MyOperationPage::showFor(int loginType, qint64 organUserType)
{
    m_row->setVisible(AccountOperations::rowShown(loginType));
    // Runs for a hidden row as well, so the buttons already match the customer when the row is
    // shown.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setEnabled(AccountOperations::isEnabled(it.key(), organUserType));
}

void MyOperationPage::restyle()
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        QPushButton* button = it.value();
        const AccountOperations::Operation operation = it.key();
        // Starts from the translated title each time, not from the button's present text, which
        // may already hold a line break.
        const QString title = my_operation_view::fitted(Translator::tr(AccountOperations::titleKey(operation)), button->font(), my_operation_view::buttonWidth(operation));
        button->setText(title);
        // A title on two lines takes their height and a few pixels each side, so that it keeps
        // clear of the frame.
        const int lines = int(title.count(QLatin1Char('\n'))) + 1;
        // With a line spacing of 16, two lines take 2 * 16 + 2 * (4 + 1) = 42 pixels, which still
        // fits the page's 65.
        const int height = lines > 1 ? lines * QFontMetrics(button->font()).lineSpacing() + 2 * (my_operation_view::kTwoLinePadding + 1)
                                     : my_operation_view::kButtonHeight;
        button->setFixedSize(my_operation_view::buttonWidth(operation), height);
    }
    m_link->setText(Translator::tr(QStringLiteral("资金字段说明")));
    QFont font = ControlPaint::font(this, my_operation_view::kTextSize);
    font.setUnderline(true);
    m_link->setFont(font);
    // Changing the title on a copy of the present info keeps the images set in the constructor.
    BtnInfo rate = m_rate->info();
    rate.title = Translator::tr(QStringLiteral("今日汇率"));
    m_rate->setInfo(rate);
}
