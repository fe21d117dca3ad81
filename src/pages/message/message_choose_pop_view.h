#pragma once

#include <functional>

#include <QWidget>

// The notice filter pop-up: all, read, unread; the current one highlighted and ticked.
class MessageChoosePopPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageChoosePopPage)
public:
    static constexpr int kWidth = 100;
    static constexpr int kRowHeight = 30;
    static constexpr int kHeight = 3 * kRowHeight;

    MessageChoosePopPage(int current, std::function<void(int)> choose, QWidget* parent = nullptr);
    ~MessageChoosePopPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_current = 0;
    std::function<void(int)> m_choose;
};
