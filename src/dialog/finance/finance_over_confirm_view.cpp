/*
 * Renders the termination letter as five rich-text paragraphs made from translated templates and
 * the values of the route's map. A template with values goes through fill() first and paragraph()
 * second, so the inserted values are escaped along with the sentence. The watch() callback
 * rebuilds the whole letter on each language switch.
 */
#include "dialog/finance/finance_over_confirm_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/dialog_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"

namespace {
namespace finance_over_confirm_view {

// The letter's texts hold "%s" where the values go, in order.
QString fill(QString text, const QStringList& values)
{
    // Each pass replaces the first marker left, so values are matched by position: "a %s b %s"
    // with {x, y} becomes "a x b %s", then "a x b y". Surplus values are dropped and surplus
    // markers stay in the text.
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at < 0)
            break;
        text.replace(at, 2, value);
    }
    return text;
}

QString paragraph(const QString& text, bool indent, int lineHeight)
{
    // The blanks are markup and so stay outside the escaped text; ordinary leading spaces would be
    // collapsed.
    const QString blanks = indent ? QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") : QString();
    return QStringLiteral("<p style=\"line-height:%1%\">%2%3</p>").arg(lineHeight).arg(blanks, text.toHtmlEscaped());
}

}  // namespace finance_over_confirm_view
}  // namespace

FinanceOverConfirm::FinanceOverConfirm(const QVariantMap& letter, QWidget* parent)
    : FinanceDialogBase(Translator::isChinese() ? 390 : 420, QStringLiteral("融资提前终止确认书"),
                        !letter.value(QStringLiteral("keepOnOutsideTap")).toBool(), parent)
{
    setObjectName(QStringLiteral("finance_over_confirm"));
    const QString name = letter.value(QStringLiteral("realName")).toString();
    const QString stopDate = letter.value(QStringLiteral("stopDate")).toString();
    // The order has to match the markers in the penalty paragraph: principal, penalty,
    // withdrawable funds. Changing it would put amounts beside the wrong words without any error.
    const QStringList money{AppTool::formatMoney(letter.value(QStringLiteral("currentMoney")).toString()),
                            AppTool::formatMoney(letter.value(QStringLiteral("penaltyInterest")).toString()),
                            AppTool::formatMoney(letter.value(QStringLiteral("drawTotal")).toString())};
    QList<QLabel*> paragraphs;
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(this);
        // Names count from 1 and the list from 0, so paragraphs[0] is finance_letter_1.
        label->setObjectName(QStringLiteral("finance_letter_%1").arg(i + 1));
        label->setWordWrap(true);
        label->setTextFormat(Qt::RichText);
        label->setFont(ControlPaint::font(this, 14));
        body()->addWidget(label);
        paragraphs.append(label);
    }
    watch([=, this] {
        // The width comes first because fitToContent() measures the wrapping at the current width;
        // set afterwards, it would leave a height computed for the other language's width.
        setFixedWidth(Translator::isChinese() ? 390 : 420);
        paragraphs[0]->setText(finance_over_confirm_view::paragraph(finance_over_confirm_view::fill(Translator::tr(QStringLiteral("尊敬的%s客户")), {name}), false, 100));
        paragraphs[1]->setText(finance_over_confirm_view::paragraph(Translator::tr(QStringLiteral("您好!")), true, 100));
        paragraphs[2]->setText(finance_over_confirm_view::paragraph(finance_over_confirm_view::fill(Translator::tr(QStringLiteral("融资终止时间说明")), {stopDate}), true, 180));
        paragraphs[3]->setText(finance_over_confirm_view::paragraph(finance_over_confirm_view::fill(Translator::tr(QStringLiteral("融资终止罚息说明")), money), true, 180));
        paragraphs[4]->setText(finance_over_confirm_view::paragraph(Translator::tr(QStringLiteral("请您确认以上信息, 谢谢")), true, 180));
        for (QLabel* label : paragraphs)
            ControlPaint::setTextColor(label, DialogColors::promptMessage().resolve());
        fitToContent();
    });
}

FinanceOverConfirm::~FinanceOverConfirm() = default;

RouteDialog* FinanceOverConfirm::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new FinanceOverConfirm(argument.toMap(), parent);
}
