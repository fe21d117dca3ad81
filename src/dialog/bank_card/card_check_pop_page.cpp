/*
 * Lays out a read-only card view from the state of the logic it hosts. The constructor reads the
 * state once and picks one of two row sets by isOtherBank; the close action of the header goes to
 * the logic. Later changes go through refresh, which is handed to the host and rewrites only the
 * province and city, while the other rows keep the text they were built with. The route argument
 * is not used.
 */
#include "dialog/bank_card/card_check_pop_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "dialog/bank_card/card_check_rows.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/my_alert_head_page.h"

namespace {
namespace card_check_pop_page {

constexpr int kWidth = 360;
constexpr int kLabelWidth = 86;
constexpr QSize kDetailSize(220, 150);

int labelWidth()
{
    // 86 pixels in Chinese, 86 + 40 = 126 otherwise.
    return Translator::isChinese() ? kLabelWidth : kLabelWidth + 40;
}

}  // namespace card_check_pop_page
}  // namespace

CardCheckPopPage::CardCheckPopPage(QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("bank_card_check"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the width is fixed: the height follows from the layout, as the two kinds of card have
    // different rows.
    setFixedWidth(card_check_pop_page::kWidth);
    CardCheckPopLogic* logic = &m_host.logic();
    const CardCheckPopState& s = m_host.state();
    auto* head = new MyAlertHeadPage([logic] { logic->closeDialog(); }, Translator::tr(QStringLiteral("查看银行卡")), this);
    m_grid = CardCheckRows::grid();
    const int width = card_check_pop_page::labelWidth();
    CardCheckRows::add(this, m_grid, QStringLiteral("姓名"), s.realName, width, "check_name");
    CardCheckRows::add(this, m_grid, QStringLiteral("卡号/账号"), s.cardNumber, width, "check_number");
    CardCheckRows::add(this, m_grid, QStringLiteral("开户行"), s.bankName, width, "check_bank");
    if (s.isOtherBank) {
        // The row is added for its translated label only; its empty value label is hidden so that
        // the scroll area can take over the cell.
        QLabel* detail = CardCheckRows::add(this, m_grid, QStringLiteral("详细信息"), QString(), width, "check_detail_holder");
        detail->hide();
        auto* scroll = new QScrollArea(this);
        ListDragScroll::enable(scroll);
        scroll->setObjectName(QStringLiteral("check_detail"));
        scroll->setFixedSize(card_check_pop_page::kDetailSize);
        scroll->setFrameShape(QFrame::NoFrame);
        // Lets the text label follow the viewport's width, so long text wraps and scrolls
        // downwards.
        scroll->setWidgetResizable(true);
        scroll->setStyleSheet(QStringLiteral("background: transparent;"));
        auto* text = new QLabel(s.kfBankName, scroll);
        text->setObjectName(QStringLiteral("check_detail_text"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setFont(ControlPaint::font(this, 14));
        ControlPaint::setTextColor(text, ControlColors::detailsText().resolve());
        scroll->setWidget(text);
        // A fresh grid counts one row, so name, number and bank land in rows 1 to 3 and the detail
        // in row 4; rowCount is then 5, and 5 - 1 finds that row again.
        m_grid->addWidget(scroll, m_grid->rowCount() - 1, 1);
    } else {
        CardCheckRows::add(this, m_grid, QStringLiteral("国家/地区"), s.country, width, "check_country");
        m_province = CardCheckRows::add(this, m_grid, QStringLiteral("开户省"), s.province, width, "check_province");
        m_city = CardCheckRows::add(this, m_grid, QStringLiteral("开户市"), s.city, width, "check_city");
        CardCheckRows::add(this, m_grid, QStringLiteral("开户支行"), s.kfBankName, width, "check_branch");
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(20);
    column->addLayout(m_grid);
}

CardCheckPopPage::~CardCheckPopPage() = default;

RouteDialog* CardCheckPopPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new CardCheckPopPage(parent);
}

void CardCheckPopPage::refresh(const QString&)
{
    // Both labels stay null for another bank's card, where these rows are not built.
    if (m_province)
        m_province->setText(m_host.state().province);
    if (m_city)
        m_city->setText(m_host.state().city);
}

void CardCheckPopPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void CardCheckPopPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}
