#include "widgets/control_paint.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QString>
#include <QStyleOptionFocusRect>
#include <QTableView>
#include <QWidget>
#include <QtMath>

namespace ControlPaint {

QFont font(const QWidget* widget, int pixelSize, bool bold)
{
    QFont f = widget->font();
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

QFont resized(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void setAreaPalette(QAbstractScrollArea* area, const QPalette& palette)
{
    area->setPalette(palette);
    area->viewport()->setPalette(palette);
}

QString css(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

void focusFrame(QPainter& painter, QWidget* widget)
{
    if (!widget->hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

void dialogButton(QPushButton* button, const QColor& background, const QColor& text, int pixelSize)
{
    button->setFont(font(button, pixelSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 4px; }"
                                         "QPushButton:focus { border: 1px solid %2; }")
                              .arg(css(background), css(text)));
}

int hintWidth(const QLineEdit* field, int padding)
{
    // The line edit keeps 2 pixels of its own on each side of its text, within a 1-pixel frame.
    constexpr int kOwnMargins = 2 * (2 + 1);
    return qCeil(QFontMetricsF(field->font()).horizontalAdvance(field->placeholderText())) + 2 * padding + kOwnMargins + 1;
}

void centreOnScreen(QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen)
        widget->move(screen->availableGeometry().center() - widget->rect().center());
}

void recordTable(QTableView* table, int rowHeight, QObject* tapWatcher)
{
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setFocusPolicy(Qt::NoFocus);
    table->setWordWrap(false);
    table->viewport()->installEventFilter(tapWatcher);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->horizontalHeader()->setFixedHeight(rowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setHighlightSections(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFont(font(table, 12));
}

}  // namespace ControlPaint
