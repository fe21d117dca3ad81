/*
 * Asks for confirmation with two texts and one gold button on the shared financing frame, and
 * reports a yes through answer(true). The button has no label until the callback given to watch()
 * sets it; that callback runs at once, repeats after a language or theme switch, and refits the
 * height each time.
 */
#include "dialog/finance/finance_apply_backups_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/controls/dialog_colors.h"
#include "dialog/dialog_button.h"
#include "utils/translation/translator.h"

FinanceApplyBackups::FinanceApplyBackups(QWidget* parent)
    : FinanceDialogBase(390, QStringLiteral("融资变更确认"), false, parent)
{
    setObjectName(QStringLiteral("finance_apply_backups"));
    addText(QStringLiteral("融资变更文本提示"), 14, "finance_apply_backups_text");
    addText(QStringLiteral("是否确认申请变更?"), 14, "finance_apply_backups_question");
    auto* confirm = new DialogButton(QSize(80, 30), DialogColors::promptGoldButton(), DialogColors::goldButtonText(), this);
    confirm->setObjectName(QStringLiteral("finance_apply_backups_confirm"));
    connect(confirm, &QPushButton::clicked, this, [this] { answer(true); });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(confirm);
    row->addStretch(1);
    body()->addSpacing(10);
    body()->addLayout(row);
    // Comes last because the callback runs immediately and measures the layout, so the texts and
    // the button row must already be in the body.
    watch([confirm, this] {
        confirm->setLabel(Translator::tr(QStringLiteral("确定")));
        fitToContent();
    });
}

FinanceApplyBackups::~FinanceApplyBackups() = default;

RouteDialog* FinanceApplyBackups::fromRoute(const QVariant&, QWidget* parent)
{
    return new FinanceApplyBackups(parent);
}
