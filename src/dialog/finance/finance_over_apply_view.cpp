/*
 * Shows the estimated figures for ending a financing early and, on confirmation, leaves the filing
 * to the FinanceRecordLogic found in the registry. The amounts arrive as text and are formatted
 * once, while captions, hint, note and colours are set in the watch() callback and so follow
 * language and theme. Confirming does not close the dialog by itself: it is accepted from the
 * callback given to stopLevelRecord().
 */
#include "dialog/finance/finance_over_apply_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/controls/dialog_colors.h"
#include "dialog/dialog_button.h"
#include "pages/finance/finance_record_logic.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"

namespace {
namespace finance_over_apply_view {

constexpr int kWidth = 390;
constexpr int kHeight = 344;
constexpr QSize kButtonSize(80, 30);

QString lineHeight(const QString& text, int percent)
{
    // The text is escaped, so a < or & in a translation is shown and not read as markup. The
    // percentage goes in first and the text last, so a %1 inside the text is not taken for a
    // placeholder. A percent of 170 gives line-height:170%.
    return QStringLiteral("<p style=\"line-height:%1%\">%2</p>").arg(percent).arg(text.toHtmlEscaped());
}

}  // namespace finance_over_apply_view
}  // namespace

FinanceOverApply::FinanceOverApply(QString currentMoney, QString penaltyInterest, QString drawTotal, QWidget* parent)
    : FinanceDialogBase(finance_over_apply_view::kWidth, QStringLiteral("融资终止申请"), true, parent)
{
    setObjectName(QStringLiteral("finance_over_apply"));
    // Only stores the lower limit; the height itself is set by fitToContent() at the end of the
    // watch() callback.
    setDesignHeight(finance_over_apply_view::kHeight);

    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("finance_over_apply_hint"));
    hint->setWordWrap(true);
    hint->setFont(ControlPaint::font(this, 14));
    body()->addWidget(hint);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    // The body is 350 wide (390 less 20 on each side), so the columns get about 155 and 195 unless
    // a text needs more. The captions are right-aligned and the spacing is zero, which puts each
    // colon right beside its amount.
    grid->setColumnStretch(0, 4);
    grid->setColumnStretch(1, 5);
    const std::pair<const char*, QString> rows[] = {{"当前本金", currentMoney}, {"罚息", penaltyInterest}, {"可取资金", drawTotal}};
    QList<std::pair<QLabel*, QString>> labels;
    QList<QLabel*> values;
    int row = 0;
    for (const auto& [key, value] : rows) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(ControlPaint::font(this, 14));
        auto* shown = new QLabel(AppTool::formatMoney(value), this);
        shown->setObjectName(QStringLiteral("finance_over_apply_value_%1").arg(row));
        shown->setFont(ControlPaint::font(this, 14));
        grid->addWidget(label, row, 0);
        grid->addWidget(shown, row, 1);
        // The caption stays empty here; its key is kept for the callback below, which translates
        // it and adds the colon. The amounts need no translation, so only their labels are kept,
        // for recolouring.
        labels.append({label, QString::fromUtf8(key)});
        values.append(shown);
        ++row;
    }
    body()->addLayout(grid);

    auto* note = new QLabel(this);
    note->setObjectName(QStringLiteral("finance_over_apply_note"));
    note->setFont(ControlPaint::font(this, 12));
    body()->addWidget(note);
    // addText() registers its own translation, so this label is absent from the callback below.
    QLabel* question = addText(QStringLiteral("是否确认提交融资提前终止申请？"), 14, "finance_over_apply_question");
    Q_UNUSED(question);
    body()->addStretch(1);

    auto* cancel = new DialogButton(finance_over_apply_view::kButtonSize, DialogColors::greyButton(), DialogColors::greyButtonText(), this);
    cancel->setObjectName(QStringLiteral("finance_over_apply_cancel"));
    auto* confirm = new DialogButton(finance_over_apply_view::kButtonSize, DialogColors::promptGoldButton(), DialogColors::goldButtonText(), this);
    confirm->setObjectName(QStringLiteral("finance_over_apply_confirm"));
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(confirm, &QPushButton::clicked, this, [this] {
        // The request may finish after the dialog has been closed and deleted, for example by a
        // click outside. The QPointer is null by then and the callback does nothing, where a
        // captured this would dangle.
        QPointer<FinanceOverApply> self(this);
        // With no records controller registered the click has no effect and the dialog stays open.
        if (FinanceRecordLogic* logic = ControllerRegistry::instance().find<FinanceRecordLogic>())
            logic->stopLevelRecord([self] {
                if (self)
                    self->accept();
            });
    });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    buttons->addStretch(1);
    body()->addLayout(buttons);

    // These colours are set as resolved values, so they have to be set again on each theme switch,
    // together with the texts. The callback also runs right here, which is why all widgets are
    // created above it.
    watch([=, this] {
        hint->setText(finance_over_apply_view::lineHeight(Translator::tr(QStringLiteral("融资提示2")), Translator::isChinese() ? 170 : 100));
        ControlPaint::setTextColor(hint, DialogColors::promptMessage().resolve());
        for (const auto& [label, key] : labels) {
            label->setText(Translator::tr(key) + QStringLiteral(": "));
            ControlPaint::setTextColor(label, DialogColors::settingTip().resolve());
        }
        for (QLabel* value : values)
            ControlPaint::setTextColor(value, DialogColors::promptMessage().resolve());
        note->setText(Translator::tr(QStringLiteral("*以上均为预估金额，仅供参考")));
        note->setContentsMargins(Translator::isChinese() ? 90 : 20, 0, 0, 0);
        ControlPaint::setTextColor(note, DialogColors::settingTip().resolve());
        cancel->setLabel(Translator::tr(QStringLiteral("取消")));
        confirm->setLabel(Translator::tr(QStringLiteral("确定")));
        // Must follow the texts: the hint's wrapping and its line height of 170 or 100 percent
        // decide how much height is needed.
        fitToContent();
    });
}

FinanceOverApply::~FinanceOverApply() = default;

RouteDialog* FinanceOverApply::fromRoute(const QVariant& argument, QWidget* parent)
{
    // Keys that are absent become empty strings, which are then passed to AppTool::formatMoney()
    // like any other amount.
    const QVariantMap map = argument.toMap();
    return new FinanceOverApply(map.value(QStringLiteral("currentMoney")).toString(),
                                map.value(QStringLiteral("penaltyInterest")).toString(),
                                map.value(QStringLiteral("drawTotal")).toString(), parent);
}
