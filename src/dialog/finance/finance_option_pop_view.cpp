/*
 * Lists configuration items and hands the tapped one to a callback. The row styling is built here
 * as stylesheet text and offered through ThemeScreenRules, while the constructor sets the list's
 * own colours. A tap is mapped back to its item by row number, so rows and m_options must keep the
 * same order.
 */
#include "dialog/finance/finance_option_pop_view.h"

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "utils/common/console.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace finance_option_pop_view {

QString financeOptionRules()
{
    // The colours are written in as resolved values, so a theme switch shows in the rows only once
    // this text is built again.
    return QStringLiteral("QListWidget#finance_option_pop { outline: none; }\n"
                          "QListWidget#finance_option_pop::item { padding-left: 10px; }\n"
                          "QListWidget#finance_option_pop::item:hover, QListWidget#finance_option_pop::item:selected"
                          " { background: %1; color: %2; }\n")
        .arg(ControlPaint::css(ColorRef::key("COLOR_283139_EFF6FC").resolve()),
             ControlPaint::css(ControlColors::detailsText().resolve()));
}

}  // namespace finance_option_pop_view
}  // namespace

QString ThemeScreenRules::financeOptionRules()
{
    // The qualified name matters: a plain financeOptionRules() here would call this member itself
    // without end.
    return finance_option_pop_view::financeOptionRules();
}

FinanceOptionPopPage::FinanceOptionPopPage(const QList<ConfigurationItem>& options,
                                           std::function<void(const ConfigurationItem&)> onPick, QWidget* parent)
    : QListWidget(parent), m_options(options)
{
    ListDragScroll::enable(this);
    // The stylesheet rules above select by this name, so the two must change together.
    setObjectName(QStringLiteral("finance_option_pop"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(ControlPaint::font(this, 13));
    ThemeRole::setBackground(this, ColorRef::key("COLOR_2A2E34_F7F9FB"));
    ThemeRole::setText(this, ControlColors::detailsText());
    for (const ConfigurationItem& option : options) {
        auto* item = new QListWidgetItem(option.content, this);
        // Only the height counts; in its default mode the list stretches rows to the viewport's
        // width.
        item->setSizeHint(QSize(0, 30));
    }
    connect(this, &QListWidget::itemClicked, this, [this, onPick = std::move(onPick)](QListWidgetItem* item) {
        const int index = row(item);
        // row() gives -1 for an item that is not in the list.
        if (index < 0 || index >= m_options.size())
            return;
        Console::print(QString::number(index) + QStringLiteral(": ") + m_options[index].content);
        onPick(m_options[index]);
    });
}

FinanceOptionPopPage::~FinanceOptionPopPage() = default;
