#pragma once

#include <QWidget>

#include "pages/login/tz_check_code_painter.h"

// A check code drawn with a random look: a new look each time the code is set, and only then, so
// that hovering or a repaint does not make the picture jump.
class TZCheckCode final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZCheckCode)
public:
    TZCheckCode(const QString& code, int dotCount = 5, double width = 58, double height = 28,
                QWidget* parent = nullptr);
    ~TZCheckCode() override;

    // Shows `code` with a new look.
    void setCode(const QString& code);
    const QString& code() const { return m_code; }
    const CheckCodeLayout& layout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QString m_code;
    int m_dotCount = 5;
    double m_width = 58;
    double m_height = 28;
    CheckCodeLayout m_layout;
};
