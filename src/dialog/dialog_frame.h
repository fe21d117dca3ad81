#pragma once

class QWidget;

// What the session's dialogs share: their pictures, and their place in the middle of the screen
// they open on.
namespace DialogFrame {

// Makes the dialogs' pictures (assets/images) available to OBSvgImage.
void initAssets();
// Moves the frameless `dialog` to the middle of its screen.
void centre(QWidget* dialog);

}  // namespace DialogFrame
