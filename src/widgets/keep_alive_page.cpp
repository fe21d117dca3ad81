/*
 * Fills itself with one child page, given at construction or built by a callback on the first show
 * event and then kept.
 */
#include "widgets/keep_alive_page.h"

#include <utility>

#include <QVBoxLayout>

KeepAlivePage::KeepAlivePage(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    adopt(child);
}

KeepAlivePage* KeepAlivePage::builtWhenShown(std::function<QWidget*()> build, QWidget* parent)
{
    auto* page = new KeepAlivePage(nullptr, parent);
    page->m_build = std::move(build);
    return page;
}

KeepAlivePage::~KeepAlivePage() = default;

void KeepAlivePage::adopt(QWidget* child)
{
    m_child = child;
    if (m_child)
        layout()->addWidget(m_child);
}

void KeepAlivePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // std::exchange empties m_build before the callback runs, so a show event arriving during the
    // build returns here instead of building twice.
    if (m_child || !m_build)
        return;
    // Built once; the page then lives as long as the wrapper.
    adopt(std::exchange(m_build, nullptr)());
    m_child->show();
}
