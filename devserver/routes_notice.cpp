// The broker's notices of the signed-in user, with read and deleted state.
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "dev_accounts.h"
#include "dev_server.h"
#include "routes.h"

// Serves notices page by page and marks them as read or deleted. Both routes demand a live session
// but then work on one list held by the accounts object, without choosing by user. Deleting only
// sets a flag, which the query filters out, so an update shows in the next query.
void addNoticeRoutes(DevServer& server)
{
    DevAccounts& accounts = DevAccounts::of(server);

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/sysnotice/query"), [&accounts, &server](const HttpRequest& r) {
        HttpResponse refusal;
        if (!accounts.sessionUser(r, &refusal))
            return refusal;
        const QJsonObject p = DevAccounts::params(r);
        // Negative values are raised to 0. A size of 0 therefore selects nothing and gives the
        // reply without data.
        const qint64 start = qMax<qint64>(0, DevAccounts::intParam(p, QStringLiteral("start"), 0));
        const qint64 size = qMax<qint64>(0, DevAccounts::intParam(p, QStringLiteral("size"), 100));
        const qint64 state = DevAccounts::intParam(p, QStringLiteral("state"), 0);
        QJsonArray list;
        qint64 index = 0;
        for (const DevAccounts::Notice& n : accounts.notices()) {
            // State 1 keeps read notices, state 2 unread ones, and other values keep both. Deleted
            // notices are dropped in each case.
            if (n.deleted || (state == 1 && !n.read) || (state == 2 && n.read))
                continue;
            // The index counts only notices that passed the filter, so paging follows the filtered
            // list. With start 2 and size 2 over five matches, 0 and 1 are skipped, 2 and 3 are
            // sent, and 4 finds the page full.
            if (index++ < start || list.size() >= size)
                continue;
            // The base mark is replaced in a copy of the content, so the stored notice keeps its
            // mark for later replies.
            list.append(QJsonObject{{QStringLiteral("id"), n.id},
                                    {QStringLiteral("noticeName"), n.name},
                                    {QStringLiteral("noticeContent"),
                                     QString(n.content).replace(DevAccounts::kNoticeBaseMark, server.restBaseUrl())},
                                    {QStringLiteral("createtime"), n.createtime},
                                    {QStringLiteral("isRead"), n.read ? 1 : 0}});
        }
        // Like the real server, an empty result leaves "data" out.
        if (list.isEmpty())
            return DevServer::json(QJsonObject{{QStringLiteral("code"), QStringLiteral("0")}, {QStringLiteral("msg"), QString()}});
        return DevServer::ok(list);
    });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/sysnotice/update"), [&accounts](const HttpRequest& r) {
        HttpResponse refusal;
        if (!accounts.sessionUser(r, &refusal))
            return refusal;
        const QJsonObject p = DevAccounts::params(r);
        const qint64 state = DevAccounts::intParam(p, QStringLiteral("state"));
        QList<qint64> ids;
        for (const QString& part : p.value(QStringLiteral("id")).toString().split(QLatin1Char(','))) {
            bool ok = false;
            const qint64 id = part.trimmed().toLongLong(&ok);
            // One bad part refuses the whole request. Empty parts count as bad, so "3,,5" fails,
            // as does a missing id.
            if (!ok)
                return DevServer::envelope(QStringLiteral("100021"), QStringLiteral("参数错误"));
            ids.append(id);
        }
        // Both checks come before the loop, so a refused request has changed no notice.
        if (state != 1 && state != 2)
            return DevServer::envelope(QStringLiteral("100021"), QStringLiteral("参数错误"));
        for (DevAccounts::Notice& n : accounts.notices()) {
            // Ids that match no notice are passed over, and the reply is still a success.
            if (!ids.contains(n.id))
                continue;
            if (state == 1)
                n.read = true;
            else
                n.deleted = true;
        }
        return DevServer::ok(QJsonValue());
    });
}
