#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QHash>
#include <QList>

// A map that keeps its keys in insertion order and never replaces an entry: the first value
// stored under a key stays.
template <class K, class V>
class OrderedMap final {
public:
    // Entries that wait to be filed: `fill` runs once, before the first use of this map or of any
    // other map given the same `fill`, and files them (through insertIfAbsent, as any writer).
    using Fill = std::shared_ptr<std::function<void()>>;
    void fillOnFirstUse(Fill fill) { m_fill = std::move(fill); }

    // A copy (or a moved-to map) holds the entries filed by then and waits for nothing: what it
    // was copied from is filed first.
    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) : m_index((other.filed(), other.m_index)), m_values(other.m_values) {}
    OrderedMap(OrderedMap&& other) : m_index((other.filed(), std::move(other.m_index))), m_values(std::move(other.m_values)) {}
    OrderedMap& operator=(const OrderedMap& other)
    {
        if (this != &other) {
            filed();
            other.filed();
            m_index = other.m_index;
            m_values = other.m_values;
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other)
    {
        if (this != &other) {
            filed();
            other.filed();
            m_index = std::move(other.m_index);
            m_values = std::move(other.m_values);
        }
        return *this;
    }
    ~OrderedMap() = default;

    // Stores `value` when `key` is absent; returns whether it was stored.
    bool insertIfAbsent(const K& key, const V& value)
    {
        filed();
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
        filed();
        m_index.reserve(size);
        m_values.reserve(size);
    }
    bool contains(const K& key) const
    {
        filed();
        return m_index.contains(key);
    }
    // The position of `key` in insertion order, or -1.
    qsizetype indexOf(const K& key) const
    {
        filed();
        return m_index.value(key, -1);
    }
    // The stored value, or a default-constructed one.
    V value(const K& key) const
    {
        filed();
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? V() : m_values[*it];
    }
    // The keys in insertion order, gathered on each call: the map keeps no list of them, as the
    // universe's maps are read by value and position only.
    QList<K> keys() const
    {
        filed();
        QList<K> out(m_values.size());
        for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
            out[*it] = it.key();
        return out;
    }
    const QList<V>& values() const
    {
        filed();
        return m_values;
    }
    qsizetype size() const
    {
        filed();
        return m_values.size();
    }
    bool isEmpty() const
    {
        filed();
        return m_values.isEmpty();
    }

private:
    // Taken out before it runs, so the filing's own writes do not run it again.
    void filed() const
    {
        if (m_fill && *m_fill)
            std::exchange(*m_fill, {})();
    }

    Fill m_fill;
    QHash<K, qsizetype> m_index;
    QList<V> m_values;
};
