#pragma once

#include <QObject>

class QKeyEvent;

// Re-fires every hardware key event of the program's windows as EventKeyBoard while attached;
// F6 pressed also closes up to two open dialogs and shows the watch list. The events are only
// watched, never taken, so the focused control still gets its keys.
class MainKeyRelay final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainKeyRelay)
public:
    explicit MainKeyRelay(QObject* parent = nullptr);
    ~MainKeyRelay() override;

    void attach();
    void detach();
    // Relays attached in the whole process: a second one would fire every key twice.
    static int attachedCount();

    void relay(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_attached = false;
};
