/*
 * Lays out the ended-contracts page and ties it to the logic object that m_host holds. Clicks go
 * from the widgets to the logic, and what the page shows comes back through refresh, which reads
 * the host's state and rewrites the date box and the table. The two text fields are built on the
 * logic's own text controllers, so no code here copies what is typed. The fixed caption is set
 * apart from all that, in restyle.
 */
#include "pages/trade/option/option_history_view.h"

#include <QLabel>
#include <QPushButton>

#include "pages/trade/option/option_contract_table_view.h"
#include "pages/trade/option/option_filter_style_view.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/flow_row.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/theme_role.h"

OptionHistoryPage::OptionHistoryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionHistoryPage"));
    ThemeRole::set(this, ThemeRole::page);
    // The click handlers below capture this raw pointer, so the page relies on m_host keeping the
    // same logic object for as long as the page lives.
    OptionHistoryLogic* logic = &m_host.logic();

    auto* contractNo = OptionFilterStyle::field(logic->nameTextController(), "请输入合约编号", "合约编号", 70, this);
    contractNo->setObjectName(QStringLiteral("option_history_contract_no"));
    auto* name = OptionFilterStyle::field(logic->bdController(), "请输入名称/代码", "名称/代码", 80, this);
    name->setObjectName(QStringLiteral("option_history_code_or_name"));
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("option_history_date_label"));
    m_dateLabel->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_dateLabel, TradeColorTool::leftTextColor());
    m_dateBox = new QPushButton(this);
    m_dateBox->setObjectName(QStringLiteral("option_history_date"));
    m_dateBox->setFixedSize(195, 26);
    m_dateBox->setFont(ControlPaint::font(this, 14));
    m_dateBox->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(m_dateBox, ThemeRole::outlined);
    ThemeRole::setText(m_dateBox, TradeColorTool::fieldColor());
    ThemeRole::setBorder(m_dateBox, TradeColorTool::borderColor());
    connect(m_dateBox, &QPushButton::clicked, this, [logic] { logic->showDataRangeDialog(); });
    m_query = OptionFilterStyle::button(QStringLiteral("option_history_query"), "查询", this);
    connect(m_query, &QPushButton::clicked, this, [logic] { logic->queryHistoryOptionList(); });
    m_reset = OptionFilterStyle::button(QStringLiteral("option_history_reset"), "重置", this);
    connect(m_reset, &QPushButton::clicked, this, [logic] { logic->resetCondition(); });

    FlowRow* filters = OptionFilterStyle::filterRow();
    // The number is the gap in front of an item, hence 0 for the first. The date label with its
    // box and the two buttons go in as pairs, each counting as one item of the row.
    filters->addWidget(contractNo, 0);
    filters->addWidget(name, 30);
    filters->addWidget(OptionFilterStyle::pair(m_dateLabel, 20, m_dateBox, this), 30);
    filters->addWidget(OptionFilterStyle::pair(m_query, 10, m_reset, this), 15);

    // The column set and the cell function belong together: both must be the "ended" ones, or the
    // cells would not answer their headers.
    m_table = new OptionContractTable(OptionContractCells::endedColumns(), &OptionContractCells::endedCell,
                                      [logic](qint64 id) { logic->optionDetail(id); }, this);
    m_table->setObjectName(QStringLiteral("option_history_table"));

    OptionFilterStyle::place(this, filters, m_table);

    new ControlWatch(this, [this] { restyle(); });
    // The date label has no text until restyle has run, so the constructor calls it once itself.
    restyle();
}

OptionHistoryPage::~OptionHistoryPage() = default;

void OptionHistoryPage::refresh(const QString&)
{
    const OptionHistoryState& s = m_host.state();
    // Only startDate decides between prompt and range, so the two dates must be set and cleared
    // together. With 2024-03-01 and 2024-03-07 the box reads "2024-03-01 - 2024-03-07".
    m_dateBox->setText(s.startDate.isEmpty() ? Translator::tr(QStringLiteral("请选择日期"))
                                             : s.startDate + QStringLiteral(" - ") + s.endDate);
    m_table->showRows(s.rows);
}

void OptionHistoryPage::restyle()
{
    m_dateLabel->setText(Translator::tr(QStringLiteral("交易日范围")));
}
