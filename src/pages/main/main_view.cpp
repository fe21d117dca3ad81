#include "pages/main/main_view.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/color/theme_utils.h"
#include "pages/main/index_bar_view.h"
#include "pages/main/main_buttons.h"
#include "pages/main/main_colors.h"
#include "pages/main/main_title_bar_view.h"
#include "pages/main/search_rules.h"
#include "pages/main/side_navigation_view.h"
#include "pages/main/stock_search_box_view.h"
#include "pages/main/window_sizing.h"
#include "pages/market/market_view.h"
#include "pages/message/message_view.h"
#include "pages/mine/mine_view.h"
#include "pages/optional/optional_view.h"
#include "pages/stock/stock_view.h"
#include "pages/trade/trade_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/keep_alive_page.h"
#include "widgets/ob_click_image_and_title_btn.h"
#include "widgets/screen_fit.h"
#include "widgets/theme_role.h"

namespace {
namespace main_view {

constexpr int kBottomBarHeight = 30;
const QSize kBottomButtonSize(96, 30);
constexpr int kBottomButtonGap = 6;
constexpr int kBottomButtonFont = 14;

const QString kPartPage = QStringLiteral("page");
const QString kPartNetwork = QStringLiteral("network");
const QString kPartMessageBtn = QStringLiteral("message_btn");
const QString kPartWindow = QStringLiteral("window");

WindowRoom roomFor(const QSize& size)
{
    return {size, WindowSizing::leastFor(size)};
}

bool sameButton(const BtnInfo& a, const BtnInfo& b)
{
    return a.title == b.title && a.image == b.image && a.selectedImage == b.selectedImage && a.color == b.color
        && a.id == b.id;
}

bool sameItems(const std::vector<BtnInfo>& a, const std::vector<BtnInfo>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameButton);
}

}  // namespace main_view
}  // namespace

QStackedWidget* MainPage::buildPages()
{
    // In a member of a global class, where the macro's declaration of the initialiser belongs.
    static const bool assetsLoaded = [] {
        Q_INIT_RESOURCE(main_assets);
        return true;
    }();
    Q_UNUSED(assetsLoaded);
    auto* pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("main_pages"));
    for (QWidget* page : std::initializer_list<QWidget*>{new MarketPage, new OptionalPage, new StockPage, new TradePage,
                                                         new MinePage, new MessagePage})
        pages->addWidget(new KeepAlivePage(page));
    return pages;
}

MainPage::MainPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    MainLogic& logic = m_host.logic();

    m_title = new MainTitleBarView(
        {[&logic](const StockInfo& stock) { logic.chooseSearchedStock(stock); }, [&logic] { logic.messageBtnClick(); },
         [this] { closeWindow(); }},
        this);
    m_rail = new SideNavigationView([&logic](int index) { logic.switchTap(index); }, [&logic] { logic.setting(); },
                                    this);
    m_indexBar = new IndexBarView([&logic](const StockInfo& index) { logic.onStockDoubleClick(index); }, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addWidget(divider(Qt::Horizontal));
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(m_rail);
    body->addWidget(divider(Qt::Vertical));
    body->addWidget(m_pages, 1);
    column->addLayout(body, 1);
    column->addWidget(divider(Qt::Horizontal));
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("main_bottom_bar"));
    bottom->setFixedHeight(main_view::kBottomBarHeight);
    m_bottom = new QHBoxLayout(bottom);
    m_bottom->setContentsMargins(0, 0, 0, 0);
    m_bottom->setSpacing(0);
    m_bottom->addWidget(m_indexBar, 1);
    m_bottom->addWidget(divider(Qt::Vertical));
    m_bottom->addWidget(divider(Qt::Vertical));
    column->addWidget(bottom);

    // Every press in the window is seen here first, without being consumed.
    qApp->installEventFilter(this);
    connect(&ThemeUtils::instance(), &ThemeUtils::themeApplied, this, [this] { restyle(); });
    // The controller rebuilds its descriptors on the same event; read them once it has.
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The language switch builds the order button anew, in the colour of the theme now.
                m_shownOrder = BtnInfo{};
                restyle();
                refreshAll();
            },
            Qt::QueuedConnection);
    });
    restyle();
    refreshAll();
}

MainPage::~MainPage() = default;

QWidget* MainPage::divider(Qt::Orientation orientation)
{
    auto* line = new QWidget(this);
    line->setAutoFillBackground(true);
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    m_dividers.push_back(line);
    return line;
}

void MainPage::restyle()
{
    for (QWidget* line : m_dividers)
        ThemeRole::setBackground(line, MainColors::divider());
    m_title->restyle();
    m_rail->retranslate();
    update();
}

void MainPage::refresh(const QString& part)
{
    if (part.isEmpty())
        refreshAll();
    else if (part == main_view::kPartPage)
        showPage();
    else if (part == main_view::kPartNetwork)
        showBottomButtons();
    else if (part == main_view::kPartMessageBtn)
        showNotice();
    else if (part == main_view::kPartWindow)
        showWindowSize();
}

void MainPage::refreshAll()
{
    m_indexBar->setIndexes(m_host.state().indexInfos);
    showPage();
    showNotice();
    showBottomButtons();
}

void MainPage::showRail()
{
    const MainState& s = m_host.state();
    if (s.selectedIndex == m_shownSelected && main_view::sameItems(s.itemList, m_shownItems))
        return;
    m_shownItems = s.itemList;
    m_shownSelected = s.selectedIndex;
    m_rail->setItems(s.itemList, s.selectedIndex);
}

void MainPage::showPage()
{
    showRail();
    const int page = m_host.state().currentPage;
    if (page >= 0 && page < m_pages->count() && m_pages->currentIndex() != page) {
        m_pages->setCurrentIndex(page);
        // Every move of the page view tells the screens which page is shown now.
        publish(EventPageViewChange{double(page), false});
    }
}

void MainPage::showNotice()
{
    const MainState& s = m_host.state();
    BtnInfo info = s.messageBtn;
    info.selected = s.messageBtnSelected;
    if (main_view::sameButton(info, m_shownNotice) && info.selected == m_shownNotice.selected
        && s.hasUnreadMessage == m_shownUnread)
        return;
    m_shownNotice = info;
    m_shownUnread = s.hasUnreadMessage;
    m_title->setNoticeButton(info, s.hasUnreadMessage);
}

void MainPage::showBottomButtons()
{
    const MainState& s = m_host.state();
    const auto make = [this](const BtnInfo& info, const ColorRef& color, std::function<void()> onTap,
                             const QString& name) {
        auto* button = new OBClickImageAndTitleBtn(info.image, main_view::kBottomButtonSize, info.title, main_view::kBottomButtonGap,
                                                   main_view::kBottomButtonFont, color, std::move(onTap), this);
        button->setObjectName(name);
        return button;
    };
    // The order button sits between the two dividers, the network button at the end.
    if (!m_order || !main_view::sameButton(m_shownOrder, s.orderBtn)) {
        MainLogic* logic = &m_host.logic();
        // The order button keeps the colour of the theme it was built in: a theme switch does not
        // rebuild it, only the next language switch does.
        const ColorRef built = ColorRef::fixed(s.orderBtn.color.value_or(MainColors::text()).resolve().rgba());
        auto* order = make(s.orderBtn, built, [logic] { logic->order(); }, QStringLiteral("main_order_btn"));
        if (m_order) {
            m_bottom->replaceWidget(m_order, order);
            delete m_order;
        } else {
            m_bottom->insertWidget(2, order);
        }
        m_order = order;
        m_shownOrder = s.orderBtn;
    }
    const BtnInfo& network = s.networkStatusBtn();
    if (!m_network || !main_view::sameButton(m_shownNetwork, network)) {
        auto* shown = make(network, network.color.value_or(MainColors::text()), {}, QStringLiteral("main_network_btn"));
        // At the window's edge the title keeps, whichever it reads, the margin the connected one
        // has in the least width ("Network Error" is wider than that width).
        const BtnInfo connected = MainButtons::networkButton(true);
        shown->setSideMargin(std::max(0, (main_view::kBottomButtonSize.width() - shown->contentWidth(connected.image, connected.title)) / 2));
        if (m_network) {
            m_bottom->replaceWidget(m_network, shown);
            delete m_network;
        } else {
            m_bottom->addWidget(shown);
        }
        m_network = shown;
        m_shownNetwork = network;
    }
}

void MainPage::showWindowSize()
{
    const QSizeF wanted = m_host.state().windowSize;
    if (wanted.isEmpty())
        return;
    QWidget* top = window();
    // The size the program gives the primary display now, and any screen the window goes to later.
    ScreenFit::of(top).give(main_view::roomFor(wanted.toSize()), &MainPage::roomOn);
    top->show();
}

WindowRoom MainPage::roomOn(const ScreenInfo& screen)
{
    return main_view::roomFor(WindowSizing::forScreen(QSizeF(screen.geometry.size()), screen.scale).toSize());
}

void MainPage::closeWindow()
{
    PrefKeys::isRunning.set(false);
    // The next start reads the flag to choose its login path: it must be on disk before the
    // process can end, and closing the last window ends it.
    SharedPrefs::sync();
    window()->close();
}

void MainPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MainColors::barBackground().resolve());
}

void MainPage::mousePressEvent(QMouseEvent* event)
{
    // Only the title bar's drag area moves the window: a press there goes on to the window, which
    // moves itself; a press that nothing else took anywhere else ends here.
    if (m_title->onDragArea(m_title->mapFrom(this, event->position().toPoint())))
        event->ignore();
    else
        event->accept();
}

bool MainPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* top = window();
    if (widget->window() != top)
        return false;
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    StockSearchBoxView* search = m_title->searchBox();
    // The card of suggestions belongs to the search box, though it hangs below the bar.
    if (search->cardContains(global))
        return false;
    if (!SearchRules::keepsFocus(top->size(), top->mapFromGlobal(global)))
        search->dropFocus();
    return false;
}
