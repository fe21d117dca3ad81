/*
 * Supplies the shell that financing dialogs build on: a title bar over a padded body column, texts
 * that retranslate themselves and a height that can follow the content. A subclass fills body()
 * first and then calls watch() for what depends on language or theme. Once fitToContent() has run,
 * showEvent() repeats it on later shows.
 */
#include "dialog/finance/finance_dialog_base.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/dialog_colors.h"
#include "dialog/dialog_frame.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

FinanceDialogBase::FinanceDialogBase(int width, const QString& titleKey, bool outsideCloses, QWidget* parent)
    : OutsideCloseDialog(parent), m_outsideCloses(outsideCloses)
{
    setModal(true);
    setFixedWidth(width);
    auto* titleBar = new BaseDialogTitleBar(
        [this] { reject(); },
        Translator::tr(titleKey), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(20, 16, 20, 20);
    m_body->setSpacing(10);
    column->addLayout(m_body, 1);
    watch([titleBar, titleKey] {
        if (auto* title = titleBar->findChild<QLabel*>(QStringLiteral("dialog_title")))
            title->setText(Translator::tr(titleKey));
    });
}

FinanceDialogBase::~FinanceDialogBase() = default;

void FinanceDialogBase::setVisible(bool visible)
{
    // Calling RouteDialog directly steps past OutsideCloseDialog's own handling, which is how the
    // flag turns outside closing off.
    if (m_outsideCloses)
        OutsideCloseDialog::setVisible(visible);
    else
        RouteDialog::setVisible(visible);
}

QLabel* FinanceDialogBase::addText(const QString& key, int pixelSize, const char* objectName)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    label->setFont(ControlPaint::font(this, pixelSize));
    ThemeRole::setText(label, DialogColors::promptMessage());
    m_body->addWidget(label);
    watch([label, key] { label->setText(Translator::tr(key)); });
    return label;
}

void FinanceDialogBase::watch(std::function<void()> retranslate)
{
    // Called before the move below, which leaves the parameter without its function.
    retranslate();
    new ControlWatch(this, std::move(retranslate));
}

void FinanceDialogBase::fitToContent()
{
    m_fits = true;
    QLayout* column = layout();
    column->activate();
    // Wrapped labels make the height depend on the width, so it is asked for at the current one.
    // With a design height of 344, a need of 300 gives 344 and a need of 380 gives 380.
    const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(width()) : column->totalSizeHint().height();
    setFixedHeight(std::max(m_designHeight, needed));
}

void FinanceDialogBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogColors::promptBackground().resolve());
}

void FinanceDialogBase::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    // Refitted before centring, so that the dialog is centred at its new height.
    if (m_fits)
        fitToContent();
    DialogFrame::centre(this);
}
