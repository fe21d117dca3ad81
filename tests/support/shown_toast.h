#pragma once

#include <QString>

class QLabel;

// The overlay's toast as a user sees it: the visible top-level label the window's overlay shows
// its words in; nullptr when none is on screen.
QLabel* shownToast();
// Its text; empty when no toast is on screen.
QString shownToastText();
