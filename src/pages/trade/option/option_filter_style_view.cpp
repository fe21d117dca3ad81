#include "pages/trade/option/option_filter_style_view.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/theme_role.h"

namespace {
namespace option_filter_style_view {

constexpr int kMargin = 10;
constexpr int kFilterHeight = 60;
// What a sideways scroll bar takes from the filters' row when it shows.
constexpr int kScrollBarRoom = 16;

}  // namespace option_filter_style_view
}  // namespace

MyAlertFieldPage* OptionFilterStyle::field(TextEditingController* controller, const char* hintKey,
                                           const char* labelKey, int labelWidth, QWidget* parent)
{
    MyAlertFieldOptions options;
    options.fieldWidth = 150;
    options.fieldHeight = 28;
    options.textWidth = labelWidth;
    options.leftMargin = 0;
    options.isDecimal = false;
    options.textColor = TradeColorTool::leftTextColor();
    auto* field = new MyAlertFieldPage(TradeColorTool::borderColor(), controller, TradeColorTool::fieldColor(),
                                       TradeColorTool::hitStringColor(), QString(), QString(), options, parent);
    // The texts follow the language; longer words of another language widen the label instead
    // of being cut.
    const auto translate = [field, hintKey, labelKey, labelWidth] {
        const QString caption = Translator::tr(QString::fromUtf8(labelKey));
        const int width = qMax(labelWidth, QFontMetrics(ControlPaint::font(field, 14)).horizontalAdvance(caption) + 10);
        field->setTexts(Translator::tr(QString::fromUtf8(hintKey)), caption, width);
    };
    new ControlWatch(field, translate);
    translate();
    return field;
}

QPushButton* OptionFilterStyle::button(const QString& name, const char* titleKey, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(button, ThemeRole::outlined);
    ThemeRole::setText(button, ControlColors::accent());
    ThemeRole::setBorder(button, ControlColors::accent());
    const auto translate = [button, titleKey] {
        button->setText(Translator::tr(QString::fromUtf8(titleKey)));
        button->setFont(ControlPaint::font(button, 14));
        const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->text()) + 12;
        button->setFixedSize(qMax(50, textWidth), 26);
    };
    new ControlWatch(button, translate);
    translate();
    return button;
}

void OptionFilterStyle::place(QWidget* page, QLayout* filters, QWidget* table)
{
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(0);
    auto* filterBox = new QWidget;
    filterBox->setObjectName(QStringLiteral("option_filters"));
    filterBox->setAutoFillBackground(false);
    filterBox->setMinimumHeight(option_filter_style_view::kFilterHeight - option_filter_style_view::kScrollBarRoom);
    filterBox->setLayout(filters);
    // On a window narrower than the filters they scroll sideways rather than squeeze their fields.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("option_filters_scroll"));
    ListDragScroll::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setFixedHeight(option_filter_style_view::kFilterHeight);
    scroll->setWidget(filterBox);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(option_filter_style_view::kMargin, 0, option_filter_style_view::kMargin, option_filter_style_view::kMargin);
    column->setSpacing(0);
    column->addWidget(scroll);
    column->addWidget(table, 1);
}
