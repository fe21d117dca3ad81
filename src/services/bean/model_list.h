#pragma once

#include <optional>

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include "utils/common/json_reader.h"

// Reads a reply's data as a list of T: null (or nothing) is an empty list; anything but a list,
// or an element that is not an object or does not read as T, gives nullopt with the reason.
template <class T>
std::optional<QList<T>> readModelList(const QJsonValue& data, QString* error = nullptr)
{
    QList<T> out;
    if (data.isNull() || data.isUndefined())
        return out;
    if (!data.isArray()) {
        if (error)
            *error = QStringLiteral("data is not a list");
        return std::nullopt;
    }
    const QJsonArray items = data.toArray();
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i].isObject()) {
            if (error)
                *error = QStringLiteral("data[%1] is not an object").arg(i);
            return std::nullopt;
        }
        JsonReader reader(items[i].toObject(), QStringLiteral("data[%1]").arg(i));
        T value = T::read(reader);
        if (!reader.ok()) {
            if (error)
                *error = reader.error();
            return std::nullopt;
        }
        out.append(std::move(value));
    }
    return out;
}
