#include "widgets/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "common/color/ob_color_config.h"
#include "utils/translation/translator.h"

namespace PlaceholderPage {

void fill(QWidget* page, const QString& titleKey)
{
    const OBColorConfig colors;
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(Translator::tr(titleKey), page);
    title->setObjectName(QStringLiteral("placeholder_title"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 28px; color: %1;").arg(colors.COLOR_FFFFFF_2222222.name()));
    layout->addWidget(title);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
    page->setPalette(palette);
}

}  // namespace PlaceholderPage
