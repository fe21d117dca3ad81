/*
 * Draws the card table: a rounded box, a two-column view inside it and a delegate that paints the
 * cells. A state passed to show becomes rows in the model and a selected index in the page; the
 * delegate reads the rows from the model and asks the page for the selection. A click only reports
 * its row through the callback, so the highlight moves when the owner calls show with a new state.
 * Logos come from the shared cache during painting.
 */
#include "dialog/bank_card/my_card_list_page.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "dialog/bank_card/bank_logo_cache.h"
#include "pages/bank_card/my_bank_card_state.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/record_table.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace my_card_list_page {

constexpr int kRowHeight = 32;
constexpr int kNumberColumn = 500;
constexpr int kLogoSize = 16;
constexpr int kLogoGap = 10;
constexpr int kRadius = 8;
constexpr int kInset = 10;
constexpr int kTextPadding = 16;

// Colours are held as references and resolved when painting or building the style rules, not at
// start-up.
const ColorRef kBorder = ColorRef::key("COLOR_393F48_E3EDF5");
const ColorRef kLine = ColorRef::key("COLOR_393F48_E3EDF5");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kHeaderText = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kSelected = ColorRef::key("COLOR_283139_EFF6FC");
const ColorRef kPanel = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kPlaceholder = ColorRef::key("#COLOR_4F535A_B9B9B9");

// Draws a whole row: the line above it, the selection, the number, and the logo with the name.
class CardRowDelegate final : public QStyledItemDelegate {
public:
    // The page is const here because the delegate only reads it; the cast is needed for the
    // QObject parent, which also ends the delegate with the page.
    CardRowDelegate(const MyCardListPage* page, const RowTableModel<CardRow>* model)
        : QStyledItemDelegate(const_cast<MyCardListPage*>(page)), m_page(page), m_model(model)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // An index beyond the stored rows paints nothing instead of reading past their end.
        if (index.row() >= int(m_model->rows().size()))
            return;
        const CardRow& row = m_model->rows()[size_t(index.row())];
        const QRect r = option.rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Called once per cell, so each of the two cells fills its own part of the highlight.
        if (index.row() == m_page->selectedRow()) {
            const bool last = index.row() == m_model->rowCount() - 1;
            QPainterPath path;
            if (last) {
                // The last row's corners follow the box's rounded bottom.
                const bool first = index.column() == 0;
                QRectF area(r);
                path.moveTo(area.topLeft());
                path.lineTo(area.topRight());
                if (first) {
                    path.lineTo(area.bottomRight());
                    path.lineTo(area.left() + kRadius, area.bottom());
                    // For a cell of 500 by 32 at the origin the curve runs from (8, 32) to (0,
                    // 24), which cuts the bottom-left corner; the other column mirrors this at the
                    // bottom right.
                    path.quadTo(area.bottomLeft(), QPointF(area.left(), area.bottom() - kRadius));
                } else {
                    path.lineTo(area.right(), area.bottom() - kRadius);
                    path.quadTo(area.bottomRight(), QPointF(area.right() - kRadius, area.bottom()));
                    path.lineTo(area.bottomLeft());
                }
                path.closeSubpath();
            } else {
                path.addRect(QRectF(r));
            }
            painter->fillPath(path, kSelected.resolve());
        }
        painter->setPen(kLine.resolve());
        painter->drawLine(r.topLeft(), r.topRight());
        painter->setPen(kText.resolve());
        painter->setFont(option.font);
        if (index.column() == 0) {
            painter->drawText(r.adjusted(kTextPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, row.cardNo);
        } else {
            // In a row from y 0 to 31 the centre is 15, so the logo starts at 15 - 8 + 1 = 8 and
            // leaves 8 pixels above and below.
            const QRect logo(r.left(), r.center().y() - kLogoSize / 2 + 1, kLogoSize, kLogoSize);
            QPainterPath clip;
            clip.addRoundedRect(QRectF(logo), 3, 3);
            // The first paint of an address starts its load; until the picture is there the
            // placeholder is drawn.
            const QPixmap pixmap = BankLogoCache::instance().logo(row.logo);
            if (pixmap.isNull()) {
                painter->fillPath(clip, kPlaceholder.resolve());
            } else {
                painter->setClipPath(clip);
                painter->drawPixmap(logo, pixmap);
                // The clip must be off before the name is drawn, or the text would be cut to the
                // logo's square.
                painter->setClipping(false);
            }
            painter->drawText(r.adjusted(kLogoSize + kLogoGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              row.bankName);
        }
        painter->restore();
    }

private:
    const MyCardListPage* m_page;
    const RowTableModel<CardRow>* m_model;
};

QString cardTableRules()
{
    // The first arg call fills %1 and %2 together, the second fills %3 with the padding of 16 that
    // paint also gives the card number.
    return QStringLiteral("QTableView#bank_card_table { background: transparent; color: %1; }"
                          "#bank_card_table QHeaderView::section { background: transparent; color: %2; border: none;"
                          " padding-left: %3px; }\n")
        .arg(ControlPaint::css(my_card_list_page::kText.resolve()), ControlPaint::css(my_card_list_page::kHeaderText.resolve()))
        .arg(my_card_list_page::kTextPadding);
}

}  // namespace my_card_list_page
}  // namespace

QString ThemeScreenRules::cardTableRules()
{
    return my_card_list_page::cardTableRules();
}

MyCardListPage::MyCardListPage(std::function<void(int)> onSelect, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bank_card_list"));
    m_model = new RowTableModel<CardRow>(
        [](const CardRow& r) { return r.key; },
        {RowColumn<CardRow>{QStringLiteral("卡号/账号"), Qt::AlignLeft | Qt::AlignVCenter, [](const CardRow& r) { return r.cardNo; }, {}},
         RowColumn<CardRow>{QStringLiteral("所属银行"), Qt::AlignLeft | Qt::AlignVCenter, [](const CardRow& r) { return r.bankName; }, {}}},
        this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("bank_card_table"));
    m_table->setModel(m_model);
    // The model must exist by now, as the delegate keeps its pointer.
    RecordTable::setUp(m_table, {.rowHeight = my_card_list_page::kRowHeight,
                                 .cells = new my_card_list_page::CardRowDelegate(this, m_model),
                                 .textSize = 13});
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    // The number column takes 500 pixels and the last section the rest.
    header->resizeSection(0, my_card_list_page::kNumberColumn);
    connect(m_table, &QTableView::clicked, this, [onSelect](const QModelIndex& index) {
        if (index.isValid() && onSelect)
            onSelect(index.row());
    });
    // A logo that arrives later repaints the rows that show it.
    connect(&BankLogoCache::instance(), &BankLogoCache::loaded, m_table->viewport(),
            [this](const QString&) { m_table->viewport()->update(); });

    auto* column = new QVBoxLayout(this);
    // Inside the box's border; the box itself is painted here.
    column->setContentsMargins(my_card_list_page::kInset + 1, 1, my_card_list_page::kInset + 1, my_card_list_page::kInset + 1);
    column->addWidget(m_table);
    new ControlWatch(this, [this] {
        restyle();
        m_model->retranslate();
    });
    restyle();
}

MyCardListPage::~MyCardListPage() = default;

void MyCardListPage::show(const MyBankCardState& state)
{
    std::vector<CardRow> rows;
    rows.reserve(size_t(state.cardList.size()));
    for (int i = 0; i < state.cardList.size(); ++i) {
        const BankCardListModel& c = state.cardList.at(i);
        // The position keeps two cards with the same id (a sloppy reply) apart.
        // An institution's account comes without cardNo: its number is the edited one.
        const QString number = c.cardNo.isEmpty() ? c.cardNoEdit : c.cardNo;
        // Two cards with id 7 at positions 0 and 1 get the keys 7#0 and 7#1.
        rows.push_back({QString::number(c.id) + QLatin1Char('#') + QString::number(i), number, c.bankName, c.logo});
    }
    m_model->setRows(rows);
    // The selection is not part of the rows, so a change of the index alone needs the repaint
    // below.
    m_selected = state.selectIndex;
    m_table->viewport()->update();
}

void MyCardListPage::restyle()
{
    update();
}

void MyCardListPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), my_card_list_page::kPanel.resolve());
    painter.setPen(QPen(my_card_list_page::kBorder.resolve(), 1));
    // The half pixel puts the 1-pixel pen on whole pixels: at a width of 500 the box runs from
    // 10.5 to 489.5, so its border covers pixels 10 and 489 and the layout's margin of 11 starts
    // right inside.
    painter.drawRoundedRect(QRectF(rect().adjusted(my_card_list_page::kInset, 0, -my_card_list_page::kInset, -my_card_list_page::kInset)).adjusted(0.5, 0.5, -0.5, -0.5), my_card_list_page::kRadius,
                            my_card_list_page::kRadius);
}
