#pragma once

#include <QList>
#include <QString>

#include "services/bean/reference_data.h"

// What the personal card form shows: the chosen bank and place, the texts of its boxes, and the
// picker it asks its view to open.
struct MyCardPopState {
    enum class Picker {
        None,
        Bank,
        Country,
        Province,
        City,
        Detail,
    };

    bool isModify = false;
    // The user's registered name, shown read-only.
    QString realName;
    QString cardNumber;
    QString bankName;
    QString bankCode;
    // The chosen bank is "QTYH": a detail box takes the place of the four location rows.
    bool isOtherBank = false;
    QString country;
    // The chosen country's id; 1 until one is known.
    qint64 queryId = 1;
    QString province;
    QString provinceId;
    QString city;
    QString cityId;
    // The branch (listed bank) or the detail text (other bank); sent as branchName.
    QString kfBankName;
    QList<LoadBankType> bankCardList;
    QList<LoadCountryType> countryList;
    QList<ProvinceModel> provinceList;
    QList<CityModel> cityList;
    bool countrySelected = false;
    bool provinceSelected = false;
    bool citySelected = false;
    // The detail box's outline is highlighted.
    bool detailFocused = false;
    // The picker the view should open; each request counts up, so the same picker asked for
    // twice opens twice.
    Picker picker = Picker::None;
    int pickerSerial = 0;
};
