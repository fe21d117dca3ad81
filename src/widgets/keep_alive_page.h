#pragma once

#include <functional>

#include <QWidget>

// Wraps a page of a page view or tab list and keeps it alive while another page is shown, so
// its controller, scroll offsets and entered text survive a page switch. The request is always on.
class KeepAlivePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeepAlivePage)
public:
    // Takes `child` over and shows it filling the wrapper.
    explicit KeepAlivePage(QWidget* child, QWidget* parent = nullptr);
    // A wrapper whose page is made by `build` the first time the wrapper is shown, so the page's
    // controller starts, and sends its first queries, only once the customer opens it.
    static KeepAlivePage* builtWhenShown(std::function<QWidget*()> build, QWidget* parent = nullptr);
    ~KeepAlivePage() override;

    // The page; null until a page built when shown was first shown.
    QWidget* child() const { return m_child; }
    bool wantKeepAlive() const { return true; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void adopt(QWidget* child);

    QWidget* m_child = nullptr;
    std::function<QWidget*()> m_build;
};
