#include "widgets/keep_alive_page.h"

#include <QVBoxLayout>

KeepAlivePage::KeepAlivePage(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_child)
        layout->addWidget(m_child);
}

KeepAlivePage::~KeepAlivePage() = default;
