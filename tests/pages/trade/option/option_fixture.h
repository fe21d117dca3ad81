#pragma once

#include <memory>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "pages/withdraw/fund_controls.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"

// The option pages' common ground: the demo user signed in to the trade account with the main
// window's controller running (it keeps the contract list), and files to pick.
namespace OptionFixture {

inline const QString kList = QStringLiteral("ZadovodAvuVUD/trade/getUsersOption");
inline const QString kEnded = QStringLiteral("ZadovodAvuVUD/trade/getEndUsersOption");
inline const QString kDetail = QStringLiteral("ZadovodAvuVUD/trade/getUsersOptionInfo");
inline const QString kUpload = QStringLiteral("ZadovodAvuVUD/upload/uploadFile");
inline const QString kSubmit = QStringLiteral("ZadovodAvuVUD/option/addOptionFile");

inline MainLogic* startSession()
{
    SignedInUser::storeDemoWithOpenTradeAccount();
    auto* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    EXPECT_TRUE(waitUntil([&] { return main->state().user.userId.has_value(); }));
    drainEvents();
    return main;
}

// The keys of a request body that the screen set: the common parameters left out.
inline QJsonObject ownKeys(const HttpRequest& request)
{
    QJsonObject body = QJsonDocument::fromJson(request.body).object();
    for (const char* common : {"marketNo", "versionNo", "token", "uid", "lang"})
        body.remove(QLatin1String(common));
    return body;
}

// Writes `bytes` to `name` in `dir` and answers the path.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

inline QByteArray pdfBytes(const char* body)
{
    return QByteArray("%PDF-1.4\n") + body + "\n%%EOF\n";
}

}  // namespace OptionFixture
