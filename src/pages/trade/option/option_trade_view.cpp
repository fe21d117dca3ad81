/*
 * Shows the current contracts below a filter row, fed from two sources. The status filter and the
 * drop-down flag come from OptionTradeLogic through refresh, while the rows come from MainLogic,
 * whose change signal the page connects to itself. Opening the status list goes in a circle: the
 * box tells the logic, the logic sets dropDown, and refresh then puts up the layer. m_popShown
 * records whether this page's layer is up, and comparing it with dropDown keeps the layer from
 * being opened or removed twice.
 */
#include "pages/trade/option/option_trade_view.h"

#include <QPushButton>

#include "common/controller_registry.h"
#include "dialog/trade/trade_algorithm/algo_select_pop.h"
#include "pages/main/main_logic.h"
#include "pages/trade/option/option_contract_table_view.h"
#include "pages/trade/option/option_filter_style_view.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/flow_row.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"

namespace {
namespace option_trade_view {

// Matches the fieldWidth of 180 given to the status box, so the list is as wide as the box.
constexpr int kPopWidth = 180;
// The status list, as the option page gives it: 180 by 120, scrolling past four rows.
constexpr int kPopHeight = 120;

}  // namespace option_trade_view
}  // namespace

OptionTradePage::OptionTradePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionTradePage"));
    ThemeRole::set(this, ThemeRole::page);
    OptionTradeLogic* logic = &m_host.logic();

    auto* contractNo = OptionFilterStyle::field(logic->contractNoController(), "请输入合约编号", "合约编号", 70, this);
    contractNo->setObjectName(QStringLiteral("option_contract_no"));
    auto* name = OptionFilterStyle::field(logic->nameController(), "请输入名称/代码", "名称/代码", 80, this);
    name->setObjectName(QStringLiteral("option_code_or_name"));
    m_query = OptionFilterStyle::button(QStringLiteral("option_query"), "查询", this);
    connect(m_query, &QPushButton::clicked, this, [logic] { logic->getList(); });
    m_reset = OptionFilterStyle::button(QStringLiteral("option_reset"), "重置", this);
    connect(m_reset, &QPushButton::clicked, this, [logic] { logic->resetCondition(); });

    m_filters = OptionFilterStyle::filterRow();
    m_filters->addWidget(contractNo, 0);
    m_filters->addWidget(name, 30);
    // The status box goes here (index 2), 30 after the name, and is rebuilt with each choice.
    m_filters->addWidget(OptionFilterStyle::pair(m_query, 10, m_reset, this), 20);

    m_table = new OptionContractTable(OptionContractCells::currentColumns(), &OptionContractCells::currentCell,
                                      [logic](qint64 id) { logic->optionDetail(id); }, this);
    m_table->setObjectName(QStringLiteral("option_trade_table"));

    OptionFilterStyle::place(this, m_filters, m_table);

    // The rows are the session's list: its controller tells when they (or a live price) change.
    // The main window registers its session controller after its pages: follow it.
    ControllerRegistry::instance().follow<MainLogic>(this, [this](MainLogic* main) {
        // With no controller there is nothing to connect to. The connection to an earlier one
        // needs no undoing, as Qt drops it when the sender is destroyed.
        if (!main)
            return;
        // An empty part stands for a change of everything and "OptionList" for the rows; other
        // parts are ignored, which spares the table needless rebuilding.
        connect(main, &BaseLogic::changed, this, [this](const QString& part) {
            if (part.isEmpty() || part == QLatin1String("OptionList"))
                showContracts();
        });
        // The signal only tells of later changes, so a list that is already loaded has to be drawn
        // now.
        showContracts();
    });
    rebuildStatusBox();
    new ControlWatch(this, [this] { rebuildStatusBox(); });
}

OptionTradePage::~OptionTradePage()
{
    // The toast manager is shared and outlives the page, and the layer's callbacks point back
    // here, so an open layer is taken down with the page. The flag keeps the page from dismissing
    // a layer it did not put up.
    if (m_popShown)
        PopToastManager::instance().dissmiss();
}

void OptionTradePage::refresh(const QString&)
{
    rebuildStatusBox();
    showContracts();
    const OptionTradeState& s = m_host.state();
    // Acts only where the wish (dropDown) and the fact (m_popShown) differ; a refresh for another
    // reason leaves an open list alone.
    if (s.dropDown && !m_popShown)
        openStatusPop();
    else if (!s.dropDown && m_popShown) {
        // The flag goes down before the call, so a refresh arriving during the removal would not
        // dismiss a second time.
        m_popShown = false;
        PopToastManager::instance().dissmiss();
    }
}

void OptionTradePage::showContracts()
{
    // The rows are built anew from the session's list on each call, with positions counted from 0.
    // With no session controller the vector stays empty and the table is cleared.
    std::vector<OptionContractRow> rows;
    if (const MainLogic* main = ControllerRegistry::instance().find<MainLogic>()) {
        const QList<TradeOptionModel>& list = main->state().optionList;
        rows.reserve(size_t(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i)
            rows.push_back({int(i), list.at(i)});
    }
    m_table->showRows(rows);
}

void OptionTradePage::rebuildStatusBox()
{
    const OptionTradeState& s = m_host.state();
    // The fallback covers a status list that is still empty as well as an index outside it.
    const QString shown = Translator::tr(s.statusList.value(s.statusIndex, QStringLiteral("全部")));
    // refresh comes through here on each change, so a box that already shows the right text is
    // kept. A new choice or a language change alters the text and leads to a new box.
    if (m_status && m_status->shownText() == shown)
        return;
    OptionTradeLogic* logic = &m_host.logic();
    MyAlertButtonOptions options;
    options.fieldWidth = 180;
    options.textWidth = 50;
    options.leftMargin = 0;
    auto* box = new MyAlertButtonPage([logic] { logic->selectStatusType(); }, TradeColorTool::borderColor(),
                                      TradeColorTool::fieldColor(), TradeColorTool::hitStringColor(), shown,
                                      TradeColorTool::leftTextColor(), Translator::tr(QStringLiteral("状态")), options,
                                      this);
    box->setObjectName(QStringLiteral("option_status"));
    if (m_status) {
        // replaceWidget hands back what held the old box in the row, and that is deleted at once.
        // The box itself goes through deleteLater, so it stays valid if one of its own handlers is
        // still running.
        delete m_filters->replaceWidget(m_status, box);
        m_status->deleteLater();
    } else {
        // First build only: index 2 lies behind the two text fields and before the button pair,
        // which the constructor has already added.
        m_filters->insertWidget(2, box, 30);
    }
    m_status = box;
}

void OptionTradePage::openStatusPop()
{
    const OptionTradeState& s = m_host.state();
    OptionTradeLogic* logic = &m_host.logic();
    // The order forms' selector list, with the status label keys.
    auto* list = new AlgoSelectPop(s.statusList, [this, logic](int index) {
        // The list is inside the layer that goes: it is removed once its tap has returned.
        QMetaObject::invokeMethod(
            this,
            [this, logic, index] {
                // The flag is cleared before chooseStatus, because that sets dropDown to false and
                // triggers refresh, which then finds both flags down and has nothing left to
                // remove.
                m_popShown = false;
                PopToastManager::instance().dissmiss();
                logic->chooseStatus(index);
            },
            Qt::QueuedConnection);
    });
    list->setObjectName(QStringLiteral("option_status_pop"));
    // The layer is placed in window coordinates, so the box's corner is mapped to the window.
    // m_status is set by now, as the constructor and refresh both call rebuildStatusBox first.
    const QPoint at = m_status->mapTo(window(), QPoint(0, 0));
    m_popShown = true;
    PopToastManager::instance().buildUI(at.x(), at.y(), list, this, option_trade_view::kPopHeight, 50, 26, option_trade_view::kPopWidth,
                                        [this, logic] {
                                            // A tap beside the list clears the flag in the same
                                            // order as a pick, but closeStatusType leaves the
                                            // chosen status as it was.
                                            m_popShown = false;
                                            logic->closeStatusType();
                                        });
}
