#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "services/bean/fund_details.h"

// One row of the capital-flow table: a record and its place in the reply.
struct CapitalFlowRow {
    int position = 0;
    FundDetailsInfo info;

    bool operator==(const CapitalFlowRow&) const = default;
};

// What the capital-flow tab shows: the chosen record type and date range, and the rows of the
// last query with the type they were asked for.
struct CapitalFlowState {
    // yyyy-MM-dd; the last seven days at first.
    QString startDate;
    QString endDate;
    // The type chosen in the picker (its label key) and its picker position.
    QString flowType = QStringLiteral("入金记录");
    // The type of the rows shown: the table lays itself out by it.
    QString tableType = QStringLiteral("入金记录");
    int flowIndex = 0;
    // Set the first time the picker opens for an institution customer; position 9 then asks for
    // the institution-internal transfers.
    bool isOrgan = false;
    // True while the picker is open.
    bool dropDown = false;
    // The picker's label keys, in order, as last opened.
    QStringList flowKeys;
    std::vector<CapitalFlowRow> modelList;
};
