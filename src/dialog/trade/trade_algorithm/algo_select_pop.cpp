/*
 * Shows a list of translated choices and reports a click as a row number through a callback. The
 * static open function creates the widget and hands it to the pop-up layer with the anchor's
 * position, the offset and the size. The number is a position in the passed items, so it does not
 * depend on the language.
 */
#include "dialog/trade/trade_algorithm/algo_select_pop.h"

#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace algo_select_pop {
constexpr int kRowHeight = 30;

QString algoSelectRules()
{
    return QStringLiteral("QListWidget#algo_select_list { background: transparent; }\n"
                          "QListWidget#algo_select_list::item { padding-left: 10px; }\n");
}

}  // namespace algo_select_pop
}  // namespace

QString ThemeScreenRules::algoSelectRules()
{
    return algo_select_pop::algoSelectRules();
}

AlgoSelectPop::AlgoSelectPop(const QStringList& items, std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent), m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("algo_select_pop"));
    m_list = new QListWidget(this);
    ListDragScroll::enable(m_list);
    m_list->setObjectName(QStringLiteral("algo_select_list"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFont(ControlPaint::font(this, 12));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Constructing an item with the list as parent appends it, which keeps row n equal to
    // items[n], as the callback relies on.
    for (const QString& key : items) {
        auto* item = new QListWidgetItem(Translator::tr(key), m_list);
        // The height is what counts here; the rows span the list's width.
        item->setSizeHint(QSize(0, algo_select_pop::kRowHeight));
    }
    ThemeRole::setText(m_list, TradeColorTool::leftTextColor());
    // An empty callback is skipped, since calling an empty std::function throws.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_onSelect)
            m_onSelect(m_list->row(item));
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
}

AlgoSelectPop::~AlgoSelectPop() = default;

void AlgoSelectPop::open(QWidget* anchor, const QStringList& items, QPoint offset, QSize size,
                         std::function<void(int)> onSelect)
{
    QWidget* window = anchor->window();
    // Relative to the window's top-left corner, not to the screen.
    const QPoint at = anchor->mapTo(window, QPoint(0, 0));
    auto* pop = new AlgoSelectPop(items, std::move(onSelect));
    // Mind the argument order: the height comes before the offsets and the width comes last.
    PopToastManager::instance().buildUI(at.x(), at.y(), pop, anchor, size.height(), offset.x(), offset.y(), size.width());
}

void AlgoSelectPop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The list itself is transparent, so this fill is the background behind its rows.
    painter.fillRect(rect(), TradeColorTool::popBgColor().resolve());
}
