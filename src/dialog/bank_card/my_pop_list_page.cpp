#include "dialog/bank_card/my_pop_list_page.h"

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "pages/bank_card/my_card_pop_logic.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"

namespace {
namespace my_pop_list_page {

constexpr int kFontSize = 12;
constexpr int kTextInset = 10;

ColorRef popBackground()
{
    return ColorRef::key(QStringLiteral("COLOR_2A2E34_F7F9FB"));
}

ColorRef popText()
{
    return ColorRef::key(QStringLiteral("#COLOR_FFFFFF_222222"));
}

}  // namespace my_pop_list_page
}  // namespace

MyPopListPage::MyPopListPage(const QStringList& rows, std::function<void(int)> onTap, QWidget* parent)
    : QListWidget(parent)
{
    ListDragScroll::enable(this);
    setFrameShape(QFrame::NoFrame);
    setFont(ControlPaint::font(this, my_pop_list_page::kFontSize));
    setUniformItemSizes(true);
    setSpacing(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    const QSize rowSize(0, int(MyCardPopLogic::kPickerRowHeight));
    for (const QString& text : rows) {
        auto* item = new QListWidgetItem(text, this);
        item->setSizeHint(rowSize);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    connect(this, &QListWidget::itemClicked, this, [this, tap = std::move(onTap)](QListWidgetItem* item) {
        const int index = row(item);
        if (tap && index >= 0)
            tap(index);
    });
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

MyPopListPage::~MyPopListPage() = default;

void MyPopListPage::restyle()
{
    // The scroll bar takes the theme's colours too, or a dark list gets a light bar.
    setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border: none; outline: none; }"
                                 " QListWidget::item { padding-left: %3px; border: none; }"
                                 " QScrollBar:vertical { background: %1; width: 6px; margin: 0; }"
                                 " QScrollBar::handle:vertical { background: %4; border-radius: 3px; min-height: 20px; }"
                                 " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                                 " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                      .arg(ControlPaint::css(my_pop_list_page::popBackground().resolve()), ControlPaint::css(my_pop_list_page::popText().resolve()))
                      .arg(my_pop_list_page::kTextInset)
                      .arg(ControlPaint::css(ControlColors::detailsBorder().resolve())));
}
