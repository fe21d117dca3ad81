/*
 * Builds the form for changing a financing ratio and keeps it in step with the state of its
 * ContractChangeLogic. User actions go out, as a call to the logic for submit and as an event for
 * a picked ratio; results come back through refresh, which rewrites the fields, closes the
 * drop-down after a pick and accepts the dialog once the state is finished. Text, colours and
 * widths that depend on language or theme are set in the watch callback instead. The drop-down is
 * handled by the shared PopToastManager, so m_popShown records whether this dialog still has one
 * to dismiss.
 */
#include "dialog/finance/contract_change_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "common/controls/dialog_colors.h"
#include "dialog/dialog_button.h"
#include "dialog/finance/finance_option_pop_view.h"
#include "dialog/finance/finance_picker_box.h"
#include "pages/finance/finance_apply_logic.h"
#include "utils/eventbus/finance_events.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/pop_toast_manager.h"

namespace {
namespace contract_change_view {

constexpr int kMaxRows = 6;
constexpr int kEnglishLabelWidth = 150;

// Used for both the picker box and its drop-down, so the two line up. It is a function because the
// language can differ from one call to the next.
int boxWidth()
{
    return Translator::isChinese() ? 220 : 200;
}

}  // namespace contract_change_view
}  // namespace

ContractChangePage::ContractChangePage(qint64 recordId, const QString& leverRate, QWidget* parent)
    : FinanceDialogBase(390, QStringLiteral("融资比例变更申请"), false, parent),
      m_host(this, &ContractChangePage::refresh, std::make_unique<ContractChangeLogic>(recordId, leverRate))
{
    setObjectName(QStringLiteral("contract_change"));
    setFixedHeight(330);
    ContractChangeLogic* logic = &m_host.logic();

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->setHorizontalSpacing(0);
    // Translation keys, in the order of grid rows 0 to 3. The labels are kept paired with their
    // keys so that the callback below can set the text for the current language.
    const char* keys[] = {"当前融资比例", "变更融资比例", "变更后平仓线", "变更后预警线"};
    QList<std::pair<QLabel*, QString>> labels;
    for (int row = 0; row < 4; ++row) {
        auto* label = new QLabel(this);
        label->setFont(ControlPaint::font(this, 14));
        label->setWordWrap(true);
        grid->addWidget(label, row, 0);
        labels.append({label, QString::fromUtf8(keys[row])});
    }
    auto* current = new QLabel(leverRate, this);
    current->setObjectName(QStringLiteral("contract_change_current"));
    m_box = new FinancePickerBox([this] { showPortChange(); }, this);
    m_box->setObjectName(QStringLiteral("contract_change_ratio"));
    m_box->setFixedHeight(26);
    m_close = new QLabel(this);
    m_close->setObjectName(QStringLiteral("contract_change_close_line"));
    m_warn = new QLabel(this);
    m_warn->setObjectName(QStringLiteral("contract_change_warn_line"));
    for (QLabel* value : {current, m_close, m_warn})
        value->setFont(ControlPaint::font(this, 14));
    grid->addWidget(current, 0, 1);
    grid->addWidget(m_box, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_close, 2, 1);
    grid->addWidget(m_warn, 3, 1);
    grid->setColumnStretch(1, 1);
    body()->addLayout(grid);
    addText(QStringLiteral("变更说明1"), 12, "contract_change_note");
    body()->addStretch(1);

    auto* submit = new DialogButton(QSize(80, 30), DialogColors::promptGoldButton(), DialogColors::goldButtonText(), this);
    submit->setObjectName(QStringLiteral("contract_change_submit"));
    connect(submit, &QPushButton::clicked, this, [logic] { logic->getPortConfirm(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(submit);
    buttons->addStretch(1);
    body()->addLayout(buttons);

    // Queued, because refresh itself can call accept and so emit finished: the controller is
    // removed after control is back in the event loop, not in the middle of that call.
    connect(this, &QDialog::finished, this, [logic] { ControllerRegistry::instance().remove(logic); },
            Qt::QueuedConnection);

    // Captures by value: `labels`, `current` and `submit` are locals of the constructor, and the
    // callback may run after it has returned.
    watch([=, this] {
        for (const auto& [label, key] : labels) {
            // The English labels wrap beside the narrower box rather than push it off the dialog.
            label->setMinimumWidth(Translator::isChinese() ? 0 : contract_change_view::kEnglishLabelWidth);
            // Minimum and maximum together pin the English label at 150. The Chinese branch must
            // reset both, or a label would stay at 150 after a switch from English.
            label->setMaximumWidth(Translator::isChinese() ? QWIDGETSIZE_MAX : contract_change_view::kEnglishLabelWidth);
            label->setText(Translator::tr(key));
            ControlPaint::setTextColor(label, DialogColors::settingTip().resolve());
        }
        for (QLabel* value : {current, m_close, m_warn})
            ControlPaint::setTextColor(value, DialogColors::promptMessage().resolve());
        m_box->setFixedWidth(contract_change_view::boxWidth());
        submit->setLabel(Translator::tr(QStringLiteral("提交")));
    });
    // Fills in the starting state. It has to come after the widgets are created, as refresh uses
    // m_box, m_close and m_warn without a null check.
    refresh(QString());
}

// A drop-down still marked as open is dismissed along with the dialog that opened it.
ContractChangePage::~ContractChangePage()
{
    if (m_popShown)
        PopToastManager::instance().dissmiss();
}

// A missing key does not fail: the id becomes 0 and the ratio an empty string.
RouteDialog* ContractChangePage::fromRoute(const QVariant& argument, QWidget* parent)
{
    const QVariantMap map = argument.toMap();
    return new ContractChangePage(map.value(QStringLiteral("id")).toLongLong(),
                                  map.value(QStringLiteral("leverRate")).toString(), parent);
}

void ContractChangePage::showPortChange()
{
    // No input keeps the focus while the list is open.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QList<ConfigurationItem>& ratios = m_host.state().levelRateList;
    auto* pop = new FinanceOptionPopPage(ratios, [](const ConfigurationItem& item) {
        // The pick is not stored here; this dialog learns of it in refresh, when the state's
        // `picks` differs from the value last seen.
        publish(EventFinancePortResult{item.content});
    });
    m_popShown = true;
    m_box->popUnder(pop, contract_change_view::boxWidth(), FinanceApplyLogic::listHeight(ratios.size(), contract_change_view::kMaxRows));
}

void ContractChangePage::refresh(const QString&)
{
    const ContractChangeState& s = m_host.state();
    // A ratio was taken: the list that offered it closes.
    if (s.picks != m_picksSeen && m_popShown)
        PopToastManager::instance().dissmiss();
    if (s.picks != m_picksSeen)
        m_popShown = false;
    // Updated after both comparisons above, which need the old value. Example: with 0 seen and
    // `picks` at 1, an open list is dismissed and the flag cleared; a further refresh at 1 leaves
    // a newly opened list alone.
    m_picksSeen = s.picks;
    m_box->show(s.ratioStr, true);
    m_close->setText(s.closeLineStr.isEmpty() ? QStringLiteral("--") : s.closeLineStr);
    m_warn->setText(s.warnLineStr.isEmpty() ? QStringLiteral("--") : s.warnLineStr);
    // Comes last, as accept ends the dialog and sets off the removal of the controller.
    if (s.finished)
        accept();
}
