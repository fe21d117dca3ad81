#pragma once

#include <QPushButton>

#include "common/controls/color_ref.h"

// A fixed-size button of the session's dialogs: a label at size 14 on a filled box with corner
// radius 2, no shadow. Its colours follow the theme. The caller sets the (translated) label
// through setLabel: a label longer than the design's width (English) widens the button.
class DialogButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogButton)
public:
    DialogButton(const QSize& size, const ColorRef& background, const ColorRef& text, QWidget* parent = nullptr);
    ~DialogButton() override;

    void setLabel(const QString& label);

private:
    int m_designWidth = 0;
};
