#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSvgRenderer;
class SplashLogic;

// The start window's content: the background picture and the progress bar along the bottom edge;
// a message and a retry button when the service list or a start-up load cannot be had.
class SplashPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashPage)
public:
    explicit SplashPage(QWidget* parent = nullptr);
    ~SplashPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QRect barRect() const;

    SplashLogic* m_logic = nullptr;
    QSvgRenderer* m_background = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_retry = nullptr;
    bool m_painted = false;
};
