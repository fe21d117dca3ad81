#pragma once

#include <QWidget>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"


// The named arguments of FieldDisablePage, at their defaults.
struct FieldDisableOptions {
    ColorRef borderColor = ControlColors::readOnlyBorder();
    int fieldHeight = 28;
    int fieldWidth = 220;
    bool isBorder = true;
    int textWidth = 80;
};

// A labelled read-only field of the pop-up forms. It reacts to nothing.
class FieldDisablePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FieldDisablePage)
public:
    FieldDisablePage(const ColorRef& valueColor, const QString& value, const ColorRef& labelColor,
                     const QString& label, FieldDisableOptions options = {}, QWidget* parent = nullptr);
    ~FieldDisablePage() override;

    const QString& value() const { return m_value; }
    QRect fieldRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRef m_valueColor;
    QString m_value;
    FieldDisableOptions m_options;
    QWidget* m_box = nullptr;
};
