/*
 * Builds a fixed help box that lists, in English and Chinese, the details to enter for a bank that
 * is not in the list. Everything is set up in the constructor: a head with the close callback, a
 * lead line, a grid of word pairs and a note at the bottom. The texts are shown as written,
 * without a translator lookup. The box never closes itself; it only passes the callback on to the
 * head.
 */
#include "dialog/bank_card/my_other_detail_pop_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "widgets/control_paint.h"
#include "widgets/my_alert_head_page.h"

namespace {
namespace my_other_detail_pop_page {

constexpr int kInset = 20;
constexpr int kEnglishColumn = 200;
constexpr int kNoteSize = 12;

// Makes a wrapping label. The colour is resolved here, once, unlike the background, which is
// resolved at each paint.
QLabel* text(const QString& value, int size, const ColorRef& color, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setFont(ControlPaint::font(parent, size));
    label->setWordWrap(true);
    ControlPaint::setTextColor(label, color.resolve());
    return label;
}

}  // namespace my_other_detail_pop_page
}  // namespace

MyOtherDetailPopPage::MyOtherDetailPopPage(std::function<void()> onClose, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("card_other_detail"));
    auto* head = new MyAlertHeadPage(std::move(onClose), QStringLiteral("其他银行详细信息"), this);
    head->setObjectName(QStringLiteral("card_other_detail_head"));

    // Made without a parent; addLayout() below takes it over.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(my_other_detail_pop_page::kInset, 0, my_other_detail_pop_page::kInset, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(14);
    // The same 200 is the fixed width of the left labels. With an inset of 20 and no horizontal
    // spacing, the Chinese column starts at 220 in each row.
    grid->setColumnMinimumWidth(0, my_other_detail_pop_page::kEnglishColumn);
    static constexpr std::pair<const char*, const char*> kRows[] = {
        {"Beneficiary's Name", "账户名"}, {"Beneficiary's Bank", "银行名称"}, {"Swift Code", "Swift代码"},
        {"Bank Address", "银行地址"},     {"Bank Code", "银行代码"},
    };
    int row = 0;
    for (const auto& [english, chinese] : kRows) {
        QLabel* left = my_other_detail_pop_page::text(QString::fromLatin1(english), ControlPaint::kTextSize, ControlColors::detailsText(), this);
        left->setFixedWidth(my_other_detail_pop_page::kEnglishColumn);
        grid->addWidget(left, row, 0);
        // These literals are not plain ASCII, so they need fromUtf8(); fromLatin1() would garble
        // them.
        grid->addWidget(my_other_detail_pop_page::text(QString::fromUtf8(chinese), ControlPaint::kTextSize, ControlColors::detailsText(), this), row, 1);
        ++row;
    }

    auto* column = new QVBoxLayout(this);
    // No side margins, so the head spans the full width. The grid, the lead line and the note
    // bring their own inset of 20 and so line up.
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(20);
    QLabel* lead = my_other_detail_pop_page::text(QStringLiteral("请用英文填写以下信息:"), ControlPaint::kTextSize, ControlColors::detailsLabel(), this);
    lead->setContentsMargins(my_other_detail_pop_page::kInset, 0, my_other_detail_pop_page::kInset, 0);
    column->addWidget(lead);
    column->addSpacing(16);
    column->addLayout(grid);
    // Takes the spare height, which keeps the note at the bottom, 20 above the edge.
    column->addStretch(1);
    QLabel* note = my_other_detail_pop_page::text(QStringLiteral("信息之间请使用\",\"分隔；如有不清楚的信息，请与银行客服联系。"), my_other_detail_pop_page::kNoteSize,
                        ControlColors::detailsHint(), this);
    note->setObjectName(QStringLiteral("card_other_detail_note"));
    note->setContentsMargins(my_other_detail_pop_page::kInset, 0, my_other_detail_pop_page::kInset, 0);
    column->addWidget(note);
}

MyOtherDetailPopPage::~MyOtherDetailPopPage() = default;

void MyOtherDetailPopPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole box itself, so what lies under the pop-up does not show between the labels.
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}
