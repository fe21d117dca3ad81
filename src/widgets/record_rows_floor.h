#pragma once

#include <QObject>

class QEvent;
class QTableView;

// Keeps a record table at least as high as its column titles, a number of records and its
// sideways scroll bar while that shows, so that on a low window the fixed areas around it give way (the layout
// that holds it counts this least height) and its rows never do. The height follows the titles'
// height (taller in English) and the row height.
class RecordRowsFloor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordRowsFloor)
public:
    static constexpr int kRecords = 3;

    // `table` keeps room for `records` rows from now on.
    static void keep(QTableView* table, int records = kRecords);

    // `table`'s rows changed height: its floor follows.
    static void follow(QTableView* table);

    // The height `table` needs for its titles and `records` rows.
    static int heightFor(const QTableView* table, int records);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecordRowsFloor(QTableView* table, int records);
    void fit();

    QTableView* m_table = nullptr;
    int m_records = 0;
};
