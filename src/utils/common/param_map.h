#pragma once

#include <utility>

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// A JSON object that keeps its keys in the order they were first set, as the server's forms
// and the request log expect. Setting an existing key replaces its value in place.
class ParamMap final {
public:
    using Entry = std::pair<QString, QJsonValue>;

    ParamMap() = default;
    ParamMap(std::initializer_list<Entry> entries);
    static ParamMap fromObject(const QJsonObject& object);

    ParamMap& set(const QString& key, const QJsonValue& value);
    bool contains(const QString& key) const;
    QJsonValue value(const QString& key) const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return static_cast<int>(m_entries.size()); }
    const QList<Entry>& entries() const { return m_entries; }

    // Compact JSON with the keys in order.
    QByteArray toJson() const;
    QJsonObject toObject() const;
    // key=value pairs joined by "&"; values are percent-encoded (a "+" too, which a server would
    // otherwise read as a blank).
    QString toQuery() const;

    // The text of a value as it travels in a query: a text unchanged, 0 as "0", null as "".
    static QString queryText(const QJsonValue& value);
    static QByteArray jsonText(const QJsonValue& value);

private:
    QList<Entry> m_entries;
};
