#pragma once

#include <QWidget>

// Wraps a page of a page view or tab list and keeps it alive while another page is shown, so
// its controller, scroll offsets and entered text survive a page switch. The request is always on.
class KeepAlivePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeepAlivePage)
public:
    // Takes `child` over and shows it filling the wrapper.
    explicit KeepAlivePage(QWidget* child, QWidget* parent = nullptr);
    ~KeepAlivePage() override;

    QWidget* child() const { return m_child; }
    bool wantKeepAlive() const { return true; }

private:
    QWidget* m_child = nullptr;
};
