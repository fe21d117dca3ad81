/*
 * Lets the user choose between two expiry methods and closes with the chosen number once it is
 * saved. Taps go to the logic's getChange() and the button to renewalLevelRecord(); results come
 * back through refresh(), which sets the radios from the state and answers when savedValue is no
 * longer zero. The dialog itself keeps no copy of the choice.
 */
#include "dialog/finance/finance_expire_way_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "common/controls/dialog_colors.h"
#include "dialog/dialog_button.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/theme_role.h"

FinanceExpireWayPage::FinanceExpireWayPage(qint64 recordId, int renewalType, QWidget* parent)
    : FinanceDialogBase(390, QStringLiteral("选择到期方式"), false, parent),
      m_host(this, &FinanceExpireWayPage::refresh, std::make_unique<FinanceExpireWayLogic>(recordId, renewalType))
{
    setObjectName(QStringLiteral("finance_expire_way"));
    // The height stays at 330 on every show: fitToContent() is not called here, so the base has
    // nothing to refit.
    setFixedHeight(330);
    FinanceExpireWayLogic* logic = &m_host.logic();

    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("finance_expire_way_divider"));
    divider->setFixedHeight(1);
    // A plain child QWidget does not fill its palette background unless told to.
    divider->setAutoFillBackground(true);
    body()->addWidget(divider);

    // The order of the rows sets their numbers: the first is 1, the second 2. These numbers go to
    // getChange() and are matched against shownValue(), so swapping the rows would change what
    // each one stands for.
    const std::pair<const char*, const char*> rows[] = {{"到期后自动续期", "到期方式1"}, {"到期后终止融资", "到期方式2"}};
    // Keeps each label with its key, so that the callback at the end can translate the rows again
    // after a language switch.
    QList<std::tuple<QLabel*, QLabel*, QString, QString>> texts;
    int value = 1;
    for (const auto& [titleKey, descriptionKey] : rows) {
        auto* text = new QWidget(this);
        auto* column = new QVBoxLayout(text);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* title = new QLabel(text);
        title->setFont(ControlPaint::font(this, 14, true));
        auto* description = new QLabel(text);
        description->setWordWrap(true);
        description->setFont(ControlPaint::font(this, 12));
        column->addWidget(title);
        column->addWidget(description);
        auto* radio = new RadioListTileSuper(value, m_host.state().shownValue(),
                                             [logic](int picked) { logic->getChange(picked); }, text,
                                             RadioListTileSuper::RadioPosition::Leading, this);
        radio->setObjectName(QStringLiteral("finance_expire_way_%1").arg(value));
        body()->addWidget(radio);
        m_radios.append(radio);
        texts.append({title, description, QString::fromUtf8(titleKey), QString::fromUtf8(descriptionKey)});
        ++value;
    }
    body()->addStretch(1);

    auto* confirm = new DialogButton(QSize(85, 30), DialogColors::promptGoldButton(), DialogColors::goldButtonText(), this);
    confirm->setObjectName(QStringLiteral("finance_expire_way_confirm"));
    // The click does not close the dialog. It stays open until refresh() sees a saved value, so a
    // request that saves nothing leaves the choice on screen.
    connect(confirm, &QPushButton::clicked, this, [logic] { logic->renewalLevelRecord(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addStretch(1);
    body()->addLayout(buttons);

    // However it closes, the controller goes with it; on a later turn, since a close may come
    // from inside the controller's own update.
    connect(this, &QDialog::finished, this, [logic] { ControllerRegistry::instance().remove(logic); },
            Qt::QueuedConnection);

    // Captures by copy, since the callback runs again long after the constructor's locals are
    // gone.
    watch([=] {
        ThemeRole::setBackground(divider, DialogColors::tabBorder());
        for (const auto& [title, description, titleKey, descriptionKey] : texts) {
            title->setText(Translator::tr(titleKey));
            description->setText(Translator::tr(descriptionKey));
            ThemeRole::setText(title, DialogColors::promptMessage());
            ThemeRole::setText(description, DialogColors::settingTip());
        }
        confirm->setLabel(Translator::tr(QStringLiteral("确定")));
    });
}

FinanceExpireWayPage::~FinanceExpireWayPage() = default;

RouteDialog* FinanceExpireWayPage::fromRoute(const QVariant& argument, QWidget* parent)
{
    // An argument that is no map, or one without these keys, gives id 0 and renewalType 0 instead
    // of an error.
    const QVariantMap map = argument.toMap();
    return new FinanceExpireWayPage(map.value(QStringLiteral("id")).toLongLong(),
                                    map.value(QStringLiteral("renewalType")).toInt(), parent);
}

// Ignores which part changed and brings the whole dialog in line with the state, so it can run any
// number of times before the save.
void FinanceExpireWayPage::refresh(const QString&)
{
    const FinanceExpireWayState& s = m_host.state();
    for (RadioListTileSuper* radio : std::as_const(m_radios))
        radio->setGroupValue(s.shownValue());
    // Zero means nothing is saved yet; it cannot be mistaken for a row, as those start at 1. When
    // savedValue becomes 2, the dialog answers 2.
    if (s.savedValue != 0)
        answer(s.savedValue);
}
