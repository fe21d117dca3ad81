#pragma once

#include <functional>

#include "widgets/outside_close_dialog.h"

class QLabel;
class QVBoxLayout;

// The frame of the financing dialogs: the title strip with logo, title and close icon, the
// background of the theme, a body column, the middle of the screen. Whether a click outside
// closes it is chosen per dialog; the title follows a language switch.
class FinanceDialogBase : public OutsideCloseDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceDialogBase)
public:
    FinanceDialogBase(int width, const QString& titleKey, bool outsideCloses, QWidget* parent = nullptr);
    ~FinanceDialogBase() override;

    void setVisible(bool visible) override;

protected:
    QVBoxLayout* body() const { return m_body; }
    // A wrapping text of the body in the prompt's message colour, kept translated from `key`.
    QLabel* addText(const QString& key, int pixelSize, const char* objectName);
    // Runs `retranslate` now and after every language or theme switch.
    void watch(std::function<void()> retranslate);

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Makes the dialog as high as its wrapped texts need at its width, and no less than the
    // design's `minimumHeight`; dialogs of a fixed design height do not call it.
    void fitToContent();
    void setDesignHeight(int height) { m_designHeight = height; }

private:
    bool m_outsideCloses = false;
    int m_designHeight = 0;
    bool m_fits = false;
    QVBoxLayout* m_body = nullptr;
};
