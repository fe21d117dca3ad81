#include "dialog/dialog_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// In the global namespace, where the macro's declaration of the initialiser belongs; not static,
// so that a second file of the program with this name fails the link in any build.
void initDialogResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(dialogs_assets);
        return true;
    }();
    Q_UNUSED(done);
}

namespace DialogFrame {

void initAssets()
{
    initDialogResources();
}

void centre(QWidget* dialog)
{
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (screen)
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

}  // namespace DialogFrame
