#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class JsonReader;

// The figures of one currency ("HKD" or "CNH") of the trade account. Every key is required and
// every figure a number: a null figure makes the whole reply unreadable.
struct UnitAssetInfo {
    QString accountno;
    QString currency;
    double currentCash = 0;
    double wccash = 0;
    double fycash = 0;
    double netIncome = 0;
    double totalValue = 0;
    double totalValuecy = 0;
    double riskRate = 0;
    double totalyk = 0;
    double holdyk = 0;
    double todayyk = 0;
    double realcash = 0;
    double lastdaycash = 0;
    double todayDeposit = 0;
    double todayWithdrawal = 0;
    double wtbzj = 0;
    double frozencash = 0;
    double levelnum = 0;
    double lastdayFrozenCash = 0;
    double transfercash = 0;
    double totalTransfercash = 0;

    static UnitAssetInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespUnitAsset {
    QString code;
    QString msg;
    QList<UnitAssetInfo> data;

    static RespUnitAsset read(JsonReader& r);
    QJsonObject toJson() const;
};
