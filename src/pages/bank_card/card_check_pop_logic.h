#pragma once

#include <QList>
#include <QString>

#include "common/base_logic.h"
#include "common/dialog_close.h"
#include "services/bean/reference_data.h"

// What the personal card view shows: the card with its country, province and city as names.
struct CardCheckPopState {
    QString realName;
    QString cardNumber;
    QString bankName;
    // The branch, or another bank's detail text.
    QString kfBankName;
    bool isOtherBank = false;
    qint64 queryId = 1;
    QString country;
    QString province;
    QString city;
    QList<ProvinceModel> provinceList;
};

// The controller of the personal card view: copies the selected card and turns its place ids
// into names (the provinces and cities come from the server).
class CardCheckPopLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardCheckPopLogic)
public:

    explicit CardCheckPopLogic(QObject* parent = nullptr);
    ~CardCheckPopLogic() override;

    void onInit() override;

    const CardCheckPopState& state() const { return m_state; }
    void initModifyNormalBank();
    void closeDialog();

private:
    CardCheckPopState m_state;
    QString m_cardProvince;
    QString m_cardCity;
    DialogClose m_close;
};
