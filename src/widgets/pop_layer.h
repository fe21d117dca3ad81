#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

// The transparent layer of an anchored pop-up: it covers its window, keeps every tap from the
// pages below, and holds the panel at its place. A tap that no control of the panel handles, and
// Escape, are reported as outsideTap. Tab stays inside the panel while it is shown.
class PopLayer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PopLayer)
public:
    PopLayer(QWidget* window, QWidget* content, const QRectF& panelRect);
    ~PopLayer() override;

    QWidget* panel() const { return m_panel; }
    // Takes the focus into the panel and remembers where it was.
    void takeFocus();
    // Gives the focus back to where it was before the layer opened.
    void returnFocus();

Q_SIGNALS:
    void outsideTap();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* m_panel = nullptr;
    QPointer<QWidget> m_previousFocus;
};
