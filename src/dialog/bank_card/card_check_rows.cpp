/*
 * Builds the widgets that the card dialogs share, so that rows and submit buttons look alike. A
 * caller first takes a grid, then adds rows to it one after another, and finally puts the grid
 * into its own layout. Widgets belong to the owner passed in, while the grid has no parent until a
 * layout takes it.
 */
#include "dialog/bank_card/card_check_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/theme_role.h"

QLabel* CardCheckRows::add(QWidget* owner, QGridLayout* grid, const QString& key, const QString& value, int labelWidth,
                           const char* name)
{
    // Rows go below whatever the grid holds; an empty grid already counts one row, so the first
    // lands in row 1 and row 0 stays empty.
    const int row = grid->rowCount();
    auto* label = new QLabel(Translator::tr(key), owner);
    label->setFixedWidth(labelWidth);
    label->setFont(ControlPaint::font(owner, 14));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ThemeRole::setText(label, ControlColors::detailsLabel());
    auto* shown = new QLabel(value, owner);
    shown->setObjectName(QString::fromLatin1(name));
    shown->setFont(ControlPaint::font(owner, 14));
    shown->setWordWrap(true);
    shown->setMinimumHeight(20);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ThemeRole::setText(shown, ControlColors::detailsText());
    grid->addWidget(label, row, 0);
    grid->addWidget(shown, row, 1);
    return shown;
}

QGridLayout* CardCheckRows::grid()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(20, 0, 20, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(14);
    // Column 0 keeps its fixed label width and the values get the rest.
    grid->setColumnStretch(1, 1);
    return grid;
}

QPushButton* CardCheckRows::submitButton(QWidget* owner, const char* name)
{
    auto* submit = new QPushButton(Translator::tr(QStringLiteral("提交")), owner);
    submit->setObjectName(QString::fromLatin1(name));
    submit->setFixedSize(80, 26);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setFont(ControlPaint::font(submit, 14));
    ThemeRole::set(submit, ThemeRole::filled);
    ThemeRole::setBackground(submit, ControlColors::tipButtonBackground());
    ThemeRole::setText(submit, ControlColors::tipButtonText());
    return submit;
}
