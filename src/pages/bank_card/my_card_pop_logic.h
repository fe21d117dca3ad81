#pragma once

#include <optional>

#include <QRectF>
#include <QSizeF>

#include "common/base_logic.h"
#include "common/dialog_close.h"
#include "pages/bank_card/my_card_pop_state.h"
#include "services/bean/bank_card_models.h"
#include "utils/eventbus/event_bus.h"

class TextEditingController;

// The controller of the personal card form: the bank, country, province and city pickers (their
// choices arrive on the pop-up bus), the branch or other-bank detail text and the card number;
// checked in order, then handed to the e-mail check as a save request.
class MyCardPopLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyCardPopLogic)
public:
    using Picker = MyCardPopState::Picker;

    static constexpr int kMaxLength = 20;
    static constexpr qreal kPickerWidth = 220;
    static constexpr qreal kPickerRowHeight = 30;
    // The lists open this far below the top of their field.
    static constexpr qreal kPickerGap = 26;
    static constexpr QSizeF kDetailSize{360, 410};

    // The outcome of the checks of a submit or of opening a picker.
    enum class Check {
        Passed,
        NoCardNumber,
        NoDetail,
        NoBank,
        NoCountry,
        NoProvince,
        NoCity,
        NoBranch,
    };

    explicit MyCardPopLogic(QObject* parent = nullptr);
    ~MyCardPopLogic() override;

    void onInit() override;
    void onClose() override;

    const MyCardPopState& state() const { return m_state; }
    TextEditingController* accountController() const { return m_account; }
    TextEditingController* bankController() const { return m_branch; }
    TextEditingController* detailController() const { return m_detail; }

    void changeBranchNameValue(const QString& text);
    // Only for another bank's detail box; otherwise nothing happens.
    void changeOtherInfoBorderColor(bool flag);

    void showBankList();
    void showCountryList();
    // Fetches the provinces of the chosen country anew, then opens them.
    void showProvinceList();
    void showCityList();
    void showOtherDetail();

    Check check() const;
    static QString checkKey(Check check);
    // The save request as the form holds it, without the code.
    ReqAddBankCard request() const;
    // Checks, then closes the form and opens the e-mail check with the request.
    void submitCard();
    void closeDialog();

    // A list's height: 30 per entry up to 10 entries (the cities 9), beyond that it scrolls.
    static qreal pickerHeight(Picker picker, int count);
    // Where a list of `height` opens under a field at `anchor` in a window of `window` size: the
    // field's left edge, 26 below its top; moved up (or left) as far as needed to stay inside the
    // window, since a dialog's pop-ups cannot reach past its edges.
    static QRectF pickerRect(const QRectF& anchor, const QSizeF& window, qreal height);

private:
    void initModifyNormalBank();
    void askPicker(Picker picker);
    void chooseBank(const LoadBankType& bank);
    void chooseCountry(const LoadCountryType& country);
    void chooseProvince(const ProvinceModel& province);
    void chooseCity(const CityModel& city);
    // A choice closes the open picker and counts as the user's.
    void chosen();
    bool toastFailed(Check check);

    MyCardPopState m_state;
    TextEditingController* m_account = nullptr;
    TextEditingController* m_branch = nullptr;
    TextEditingController* m_detail = nullptr;
    std::optional<qint64> m_cardId;
    QString m_cardProvince;
    QString m_cardCity;
    EventSubscription m_subscriptionBankCard;
    EventSubscription m_subscriptionCountry;
    EventSubscription m_subscriptionProvince;
    EventSubscription m_subscriptionCity;
    // Only the latest province request opens its list.
    quint64 m_provinceSerial = 0;
    // The pre-fill's reply is dropped once the user has chosen something himself.
    bool m_userChose = false;
    DialogClose m_close;
};
