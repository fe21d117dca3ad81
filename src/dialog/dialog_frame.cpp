#include "dialog/dialog_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Outside any namespace: the resource's initialiser is declared where this is called.
static void initDialogResources()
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
