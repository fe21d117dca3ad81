/*
 * Gives a page a layout with one centred, still empty title label, owned by the page; call it
 * once, on a page without a layout.
 */
#include "widgets/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/theme_role.h"

namespace PlaceholderPage {

QLabel* fill(QWidget* page)
{
    ThemeRole::set(page, ThemeRole::page);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(page);
    title->setObjectName(QStringLiteral("placeholder_title"));
    title->setAlignment(Qt::AlignCenter);
    ThemeRole::set(title, ThemeRole::title);
    layout->addWidget(title);
    return title;
}

}  // namespace PlaceholderPage
