#include "utils/common/console.h"

#include <QDebug>

namespace {
std::function<void(const QString&)>& sinkRef()
{
    static std::function<void(const QString&)> sink;
    return sink;
}
}  // namespace

namespace Console {

void print(const QString& line)
{
    qInfo().noquote() << line;
    if (sinkRef())
        sinkRef()(line);
}

void printLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    qInfo().noquote() << lines.join(QLatin1Char('\n'));
    if (sinkRef()) {
        for (const QString& line : lines)
            sinkRef()(line);
    }
}

void setSink(std::function<void(const QString&)> sink)
{
    sinkRef() = std::move(sink);
}

}  // namespace Console
