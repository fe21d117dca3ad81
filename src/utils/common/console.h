#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// Diagnostic console lines. Everything of the communication layer prints through here, so a test
// can read what was printed and check that no secret reaches it.
namespace Console {
void print(const QString& line);
// The lines as one write, each still one line for the sink.
void printLines(const QStringList& lines);
// Every printed line also goes to `sink` while one is set (nullptr removes it).
void setSink(std::function<void(const QString&)> sink);
}  // namespace Console
