#pragma once

#include "widgets/outside_close_dialog.h"

class QLabel;
class QTextBrowser;
class QTextDocument;
class QWidget;

// The detail of one notice: title, publication time and the HTML body. The body is shown as
// passive rich text: links do nothing and no resource is fetched from anywhere. It opens over the
// window below the window's title bar, kHeight high where the window has room for it, else as high
// as the room is, its body scrolling inside.
class MessageDetailPage final : public OutsideCloseDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageDetailPage)
public:
    static constexpr int kWidth = 732;
    static constexpr int kHeight = 700;
    // The room kept free between the detail and the window's title bar and edges.
    static constexpr int kMargin = 10;

    MessageDetailPage(const QString& name, const QString& content, const QString& createtime,
                      QWidget* parent = nullptr);
    ~MessageDetailPage() override;

    // The factory of the dialog route; the argument is the map the controller sends.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The size and place it takes over the window it opens on.
    void fitOverWindow();
    static void blankImages(QTextDocument* document);
    void restyle();

    QString m_createtime;
    QLabel* m_title = nullptr;
    QLabel* m_time = nullptr;
    QWidget* m_divider = nullptr;
    QTextBrowser* m_body = nullptr;
};
