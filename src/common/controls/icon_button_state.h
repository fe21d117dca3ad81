#pragma once

#include <QString>

struct BtnInfo;

// Which image an icon button shows. Outside the pointer shows `image` (or `selectedImage` while
// selected), over it `hoverImage` (or `selectedHoverImage`); `selected` is read at each event. A
// rebuild shows the outside image even while the pointer is still over the button. A missing
// image falls back to the outside image of the same selection, then to `image`.
class IconButtonState final {
public:
    explicit IconButtonState(const BtnInfo& info);

    void rebuild(const BtnInfo& info);
    void enter(const BtnInfo& info);
    void leave(const BtnInfo& info);

    const QString& shownImage() const { return m_shown; }

    static QString outsideImage(const BtnInfo& info);
    static QString overImage(const BtnInfo& info);
    // The tooltip: the title when it is not empty, else none (empty).
    static QString tooltip(const BtnInfo& info);

private:
    QString m_shown;
};
