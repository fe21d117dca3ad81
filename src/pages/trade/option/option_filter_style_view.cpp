/*
 * Builds the shared parts of the option pages' filter rows and sets them above the table. A page
 * makes its fields and buttons, may join two with pair(), adds them to the layout from filterRow()
 * and hands that to place(). Fields and buttons each carry a small function that translates and
 * measures their texts, run once at creation and again by a ControlWatch.
 */
#include "pages/trade/option/option_filter_style_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/flow_row.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/theme_role.h"

namespace {
namespace option_filter_style_view {

constexpr int kMargin = 10;
// One line of filters is 60 high: a line of 44 with 8 above and below.
constexpr int kLineHeight = 44;
constexpr int kLineInset = 8;

}  // namespace option_filter_style_view
}  // namespace

// `hintKey` and `labelKey` are kept as bare pointers and read again at each translation, so they
// must outlive the field; string literals do.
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
        // With a `labelWidth` of 60, a caption 75 wide gives 85 and one 40 wide stays at 60. The
        // 10 keeps the caption off the input.
        const int width = qMax(labelWidth, QFontMetrics(ControlPaint::font(field, 14)).horizontalAdvance(caption) + 10);
        field->setTexts(Translator::tr(QString::fromUtf8(hintKey)), caption, width);
    };
    new ControlWatch(field, translate);
    translate();
    return field;
}

// `titleKey` is kept as a pointer too, and has to live as long as the button.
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
        // The font is set before measuring, since the width below is taken from the button's own
        // font.
        button->setFont(ControlPaint::font(button, 14));
        const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->text()) + 12;
        // A title 30 wide needs 42 and gets the least width of 50; one 60 wide gets 72. The size
        // is fixed, so it must be set again whenever the title changes.
        button->setFixedSize(qMax(50, textWidth), 26);
    };
    new ControlWatch(button, translate);
    translate();
    return button;
}

FlowRow* OptionFilterStyle::filterRow()
{
    // Made without a parent: the row belongs to the caller until place() sets it on a widget,
    // which then owns it.
    auto* row = new FlowRow(option_filter_style_view::kLineHeight);
    row->setContentsMargins(0, option_filter_style_view::kLineInset, 0, option_filter_style_view::kLineInset);
    return row;
}

QWidget* OptionFilterStyle::pair(QWidget* first, int gap, QWidget* second, QWidget* parent)
{
    auto* both = new QWidget(parent);
    auto* row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    // Adding the two to the layout makes them children of `both`, whatever parent they had, so
    // they are shown, hidden and deleted with it.
    row->addWidget(first);
    row->addWidget(second);
    // Fixed both ways, so the pair keeps the size its two widgets ask for and is not stretched.
    both->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return both;
}

void OptionFilterStyle::place(QWidget* page, FlowRow* filters, QWidget* table)
{
    auto* filterBox = new QWidget(page);
    filterBox->setObjectName(QStringLiteral("option_filters"));
    filterBox->setAutoFillBackground(false);
    filterBox->setLayout(filters);
    // The box is as high as its lines in the width it is given.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    filterBox->setSizePolicy(policy);
    // `page` must not have a layout yet, as Qt does not replace an existing one; call place() once
    // for a page.
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(option_filter_style_view::kMargin, 0, option_filter_style_view::kMargin, option_filter_style_view::kMargin);
    column->setSpacing(0);
    column->addWidget(filterBox);
    // The stretch gives the table all height the filters leave, so it gives way when they run on
    // to a second line.
    column->addWidget(table, 1);
}
