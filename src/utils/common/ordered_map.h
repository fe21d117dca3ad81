#pragma once

#include <QHash>
#include <QList>

// A map that keeps its keys in insertion order and never replaces an entry: the first value
// stored under a key stays.
template <class K, class V>
class OrderedMap final {
public:
    // Stores `value` when `key` is absent; returns whether it was stored.
    bool insertIfAbsent(const K& key, const V& value)
    {
        // One look-up: the slot is made when the key is absent, and only then grows the map.
        const qsizetype before = m_index.size();
        qsizetype& slot = m_index[key];
        if (m_index.size() == before)
            return false;
        slot = m_values.size();
        m_values.append(value);
        return true;
    }
    void reserve(qsizetype size)
    {
        m_index.reserve(size);
        m_values.reserve(size);
    }
    bool contains(const K& key) const
    {
        return m_index.contains(key);
    }
    // The position of `key` in insertion order, or -1.
    qsizetype indexOf(const K& key) const
    {
        return m_index.value(key, -1);
    }
    // The stored value, or a default-constructed one.
    V value(const K& key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? V() : m_values[*it];
    }
    // The keys in insertion order, gathered on each call: the map keeps no list of them, as the
    // universe's maps are read by value and position only.
    QList<K> keys() const
    {
        QList<K> out(m_values.size());
        for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
            out[*it] = it.key();
        return out;
    }
    const QList<V>& values() const
    {
        return m_values;
    }
    qsizetype size() const
    {
        return m_values.size();
    }
    bool isEmpty() const
    {
        return m_values.isEmpty();
    }

private:
    QHash<K, qsizetype> m_index;
    QList<V> m_values;
};
