/*
 * Lays out a fixed table of account terms as a dialog: a title bar, a thin divider, then a grid
 * row of label, colon and explanation for each entry. The constructor creates the rows in table
 * order with the label and explanation still empty; restyle fills them with translated text,
 * matching m_rows to the table by index, and then fits the dialog's height to the wrapped result.
 */
#include "pages/mine/account/fund_view.h"

#include <iterator>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace fund_view {

constexpr int kWidth = 500;
constexpr int kInset = 20;
constexpr int kRowGap = 10;
constexpr int kLabelWidth = 100;

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kLabelColor = ColorRef::key("#COLOR_FCBD31_DD8A06");
const ColorRef kTextColor = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kDivider = ColorRef::key("COLOR_111111_EEF1F3");

// Plain UTF-8 pointers, decoded and translated only when restyle runs, so the table needs no
// translator while statics are being initialised.
struct Explanation {
    const char* label;
    // Appended to the translated label as it stands ("(HKD)").
    const char* suffix;
    const char* text;
};

// The net-deposit line uses the key with the full-width minus, which the tables translate.
const Explanation kExplanations[] = {
    {"当前本金", "", "等同净资产"},
    {"维持保证金", "", "所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例"},
    {"可用本金", "", "当前本金-维持保证金"},
    {"净转入", "", "机构内转转入+换汇换入-机构内转转出-换汇换出"},
    {"净入金", "", "总入金－总出金"},
    {"持仓市值", "", "所有持仓股票的港币市值之和"},
    {"科/创业板市值", "", "创业板与科创板的港币市值之和"},
    {"融资风险率", "", "维持保证金/当前本金"},
    {"总盈亏", "", "当前本金-净入金+提现冻结"},
    {"持仓盈亏", "(HKD)", "最新价*持仓股数*当日客户卖出汇率-持仓成本*持仓股数*开仓日客户买入汇率"},
    {"持仓盈亏", "(CNH)", "CNH结算币种的持仓期权基于标的现价时的盈亏之和"},
    {"今日盈亏", "", "指以当前股价和当日参考汇率计算的今日港币盈亏"},
};

}  // namespace fund_view
}  // namespace

FundPage::FundPage(QWidget* parent) : OutsideCloseDialog(parent)
{
    setObjectName(QStringLiteral("fund_dialog"));
    setFixedWidth(fund_view::kWidth);

    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("资金字段说明")), this);
    titleBar->setObjectName(QStringLiteral("fund_title"));
    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("fund_divider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    ThemeRole::setBackground(divider, fund_view::kDivider);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(fund_view::kInset, fund_view::kInset, fund_view::kInset, fund_view::kInset);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(fund_view::kRowGap);
    grid->setColumnMinimumWidth(0, fund_view::kLabelWidth);
    // The last column takes what is left: 500 less two insets of 20 is 460, and less the label
    // column of 100 it leaves 360 for the colon and the explanation.
    grid->setColumnStretch(2, 1);
    for (int index = 0; index < int(std::size(fund_view::kExplanations)); ++index) {
        Row row;
        row.label = new QLabel(this);
        row.label->setObjectName(QStringLiteral("fund_label_%1").arg(index));
        // Fixed rather than minimal, so that a long translated label wraps instead of taking width
        // from the explanation.
        row.label->setFixedWidth(fund_view::kLabelWidth);
        row.label->setWordWrap(true);
        row.colon = new QLabel(QStringLiteral("："), this);
        row.explanation = new QLabel(this);
        row.explanation->setObjectName(QStringLiteral("fund_text_%1").arg(index));
        row.explanation->setWordWrap(true);
        for (QLabel* label : {row.label, row.colon, row.explanation}) {
            label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
            // Top alignment keeps a one-line label level with the first line of a longer
            // explanation.
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            ThemeRole::setText(label, label == row.label ? fund_view::kLabelColor : fund_view::kTextColor);
        }
        grid->addWidget(row.label, index, 0, Qt::AlignTop);
        grid->addWidget(row.colon, index, 1, Qt::AlignTop);
        grid->addWidget(row.explanation, index, 2, Qt::AlignTop);
        // Rows must be appended in table order, since restyle finds an entry's text by the row's
        // index.
        m_rows.append(row);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addWidget(divider);
    column->addLayout(grid);

    new ControlWatch(this, [this] { restyle(); });
    // The labels hold no text yet, so the first fill is made here rather than left to the watch.
    restyle();
}

FundPage::~FundPage() = default;

// The route's argument is ignored; the dialog is the same for every caller.
RouteDialog* FundPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new FundPage(parent);
}

void FundPage::restyle()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const fund_view::Explanation& e = fund_view::kExplanations[i];
        const Row& row = m_rows.at(i);
        // The suffix is added after translation, so the two 持仓盈亏 rows share one key and differ
        // only in "(HKD)" and "(CNH)".
        row.label->setText(Translator::tr(QString::fromUtf8(e.label)) + QString::fromUtf8(e.suffix));
        row.explanation->setText(Translator::tr(QString::fromUtf8(e.text)));
    }
    // Has to follow the texts, because the height is computed from what the labels now hold.
    fitHeight();
}

// Wrapping labels make the height depend on the width, so the layout is asked for its height at
// exactly 500 pixels; sizeHint serves only a layout without that dependence.
void FundPage::fitHeight()
{
    // As high as the explanations at the fixed width: English ones wrap onto more lines.
    if (layout())
        setFixedHeight(layout()->hasHeightForWidth() ? layout()->heightForWidth(fund_view::kWidth) : layout()->sizeHint().height());
}

void FundPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), fund_view::kBackground.resolve());
}
