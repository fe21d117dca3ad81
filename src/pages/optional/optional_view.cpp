/*
 * Builds the watch-list page, a tab bar above a table with an empty-state overlay, and redraws it
 * piece by piece. Tab and header taps go to the logic; refresh, handed to the page's host, takes
 * the name of a part and picks the matching redraw, with the whole page for names it does not
 * know. Each redraw reads the logic's state afresh, so the state must be changed before refresh is
 * asked for. The overlay lies in no layout and is fitted to the viewport by hand.
 */
#include "pages/optional/optional_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/ob_color_config.h"
#include "common/color/ob_theme_image.h"
#include "common/controls/color_ref.h"
#include "common/market_cell_format.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_list_bar.h"
#include "widgets/quote_table_model.h"
#include "widgets/theme_role.h"

namespace {
namespace optional_view {

// Also serves as the picture's height when its natural size is unknown.
constexpr int kEmptyImageWidth = 100;
constexpr int kEmptyGap = 12;

}  // namespace optional_view
}  // namespace

OptionalPage::OptionalPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionalPage"));
    ThemeRole::set(this, ThemeRole::page);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The number of buttons is read once here, so marketBtn must already hold its tabs;
    // refreshButtons later passes only their descriptors.
    m_bar = new QuoteListBar(QStringLiteral("optional_tab_"), int(logic().state().marketBtn.size()),
                             [this](int i) { logic().onChooseMarket(i); }, this);
    layout->addWidget(m_bar);

    m_table = new QuoteListTable(OptionalLogic::kRowHeight, OptionalLogic::kScrollAnimationMs, this,
                                 [](const StockInfo& stock, int column, int row) {
                                     return MarketCellFormat::watchListCell(stock, column, row);
                                 });
    m_table->setObjectName(QStringLiteral("optional_table"));
    m_table->setInput(&logic(), &logic());
    // A header tap sorts by the column's untranslated heading, so sorting works in every language.
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        const auto& titles = logic().state().listTitle;
        // The descriptors live in the logic's state, apart from the header's own sections, so the
        // index is checked before it is used on the vector.
        if (column >= 0 && column < int(titles.size()))
            logic().sort(titles[size_t(column)].id.toString());
    });
    layout->addWidget(m_table, 1);

    // The empty state stands over the rows; the header and the scroll strip stay.
    m_empty = new QWidget(m_table->viewport());
    m_empty->setObjectName(QStringLiteral("optional_empty"));
    // The overlay covers the whole viewport; without this, clicks and wheel turns would stop at
    // it.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(optional_view::kEmptyGap);
    // This stretch and the equal one at the end keep the picture and text vertically centred.
    emptyColumn->addStretch(1);
    m_emptyImage = new QLabel(m_empty);
    m_emptyImage->setAlignment(Qt::AlignCenter);
    m_emptyText = new QLabel(m_empty);
    m_emptyText->setObjectName(QStringLiteral("optional_empty_text"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyImage);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);
    connect(m_table, &QuoteListTable::viewportResized, this, &OptionalPage::placeEmptyState);

    // Comes last because the refresh steps use the bar, table and overlay widgets created above.
    refresh(QString());
}

void OptionalPage::refresh(const QString& part)
{
    // A part that names a single row gives its index and redraws just that row; a negative result
    // means the name is something else and the comparisons below decide.
    const int row = OptionalParts::rowOf(part);
    if (row >= 0) {
        m_table->quoteModel()->rowChanged(row);
        return;
    }
    if (part == OptionalParts::buttons) {
        refreshButtons();
        return;
    }
    if (part == OptionalParts::list) {
        refreshRows();
        return;
    }
    if (part == OptionalParts::scroll) {
        m_table->scrollToOffset(logic().state().scroll.offset, logic().state().scroll.animate);
        return;
    }
    if (part == OptionalParts::marks) {
        // Marks change neither the rows nor their order, so a repaint is enough and the model is
        // left alone.
        m_table->viewport()->update();
        return;
    }
    if (part == OptionalParts::focus) {
        // Only a list the user sees takes the keys: a reply that lands while another page is
        // shown (the search field being typed in, say) leaves the focus where it is.
        if (m_table->isVisible())
            m_table->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole page: theme, language, values.
    refreshStyle();
    refreshButtons();
    refreshColumns();
    refreshRows();
}

void OptionalPage::refreshRows()
{
    const OptionalState& s = logic().state();
    // Runs before the model takes the new rows, so that nothing the delegate kept for the old ones
    // is painted for them.
    m_table->quoteDelegate()->forgetCells();
    m_table->quoteModel()->setRows(s.stockList);
    refreshColumns();
    m_empty->setVisible(s.length() == 0);
    placeEmptyState();
    m_table->viewport()->update();
}

void OptionalPage::refreshButtons()
{
    m_bar->setButtons(logic().state().marketBtn);
}

void OptionalPage::refreshColumns()
{
    m_table->setColumns(logic().state().listTitle);
}

void OptionalPage::refreshStyle()
{
    m_bar->reloadTheme();
    m_table->reloadTheme();
    const QString image = OBThemeImage::instance().configImage(QStringLiteral("defaultpage_optional"));
    const QSize natural = OBSvgImage::naturalSize(image);
    // Keeps the picture's proportions at the fixed width: a natural size of 200 by 150 gives 100 *
    // 150 / 200 = 75. The width is tested separately because QSize counts zero as valid, and a
    // zero width would divide by zero.
    const int height = natural.isValid() && natural.width() > 0
                           ? optional_view::kEmptyImageWidth * natural.height() / natural.width()
                           : optional_view::kEmptyImageWidth;
    // Rendered for the current pixel ratio and theme, so a change of either shows only after this
    // runs again.
    m_emptyImage->setPixmap(OBSvgImage::render(image, QSize(optional_view::kEmptyImageWidth, height), devicePixelRatioF()));
    m_emptyText->setText(Translator::tr(QStringLiteral("暂无自选记录")));
    m_emptyText->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_emptyText, ColorRef::key("COLOR_67737D_8D9CAC"));
}

void OptionalPage::placeEmptyState()
{
    // The overlay is a child of the viewport, so the viewport's own rect is already in the right
    // coordinates.
    m_empty->setGeometry(m_table->viewport()->rect());
}

void OptionalPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_table->reportGeometry();
    placeEmptyState();
}
