#pragma once

#include <functional>

#include <QWidget>

// The help box of the other-bank detail text: which facts to write, in English, and how to
// separate them. Its texts are shown as written in either language.
class MyOtherDetailPopPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyOtherDetailPopPage)
public:
    explicit MyOtherDetailPopPage(std::function<void()> onClose, QWidget* parent = nullptr);
    ~MyOtherDetailPopPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
