/*
 * Keeps request parameters as a list of key/value pairs and writes them out as JSON or as a URL
 * query. Every entry goes in through set(), which holds each key to one entry, so the lookups can
 * stop at the first match. The writers walk the same list, so JSON and query share its order.
 * Lookups are linear scans.
 */
#include "utils/common/param_map.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "utils/common/json_reader.h"

ParamMap::ParamMap(std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries)
        set(e.first, e.second);
}

ParamMap ParamMap::fromObject(const QJsonObject& object)
{
    // QJsonObject iterates its keys sorted, so the map starts in that order, not in the order of
    // the source text.
    ParamMap map;
    for (auto it = object.begin(); it != object.end(); ++it)
        map.set(it.key(), it.value());
    return map;
}

ParamMap& ParamMap::set(const QString& key, const QJsonValue& value)
{
    for (Entry& e : m_entries) {
        if (e.first == key) {
            e.second = value;
            return *this;
        }
    }
    m_entries.append({key, value});
    return *this;
}

bool ParamMap::contains(const QString& key) const
{
    for (const Entry& e : m_entries)
        if (e.first == key)
            return true;
    return false;
}

QJsonValue ParamMap::value(const QString& key) const
{
    for (const Entry& e : m_entries)
        if (e.first == key)
            return e.second;
    // Undefined marks a missing key; a key stored with null gives Null instead.
    return QJsonValue(QJsonValue::Undefined);
}

QByteArray ParamMap::jsonText(const QJsonValue& value)
{
    // QJsonDocument writes only arrays and objects: wrap the value and strip the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // For the text a, wrapped is ["a"], 5 bytes; the 3 from index 1 are "a" with its quotes.
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray ParamMap::toJson() const
{
    QByteArray out = "{";
    bool first = true;
    for (const Entry& e : m_entries) {
        if (!first)
            out += ',';
        first = false;
        out += jsonText(QJsonValue(e.first));
        out += ':';
        out += jsonText(e.second.isUndefined() ? QJsonValue() : e.second);
    }
    out += '}';
    return out;
}

QJsonObject ParamMap::toObject() const
{
    QJsonObject object;
    for (const Entry& e : m_entries)
        object.insert(e.first, e.second);
    // Inserting an Undefined value removes the key, whereas toJson writes it as null.
    return object;
}

QString ParamMap::queryText(const QJsonValue& value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    return JsonReader::textForm(value);
}

QString ParamMap::toQuery() const
{
    QStringList pairs;
    pairs.reserve(m_entries.size());
    for (const Entry& e : m_entries) {
        // Encoding the key too keeps a "&" or "=" inside it from splitting the pair.
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(e.first)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(queryText(e.second))));
    }
    return pairs.join(QLatin1Char('&'));
}
