#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The marks the controls carry (ThemeRole), gathered by the class of the control they were put on,
// and the theme sheet's rules for exactly those. Qt's style-sheet engine files a rule under the
// class its selector names and tries it on every widget of that class (a rule without a class,
// or for QWidget, on every widget at every polish): so each rule names the class of the controls
// that carry the mark, and there is one only for the marks and colours in use.
namespace ThemeMarks {

// Notes that a control of `widget`'s class carries `role`; true when the sheet had no rule for it.
bool noteRole(const QWidget* widget, const QByteArray& role);
// Notes that a control of `widget`'s class takes the colour named `tone` (ThemeRole::toneName) by
// the mark `property`; true when the sheet had no rule for it.
bool noteTone(const QWidget* widget, const char* property, const QString& tone);

// The lines of the list of the marks the screens carry (theme_marks_known.inc), as it was built in.
QStringList knownMarks();
// The marks noted since the start that the list of the marks the screens carry lacks, as its lines
// ("QLabel themeText KEY"). The list is known before any screen is built, so the first sheet has
// their rules; a mark first seen later has the sheet built again, every widget polished anew.
QStringList unknownMarks();

// The rules of the roles that controls of any class carry (a page's background, a box's corners),
// for the classes that carry them.
QString roleRules();
// The rules of every colour mark in use, for the classes that carry it, in the colours of the theme
// in effect; they come after the roles' rules, so at the same weight a control's own colours win.
QString toneRules();

}  // namespace ThemeMarks
