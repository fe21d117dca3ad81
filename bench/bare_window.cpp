// The yardstick of the start-up bench: a bare Qt widgets program with one window of the start
// window's size, showing a line of text (or nothing with --empty), and no other work. Prints
// "shown" once the window has been painted the first time (the text drawn, its font loaded); with
// --exit-when-shown it then ends at once, as the client does with ORBADESK_EXIT_AT_ROUTE.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {
namespace bare_window {

class BareWindow final : public QLabel {
public:
    BareWindow(const QString& text, bool exitWhenShown) : QLabel(text), m_exitWhenShown(exitWhenShown) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (m_painted)
            return;
        m_painted = true;
        // Once this paint has been flushed to the window.
        QTimer::singleShot(0, this, [this] {
            std::printf("shown\n");
            std::fflush(stdout);
            if (m_exitWhenShown)
                std::_Exit(0);
        });
    }

private:
    bool m_exitWhenShown = false;
    bool m_painted = false;
};

}  // namespace bare_window
}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bare_window::BareWindow window(arguments.contains(QStringLiteral("--empty")) ? QString() : QStringLiteral("Orbadesk 正在启动"),
                      arguments.contains(QStringLiteral("--exit-when-shown")));
    window.resize(620, 420);
    window.show();
    return app.exec();
}
