// The shared layout check on small windows built to show each fault it names: a label under a
// panel stacked above it, a list too low for its rows, cells cut by delegates that cut in
// different ways, texts a widget draws over one another, figures hidden or below the fold of an
// inner scroll area, top-line items left undrawn, names cut with room to spare, a row under a
// scroll bar, named widgets out of sight, a title painted up to the window's edge, a line through
// a chart's top line, texts touching a frame, glyphs cut by their label's edge and texts a control
// shortens with an ellipsis.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "support/reach_check.h"
#include "support/test_support.h"

namespace {
namespace reach_check_test {

// Draws its text in one line from the cell's left edge, as a delegate that measures nothing does:
// clipped to the cell, or spilling over the next one.
class PlainTextDelegate final : public QStyledItemDelegate {
public:
    explicit PlainTextDelegate(bool clip) : m_clip(clip) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        if (m_clip)
            painter->setClipRect(option.rect);
        painter->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                          index.data().toString());
        painter->restore();
    }

private:
    bool m_clip;
};

// A pane that paints an axis figure at its top and another at its bottom, as a chart's volume
// pane does.
class AxisPane final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int line = painter.fontMetrics().height();
        painter.drawText(QRect(0, 0, width(), line), Qt::AlignRight | Qt::AlignTop, QStringLiteral("29,700"));
        painter.drawText(QRect(0, height() - line, width(), line), Qt::AlignRight | Qt::AlignTop, QStringLiteral("0"));
    }
};

std::unique_ptr<QWidget> shownWindow(QSize size)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("window"));
    window->resize(size);
    window->show();
    drainEvents();
    return window;
}

TEST(ReachCheck, NamesALabelUnderAPanelStackedAboveIt)
{
    auto window = shownWindow({400, 200});
    auto* panel = new QWidget(window.get());
    panel->setObjectName(QStringLiteral("form"));
    panel->setGeometry(0, 0, 400, 200);
    auto* margin = new QLabel(QStringLiteral("保证金占用 1,000.00 保证金比例 10%"), panel);
    margin->setObjectName(QStringLiteral("margin_line"));
    margin->setGeometry(10, 100, 300, 20);
    // A button of a sibling panel, pushed down over the line by its own layout.
    auto* buttons = new QWidget(window.get());
    buttons->setGeometry(0, 90, 400, 40);
    auto* buy = new QPushButton(QStringLiteral("买入"), buttons);
    buy->setObjectName(QStringLiteral("buy"));
    buy->setGeometry(10, 5, 200, 30);
    panel->show();
    buttons->show();
    drainEvents();

    const QStringList covered = coveredWidgets(window.get());
    ASSERT_EQ(covered.size(), 1) << qPrintable(covered.join(QLatin1Char('\n')));
    EXPECT_TRUE(covered.first().startsWith(QStringLiteral("form/margin_line: \"保证金占用"))) << qPrintable(covered.first());
    EXPECT_TRUE(covered.first().contains(QStringLiteral("lies under window/buy"))) << qPrintable(covered.first());

    // Below the buttons it lies free.
    buttons->move(0, 140);
    EXPECT_TRUE(coveredWidgets(window.get()).isEmpty()) << qPrintable(coveredWidgets(window.get()).join(QLatin1Char('\n')));
}

TEST(ReachCheck, TellsALineOutOfSightBehindAScrollBarFromOneUnderAButton)
{
    // A form whose rows scroll in an area above its button: the last row, laid out just past the
    // area's end, is out of sight behind the area's scroll bar, not under the button.
    auto window = shownWindow({320, 200});
    auto* rows = new QScrollArea(window.get());
    rows->setObjectName(QStringLiteral("rows_scroll"));
    rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows->setGeometry(0, 0, 320, 150);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("rows"));
    box->resize(300, 175);
    auto* margin = new QLabel(QStringLiteral("保证金占用: 0.00 HKD"), box);
    margin->setObjectName(QStringLiteral("figures"));
    margin->setGeometry(10, 150, 280, 25);
    rows->setWidget(box);
    auto* buy = new QPushButton(QStringLiteral("买入"), window.get());
    buy->setObjectName(QStringLiteral("buy"));
    buy->setGeometry(60, 150, 160, 26);
    rows->show();
    buy->show();
    drainEvents();
    ASSERT_TRUE(rows->verticalScrollBar()->isVisible());
    EXPECT_TRUE(coveredWidgets(window.get()).isEmpty()) << qPrintable(coveredWidgets(window.get()).join(QLatin1Char('\n')));

    // The button moved up over the rows' area lies over the line where it shows.
    rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
    buy->move(60, 135);
    buy->raise();
    drainEvents();
    const QStringList covered = coveredWidgets(window.get());
    ASSERT_EQ(covered.size(), 1) << qPrintable(covered.join(QLatin1Char('\n')));
    EXPECT_TRUE(covered.first().startsWith(QStringLiteral("rows/figures: \"保证金占用: 0.00 HKD\" lies under window/buy")))
        << qPrintable(covered.first());
}

TEST(ReachCheck, NamesAListWithRoomForFewerRowsThanTheFloor)
{
    auto window = shownWindow({300, 400});
    auto* area = new QScrollArea(window.get());
    area->setObjectName(QStringLiteral("page_scroll"));
    area->setGeometry(0, 0, 300, 120);
    auto* page = new QWidget;
    page->resize(280, 400);
    auto* list = new QListWidget(page);
    list->setObjectName(QStringLiteral("records"));
    for (int i = 0; i < 20; ++i)
        list->addItem(QStringLiteral("record %1").arg(i));
    area->setWidget(page);
    area->show();
    drainEvents();
    const int row = list->visualItemRect(list->item(0)).height();
    ASSERT_GT(row, 0);
    // Whole in its page, but the page's scroll area shows only its first three rows.
    list->setGeometry(0, area->viewport()->height() - 3 * row - 2 * list->frameWidth() - 1, 280, 10 * row);
    drainEvents();
    const QStringList few = shortLists(window.get(), 5);
    ASSERT_EQ(few.size(), 1) << qPrintable(few.join(QLatin1Char('\n')));
    EXPECT_TRUE(few.first().startsWith(QStringLiteral("page_scroll/records: room for 3 rows of %1 px, fewer than 5").arg(row)))
        << qPrintable(few.first());
    EXPECT_TRUE(few.first().contains(QStringLiteral("cut by page_scroll"))) << qPrintable(few.first());
    EXPECT_TRUE(shortLists(window.get(), 2).isEmpty());
    // Scrolled out of sight it has room for none.
    list->move(0, 300);
    drainEvents();
    EXPECT_TRUE(shortLists(window.get(), 1).value(0).contains(QStringLiteral("room for 0 rows")));
}

TEST(ReachCheck, NamesCellsCutWhicheverDelegateDrawsThem)
{
    const struct {
        const char* kind;
        std::function<QAbstractItemDelegate*()> delegate;
        const char* fault;
    } cases[] = {
        {"the style's, which elides", [] { return new QStyledItemDelegate; }, "shortened"},
        {"one that clips", [] { return new PlainTextDelegate(true); }, "cut: "},
        {"one that spills over", [] { return new PlainTextDelegate(false); }, "past its cell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto window = shownWindow({500, 200});
        QStandardItemModel model(2, 2);
        model.setItem(0, 0, new QStandardItem(QStringLiteral("ORB-SEC  陈小明 Securities Account")));
        model.setItem(0, 1, new QStandardItem(QStringLiteral("1,256,380.50")));
        model.setItem(1, 0, new QStandardItem(QStringLiteral("Held as written...")));
        auto* table = new QTableView(window.get());
        table->setObjectName(QStringLiteral("records"));
        table->setModel(&model);
        QAbstractItemDelegate* delegate = c.delegate();
        delegate->setParent(table);
        table->setItemDelegate(delegate);
        table->setGeometry(0, 0, 500, 200);
        table->setColumnWidth(0, 400);
        table->setColumnWidth(1, 120);
        table->show();
        drainEvents();
        EXPECT_TRUE(clippedTexts(window.get()).isEmpty()) << qPrintable(clippedTexts(window.get()).join(QLatin1Char('\n')));

        table->setColumnWidth(0, 90);
        drainEvents();
        const QStringList cut = clippedTexts(window.get());
        ASSERT_FALSE(cut.isEmpty());
        EXPECT_TRUE(cut.first().startsWith(QStringLiteral("window/records: cell 0,0 "))) << qPrintable(cut.join(QLatin1Char('\n')));
        EXPECT_TRUE(cut.first().contains(QString::fromLatin1(c.fault))) << qPrintable(cut.first());
    }
}

TEST(ReachCheck, NamesTextsAWidgetDrawsOverOneAnother)
{
    auto window = shownWindow({300, 200});
    auto* pane = new AxisPane(window.get());
    pane->setObjectName(QStringLiteral("volume"));
    // A label in the same place does not count: it is a widget of its own, the covered check's.
    auto* label = new QLabel(QStringLiteral("0"), window.get());
    label->setGeometry(250, 0, 50, 20);
    label->show();
    const struct {
        int height;
        bool overlaid;
    } cases[] = {{120, false}, {2 * QFontMetrics(pane->font()).height(), false}, {QFontMetrics(pane->font()).height() + 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        pane->setGeometry(0, 0, 300, c.height);
        pane->show();
        drainEvents();
        const QStringList faults = overlappingTexts(window.get());
        EXPECT_EQ(!faults.isEmpty(), c.overlaid) << qPrintable(faults.join(QLatin1Char('\n')));
        if (c.overlaid && !faults.isEmpty()) {
            EXPECT_TRUE(faults.first().startsWith(QStringLiteral("window/volume: \"29,700\" and \"0\""))) << qPrintable(faults.first());
        }
    }
}

// Draws its items side by side from the left, as a chart's top line does: the items that would
// run past its right edge are left out, or, with `clip`, drawn and cut there.
class TopLinePane final : public QWidget {
public:
    TopLinePane(QStringList items, bool clip) : m_items(std::move(items)), m_clip(clip) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setClipRect(rect());
        int x = 0;
        for (const QString& item : m_items) {
            const int w = painter.fontMetrics().horizontalAdvance(item);
            if (x + w > width() && !m_clip)
                break;
            painter.drawText(QPoint(x, painter.fontMetrics().ascent()), item);
            x += w + 10;
        }
    }

private:
    QStringList m_items;
    bool m_clip;
};

TEST(ReachCheck, NamesFiguresHiddenCutOrBelowTheFoldOfAScrollArea)
{
    // The ten levels of a book in a scroll area as low as five of them: the farther ones lie
    // below its fold, where a user does not know to look.
    auto window = shownWindow({300, 400});
    auto* area = new QScrollArea(window.get());
    area->setObjectName(QStringLiteral("book_scroll"));
    auto* book = new QWidget;
    auto* lines = new QVBoxLayout(book);
    lines->setSpacing(0);
    lines->setContentsMargins(0, 0, 0, 0);
    QStringList names;
    for (int level = 1; level <= 10; ++level) {
        auto* line = new QLabel(QStringLiteral("买%1  10.%2").arg(level).arg(level), book);
        line->setObjectName(QStringLiteral("level_%1").arg(level));
        line->setFixedHeight(20);
        lines->addWidget(line);
        names << line->objectName();
    }
    area->setWidget(book);
    area->setGeometry(0, 0, 300, 10 * 20 + 2 * area->frameWidth());
    area->show();
    drainEvents();
    EXPECT_TRUE(hiddenFigures(window.get(), names).isEmpty()) << qPrintable(hiddenFigures(window.get(), names).join(QLatin1Char('\n')));

    area->setFixedHeight(5 * 20 + 2 * area->frameWidth());
    // Hidden, its place kept: the levels after it stay where they were.
    auto* second = window->findChild<QWidget*>(QStringLiteral("level_2"));
    QSizePolicy keep = second->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    second->setSizePolicy(keep);
    second->hide();
    drainEvents();
    const QStringList hidden = hiddenFigures(window.get(), names + QStringList{QStringLiteral("level_11")});
    ASSERT_EQ(hidden.size(), 7) << qPrintable(hidden.join(QLatin1Char('\n')));
    EXPECT_EQ(hidden.at(0), QStringLiteral("book_scroll/level_2: hidden"));
    EXPECT_TRUE(hidden.at(1).startsWith(QStringLiteral("book_scroll/level_6: ")) && hidden.at(1).contains(QStringLiteral("cut by book_scroll")))
        << qPrintable(hidden.at(1));
    EXPECT_EQ(hidden.at(6), QStringLiteral("level_11: no such widget"));
}

TEST(ReachCheck, NamesTopLineItemsLeftUndrawnOrCut)
{
    const QStringList items{QStringLiteral("价格：12.345"), QStringLiteral("均价：12.301"), QStringLiteral("涨跌:-0.125"),
                            QStringLiteral("涨跌幅：-1.00%")};
    for (const bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "cut at the edge" : "left out");
        auto window = shownWindow({600, 100});
        auto* pane = new TopLinePane(items, clip);
        pane->setParent(window.get());
        pane->setObjectName(QStringLiteral("minute"));
        pane->setGeometry(0, 0, 600, 40);
        pane->show();
        drainEvents();
        EXPECT_TRUE(undrawnTexts(pane, items).isEmpty()) << qPrintable(undrawnTexts(pane, items).join(QLatin1Char('\n')));

        // Room for the first two and a part of the third.
        const QFontMetrics metrics(pane->font());
        pane->resize(metrics.horizontalAdvance(items.at(0) + items.at(1)) + 20 + metrics.horizontalAdvance(items.at(2)) / 2, 40);
        drainEvents();
        const QStringList undrawn = undrawnTexts(pane, items);
        ASSERT_EQ(undrawn.size(), 2) << qPrintable(undrawn.join(QLatin1Char('\n')));
        EXPECT_TRUE(undrawn.at(0).startsWith(QStringLiteral("window/minute: \"涨跌:-0.125\" ")) && undrawn.at(0).contains(clip ? "drawn cut" : "is not drawn"))
            << qPrintable(undrawn.at(0));
        EXPECT_TRUE(undrawn.at(1).startsWith(QStringLiteral("window/minute: \"涨跌幅：-1.00%\" ")) && undrawn.at(1).contains(clip ? "out of sight" : "is not drawn"))
            << qPrintable(undrawn.at(1));
    }
}

TEST(ReachCheck, NamesANameCutWhileItsRowHasRoomLeft)
{
    // A head row: code, name, price, then a stretch and a button at the end.
    auto window = shownWindow({500, 60});
    auto* head = new QWidget(window.get());
    head->setObjectName(QStringLiteral("head"));
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* code = new QLabel(QStringLiteral("000300"), head);
    auto* name = new QLabel(head);
    name->setObjectName(QStringLiteral("name"));
    auto* price = new QLabel(QStringLiteral("3,521.35"), head);
    auto* filler = new QWidget(head);
    row->addWidget(code);
    row->addWidget(name);
    row->addWidget(price);
    row->addWidget(filler, 1);
    const QString whole = QStringLiteral("沪深300");
    const QString cut = name->fontMetrics().elidedText(whole, Qt::ElideRight, name->fontMetrics().horizontalAdvance(whole) - 4);
    ASSERT_TRUE(cut.endsWith(QChar(0x2026))) << qPrintable(cut);
    name->setText(cut);
    name->setToolTip(whole);
    head->setGeometry(0, 0, 500, 40);
    head->show();
    drainEvents();
    // The filler is a widget of the row: with it the row is full.
    EXPECT_TRUE(needlessEllipses(window.get()).isEmpty()) << qPrintable(needlessEllipses(window.get()).join(QLatin1Char('\n')));

    // Without it a stretch's room lies after the price.
    filler->hide();
    drainEvents();
    const QStringList needless = needlessEllipses(window.get());
    ASSERT_EQ(needless.size(), 1) << qPrintable(needless.join(QLatin1Char('\n')));
    EXPECT_TRUE(needless.first().startsWith(QStringLiteral("head/name: \"沪深300\" shortened to \"%1\"").arg(cut))) << qPrintable(needless.first());
}

// A title painted flush with the right end of its widget, as a button as wide as its content
// draws it.
class FlushTitle final : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QString text = QStringLiteral("Network Error");
        const int advance = painter.fontMetrics().horizontalAdvance(text);
        painter.drawText(QPoint(width() - advance, height() / 2), text);
    }
};

TEST(ReachCheck, NamesFiguresBelowTheFoldOfAnInnerScrollArea)
{
    // A form's rows in a small area: the quantity line and a quick-quantity choice lie below its
    // fold, the price field in sight.
    auto window = shownWindow({320, 300});
    auto* rows = new QScrollArea(window.get());
    rows->setObjectName(QStringLiteral("rows_scroll"));
    rows->setFrameShape(QFrame::NoFrame);
    rows->setGeometry(0, 0, 320, 100);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("rows"));
    box->resize(300, 200);
    auto* price = new QPushButton(QStringLiteral("交易价格"), box);
    price->setObjectName(QStringLiteral("price"));
    price->setGeometry(10, 10, 200, 26);
    auto* count = new QLabel(QStringLiteral("可买股数: 1,000"), box);
    count->setObjectName(QStringLiteral("count"));
    count->setGeometry(10, 90, 200, 20);
    auto* quarter = new QPushButton(QStringLiteral("1/4"), box);
    quarter->setObjectName(QStringLiteral("quarter"));
    quarter->setGeometry(10, 150, 60, 26);
    rows->setWidget(box);
    rows->show();
    drainEvents();
    QStringList folded = foldedWidgets(window.get());
    folded.sort();
    ASSERT_EQ(folded.size(), 2) << qPrintable(folded.join(QLatin1Char('\n')));
    EXPECT_TRUE(folded.at(0).startsWith(QStringLiteral("rows/count: 10 of 20 px high show in window/rows_scroll"))) << qPrintable(folded.at(0));
    EXPECT_TRUE(folded.at(1).startsWith(QStringLiteral("rows/quarter: 0 of 26 px high"))) << qPrintable(folded.at(1));
    // Scrolled to them, the price field goes above the fold.
    rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
    drainEvents();
    EXPECT_TRUE(foldedWidgets(window.get()).join(QLatin1Char('\n')).contains(QStringLiteral("rows/price: 0 of 26 px high")));
    // An area high enough for its rows hides nothing.
    rows->setGeometry(0, 0, 320, 210);
    drainEvents();
    EXPECT_TRUE(foldedWidgets(window.get()).isEmpty()) << qPrintable(foldedWidgets(window.get()).join(QLatin1Char('\n')));
}

TEST(ReachCheck, NamesARowWhoseCentreLiesUnderTheSidewaysScrollBar)
{
    // A table as high as its titles and three rows, too narrow for its columns: the scroll bar
    // that comes takes the lower part of the third row.
    auto window = shownWindow({300, 300});
    auto* table = new QTableView(window.get());
    table->setObjectName(QStringLiteral("orders"));
    auto* model = new QStandardItemModel(5, 8, table);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 8; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1.%2").arg(r).arg(c)));
    }
    table->setModel(model);
    table->verticalHeader()->setDefaultSectionSize(30);
    table->setFrameShape(QFrame::NoFrame);
    const int high = table->horizontalHeader()->sizeHint().height() + 3 * 30;
    table->setGeometry(0, 0, 300, high);
    table->show();
    drainEvents();
    ASSERT_TRUE(table->horizontalScrollBar()->isVisible());
    const QStringList under = rowsUnderOtherWidgets(window.get(), 3);
    ASSERT_EQ(under.size(), 1) << qPrintable(under.join(QLatin1Char('\n')));
    EXPECT_TRUE(under.first().startsWith(QStringLiteral("window/orders: row 2, pressed at"))) << qPrintable(under.first());
    EXPECT_TRUE(under.first().contains(QStringLiteral("lands on orders/QScrollBar"))) << qPrintable(under.first());
    // With room for the bar as well, every row takes its press.
    table->setGeometry(0, 0, 300, high + table->horizontalScrollBar()->height());
    drainEvents();
    EXPECT_TRUE(rowsUnderOtherWidgets(window.get(), 3).isEmpty()) << qPrintable(rowsUnderOtherWidgets(window.get(), 3).join(QLatin1Char('\n')));
}

TEST(ReachCheck, CountsTheNamedWidgetsWholeInSight)
{
    // Five levels a side in a column too low for the farthest of them.
    auto window = shownWindow({200, 300});
    auto* book = new QWidget(window.get());
    book->setObjectName(QStringLiteral("book"));
    book->setGeometry(0, 0, 200, 100);
    QList<QLabel*> levels;
    for (int i = 0; i < 5; ++i) {
        auto* level = new QLabel(QStringLiteral("买%1").arg(i + 1), book);
        level->setObjectName(QStringLiteral("book_bid_%1").arg(i + 1));
        level->setGeometry(0, i * 30, 200, 30);
        levels << level;
    }
    book->show();
    drainEvents();
    const QRegularExpression bids(QStringLiteral("^book_bid_\\d$"));
    const QStringList few = fewerWholeThan(window.get(), bids, 5);
    ASSERT_EQ(few.size(), 1);
    EXPECT_EQ(few.first(), QStringLiteral("3 of ^book_bid_\\d$ whole in sight, fewer than 5; not: book_bid_4 (cut), book_bid_5 (cut)"));
    // Hidden to make room, a level is missing as well.
    book->resize(200, 150);
    levels.last()->hide();
    drainEvents();
    EXPECT_TRUE(fewerWholeThan(window.get(), bids, 5).value(0).endsWith(QStringLiteral("not: book_bid_5 (hidden)")));
    levels.last()->show();
    drainEvents();
    EXPECT_TRUE(fewerWholeThan(window.get(), bids, 5).isEmpty());
}

TEST(ReachCheck, NamesATitlePaintedUpToTheWindowsEdge)
{
    auto window = shownWindow({300, 60});
    auto* network = new FlushTitle(window.get());
    network->setObjectName(QStringLiteral("network"));
    network->setGeometry(200, 0, 100, 30);
    network->show();
    drainEvents();
    const QStringList edge = textsAtTheEdge(window.get(), 4);
    ASSERT_EQ(edge.size(), 1) << qPrintable(edge.join(QLatin1Char('\n')));
    EXPECT_TRUE(edge.first().startsWith(QStringLiteral("window/network: \"Network Error\" lacks"))) << qPrintable(edge.first());
    // With the margin kept, it reads whole.
    network->move(190, 0);
    drainEvents();
    EXPECT_TRUE(textsAtTheEdge(window.get(), 4).isEmpty()) << qPrintable(textsAtTheEdge(window.get(), 4).join(QLatin1Char('\n')));
}

// A chart pane: a top line of texts and a price line from `lineTop` down to the pane's bottom.
class LegendPane final : public QWidget {
public:
    int lineTop = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(QPoint(10, painter.fontMetrics().ascent() + 4), QStringLiteral("Price: 12.345  Chg%: -1.00%"));
        QPainterPath line;
        line.moveTo(0, height() - 1);
        line.lineTo(width() / 3.0, lineTop + 10);
        line.lineTo(width() / 2.0, lineTop);
        line.lineTo(width() - 1.0, lineTop + 20);
        painter.drawPath(line);
        // A dashed grid line through the texts is the grid's, not a line of the chart.
        for (int x = 0; x < width(); x += 10)
            painter.drawLine(QLineF(x, 8, x + 5, 8));
    }
};

// A drop-down field as the forms paint one: a caption, then the chosen value in a box drawn by
// the row, shortened to the box.
class ChoiceRow final : public QWidget {
public:
    explicit ChoiceRow(const QString& caption, int captionWidth)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("caption"));
        label->setFixedWidth(captionWidth);
        row->addWidget(label);
        m_box = new QWidget(this);
        m_box->setObjectName(QStringLiteral("field_box"));
        m_box->setFixedSize(160, 28);
        m_box->setCursor(Qt::PointingHandCursor);
        row->addWidget(m_box);
        row->addStretch(1);
        setFixedHeight(28);
    }
    QString value;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF box = m_box->geometry();
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        const QRectF text = box.adjusted(8, 0, -8, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, painter.fontMetrics().elidedText(value, Qt::ElideRight, int(text.width())));
    }

private:
    QWidget* m_box = nullptr;
};

TEST(ReachCheck, NamesALineDrawnThroughATopLine)
{
    auto window = shownWindow({400, 200});
    auto* pane = new LegendPane;
    pane->setParent(window.get());
    pane->setObjectName(QStringLiteral("minute"));
    pane->setGeometry(0, 0, 400, 200);
    // Near the day's high the price line runs up through the top line.
    pane->lineTop = 6;
    pane->show();
    drainEvents();
    const QStringList through = textsOnLines(window.get());
    ASSERT_EQ(through.size(), 1) << qPrintable(through.join(QLatin1Char('\n')));
    EXPECT_TRUE(through.first().startsWith(QStringLiteral("window/minute: \"Price: 12.345  Chg%: -1.00%\" has a line drawn through it")))
        << qPrintable(through.first());
    // Under a band that holds the top line it keeps clear; the grid's dashes do not count.
    pane->lineTop = QFontMetrics(pane->font()).height() + 8;
    pane->update();
    drainEvents();
    EXPECT_TRUE(textsOnLines(window.get()).isEmpty()) << qPrintable(textsOnLines(window.get()).join(QLatin1Char('\n')));
}

TEST(ReachCheck, NamesATextTouchingItsFrameOrItsFieldsBorder)
{
    // A two-line title in a framed button as high as its two lines, and a caption as wide as its
    // text right before the box of its field.
    auto window = shownWindow({400, 200});
    auto* button = new QPushButton(QStringLiteral("Internal\nTransfer"), window.get());
    button->setObjectName(QStringLiteral("transfer"));
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid black; padding: 0; }"));
    const int lines = 2 * button->fontMetrics().lineSpacing();
    button->setGeometry(10, 10, 80, lines);
    auto* row = new ChoiceRow(QStringLiteral("Trigger Condition"), QFontMetrics(window->font()).horizontalAdvance(QStringLiteral("Trigger Condition")));
    row->setParent(window.get());
    row->setObjectName(QStringLiteral("condition"));
    row->value = QStringLiteral("greater");
    row->setGeometry(10, 100, 380, 28);
    button->show();
    row->show();
    drainEvents();
    // The caption against the box's side; one line of the title or both against the frame.
    const QStringList touching = textsOnLines(window.get());
    const QStringList caption = touching.filter(QStringLiteral("condition/caption: \"Trigger Condition\" touches a vertical line"));
    const QStringList title = touching.filter(QRegularExpression(QStringLiteral("^window/transfer: \"\\w+\" touches a horizontal line")));
    EXPECT_EQ(caption.size(), 1) << qPrintable(touching.join(QLatin1Char('\n')));
    EXPECT_FALSE(title.isEmpty()) << qPrintable(touching.join(QLatin1Char('\n')));
    EXPECT_EQ(caption.size() + title.size(), touching.size()) << qPrintable(touching.join(QLatin1Char('\n')));

    // With room around them they keep clear of the lines.
    button->setFixedHeight(lines + 10);
    row->findChild<QLabel*>(QStringLiteral("caption"))->setFixedWidth(row->findChild<QLabel*>()->width() + 8);
    drainEvents();
    EXPECT_TRUE(textsOnLines(window.get()).isEmpty()) << qPrintable(textsOnLines(window.get()).join(QLatin1Char('\n')));
}

TEST(ReachCheck, NamesGlyphsCutByTheLabelsOwnEdge)
{
    // A wrapped rich text whose label is a few pixels short of its last line: within what the
    // hints forgive, but the descenders of "Hong Kong" are cut.
    auto window = shownWindow({300, 200});
    auto* address = new QLabel(QStringLiteral("<div>1 Queen's Road Central, Hong Kong</div>"), window.get());
    address->setObjectName(QStringLiteral("address"));
    address->setWordWrap(true);
    address->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int whole = address->heightForWidth(150);
    address->setGeometry(0, 0, 150, whole);
    address->show();
    drainEvents();
    EXPECT_TRUE(clippedTexts(window.get()).isEmpty()) << qPrintable(clippedTexts(window.get()).join(QLatin1Char('\n')));

    address->resize(150, whole - 2);
    drainEvents();
    const QStringList cut = clippedTexts(window.get());
    ASSERT_EQ(cut.size(), 1) << qPrintable(cut.join(QLatin1Char('\n')));
    EXPECT_TRUE(cut.first().startsWith(QStringLiteral("window/address: \"")) && cut.first().contains(QStringLiteral("past the label's bottom edge")))
        << qPrintable(cut.first());
}

TEST(ReachCheck, NamesATextAControlShortensWithAnEllipsis)
{
    // The chosen account, which its list showed whole, shortened in its field; a hint shortened
    // in a field too narrow for it. A list's own ellipsis and a text that holds one are not.
    auto window = shownWindow({500, 300});
    auto* row = new ChoiceRow(QStringLiteral("From Account"), 100);
    row->setParent(window.get());
    row->setObjectName(QStringLiteral("transfer_out"));
    row->setGeometry(0, 0, 400, 28);
    row->value = QStringLiteral("ORB-SEC  Chan Siu Ming Securities Account");
    auto* trigger = new QLineEdit(window.get());
    trigger->setObjectName(QStringLiteral("trigger_price"));
    trigger->setPlaceholderText(QStringLiteral("Trigger Price"));
    trigger->setGeometry(0, 50, 60, 26);
    auto* search = new QLineEdit(window.get());
    search->setPlaceholderText(QStringLiteral("Search…"));
    search->setGeometry(0, 90, 200, 26);
    auto* list = new QListWidget(window.get());
    list->addItem(QStringLiteral("ORB-SEC   Chan Siu Ming Securities Account"));
    list->setGeometry(0, 130, 120, 60);
    for (QWidget* w : std::initializer_list<QWidget*>{row, trigger, search, list})
        w->show();
    drainEvents();
    QStringList cut = clippedTexts(window.get()).filter(QStringLiteral("ellipsis"));
    cut.sort();
    ASSERT_EQ(cut.size(), 2) << qPrintable(cut.join(QLatin1Char('\n')));
    EXPECT_TRUE(cut.at(0).startsWith(QStringLiteral("transfer_out/field_box: \"ORB-SEC"))) << qPrintable(cut.at(0));
    EXPECT_TRUE(cut.at(1).startsWith(QStringLiteral("window/trigger_price: \"Trig"))) << qPrintable(cut.at(1));

    // Wide enough, both read whole.
    row->setGeometry(0, 0, 400, 28);
    row->findChild<QWidget*>(QStringLiteral("field_box"))->setFixedWidth(290);
    trigger->setFixedWidth(140);
    drainEvents();
    EXPECT_TRUE(clippedTexts(window.get()).filter(QStringLiteral("ellipsis")).isEmpty())
        << qPrintable(clippedTexts(window.get()).join(QLatin1Char('\n')));
}

}  // namespace reach_check_test
}  // namespace
