#pragma once

#include <QList>
#include <QString>

// One list of the history tab: the conditions of its last load and its rows.
template <class Row>
struct HistoryListState {
    QString startDate;
    QString endDate;
    QString nameOrCode;
    QList<Row> rows;
};
