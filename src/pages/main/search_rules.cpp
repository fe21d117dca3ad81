/*
 * Decides by plain calculation whether a press leaves the focus in the search field and which
 * translated label a market number gets.
 */
#include "pages/main/search_rules.h"

#include "utils/translation/translator.h"

bool SearchRules::keepsFocus(const QSize& window, const QPoint& press)
{
    const int width = window.width();
    // The edges count as inside: in a window 1366 wide, x from 956 to 1176 passes.
    return !(press.x() < width - 410 || press.x() > width - 190 || press.y() > 35);
}

QString SearchRules::marketName(const QString& marketNo)
{
    if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102"))
        return Translator::tr(QStringLiteral("沪深"));
    if (marketNo == QLatin1String("103"))
        return Translator::tr(QStringLiteral("港股"));
    if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105") || marketNo == QLatin1String("106"))
        return Translator::tr(QStringLiteral("美股"));
    return QString();
}
