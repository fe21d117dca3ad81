/*
 * Shows the personal card form and turns changes in MyCardPopLogic's state into widgets and
 * pop-ups. A click on a choice row only asks the logic to show a list; refresh() then sees a new
 * picker serial and openPicker() puts the list up beside that row. The chosen entry leaves as a
 * published event, and a later refresh() writes the new value into the row and takes the pop-up
 * down. The form remembers its pop-up in m_pop, so that it dismisses only its own layer. The
 * listed-bank rows and the other-bank box share one place, and exactly one of them is visible.
 */
#include "dialog/bank_card/my_card_pop_page.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "dialog/bank_card/card_check_rows.h"
#include "dialog/bank_card/my_other_detail_pop_page.h"
#include "dialog/bank_card/my_pop_list_page.h"
#include "utils/eventbus/pop_events.h"
#include "utils/translation/translator.h"
#include "widgets/account_number_field.h"
#include "widgets/control_paint.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"

namespace {
namespace my_card_pop_page {

constexpr int kRowHeight = 28;
constexpr int kPlaceRowHeight = 30;
constexpr int kRowGap = 12;

// The English labels ("Country/Region", "Bank Branch") need a wider column.
int labelWidth()
{
    // Label and field together must fit the fixed dialog width of 360: 76 + 220 = 296 in Chinese
    // and 124 + 206 = 330 in English. Change the two functions together.
    return Translator::isChinese() ? 76 : 124;
}

int fieldWidth()
{
    return Translator::isChinese() ? 220 : 206;
}

}  // namespace my_card_pop_page
}  // namespace

MyCardPopPage::MyCardPopPage(QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("bank_card_form"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Closing deletes the dialog, and its destructor then also takes down a picker that is still
    // open.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize);
    MyCardPopLogic* logic = &m_host.logic();
    const MyCardPopState& s = m_host.state();

    const QString title = s.isModify ? QStringLiteral("修改银行卡") : QStringLiteral("添加银行卡");
    auto* head = new MyAlertHeadPage([logic] { logic->closeDialog(); }, Translator::tr(title), this);
    head->setObjectName(QStringLiteral("card_form_head"));

    FieldDisableOptions nameOptions;
    nameOptions.borderColor = ControlColors::detailsBorder();
    nameOptions.fieldHeight = my_card_pop_page::kRowHeight;
    nameOptions.fieldWidth = my_card_pop_page::fieldWidth();
    nameOptions.textWidth = my_card_pop_page::labelWidth();
    // The name is handed over once; refresh() does not update this row.
    auto* name = new FieldDisablePage(ControlColors::detailsText(), s.realName, ControlColors::detailsLabel(),
                                      Translator::tr(QStringLiteral("姓名")), nameOptions, this);
    name->setObjectName(QStringLiteral("card_form_name"));

    MyAlertFieldOptions numberOptions;
    numberOptions.fieldHeight = my_card_pop_page::kRowHeight;
    numberOptions.fieldWidth = my_card_pop_page::fieldWidth();
    numberOptions.textWidth = my_card_pop_page::labelWidth();
    numberOptions.textColor = ControlColors::detailsLabel();
    // Counterpart of the call with true that the detail box is given below.
    numberOptions.onTapBlock = [logic] { logic->changeOtherInfoBorderColor(false); };
    m_number = new AccountNumberField(ControlColors::detailsBorder(), logic->accountController(),
                                      ControlColors::detailsText(), ControlColors::detailsHint(),
                                      Translator::tr(QStringLiteral("请输入卡号/账号")),
                                      Translator::tr(QStringLiteral("卡号/账号")), numberOptions, this);
    m_number->setObjectName(QStringLiteral("card_form_number"));

    // The row starts with an empty value; the refresh() at the end of the constructor puts in the
    // one from the state.
    m_bank = makeChoice("card_form_bank", "开户行", &MyCardPopLogic::showBankList, this);

    // The four place rows sit in a container of their own, so one setVisible() hides them together
    // with the gaps between them.
    m_listed = new QWidget(this);
    m_listed->setObjectName(QStringLiteral("card_form_place"));
    auto* listed = new QVBoxLayout(m_listed);
    listed->setContentsMargins(0, 0, 0, 0);
    listed->setSpacing(my_card_pop_page::kRowGap);
    m_country = makeChoice("card_form_country", "国家/地区", &MyCardPopLogic::showCountryList, m_listed);
    m_province = makeChoice("card_form_province", "开户省", &MyCardPopLogic::showProvinceList, m_listed);
    m_city = makeChoice("card_form_city", "开户市", &MyCardPopLogic::showCityList, m_listed);
    MyAlertFieldOptions branchOptions;
    branchOptions.fieldHeight = my_card_pop_page::kPlaceRowHeight;
    branchOptions.fieldWidth = my_card_pop_page::fieldWidth();
    branchOptions.textWidth = my_card_pop_page::labelWidth();
    branchOptions.isDecimal = false;
    branchOptions.maxTextCount = MyCardPopLogic::kMaxLength;
    branchOptions.textColor = ControlColors::detailsLabel();
    m_branch = new MyAlertFieldPage(ControlColors::detailsBorder(), logic->bankController(),
                                    ControlColors::detailsText(), ControlColors::detailsHint(),
                                    Translator::tr(QStringLiteral("请输入开户支行")),
                                    Translator::tr(QStringLiteral("开户支行")), branchOptions, m_listed);
    m_branch->setObjectName(QStringLiteral("card_form_branch"));
    // The cast is needed because a braced list must have a single element type, and m_branch is a
    // pointer to a derived class.
    for (QWidget* row : {m_country.holder, m_province.holder, m_city.holder, static_cast<QWidget*>(m_branch)})
        listed->addWidget(row);

    m_other = new MyBankOtherPage(
        logic->detailController(), [this, logic] { dropFocus(); logic->showOtherDetail(); }, s.detailFocused,
        [logic] { logic->changeOtherInfoBorderColor(true); },
        [logic](const QString& text) { logic->changeBranchNameValue(text); }, this);
    m_other->setObjectName(QStringLiteral("card_form_detail"));

    auto* submit = CardCheckRows::submitButton(this, "card_form_submit");
    connect(submit, &QPushButton::clicked, this, [this, logic] {
        // Focus goes first, so the field being edited gets its focus-out event before submitCard()
        // runs.
        dropFocus();
        logic->submitCard();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(16);
    column->addWidget(name);
    column->addSpacing(my_card_pop_page::kRowGap);
    column->addWidget(m_number);
    column->addSpacing(my_card_pop_page::kRowGap);
    column->addWidget(m_bank.holder);
    column->addSpacing(my_card_pop_page::kRowGap);
    // No spacing between these two, as only one is visible at a time and a gap would shift the
    // other.
    column->addWidget(m_listed);
    column->addWidget(m_other);
    // The dialog's height is fixed, so this stretch takes up what the visible rows leave and keeps
    // the submit button at the bottom.
    column->addStretch(1);
    column->addWidget(submit, 0, Qt::AlignHCenter);
    // Must come last: it uses the choice rows, m_listed and m_other, which all have to exist by
    // now.
    refresh(QString());
}

MyCardPopPage::~MyCardPopPage()
{
    // m_pop turns null by itself when its layer is deleted, and the comparison keeps this from
    // dismissing a pop-up that someone else has opened since.
    if (m_pop && PopToastManager::instance().currentLayer() == m_pop)
        PopToastManager::instance().dissmiss();
}

RouteDialog* MyCardPopPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new MyCardPopPage(parent);
}

MyCardPopPage::Choice MyCardPopPage::makeChoice(const char* name, const char* label, void (MyCardPopLogic::*show)(),
                                                QWidget* parent)
{
    Choice choice;
    // The holder stays for the life of the form and keeps the row's place in the layout, while
    // setChoice() swaps the field inside it.
    choice.holder = new QWidget(parent);
    choice.holder->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(choice.holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // choice.field is still null, so setChoice() does not return early and makes a field even
    // though the value is empty.
    setChoice(choice, label, show, QString());
    return choice;
}

void MyCardPopPage::setChoice(Choice& choice, const char* label, void (MyCardPopLogic::*show)(), const QString& value)
{
    // The field shows the value it was made with, so a new value takes a new field.
    if (choice.field && choice.value == value)
        return;
    if (choice.field) {
        // Out of sight and out of name at once; deleted once the event that led here is done.
        choice.field->hide();
        // The new field takes the same name below, and a lookup by name would otherwise find both
        // until the old one is deleted.
        choice.field->setObjectName(QString());
        choice.field->deleteLater();
    }
    MyCardPopLogic* logic = &m_host.logic();
    MyAlertButtonOptions options;
    // The method pointer also tells the rows apart: the bank row is 28 high like the name and
    // number rows, the place rows are 30.
    options.fieldHeight = show == &MyCardPopLogic::showBankList ? my_card_pop_page::kRowHeight : my_card_pop_page::kPlaceRowHeight;
    options.fieldWidth = my_card_pop_page::fieldWidth();
    options.textWidth = my_card_pop_page::labelWidth();
    choice.field = new MyAlertButtonPage(
        [this, logic, show] {
            dropFocus();
            (logic->*show)();
        },
        ControlColors::detailsBorder(), ControlColors::detailsText(), ControlColors::detailsHint(), value,
        ControlColors::detailsLabel(), Translator::tr(QString::fromUtf8(label)), options, choice.holder);
    // The holder "card_form_bank", for example, gets a field named "card_form_bank_field".
    choice.field->setObjectName(choice.holder->objectName() + QStringLiteral("_field"));
    choice.value = value;
    // The old field may still be in this layout, but it is hidden and takes no room.
    choice.holder->layout()->addWidget(choice.field);
}

// Ignores which part changed and applies the whole state. This stays cheap because setChoice()
// leaves a row alone when its value is the same.
void MyCardPopPage::refresh(const QString&)
{
    const MyCardPopState& s = m_host.state();
    // The rows are updated before a picker opens, since setChoice() may replace the very field
    // that openPicker() uses as its anchor.
    setChoice(m_bank, "开户行", &MyCardPopLogic::showBankList, s.bankName);
    setChoice(m_country, "国家/地区", &MyCardPopLogic::showCountryList, s.country);
    setChoice(m_province, "开户省", &MyCardPopLogic::showProvinceList, s.province);
    setChoice(m_city, "开户市", &MyCardPopLogic::showCityList, s.city);
    m_listed->setVisible(!s.isOtherBank);
    m_other->setVisible(s.isOtherBank);
    m_other->setHighlight(s.detailFocused);
    // The serial, not the picker kind, decides whether to open. With serial 1 opened, further
    // refreshes at 1 open nothing, while serial 2 opens a list even if it is the same kind again.
    if (s.pickerSerial != m_openedSerial) {
        // Stored before the call, so a refresh set off while the picker opens does not open it a
        // second time.
        m_openedSerial = s.pickerSerial;
        openPicker(s.picker);
    } else if (s.picker == MyCardPopLogic::Picker::None && m_pop &&
               PopToastManager::instance().currentLayer() == m_pop) {
        // A choice arrived: the picker that offered it goes.
        PopToastManager::instance().dissmiss();
    }
}

void MyCardPopPage::openPicker(MyCardPopLogic::Picker picker)
{
    using Picker = MyCardPopLogic::Picker;
    const MyCardPopState& s = m_host.state();
    dropFocus();
    QStringList rows;
    std::function<void(int)> tap;
    MyAlertButtonPage* field = nullptr;
    switch (picker) {
    case Picker::None:
        return;
    case Picker::Detail: {
        // The local variable has the same name as the method, so this-> is needed to reach the
        // method.
        const QSize window = this->window()->size();
        const QSizeF size = MyCardPopLogic::kDetailSize;
        auto* box = new MyOtherDetailPopPage([] { PopToastManager::instance().dissmiss(); });
        // Centres the box in the window: in a window 360 wide, a box 300 wide would start at (360
        // - 300) / 2 = 30.
        PopToastManager::instance().buildUI((window.width() - size.width()) / 2, (window.height() - size.height()) / 2,
                                            box, this, size.height(), 0, 0, size.width());
        // Read straight after buildUI(), while the current layer is the one just put up; refresh()
        // and the destructor compare against it later.
        m_pop = PopToastManager::instance().currentLayer();
        return;
    }
    case Picker::Bank:
        field = m_bank.field;
        for (const LoadBankType& bank : s.bankCardList)
            rows.append(bank.name);
        // The handler keeps its own copy of the list, so an index still means the row the user saw
        // if the state's list changes while the pop-up is open. The other pickers do the same.
        // With three banks, indexes 0 to 2 publish and 3 does nothing.
        tap = [banks = s.bankCardList](int i) {
            if (i < banks.size())
                publish(EventPopBankResult{banks.at(i)});
        };
        break;
    case Picker::Country:
        field = m_country.field;
        for (const LoadCountryType& country : s.countryList)
            rows.append(country.name);
        // Each kind publishes its own event type. Nothing is written to the form here; the row
        // changes only when refresh() brings the new state.
        tap = [countries = s.countryList](int i) {
            if (i < countries.size())
                publish(EventPopCountryResult{countries.at(i)});
        };
        break;
    case Picker::Province:
        field = m_province.field;
        for (const ProvinceModel& province : s.provinceList)
            rows.append(province.label);
        tap = [provinces = s.provinceList](int i) {
            if (i < provinces.size())
                publish(EventPopProvinceResult{provinces.at(i)});
        };
        break;
    case Picker::City:
        field = m_city.field;
        for (const CityModel& city : s.cityList)
            rows.append(city.label);
        tap = [cities = s.cityList](int i) {
            if (i < cities.size())
                publish(EventPopCityResult{cities.at(i)});
        };
        break;
    }
    auto* list = new MyPopListPage(rows, std::move(tap));
    // Indexed by the picker's number, so the order must follow MyCardPopLogic::Picker. The empty
    // names stand for the kinds that have already returned above.
    static const char* const kNames[] = {"", "card_pop_bank", "card_pop_country", "card_pop_province", "card_pop_city", ""};
    list->setObjectName(QString::fromLatin1(kNames[int(picker)]));
    // The height depends on the number of rows and is used twice: to place the list by its field
    // within the window, and as the height of the layer.
    const qreal height = MyCardPopLogic::pickerHeight(picker, int(rows.size()));
    const QRectF at = MyCardPopLogic::pickerRect(field->fieldRectInWindow(), QSizeF(window()->size()), height);
    PopToastManager::instance().buildUI(at.x(), at.y(), list, this, height, 0, 0, at.width());
    m_pop = PopToastManager::instance().currentLayer();
}

void MyCardPopPage::dropFocus()
{
    // There may be no focused widget, in which case nothing happens.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void MyCardPopPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void MyCardPopPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    // Placed after the base class has handled the event, and again each time the dialog is shown.
    ControlPaint::centreOnScreen(this);
}

void MyCardPopPage::mousePressEvent(QMouseEvent* event)
{
    // A tap that no control takes removes the keyboard focus.
    dropFocus();
    RouteDialog::mousePressEvent(event);
}
