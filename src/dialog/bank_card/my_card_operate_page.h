#pragma once

#include <functional>

#include <QWidget>

class OBIconButton;
class QLabel;
class QPushButton;
struct MyBankCardState;

// The bar above the card table: the note when only one card is left, the refresh icon and the
// add, modify, view and delete buttons, each enabled by the card count and the customer kind.
class MyCardOperatePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyCardOperatePage)
public:
    struct Actions {
        std::function<void()> add;
        std::function<void()> modify;
        std::function<void()> remove;
        std::function<void()> refresh;
        std::function<void()> view;
    };

    MyCardOperatePage(Actions actions, QWidget* parent = nullptr);
    ~MyCardOperatePage() override;

    void show(const MyBankCardState& state);

private:
    void retranslate();

    QLabel* m_note = nullptr;
    OBIconButton* m_refresh = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_view = nullptr;
    QPushButton* m_delete = nullptr;
};
