#pragma once

#include <QObject>
#include <QPointer>

#include "utils/common/platform.h"

class SessionLinks;

// Follows the machine's network link for the session: when it goes, the quote feed and the
// trading socket are closed once; when it comes back, both are reopened once. Each report also
// says which network button to show.
class NetworkWatch final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkWatch)
public:
    explicit NetworkWatch(SessionLinks& links, QObject* parent = nullptr);

    // Takes both connections to be open, asks the platform once for the link, then follows its
    // changes until stop(). A monitor that cannot answer is said on the console and leaves the
    // connections as they are.
    void start(Platform& platform);
    void stop();

    // One report of the link.
    void update(NetworkKind kind);

    // Whether the feed and the socket are taken to be open.
    bool linksOpen() const { return m_linksOpen; }
    // Whether the last report had a link ("已连接") or not ("网络异常").
    bool networkUp() const { return m_networkUp; }

Q_SIGNALS:
    // After every report, whether or not it changed anything: the network button is redrawn.
    void reported(bool networkUp);

private:
    void disConnect();
    void reConnect();

    SessionLinks& m_links;
    QPointer<QObject> m_subscription;
    bool m_linksOpen = true;
    bool m_networkUp = true;
};
