/*
 * Runs the stock search from the typed text to the chosen stock. Each text change goes through
 * search, which opens the card and fills it, or closes it when the text is empty. The line edit
 * keeps the keyboard focus throughout, so an event filter on it passes the arrow keys and Enter on
 * to the card. A choice made by key or by mouse comes back through the card's callback to choose,
 * which empties the field before it reports the stock.
 */
#include "pages/main/stock_search_box_view.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>

#include "common/color/ob_theme_image.h"
#include "common/stock_search.h"
#include "pages/main/main_colors.h"
#include "pages/main/stock_suggestion_box_view.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/ob_card_shadow.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace stock_search_box_view {

constexpr int kIcon = 16;
constexpr int kPad = 8;
constexpr int kCardWidth = 300;
constexpr int kCardGap = 4;
constexpr int kAppearMs = 200;

}  // namespace stock_search_box_view
}  // namespace

StockSearchBoxView::StockSearchBoxView(std::function<void(const StockInfo&)> onChoose, QWidget* parent)
    : QWidget(parent), m_onChoose(std::move(onChoose))
{
    setObjectName(QStringLiteral("main_search_box"));
    setFixedWidth(kWidth);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("main_search_field"));
    m_field->setFrame(false);
    // The field gets the focus from a click, not from the window's first activation.
    m_field->setFocusPolicy(Qt::ClickFocus);
    // Focus and key events go to the line edit and not to this widget, so the filter is how the
    // box learns of them.
    m_field->installEventFilter(this);
    // This also fires when the code clears the field, which is how the clear icon and a choice
    // close the card.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        update();
        search(text);
    });
    restyle();
}

// If the window has already deleted the card, the QPointer is null and the delete does nothing.
StockSearchBoxView::~StockSearchBoxView()
{
    // The card lives on the window, above the pages; it goes with the field it belongs to.
    delete m_card.data();
}

void StockSearchBoxView::restyle()
{
    m_field->setPlaceholderText(Translator::tr(QStringLiteral("搜索")));
    m_field->setFont(ControlPaint::font(this, 14));
    // The box draws the fill itself (it changes with the focus); the field only holds the text.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                               .arg(ControlPaint::css(MainColors::text().resolve())));
    QPalette palette = m_field->palette();
    // The style sheet colours the typed text; the hint has its own colour, which goes through the
    // palette.
    palette.setColor(QPalette::PlaceholderText, MainColors::searchHint().resolve());
    m_field->setPalette(palette);
    update();
    if (m_card)
        m_card->restyle();
}

void StockSearchBoxView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each side keeps 8 + 16 + 6 = 30 pixels for an icon, so the field is 160 wide in a box of
    // 220. The right side is kept even while no clear icon is drawn, so the text does not shift.
    const int left = stock_search_box_view::kPad + stock_search_box_view::kIcon + 6;
    const int right = stock_search_box_view::kPad + stock_search_box_view::kIcon + 6;
    m_field->setGeometry(left, 0, width() - left - right, height());
}

QRect StockSearchBoxView::clearIconRect() const
{
    return QRect(width() - stock_search_box_view::kPad - stock_search_box_view::kIcon, (height() - stock_search_box_view::kIcon) / 2, stock_search_box_view::kIcon, stock_search_box_view::kIcon);
}

void StockSearchBoxView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush((m_field->hasFocus() ? MainColors::searchFocused() : MainColors::searchIdle()).resolve());
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const OBThemeImage& images = OBThemeImage::instance();
    const QPixmap search = OBSvgImage::render(images.configImage(QStringLiteral("input_icon_search")), QSize(stock_search_box_view::kIcon, stock_search_box_view::kIcon), ratio);
    painter.drawPixmap(QPoint(stock_search_box_view::kPad, (height() - stock_search_box_view::kIcon) / 2), search);
    if (!m_field->text().isEmpty()) {
        const QPixmap clear = OBSvgImage::render(images.configImage(QStringLiteral("search_icon_clear")), QSize(stock_search_box_view::kIcon, stock_search_box_view::kIcon), ratio);
        painter.drawPixmap(clearIconRect().topLeft(), clear);
    }
}

void StockSearchBoxView::mousePressEvent(QMouseEvent* event)
{
    // The icon reacts 4 pixels beyond its edges. In a box 220 wide it starts at 196 and the
    // enlarged area at 192, still to the right of the field, which ends at 190 and would otherwise
    // receive the press itself.
    if (!m_field->text().isEmpty() && clearIconRect().adjusted(-4, -4, 4, 4).contains(event->position().toPoint())) {
        m_field->clear();
        event->accept();
        return;
    }
    // A press beside the field, such as on the search icon, acts like a click into it.
    m_field->setFocus(Qt::MouseFocusReason);
    event->accept();
}

bool StockSearchBoxView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        update();
        // Text left in the field brings its suggestions back on return, as no text change would do
        // it.
        if (!m_field->text().isEmpty())
            search(m_field->text());
        break;
    case QEvent::FocusOut:
        update();
        break;
    case QEvent::KeyPress: {
        // With no card shown, the keys keep their usual meaning for the field. While it is shown,
        // returning true keeps the handled keys from the line edit, and the others go on to it as
        // typing.
        if (!suggestionsShown())
            break;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            m_card->moveCurrent(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_card->chooseCurrent();
            return true;
        }
        if (key == Qt::Key_Escape) {
            closeCard();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void StockSearchBoxView::search(const QString& text)
{
    if (text.isEmpty()) {
        closeCard();
        return;
    }
    // The card is created on first use, so this has to come before m_card is used below.
    openCard();
    m_card->setSuggestions(searchStocks(text));
}

void StockSearchBoxView::openCard()
{
    QWidget* top = window();
    if (!m_card) {
        // The callback holds this box, so the card must not outlive it; the destructor sees to
        // that.
        m_card = new StockSuggestionBoxView([this](const StockInfo& stock) { choose(stock); }, top);
        new OBCardShadow(m_card, 8, QPointF(0, 2), MainColors::cardShadow().resolve());
    }
    // The card is a child of the window, so its place is given in window coordinates: under a box
    // 30 high it starts 34 pixels below the box's top.
    const QPoint at = mapTo(top, QPoint(0, height() + stock_search_box_view::kCardGap));
    const QRect target(at, QSize(stock_search_box_view::kCardWidth, StockSuggestionBoxView::kHeight));
    // While the user types on, a visible card is only put back in place and does not unfold again
    // for each letter.
    if (m_card->isVisible()) {
        m_card->setGeometry(target);
        return;
    }
    m_card->setGeometry(target);
    m_card->show();
    m_card->raise();
    // The card unfolds downwards.
    auto* unfold = new QPropertyAnimation(m_card, "geometry", m_card);
    unfold->setDuration(stock_search_box_view::kAppearMs);
    unfold->setStartValue(QRect(at, QSize(stock_search_box_view::kCardWidth, 0)));
    unfold->setEndValue(target);
    // The animation deletes itself at its end; as a child of the card it also goes if the card is
    // deleted earlier.
    unfold->start(QAbstractAnimation::DeleteWhenStopped);
}

void StockSearchBoxView::closeCard()
{
    if (m_card)
        m_card->hide();
}

StockSuggestionBoxView* StockSearchBoxView::suggestions() const
{
    return m_card.data();
}

bool StockSearchBoxView::suggestionsShown() const
{
    return m_card && m_card->isVisible();
}

// A hidden card contains no point, even if the point falls where it last stood.
bool StockSearchBoxView::cardContains(const QPoint& globalPoint) const
{
    return suggestionsShown() && m_card->rect().contains(m_card->mapFromGlobal(globalPoint));
}

void StockSearchBoxView::dropFocus()
{
    closeCard();
    m_field->clearFocus();
}

void StockSearchBoxView::choose(const StockInfo& stock)
{
    // The field empties after a choice; the card closes with it.
    const StockInfo chosen = stock;
    // Clearing runs search with an empty text, which closes the card. By the time the callback
    // runs, the field is empty and without focus, and the copy above does not depend on the card.
    m_field->clear();
    m_field->clearFocus();
    if (m_onChoose)
        m_onChoose(chosen);
}
