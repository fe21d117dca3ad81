/*
 * Writes lines to Qt's info log and passes the same lines to one process-wide callback when a
 * caller has installed one.
 */
#include "utils/common/console.h"

#include <QDebug>

namespace {
namespace console {
std::function<void(const QString&)>& sinkRef()
{
    // Built on first use, so a print during another file's static initialisation already finds it
    // constructed.
    static std::function<void(const QString&)> sink;
    return sink;
}
}  // namespace console
}  // namespace

namespace Console {

void print(const QString& line)
{
    qInfo().noquote() << line;
    if (console::sinkRef())
        console::sinkRef()(line);
}

void printLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    qInfo().noquote() << lines.join(QLatin1Char('\n'));
    if (console::sinkRef()) {
        for (const QString& line : lines)
            console::sinkRef()(line);
    }
}

void setSink(std::function<void(const QString&)> sink)
{
    console::sinkRef() = std::move(sink);
}

}  // namespace Console
