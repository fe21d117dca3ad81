#pragma once

#include <functional>

#include <QHeaderView>

// The column header of the orders tab: each title aligned as its column, followed by the image
// the owner gives for that column (the select-all box, a sort icon), and a 1-px line under it.
class TradeOrderHeaderView final : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeOrderHeaderView)
public:
    // The image of a column ("" for none) and its width.
    struct Image {
        QString path;
        int width = 0;
    };
    using ImageOf = std::function<Image(int section)>;

    TradeOrderHeaderView(ImageOf imageOf, QWidget* parent = nullptr);
    ~TradeOrderHeaderView() override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    ImageOf m_imageOf;
};
