#pragma once

#include "services/bean/fund_movement_models.h"
#include "services/bean/reference_data.h"
#include "utils/eventbus/event_bus.h"

// Events of the pop-up bus: the choices of the bank-card form's pickers and of the transfer-account
// picker, and the bank-card verification result.
struct EventPopBankResult {
    static constexpr BusId bus = BusId::Pop;
    LoadBankType bank;
};
struct EventPopCountryResult {
    static constexpr BusId bus = BusId::Pop;
    LoadCountryType country;
};
struct EventPopProvinceResult {
    static constexpr BusId bus = BusId::Pop;
    ProvinceModel province;
};
struct EventPopCityResult {
    static constexpr BusId bus = BusId::Pop;
    CityModel city;
};
struct EventPopTransferResult {
    static constexpr BusId bus = BusId::Pop;
    MyTransferListModel transferAccount;
};
// A bank card was verified and saved.
struct EventBankCardResult {
    static constexpr BusId bus = BusId::Pop;
    bool verified = true;
};
