/*
 * Gives each kind of failure two texts: a translated sentence for the user and a fixed,
 * untranslated name. Both switches list the kinds without a default, so a compiler can warn when a
 * new kind is left out; a value outside the list falls through to the final return.
 */
#include "utils/http/http_failure.h"

#include "utils/translation/translator.h"

QString HttpFailure::userText() const
{
    switch (kind) {
    case Kind::Timeout: return Translator::tr(QStringLiteral("请求超时"));
    case Kind::Connection: return Translator::tr(QStringLiteral("网络连接失败"));
    case Kind::Secure: return Translator::tr(QStringLiteral("安全连接失败"));
    case Kind::Status: return Translator::tr(QStringLiteral("服务器请求失败"));
    case Kind::Unreadable: return Translator::tr(QStringLiteral("服务器数据无法读取"));
    case Kind::TooLarge: return Translator::tr(QStringLiteral("服务器数据过大"));
    case Kind::File: return Translator::tr(QStringLiteral("文件无法读取"));
    }
    return Translator::tr(QStringLiteral("网络连接失败"));
}

QString HttpFailure::kindName() const
{
    switch (kind) {
    case Kind::Timeout: return QStringLiteral("connectionTimeout");
    case Kind::Connection: return QStringLiteral("connectionError");
    case Kind::Secure: return QStringLiteral("badCertificate");
    case Kind::Status:
    // Shares its name with Status, so "badResponse" alone does not tell the two apart, while
    // userText() words them differently.
    case Kind::Unreadable: return QStringLiteral("badResponse");
    case Kind::TooLarge: return QStringLiteral("replyTooLarge");
    case Kind::File: return QStringLiteral("fileError");
    }
    return QStringLiteral("unknown");
}
