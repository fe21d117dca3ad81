#pragma once

#include <functional>

#include <QListWidget>
#include <QStringList>

// The list of the personal card form's pickers (banks, countries, provinces, cities): one 30-high
// row per entry on the pop-up background, scrolling when the pop-up is shorter than its rows. A
// tap on a row reports its index; the list does not close itself.
class MyPopListPage final : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyPopListPage)
public:
    MyPopListPage(const QStringList& rows, std::function<void(int)> onTap, QWidget* parent = nullptr);
    ~MyPopListPage() override;
};
