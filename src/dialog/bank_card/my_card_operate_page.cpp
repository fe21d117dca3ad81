/*
 * Lays out the card actions in one row and keeps them in step with the card state. The constructor
 * builds the note, the refresh icon and, through one local helper, the four buttons, so the
 * buttons share their size, font and click wiring. After that the two update paths stay apart:
 * show() sets only visibility and enabled flags from a MyBankCardState, and retranslate() sets
 * only texts. The bar keeps no copy of the card state, so its owner has to call show() again after
 * a change.
 */
#include "dialog/bank_card/my_card_operate_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/controls/btn_info.h"
#include "common/controls/color_ref.h"
#include "pages/bank_card/my_bank_card_state.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_icon_button.h"
#include "widgets/theme_role.h"

namespace {
namespace my_card_operate_page {

constexpr int kHeight = 46;
constexpr QSize kButtonSize(60, 26);
constexpr int kGap = 20;
constexpr int kInset = 10;

// Each button's colour when it acts and when it does not.
struct ButtonColors {
    // Used for the text and the border alike, so a button's caption and outline match in both
    // states.
    ColorRef enabled;
    ColorRef disabled;
};
const ButtonColors kAddColors{ColorRef::fixed(0xFF2992E4), ColorRef::key("#COLOR_284B66_C9E0F6")};
const ButtonColors kModifyColors{ColorRef::key("#COLOR_FCBD31_DD8A06"),
                                 ColorRef::key("#COLOR_5C5034_EDD5A1")};
const ButtonColors kViewColors{ColorRef::key("#COLOR_FCBD31_DD8A06"), ColorRef::fixed(0xFF5C5034)};
const ButtonColors kDeleteColors{ColorRef::fixed(0xFFFB5B51), ColorRef::key("#COLOR_7C3C38_F7DBDA")};
const ColorRef kNote = ColorRef::key("#COLOR_C5CDD8_555555");

void markButton(QPushButton* button, const ButtonColors& colors)
{
    ThemeRole::set(button, ThemeRole::outlined);
    ThemeRole::setText(button, colors.enabled);
    ThemeRole::setBorder(button, colors.enabled);
    ThemeRole::setDisabled(button, colors.disabled);
    ThemeRole::setDisabledBorder(button, colors.disabled);
}

}  // namespace my_card_operate_page
}  // namespace

MyCardOperatePage::MyCardOperatePage(Actions actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bank_card_operate"));
    // The row has no vertical margins, so a button 26 high is centred in the 46 with 10 above and
    // 10 below.
    setFixedHeight(my_card_operate_page::kHeight);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("bank_card_note"));
    m_note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_note->setFont(ControlPaint::font(this, 12));
    ThemeRole::setText(m_note, my_card_operate_page::kNote);

    // The title stays unset here; retranslate() fills it in before the constructor ends.
    BtnInfo refresh;
    refresh.image = QStringLiteral("assets/images/list_icon_refresh.png");
    refresh.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    m_refresh = new OBIconButton(refresh, actions.refresh, this);
    m_refresh->setObjectName(QStringLiteral("bank_card_refresh"));

    // Makes one button without a caption. The action is copied into the click handler, so the
    // Actions argument need not outlive the constructor.
    const auto button = [this](const char* name, const std::function<void()>& action,
                               const my_card_operate_page::ButtonColors& colors) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(my_card_operate_page::kButtonSize);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(ControlPaint::font(b, 13));
        my_card_operate_page::markButton(b, colors);
        // A disabled button sends no click, so its action never runs.
        connect(b, &QPushButton::clicked, this, [action] {
            // An Actions member may be left unset, and calling an empty std::function throws.
            if (action)
                action();
        });
        return b;
    };
    m_add = button("bank_card_add", actions.add, my_card_operate_page::kAddColors);
    m_modify = button("bank_card_modify", actions.modify, my_card_operate_page::kModifyColors);
    m_view = button("bank_card_view", actions.view, my_card_operate_page::kViewColors);
    m_delete = button("bank_card_delete", actions.remove, my_card_operate_page::kDeleteColors);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(my_card_operate_page::kInset, 0, my_card_operate_page::kInset, 0);
    row->setSpacing(my_card_operate_page::kGap);
    // The note goes when more cards come; the refresh icon stays beside the buttons.
    row->addStretch(1);
    // A hidden widget takes no room in a box layout, so without the note the stretch before it
    // simply grows and the right-hand group does not move.
    row->addWidget(m_note);
    row->addWidget(m_refresh);
    for (QPushButton* b : {m_add, m_modify, m_view, m_delete})
        row->addWidget(b);

    new ControlWatch(this, [this] { retranslate(); });
    // The buttons were made without text, so this first call is what labels them.
    retranslate();
}

MyCardOperatePage::~MyCardOperatePage() = default;

// Hides QWidget::show(), so a call without arguments does not compile on this type; use
// setVisible(true) to show the bar itself.
void MyCardOperatePage::show(const MyBankCardState& state)
{
    // The note is visible for exactly one card: with none, or with two or more, it is hidden.
    m_note->setVisible(state.cardCount() == 1);
    m_add->setEnabled(state.canAdd());
    m_modify->setEnabled(state.canModify());
    m_view->setEnabled(state.canView());
    m_delete->setEnabled(state.canDelete());
}

void MyCardOperatePage::retranslate()
{
    m_note->setText(Translator::tr(QStringLiteral("*仅有一张银行卡时,不可删除")));
    // Works on a copy and changes only the title, so the two image paths set in the constructor
    // are kept.
    BtnInfo info = m_refresh->info();
    info.title = Translator::tr(QStringLiteral("刷新"));
    m_refresh->setInfo(info);
    m_add->setText(Translator::tr(QStringLiteral("增加")));
    m_modify->setText(Translator::tr(QStringLiteral("修改")));
    m_view->setText(Translator::tr(QStringLiteral("查看")));
    m_delete->setText(Translator::tr(QStringLiteral("删除")));
}
