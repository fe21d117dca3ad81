/*
 * Builds the record-type picker as a fixed-size list, one row per label key, translated once when
 * the list is made. The current row is marked by its icon and item background, both resolved in
 * the constructor, while the item text colour comes from a style rule handed out through
 * ThemeScreenRules. A tap changes nothing in the list itself; it only publishes an event.
 */
#include "pages/mine/capital_flow_option_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "common/controls/color_ref.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace capital_flow_option_view {

const ColorRef kBackground = ColorRef::key("COLOR_2A2E34_F7F9FB");
const ColorRef kHighlight = ColorRef::key("COLOR_393F48_E3EDF5");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kTick = ColorRef::key("#COLOR_FCBD31_DD8A06");

// The 16 by 16 check mark of the current row.
QIcon tick(qreal scale)
{
    // Sized in device pixels: at a scale of 1.5 the pixmap is 24 by 24, and the ratio set next
    // lets the path keep its 16 by 16 coordinates.
    QPixmap pixmap(QSize(16, 16) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(3, 8);
    path.lineTo(7, 12);
    path.lineTo(13, 4);
    painter.setPen(QPen(kTick.resolve(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return QIcon(pixmap);
}

QString flowOptionRules()
{
    // The selector must match the object name set in the constructor below. The colour is written
    // into the string here, so a new theme needs the rules built again.
    return QStringLiteral("QListWidget#capital_flow_options { border: none; }\n"
                          "QListWidget#capital_flow_options::item { color: %1; padding-left: 10px; padding-right: 10px; }\n")
        .arg(ControlPaint::css(capital_flow_option_view::kText.resolve()));
}

}  // namespace capital_flow_option_view
}  // namespace

QString ThemeScreenRules::flowOptionRules()
{
    return capital_flow_option_view::flowOptionRules();
}

FlowOptionPage::FlowOptionPage(const QStringList& labels, int current, QWidget* parent) : QListWidget(parent)
{
    ListDragScroll::enable(this);
    setObjectName(QStringLiteral("capital_flow_options"));
    // A height of 135 over rows of 30 shows four and a half rows; ten types need 300, so the rest
    // is reached by scrolling.
    setFixedSize(kWidth, kHeight);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view paints no selection of its own, so a tapped row does not compete with the
    // highlight; itemClicked still fires.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setLayoutDirection(Qt::RightToLeft);  // the tick at the right edge
    setCursor(Qt::PointingHandCursor);
    setFont(ControlPaint::font(this, 14));
    setIconSize(QSize(16, 16));
    ThemeRole::setBackground(this, capital_flow_option_view::kBackground);
    ThemeRole::setText(this, capital_flow_option_view::kText);
    const QIcon mark = capital_flow_option_view::tick(devicePixelRatioF());
    // The other rows keep the tick's room, so the labels stand in one column.
    QPixmap none(QSize(16, 16) * devicePixelRatioF());
    none.fill(Qt::transparent);
    const QIcon blank(none);
    for (int i = 0; i < labels.size(); ++i) {
        auto* item = new QListWidgetItem(Translator::tr(labels.at(i)), this);
        item->setSizeHint(QSize(kWidth, kRowHeight));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setIcon(i == current ? mark : blank);
        if (i == current)
            item->setBackground(capital_flow_option_view::kHighlight.resolve());
    }
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The text is already translated, so the row position is the part that stays the same in
        // every language.
        publish(ProfitLossRecord{item->text(), row(item)});
    });
}

FlowOptionPage::~FlowOptionPage() = default;
