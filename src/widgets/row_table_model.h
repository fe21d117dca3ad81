#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QHash>
#include <QString>

#include "utils/translation/translator.h"

// One column of a row table: its header (a translation key), its alignment, the text of a cell
// and, optionally, the cell's text colour. Both functions run when the cell is drawn, so a colour
// taken from the theme table there follows a theme switch without any reset.
template <class Row>
struct RowColumn {
    QString headerKey;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QString(const Row&)> text;
    std::function<QColor(const Row&)> color;
};

// A table over a screen state's rows: value structs (with operator==) keyed by a code or an id.
// The view hands it the state's rows on every refresh; it tells the table view which rows really
// changed, and resets only when the keys changed or most rows did, so selection and scrolling
// survive a reload of the same list.
template <class Row, class Key = QString>
class RowTableModel final : public QAbstractTableModel {
public:
    using KeyOf = std::function<Key(const Row&)>;

    RowTableModel(KeyOf keyOf, std::vector<RowColumn<Row>> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_keyOf(std::move(keyOf)), m_columns(std::move(columns))
    {
    }

    // Takes the state's rows as they are now.
    void setRows(const std::vector<Row>& rows)
    {
        if (!sameKeys(rows)) {
            beginResetModel();
            m_rows = rows;
            reindex();
            endResetModel();
            return;
        }
        std::vector<int> changed;
        for (int i = 0; i < int(rows.size()); ++i)
            if (!(rows[size_t(i)] == m_rows[size_t(i)]))
                changed.push_back(i);
        if (changed.empty())
            return;
        if (changed.size() * 2 > m_rows.size()) {
            beginResetModel();
            m_rows = rows;
            endResetModel();
            return;
        }
        for (int i : changed) {
            m_rows[size_t(i)] = rows[size_t(i)];
            signalRow(i);
        }
    }

    // Takes one row that the logic reported changed; false when no row has its key.
    bool setRow(const Row& row)
    {
        const int i = indexOf(m_keyOf(row));
        if (i < 0)
            return false;
        m_rows[size_t(i)] = row;
        signalRow(i);
        return true;
    }

    // The position of the row with `key`, or -1.
    int indexOf(const Key& key) const { return m_index.value(key, -1); }
    const std::vector<Row>& rows() const { return m_rows; }

    // The headers again in the current language.
    void retranslate()
    {
        if (!m_columns.empty())
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size()))
            return {};
        const Row& row = m_rows[size_t(index.row())];
        const RowColumn<Row>& column = m_columns[size_t(index.column())];
        switch (role) {
        case Qt::DisplayRole:
            return column.text ? column.text(row) : QString();
        case Qt::TextAlignmentRole:
            return int(column.alignment);
        case Qt::ForegroundRole:
            if (column.color) {
                const QColor color = column.color(row);
                if (color.isValid())
                    return QBrush(color);
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
            return {};
        if (role == Qt::DisplayRole)
            return Translator::tr(m_columns[size_t(section)].headerKey);
        if (role == Qt::TextAlignmentRole)
            return int(m_columns[size_t(section)].alignment);
        return {};
    }

private:
    bool sameKeys(const std::vector<Row>& rows) const
    {
        if (rows.size() != m_rows.size())
            return false;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!(m_keyOf(rows[i]) == m_keyOf(m_rows[i])))
                return false;
        return true;
    }

    void reindex()
    {
        m_index.clear();
        m_index.reserve(qsizetype(m_rows.size()));
        for (int i = 0; i < int(m_rows.size()); ++i)
            m_index.insert(m_keyOf(m_rows[size_t(i)]), i);
    }

    void signalRow(int i)
    {
        Q_EMIT dataChanged(index(i, 0), index(i, int(m_columns.size()) - 1));
    }

    KeyOf m_keyOf;
    std::vector<RowColumn<Row>> m_columns;
    std::vector<Row> m_rows;
    QHash<Key, int> m_index;
};
