/*
 * Makes the labels of the quote panels, writes formatted texts onto them and sets the margins of
 * their lines.
 */
#include "widgets/quote_panel_text.h"

#include <QLabel>
#include <QLayout>

#include "widgets/control_paint.h"
#include "widgets/theme_role.h"

namespace {
namespace quote_panel_text {

constexpr int kLineSide = 12;
constexpr int kLineTop = 2;
constexpr int kLineBottom = 3;
constexpr int kDenseLineBottom = 1;

}  // namespace quote_panel_text
}  // namespace

namespace QuotePanelText {

void show(QLabel* label, const QuotePanelFormat::Text& text)
{
    // Quotes often repeat a value; an equal text is not set again, so the label is not laid out
    // anew.
    if (label->text() != text.text)
        label->setText(text.text);
    ThemeRole::setText(label, text.color);
}

QLabel* label(QWidget* parent, const QString& objectName, Qt::Alignment alignment, int pixelSize)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setAlignment(alignment);
    l->setFont(ControlPaint::font(parent, pixelSize));
    return l;
}

void setLineMargins(QLayout* line, bool dense)
{
    line->setContentsMargins(quote_panel_text::kLineSide, dense ? 0 : quote_panel_text::kLineTop, quote_panel_text::kLineSide,
                             dense ? quote_panel_text::kDenseLineBottom : quote_panel_text::kLineBottom);
}

// 2 + 3 - 1 = 4 px for each line. The dense top margin is the literal 0 in setLineMargins, so both
// functions have to change together.
int denseLineSaving()
{
    return quote_panel_text::kLineTop + quote_panel_text::kLineBottom - quote_panel_text::kDenseLineBottom;
}

}  // namespace QuotePanelText
