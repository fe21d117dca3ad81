// The yardstick of the start-up bench: a bare Qt widgets program with one window of the start
// window's size, showing a line of text (or nothing with --empty), and no other work. Prints
// "shown" once the window has been shown and the event loop has turned.
#include <cstdio>

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool empty = app.arguments().contains(QStringLiteral("--empty"));
    QLabel window(empty ? QString() : QStringLiteral("Orbadesk 正在启动"));
    window.resize(620, 420);
    window.show();
    QTimer::singleShot(0, &window, [] {
        std::printf("shown\n");
        std::fflush(stdout);
    });
    return app.exec();
}
