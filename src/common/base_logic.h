#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// The controller of one screen. onInit starts its work when it is registered, onReady continues
// after the view is shown, onClose releases subscriptions and pending replies. It tells the view
// what changed through `changed`, coalesced to one emission per part per event-loop turn.
class BaseLogic : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BaseLogic)
public:
    explicit BaseLogic(QObject* parent = nullptr);
    ~BaseLogic() override;

    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

    // Asks the view to redraw `part` ("" for the whole view) on the next turn of the loop.
    void update(const QString& part = QString());

Q_SIGNALS:
    void changed(const QString& part);

private:
    void flushUpdates();

    QSet<QString> m_pendingParts;
    bool m_flushScheduled = false;
};
