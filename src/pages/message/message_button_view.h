#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

// The notice centre's toolbar: select all, mark read, delete and the filter box.
class MessageButtonPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageButtonPage)
public:
    static constexpr int kHeight = 46;

    struct Actions {
        std::function<void()> markRead;
        std::function<void()> remove;
        std::function<void()> openFilter;
        std::function<void(bool)> selectAll;
    };

    MessageButtonPage(Actions actions, QWidget* parent);
    ~MessageButtonPage() override;

    // Shows the select-all state, the arrow of the filter box and the current filter's label
    // (a translation key).
    void showState(bool isAll, bool dropDown, const QString& filterKey);

private:
    void restyle();

    Actions m_actions;
    bool m_isAll = false;
    bool m_dropDown = false;
    QString m_filterKey;
    QToolButton* m_selectAll = nullptr;
    QPushButton* m_markRead = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_filter = nullptr;
};
