#include "common/screen_part.h"

namespace {
namespace screen_part {
constexpr QLatin1Char kSeparator(':');
}  // namespace screen_part
}  // namespace

namespace ScreenPart {

QString keyed(QLatin1String family, const QString& key)
{
    return family + screen_part::kSeparator + key;
}

std::optional<QString> keyOf(QLatin1String family, const QString& part)
{
    // The key may hold the separator itself: everything after the first one is the key.
    if (part.size() <= family.size() || !part.startsWith(family) || part.at(family.size()) != screen_part::kSeparator)
        return std::nullopt;
    return part.mid(family.size() + 1);
}

QString numbered(const QString& prefix, int index)
{
    return prefix + QString::number(index);
}

int numberOf(const QString& prefix, const QString& part)
{
    if (!part.startsWith(prefix))
        return -1;
    bool ok = false;
    const int index = QStringView(part).mid(prefix.size()).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

}  // namespace ScreenPart
