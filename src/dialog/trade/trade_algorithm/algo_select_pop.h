#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

class QListWidget;

// The drop-down list of the order forms' selectors: one 30-pixel row per label key, translated,
// scrolling when longer than its box. A tap calls `onSelect` with the row; the caller stores the
// choice and closes the pop-up layer.
class AlgoSelectPop final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlgoSelectPop)
public:
    AlgoSelectPop(const QStringList& items, std::function<void(int)> onSelect, QWidget* parent = nullptr);
    ~AlgoSelectPop() override;

    // Opens a list below `anchor` (its top-left corner plus the offset) in the pop-up layer.
    static void open(QWidget* anchor, const QStringList& items, QPoint offset, QSize size,
                     std::function<void(int)> onSelect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QListWidget* m_list = nullptr;
    std::function<void(int)> m_onSelect;
};
