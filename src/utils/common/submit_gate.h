#pragma once

#include <memory>
#include <utility>

#include <QString>

class QObject;

// One submit at a time: a request that moves money, places an order or signs a contract is
// refused while a request of the same key is still open, from whichever screen. A submit is open
// from its sending until its answer (whatever the outcome) reaches its caller, or until the screen
// that sent it goes. The HTTP submits and the socket's order records take it in their send path;
// screens keep no flag of their own.
class SubmitGate final {
public:
    // An open submit. release() frees its key; so does the last copy going, whichever comes first.
    class Hold final {
    public:
        Hold(QString key, quint64 serial) : m_key(std::move(key)), m_serial(serial) {}
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();

    private:
        QString m_key;
        quint64 m_serial = 0;
        bool m_released = false;
    };

    // Opens `key` for `screen` (nullptr: for no screen, freed only by the hold); nothing, a
    // console line and a toast that says why, while `key` is open.
    static std::shared_ptr<Hold> open(const QString& key, QObject* screen);
    static bool isOpen(const QString& key);
};
