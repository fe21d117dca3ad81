/*
 * Lets tests look up the requests a DevServer has recorded by path.
 */
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "dev_server.h"

// The last request the devserver received on `path`; an empty one when none.
inline HttpRequest lastRequest(const DevServer& server, const QString& path)
{
    // Walks back from the newest request, so the first match is the latest.
    for (auto it = server.requests().crbegin(); it != server.requests().crend(); ++it)
        if (it->path == path)
            return *it;
    return {};
}

inline int requestCount(const DevServer& server, const QString& path)
{
    int n = 0;
    for (const HttpRequest& r : server.requests())
        n += r.path == path ? 1 : 0;
    return n;
}

inline QJsonObject bodyOf(const HttpRequest& request)
{
    // A body that is not JSON, or is an array, gives an empty object.
    return QJsonDocument::fromJson(request.body).object();
}
