#pragma once

#include <functional>

#include <QWidget>

#include "common/controls/color_ref.h"

class QLabel;
class OBTintIcon;

// The bordered box of a financing choice: the choice, or a grey "请选择" while there is none, and
// an expand-more icon when it can be tapped. A tap runs `onTap`.
class FinancePickerBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinancePickerBox)
public:
    FinancePickerBox(std::function<void()> onTap, QWidget* parent = nullptr);
    ~FinancePickerBox() override;

    // `text` empty shows the placeholder; `pickable` shows the icon and takes taps.
    void show(const QString& text, bool pickable);
    QString text() const;
    // Opens `content` (taken over) through the pop-up manager right under the box: at its left
    // edge, 26 below its top, `width` by `height`.
    void popUnder(QWidget* content, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void retranslate();

    std::function<void()> m_onTap;
    QLabel* m_text = nullptr;
    OBTintIcon* m_icon = nullptr;
    bool m_pickable = false;
    bool m_placeholder = true;
};
