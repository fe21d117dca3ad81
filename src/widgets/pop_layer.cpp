#include "widgets/pop_layer.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

PopLayer::PopLayer(QWidget* window, QWidget* content, const QRectF& panelRect) : QWidget(window)
{
    setObjectName(QStringLiteral("pop_layer"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("pop_panel"));
    m_panel->setGeometry(panelRect.toAlignedRect());
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    window->installEventFilter(this);
}

PopLayer::~PopLayer() = default;

bool PopLayer::eventFilter(QObject* watched, QEvent* event)
{
    // The layer covers the whole window, also after the window changed its size.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PopLayer::takeFocus()
{
    m_previousFocus = QApplication::focusWidget();
    // The panel's first control that takes the keyboard, else the layer itself (for Escape).
    QWidget* first = nullptr;
    for (QWidget* w = m_panel->nextInFocusChain(); w && w != m_panel && m_panel->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            first = w;
            break;
        }
    }
    (first ? first : static_cast<QWidget*>(this))->setFocus(Qt::PopupFocusReason);
}

void PopLayer::returnFocus()
{
    if (m_previousFocus && !isAncestorOf(m_previousFocus))
        m_previousFocus->setFocus(Qt::PopupFocusReason);
}

void PopLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A press on the panel that its controls let through (they act on the release) is no tap
    // outside: closing here would take the item away before its release.
    if (m_panel->geometry().contains(event->position().toPoint()))
        return;
    Q_EMIT outsideTap();
}

void PopLayer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Q_EMIT outsideTap();
        return;
    }
    // Keys the panel did not use stop here: the pages below are out of reach while it is shown.
    event->accept();
}

bool PopLayer::focusNextPrevChild(bool next)
{
    QList<QWidget*> chain;
    for (QWidget* w : m_panel->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this))
            chain.append(w);
    }
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype count = chain.size();
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
