#pragma once

#include <functional>

#include <QString>

// Toasts, the loading indicator and small dialogs above all pages. Logic asks for them through
// this interface; the GUI installs the real overlay at start and tests install a recording one.
class Overlay {
public:
    virtual ~Overlay() = default;

    virtual void toast(const QString& text) = 0;
    virtual void showLoading() = 0;
    // Hides the loading indicator when it is shown; does nothing otherwise.
    virtual void dismissLoading() = 0;
    virtual bool isLoadingShown() const = 0;
    // Removes the topmost overlay entry: the loading indicator or a dialog.
    virtual void dismissTopmost() = 0;
    // A modal confirmation with two buttons; the callback receives true for confirm.
    virtual void confirm(const QString& title, const QString& text, std::function<void(bool)> done) = 0;

    // The installed overlay; a console-only one until the GUI or a test installs another.
    static Overlay& current();
    // Installs `overlay` (not owned); nullptr goes back to the console overlay.
    static void install(Overlay* overlay);
};
