/*
 * Shows the agreement for ending a financing early: a link to the letter, the terms, two tick
 * boxes and a confirm button. Clicks go to the FinanceAheadOverLogic, and refresh copies the state
 * back into the boxes and accepts the dialog once it is finished. Translated texts and the theme's
 * link colour are set in the watch callback, which then fits the dialog to its content. The boxes
 * get their look from a style sheet fragment that finds them by the role "aheadOverBox".
 */
#include "dialog/finance/finance_ahead_over_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "common/controls/control_colors.h"
#include "common/controls/dialog_colors.h"
#include "dialog/dialog_button.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace finance_ahead_over_view {

// A box that shows in either theme: a frame in the hint colour, gold when ticked.
QString aheadOverBoxRules()
{
    // Both colours are filled in by a single arg call; %2 serves twice, as the fill and the frame
    // of a ticked box.
    return QStringLiteral("QCheckBox[theme~=\"role:aheadOverBox\"] { spacing: 8px; }\n"
                          "QCheckBox[theme~=\"role:aheadOverBox\"]::indicator { width: 12px; height: 12px;"
                          " border: 1px solid %1; border-radius: 2px; }\n"
                          "QCheckBox[theme~=\"role:aheadOverBox\"]::indicator:checked { background: %2; border-color: %2; }\n")
        .arg(ControlPaint::css(DialogColors::settingTip().resolve()), ControlPaint::css(ControlColors::accent().resolve()));
}

}  // namespace finance_ahead_over_view
}  // namespace

// The prefix below picks the helper; the bare name would make this member call itself.
QString ThemeScreenRules::aheadOverBoxRules()
{
    return finance_ahead_over_view::aheadOverBoxRules();
}

FinanceAheadOverPage::FinanceAheadOverPage(qint64 applyId, QWidget* parent)
    : FinanceDialogBase(390, QStringLiteral("签署融资提前终止协议"), false, parent),
      m_host(this, &FinanceAheadOverPage::refresh, std::make_unique<FinanceAheadOverLogic>(applyId))
{
    setObjectName(QStringLiteral("finance_ahead_over"));
    FinanceAheadOverLogic* logic = &m_host.logic();
    addText(QStringLiteral("尊敬的客户，请仔细阅读以下协议:"), 14, "finance_ahead_over_intro");

    // This box has no text of its own: the label beside it carries the wording, since a check box
    // cannot hold a clickable link. A click on that label opens the letter and does not tick the
    // box.
    m_one = new QCheckBox(this);
    ThemeRole::set(m_one, "aheadOverBox");
    m_one->setObjectName(QStringLiteral("finance_ahead_over_one"));
    auto* link = new QLabel(this);
    link->setObjectName(QStringLiteral("finance_ahead_over_link"));
    link->setFont(ControlPaint::font(this, 14));
    link->setCursor(Qt::PointingHandCursor);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The handler ignores the link's address, so "letter" in the markup below is merely a
    // placeholder that makes the text a link.
    connect(link, &QLabel::linkActivated, this, [logic] { logic->signLevelRecordDetail(); });
    auto* oneRow = new QHBoxLayout;
    oneRow->addWidget(m_one);
    oneRow->addWidget(link, 1);
    body()->addLayout(oneRow);

    auto* terms = new QLabel(this);
    terms->setObjectName(QStringLiteral("finance_ahead_over_terms"));
    terms->setWordWrap(true);
    terms->setFont(ControlPaint::font(this, 13));
    body()->addWidget(terms);

    m_two = new QCheckBox(this);
    ThemeRole::set(m_two, "aheadOverBox");
    // Matches the style rules: 12 for the indicator, 1 of border on either side and 8 of spacing
    // make 22, so the link starts right after the box.
    m_one->setFixedWidth(22);
    m_two->setObjectName(QStringLiteral("finance_ahead_over_two"));
    m_two->setFont(ControlPaint::font(this, 14));
    body()->addWidget(m_two);
    // `clicked` and not `toggled`: setChecked in refresh emits `toggled` but not `clicked`, so
    // writing the state into the boxes does not call the logic again.
    connect(m_one, &QCheckBox::clicked, this, [logic](bool on) { logic->getProtocolOne(on); });
    connect(m_two, &QCheckBox::clicked, this, [logic](bool on) { logic->getProtocolTwo(on); });

    // This width is the lower limit for the button; setLabel widens it when the label needs more.
    auto* confirm = new DialogButton(QSize(Translator::isChinese() ? 100 : 140, 30), DialogColors::promptGoldButton(),
                                     DialogColors::goldButtonText(), this);
    confirm->setObjectName(QStringLiteral("finance_ahead_over_confirm"));
    connect(confirm, &QPushButton::clicked, this, [logic] { logic->confirmSignLevelRecord(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addStretch(1);
    body()->addSpacing(6);
    body()->addLayout(buttons);

    // Queued so that a finish caused by refresh does not remove the controller while that call is
    // still running.
    connect(this, &QDialog::finished, this, [logic] { ControllerRegistry::instance().remove(logic); },
            Qt::QueuedConnection);

    watch([=, this] {
        // The translation is escaped before it goes into the markup, so a character such as & or <
        // shows as text and cannot break the tag.
        link->setText(QStringLiteral("<a href=\"letter\" style=\"color:%1; text-decoration:underline\">%2</a>")
                          .arg(ControlPaint::css(ControlColors::accent().resolve()),
                               Translator::tr(QStringLiteral("融资提前终止确认书")).toHtmlEscaped()));
        terms->setText(QStringLiteral("<p style=\"line-height:180%\">%1</p>")
                           .arg(Translator::tr(QStringLiteral("提前终止融资协议说明")).toHtmlEscaped()));
        ThemeRole::setText(terms, DialogColors::settingTip());
        m_two->setText(Translator::tr(QStringLiteral("完成融资终止后进行提现")));
        ThemeRole::setText(m_two, DialogColors::promptMessage());
        confirm->setLabel(Translator::tr(QStringLiteral("同意并确认")));
        // Has to follow the texts above, since their wrapped length decides the height needed.
        fitToContent();
    });
    refresh(QString());
}

FinanceAheadOverPage::~FinanceAheadOverPage() = default;

// An argument that does not convert to a number gives the id 0.
RouteDialog* FinanceAheadOverPage::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new FinanceAheadOverPage(argument.toLongLong(), parent);
}

// The state has the last word: a click changes the box at once, and the next refresh sets it to
// what the logic holds, even where the two differ.
void FinanceAheadOverPage::refresh(const QString&)
{
    const FinanceAheadOverState& s = m_host.state();
    m_one->setChecked(s.protocolOne);
    m_two->setChecked(s.protocolTwo);
    if (s.finished)
        accept();
}
