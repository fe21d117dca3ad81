#pragma once

#include <QLayout>
#include <QList>

// A row of controls that runs on to a second line where the width has no room for it, as words
// wrap, instead of pushing its last controls past the edge or making the row scroll sideways.
// Each control keeps its own size and takes a gap before it, left out at the start of a line;
// every line is `lineHeight` high with its controls centred in it.
class FlowRow final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlowRow)
public:
    explicit FlowRow(int lineHeight, QWidget* parent = nullptr);
    ~FlowRow() override;

    void addWidget(QWidget* widget, int gapBefore);
    void insertWidget(int index, QWidget* widget, int gapBefore);
    // The number of lines the controls take in `width`.
    int lineCount(int width) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    // `to` takes the place and gap of `from`; the item that held `from` is the caller's to delete.
    QLayoutItem* replaceWidget(QWidget* from, QWidget* to, Qt::FindChildOptions options = Qt::FindChildrenRecursively) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the controls out in `rect` (or only measures, with `apply` false); the height taken.
    int arrange(const QRect& rect, bool apply) const;

    struct Entry {
        QLayoutItem* item = nullptr;
        int gap = 0;
    };
    QList<Entry> m_entries;
    int m_lineHeight = 0;
};
