#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>
#include <QThread>

class AppWindow;
class DevServer;
class QWidget;

// What the views' benchmarks share to reach a signed-in main window as a user does: the devserver
// on a thread of its own, the window's controls found by object name, clicks and typing, and the
// sign-in through the login window.
namespace BenchProgram {

// Runs the event loop until `done` or `timeoutMs`; whether `done` holds.
bool spinUntil(const std::function<bool()>& done, int timeoutMs);

// The devserver on a thread of its own, made, started and destroyed there.
class ServerThread final {
public:
    ServerThread();
    // The devserver is left to the process's end: destroyed on its thread after the program
    // has gone, its trading server still lists a client socket that has been deleted.
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    bool start(int universeSize);
    // Runs `work` on the devserver's thread and waits for it.
    void run(const std::function<void()>& work);
    // Points the program's addresses at the devserver, which is also the bootstrap server.
    void useAsBootstrap();

    std::unique_ptr<DevServer> server;

private:
    QThread m_thread;
    QObject m_anchor;
};

// The visible widget of that object name in the window, or nullptr.
QWidget* visible(QWidget* window, const QString& name);
QWidget* waitFor(QWidget* window, const QString& name);
void click(QWidget* w);
// Clicks into the field, selects what is there and types `text`, as a user does.
void type(QWidget* field, const QString& text);
// Signs in through the login window: the password form, then the trade account.
bool signIn(AppWindow& window);

}  // namespace BenchProgram
