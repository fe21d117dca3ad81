/*
 * Lays out the history tab: a notice line, a head with the sub-tab tiles and query fields, and a
 * stack of the three record lists. User input goes to the logic, and the logic's state comes back
 * through refresh() into buildHeadView(), which sets the notice, tiles, field, dates and shown
 * list together. List pages are made on first choice and then kept. The notice's height is worked
 * out here from the text, the width and the window's density, so it is fitted again whenever one
 * of these changes. Widget texts are set in restyle(), not where the widgets are made.
 */
#include "pages/trade/trade_history/trade_history_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "pages/trade/trade_history/history_list_view.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/keep_alive_page.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/low_window.h"
#include "widgets/row_wrap.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace trade_history_view {

constexpr int kBannerTextSize = 12;
constexpr int kTileWidth = 110;
constexpr QSize kField(180, 26);
constexpr QSize kButton(50, 26);

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kBannerBack = ColorRef::key("#COLOR_292623_FDF8F2");
const ColorRef kBannerText = ColorRef::fixed(0xFFCD961B);
const ColorRef kLabel = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kFrame = ColorRef::key("#COLOR_4F535A_B9B9B9");
const ColorRef kFocusFrame = ColorRef::fixed(0xFFC29B46);
const ColorRef kOutlineText = ColorRef::fixed(0xFF2992E4);
const ColorRef kOutline = ColorRef::fixed(0xFF1E6FAF);

// The index is the sub-tab number used by the logic and the tiles, so the order must stay 0 deals,
// 1 summary, 2 orders. These are translation keys, looked up in restyle().
const char* const kTileKeys[] = {"成交记录", "成交汇总", "委托记录"};

// The notice line wraps its text, but the page sets its height (fitBanner): a label that tells
// the layouts its height follows its width makes the scrolled securities tab around it ask for
// the preferred height of everything it holds.
class Banner final : public QLabel {
public:
    using QLabel::QLabel;
    // A word-wrapping QLabel would otherwise answer true.
    bool hasHeightForWidth() const override { return false; }
};

// The ~= selector matches one word within the theme property, so a widget may carry other words
// beside this role.
QString historyBoxRules()
{
    return QStringLiteral("QLineEdit[theme~=\"role:historyBox\"], QPushButton[theme~=\"role:historyBox\"]"
                          " { background: transparent; border-radius: 2px; padding: 0 6px; }\n");
}

}  // namespace trade_history_view
}  // namespace

// Makes the file's rule available to the theme code. The namespace has to be written out: a bare
// historyBoxRules() here would find this member and call itself.
QString ThemeScreenRules::historyBoxRules()
{
    return trade_history_view::historyBoxRules();
}

// Creates the widgets first and fills them last. The closing restyle() runs through
// buildHeadView() to fitBanner(), so the density follower, the banner, the wrap, the tiles and the
// fields must all exist by then.
TradeHistoryPage::TradeHistoryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeHistoryPage"));
    // Lets a click on the page's bare area take the focus, so the name/code field can lose it.
    setFocusPolicy(Qt::StrongFocus);
    m_density = new DensityFollower(this, [this](Density) { fitBanner(); });
    TradeHistoryLogic* logic = &m_host.logic();

    m_banner = new trade_history_view::Banner(this);
    m_banner->setObjectName(QStringLiteral("history_banner"));
    m_banner->setContentsMargins(20, 0, 0, 0);
    // A long notice (the English ones) wraps rather than widen the tab past the window.
    m_banner->setWordWrap(true);
    // Ignored keeps the text's length out of the tab's width; the height is the one that
    // fitBanner() sets.
    m_banner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_banner->setFont(ControlPaint::font(m_banner, trade_history_view::kBannerTextSize));
    m_banner->setAutoFillBackground(true);
    ThemeRole::setBackground(m_banner, trade_history_view::kBannerBack);
    ThemeRole::setText(m_banner, trade_history_view::kBannerText);

    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("history_head"));
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, m_head);
    row->setContentsMargins(0, 0, 10, 0);
    row->setSpacing(8);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    // The tiles and the query fields are separate layouts, so the fields can drop below the tiles
    // as one group.
    row->addLayout(tiles);
    row->addLayout(head);
    // On a narrow window the query's fields go under the tiles, in lines a little lower than the
    // row, so that the records keep their room below on a low window too.
    m_wrap = new RowWrap(m_head, row, LowWindow::kHistoryHead.full, LowWindow::kHistoryStackedLine.full);
    // Each tile's value equals its index in m_tiles and m_tileTitles, which restyle() counts on
    // when it names them. The group value 0 matches the sub-tab the state starts with.
    for (int type = 0; type < 3; ++type) {
        auto* title = new QLabel(m_head);
        title->setFont(ControlPaint::font(title, ControlPaint::kTextSize));
        ThemeRole::setText(title, trade_history_view::kText);
        auto* tile = new RadioListTileSuper(type, 0, [logic](int value) { logic->changeHistoryListType(value); }, title,
                                            RadioListTileSuper::RadioPosition::Leading, m_head);
        tile->setObjectName(QStringLiteral("history_tile_%1").arg(type));
        tile->setMinimumWidth(trade_history_view::kTileWidth);
        m_tiles.append(tile);
        m_tileTitles.append(title);
        tiles->addWidget(tile);
    }
    tiles->addStretch(1);
    // A stretch before the fields pushes them to the right edge, while the one after the tiles
    // holds those on the left.
    head->addStretch(1);
    m_codeLabel = new QLabel(m_head);
    m_codeField = new QLineEdit(m_head);
    m_codeField->setObjectName(QStringLiteral("history_code"));
    m_codeField->setFixedSize(trade_history_view::kField);
    // textEdited fires for the user's typing only, so the setText() in buildHeadView() does not
    // come back to the logic as an edit.
    connect(m_codeField, &QLineEdit::textEdited, this, [logic](const QString& text) { logic->setNameOrCode(text); });
    m_dateLabel = new QLabel(m_head);
    m_dateBox = new QPushButton(m_head);
    m_dateBox->setObjectName(QStringLiteral("history_date"));
    m_dateBox->setFixedSize(trade_history_view::kField);
    connect(m_dateBox, &QPushButton::clicked, this, [logic] { logic->showDataRangeDialog(); });
    m_query = new QPushButton(m_head);
    m_query->setObjectName(QStringLiteral("history_query"));
    connect(m_query, &QPushButton::clicked, this, [logic] { logic->query(); });
    m_export = new QPushButton(m_head);
    m_export->setObjectName(QStringLiteral("history_export"));
    connect(m_export, &QPushButton::clicked, this, [logic] { logic->exportList(); });
    for (QPushButton* button : {m_query, m_export}) {
        button->setFixedSize(trade_history_view::kButton);
        button->setCursor(Qt::PointingHandCursor);
    }
    m_dateBox->setCursor(Qt::PointingHandCursor);
    for (QWidget* w : std::initializer_list<QWidget*>{m_codeLabel, m_codeField, m_dateLabel, m_dateBox, m_query, m_export})
        w->setFont(ControlPaint::font(w, ControlPaint::kTextSize));
    ThemeRole::setText(m_codeLabel, trade_history_view::kLabel);
    ThemeRole::setText(m_dateLabel, trade_history_view::kLabel);
    ThemeRole::set(m_codeField, "historyBox");
    ThemeRole::setText(m_codeField, trade_history_view::kText);
    ThemeRole::setBorder(m_codeField, trade_history_view::kFrame);
    ThemeRole::setFocus(m_codeField, trade_history_view::kFocusFrame);
    ThemeRole::set(m_dateBox, "historyBox");
    ThemeRole::setText(m_dateBox, trade_history_view::kText);
    ThemeRole::setBorder(m_dateBox, trade_history_view::kFrame);
    for (QPushButton* button : {m_query, m_export}) {
        ThemeRole::set(button, ThemeRole::outlined);
        ThemeRole::setText(button, trade_history_view::kOutlineText);
        ThemeRole::setBorder(button, trade_history_view::kOutline);
        ThemeRole::setFocus(button, trade_history_view::kOutlineText);
    }
    head->addWidget(m_codeLabel);
    head->addWidget(m_codeField);
    head->addSpacing(10);
    head->addWidget(m_dateLabel);
    head->addWidget(m_dateBox);
    head->addSpacing(10);
    head->addWidget(m_query);
    head->addWidget(m_export);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("history_pages"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_banner);
    column->addWidget(m_head);
    column->addWidget(m_pages, 1);

    // The deal records are built with the tab; the other two when first chosen.
    showPage(0);
    // Giving the page the focus is what takes it from the name/code field.
    connect(logic, &TradeHistoryLogic::focusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

TradeHistoryPage::~TradeHistoryPage() = default;

// Returns null for a type outside 0 to 2 and for a list that has not been chosen yet, so callers
// must check.
QWidget* TradeHistoryPage::listPage(int type) const
{
    return type >= 0 && type < 3 ? m_built[type] : nullptr;
}

// Needs a type from 0 to 2, since it indexes m_built unchecked; the logic refuses other values.
// The first call for a type builds its page, and later calls only bring it to the front.
void TradeHistoryPage::showPage(int type)
{
    if (!m_built[type]) {
        QWidget* list = new HistoryListPage(type == 0   ? HistoryListPage::List::Deals
                                            : type == 1 ? HistoryListPage::List::Summary
                                                        : HistoryListPage::List::Orders);
        m_built[type] = list;
        auto* alive = new KeepAlivePage(list, m_pages);
        m_pages->addWidget(alive);
    }
    // The stack holds the KeepAlivePage wrapper, so it is the list's parent that is made current,
    // not the list itself.
    m_pages->setCurrentWidget(m_built[type]->parentWidget());
    // The list shown sets the tab's least height; the others lie hidden. The order records keep a
    // sideways scroll bar and taller titles, which would otherwise cost the other two lists' rows.
    for (int i = 0; i < m_pages->count(); ++i) {
        // Runs over the pages built so far, which may be fewer than three. With all three built
        // and the orders shown, the orders get Preferred and the other two Ignored.
        QWidget* page = m_pages->widget(i);
        const QSizePolicy::Policy policy = page == m_pages->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        if (page->sizePolicy().verticalPolicy() != policy)
            page->setSizePolicy(policy, policy);
    }
}

void TradeHistoryPage::refresh(const QString&)
{
    buildHeadView();
}

// Brings the head into line with the state and can be called at any time, since it sets values and
// adds nothing but a list page not yet built.
void TradeHistoryPage::buildHeadView()
{
    const TradeHistoryState& s = m_host.state();
    m_banner->setVisible(s.bannerHeight > 0);
    m_banner->setText(Translator::tr(s.listType == 0 ? QStringLiteral("以下数据仅供参考，具体以结算单为准")
                                                     : QStringLiteral("以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准")));
    // Must follow setText(), because it measures the text the label holds now.
    fitBanner();
    for (RadioListTileSuper* tile : m_tiles)
        tile->setGroupValue(s.historyListType);
    // Written only where the two differ: setText() puts the cursor at the end, which would disturb
    // a user typing in the middle of the text.
    if (m_codeField->text() != s.nameOrCode)
        m_codeField->setText(s.nameOrCode);
    m_dateBox->setText(s.startDate.isEmpty() ? Translator::tr(QStringLiteral("请选择日期"))
                                             : s.startDate + QStringLiteral("~") + s.endDate);
    showPage(s.historyListType);
}

// Takes the larger of the state's height and the wrapped text's height. With a height of 28, one
// line of 15 pixels gives 28 and two lines give 30. A state height of 0 stays 0, whatever the
// text.
void TradeHistoryPage::fitBanner()
{
    // A low window stands the notice and the query's lines as low as their text needs.
    const bool low = m_density->isLow();
    m_wrap->setLineHeights(m_density->pick(LowWindow::kHistoryHead), m_density->pick(LowWindow::kHistoryStackedLine));
    const int own = m_host.state().bannerHeight;
    // On a low window the floor may drop below the state's height but never rises above it.
    const int least = low ? std::min(own, LowWindow::kLeastHistoryNotice) : own;
    // The text's own lines at this width: the label's height-for-width counts its minimum height,
    // which is the height set here last, so a notice that once took two lines would keep them.
    const QMargins margins = m_banner->contentsMargins();
    // The page's width serves for the banner's, as the column has no side margins. At a width of
    // 820 the left margin of 20 leaves 800 for the text; the lower limit of 1 keeps a very narrow
    // page from giving a negative width.
    const int room = std::max(1, width() - margins.left() - margins.right());
    const int lines = QFontMetrics(m_banner->font())
                          .boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX), Qt::TextWordWrap, m_banner->text())
                          .height();
    const int height = own > 0 ? std::max(least, lines + margins.top() + margins.bottom()) : 0;
    // Setting the height only on a change spares the layout needless work, as this runs on every
    // resize.
    if (m_banner->minimumHeight() != height || m_banner->maximumHeight() != height)
        m_banner->setFixedHeight(height);
}

// A new width can change how many lines the notice wraps to.
void TradeHistoryPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitBanner();
}

// Sets the fixed texts in the current language, then lets buildHeadView() redo those that depend
// on the state: the notice and the date box, whose prompt is translated too.
void TradeHistoryPage::restyle()
{
    for (int i = 0; i < 3; ++i)
        m_tileTitles.at(i)->setText(Translator::tr(QString::fromUtf8(trade_history_view::kTileKeys[i])));
    m_codeLabel->setText(Translator::tr(QStringLiteral("名称/代码")));
    m_dateLabel->setText(Translator::tr(QStringLiteral("日期范围")));
    m_codeField->setPlaceholderText(Translator::tr(QStringLiteral("请输入名称/代码")));
    m_query->setText(Translator::tr(QStringLiteral("查询")));
    m_export->setText(Translator::tr(QStringLiteral("导出")));
    buildHeadView();
    update();
}

// Paints the ground behind the head and the lists; the banner fills its own background.
void TradeHistoryPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), trade_history_view::kBackground.resolve());
}
