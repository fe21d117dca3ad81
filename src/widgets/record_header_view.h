#pragma once

#include <functional>

#include <QHeaderView>
#include <QString>

#include "common/controls/color_ref.h"

// The column header of the trade screen's record lists (positions, orders, lending pool and the
// history lists): each title aligned as its column, followed by the image its owner gives for that
// column (a sort icon, the select-all box), lines along the row, and a tap anywhere on a section,
// title or image, reported as `sectionClicked`.
class RecordHeaderView final : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordHeaderView)
public:
    static constexpr int kSortIconWidth = 12;
    static constexpr int kImageGap = 2;

    // The image of a column ("" for none) and its width; its height follows the drawing.
    struct Image {
        QString path;
        int width = 0;

        bool operator==(const Image&) const = default;
    };
    using ImageOf = std::function<Image(int section)>;

    struct Look {
        int textSize = 14;
        ColorRef title = ColorRef::key("#COLOR_C5CDD8_555555");
        ColorRef background = ColorRef::key("COLOR_1E1F22_FFFFFF");
        ColorRef line = ColorRef::key("COLOR_292D32_EEF1F3");
        // Room between a section's edge and its title.
        int padding = 5;
        // Titles wrap between words onto a second line where the column is narrow.
        bool wrap = false;
        bool lineAbove = false;
    };

    // The sort icon of the column owning the code `odd` while its list's code is `current`.
    static Image sortIcon(int current, int odd);

    RecordHeaderView(const Look& look, ImageOf imageOf, QWidget* parent = nullptr);
    ~RecordHeaderView() override;

    void setImageOf(ImageOf imageOf);
    // The room between a section's edge and its title from now on.
    void setPadding(int padding);
    // What the section shows after its title now.
    Image imageOf(int section) const;
    // The least width that shows the section's title (on two lines where titles wrap) and its
    // image whole.
    int neededWidth(int section) const;
    // The least width that shows the section's title on one line and its image whole.
    int oneLineWidth(int section) const;
    // Whether a title takes two lines at the width its section has now.
    bool anyTitleWraps() const;
    // Where the title and image of a section stand, in viewport coordinates.
    QRect titleRect(int section) const;
    QRect imageRect(int section) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Placement {
        QRect title;
        QRect image;
    };
    Placement place(const QRect& rect, int logicalIndex) const;
    int widthFor(int section, bool mayWrap) const;
    // The room a section `width` wide leaves its title beside its image.
    int titleRoom(int logicalIndex, int width) const;
    // Whether a title takes more than one line in `room` pixels.
    bool wraps(const QString& title, int room) const;
    QFont titleFont() const;

    Look m_look;
    ImageOf m_imageOf;
};
