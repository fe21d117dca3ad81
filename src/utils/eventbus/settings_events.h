#pragma once

#include <QString>

#include "utils/eventbus/event_bus.h"

// Events of the settings bus: settings and financing notices and the choices of the financing
// and capital-flow pickers.
struct RefreshBasicInfo {
    static constexpr BusId bus = BusId::Settings;
};
struct RefreshModifyEmail {
    static constexpr BusId bus = BusId::Settings;
};
struct RefreshModifyPhone {
    static constexpr BusId bus = BusId::Settings;
};
struct RefreshFinanceRecord {
    static constexpr BusId bus = BusId::Settings;
};
struct EventPopPeriodResult {
    static constexpr BusId bus = BusId::Settings;
    QString content;
    QString itemId;
};
struct EventPopRatioResult {
    static constexpr BusId bus = BusId::Settings;
    QString content;
    QString itemId;
};
struct ProfitLossRecord {
    static constexpr BusId bus = BusId::Settings;
    QString recordName;
    int recordType = 0;
};
