#pragma once

#include <type_traits>

#include <QString>
#include <QVariant>

#include "utils/shared_prefs/shared_prefs.h"

// One preference: its key, its type (int, qint64, bool or QString) and the default a reader gets
// when the key holds nothing or a value of another type.
template <class T>
class Pref final {
public:
    Pref(const char* key, T fallback) : m_key(QString::fromLatin1(key)), m_fallback(std::move(fallback)) {}

    const QString& key() const { return m_key; }
    const T& fallback() const { return m_fallback; }

    T get() const { return typed(SharedPrefs::get(m_key)); }
    // The value this copy of the program loaded or set itself, whatever another copy wrote since.
    T own() const { return typed(SharedPrefs::own(m_key)); }

    void set(const T& value) const
    {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, QString>)
            SharedPrefs::set(m_key, QVariant(value));
        else
            SharedPrefs::set(m_key, QVariant(static_cast<qlonglong>(value)));
    }

private:
    T typed(const QVariant& v) const
    {
        if constexpr (std::is_same_v<T, bool>) {
            return v.typeId() == QMetaType::Bool ? v.toBool() : m_fallback;
        } else if constexpr (std::is_integral_v<T>) {
            const bool integral = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
            return integral ? static_cast<T>(v.toLongLong()) : m_fallback;
        } else {
            return v.typeId() == QMetaType::QString ? v.toString() : m_fallback;
        }
    }

    QString m_key;
    T m_fallback;
};
