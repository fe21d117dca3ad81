#include "pages/message/message_view.h"

#include <QLabel>

#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"
#include "widgets/placeholder_page.h"

MessagePage::MessagePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MessagePage"));
    m_title = PlaceholderPage::fill(this);
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) { refresh(QString()); });
}

void MessagePage::refresh(const QString&)
{
    m_title->setText(Translator::tr(QStringLiteral("消息")));
}
