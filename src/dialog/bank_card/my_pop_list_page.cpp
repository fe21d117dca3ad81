/*
 * Fills a plain list from a set of texts and turns a click on a row into a call with that row's
 * index. The look comes from two sides: the constructor sets font, row height, scrolling and theme
 * colours, while a style sheet fragment, handed out through ThemeScreenRules, covers padding and
 * the scroll bar. The two meet in the role "cardPopList", which must read the same in the
 * constructor and in the selector. The fragment resolves its colours when it is built, so a theme
 * change needs it built again.
 */
#include "dialog/bank_card/my_pop_list_page.h"

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "pages/bank_card/my_card_pop_logic.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace my_pop_list_page {

constexpr int kFontSize = 12;
constexpr int kTextInset = 10;

ColorRef popBackground()
{
    return ColorRef::key("COLOR_2A2E34_F7F9FB");
}

ColorRef popText()
{
    return ColorRef::key("#COLOR_FFFFFF_222222");
}

// The scroll bar takes the theme's colours too, or a dark list gets a light bar.
QString popListRules()
{
    // By its role: the pickers name the list after what it offers.
    const QString list = QStringLiteral("QListWidget[theme~=\"role:cardPopList\"]");
    return QStringLiteral("%2 { border: none; outline: none; }"
                          " %2::item { padding-left: %1px; border: none; }"
                          " %2 QScrollBar:vertical { background: %3; width: 6px; margin: 0; }"
                          " %2 QScrollBar::handle:vertical { background: %4; border-radius: 3px; min-height: 20px; }"
                          " %2 QScrollBar::add-line:vertical, %2 QScrollBar::sub-line:vertical { height: 0; }"
                          " %2 QScrollBar::add-page:vertical, %2 QScrollBar::sub-page:vertical { background: none; }\n")
        .arg(QString::number(my_pop_list_page::kTextInset), list, ControlPaint::css(my_pop_list_page::popBackground().resolve()),
             ControlPaint::css(ControlColors::detailsBorder().resolve()));
}

}  // namespace my_pop_list_page
}  // namespace

// The namespace prefix below is needed: inside this member the bare name would find the member
// itself and call it without end.
QString ThemeScreenRules::popListRules()
{
    return my_pop_list_page::popListRules();
}

MyPopListPage::MyPopListPage(const QStringList& rows, std::function<void(int)> onTap, QWidget* parent)
    : QListWidget(parent)
{
    ListDragScroll::enable(this);
    setObjectName(QStringLiteral("card_pop_list"));
    ThemeRole::set(this, "cardPopList");
    ThemeRole::setBackground(this, my_pop_list_page::popBackground());
    ThemeRole::setText(this, my_pop_list_page::popText());
    setFrameShape(QFrame::NoFrame);
    setFont(ControlPaint::font(this, my_pop_list_page::kFontSize));
    // The view may measure one row and use that size for the rest, which holds because the loop
    // below gives the rows one common size hint.
    setUniformItemSizes(true);
    setSpacing(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    const QSize rowSize(0, int(MyCardPopLogic::kPickerRowHeight));
    for (const QString& text : rows) {
        // Passing the list as parent appends the item and hands over its ownership, so row order
        // equals the order of `rows`.
        auto* item = new QListWidgetItem(text, this);
        item->setSizeHint(rowSize);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    connect(this, &QListWidget::itemClicked, this, [this, tap = std::move(onTap)](QListWidgetItem* item) {
        // row() gives -1 for an item that is not in the list. Rows are not sorted here, so the
        // index is also the position in the `rows` passed in. An empty `tap` makes a click do
        // nothing.
        const int index = row(item);
        if (tap && index >= 0)
            tap(index);
    });
}

MyPopListPage::~MyPopListPage() = default;
