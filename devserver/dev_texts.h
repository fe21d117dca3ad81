#pragma once

#include <QJsonValue>
#include <QString>

struct HttpRequest;
struct HttpResponse;

// The server's own words in list rows and records (sides, statuses, kinds of orders and flows),
// in the language a request asks for. The seeds hold them in Chinese and English replies are
// translated on their way out, so the stored rows, and the routes that compare them, never change.
// Its messages (an envelope's msg, a trading-socket error) follow the language too. Notices and
// names (people, stocks, banks, places) are not the server's words and stay.
class DevTexts final {
public:
    enum class Lang {
        Chinese,
        English,
    };

    // The request's "lang", from the query or the JSON body: "en" asks for English, anything
    // else or nothing for Chinese.
    static Lang langOf(const HttpRequest& request);

    // `chinese` in `lang`: a word of the table, or a form built from one ("6个月", a statement's
    // name, an account's owner and kind); any other text comes back unchanged.
    static QString text(const QString& chinese, Lang lang);

    // A message of the server in `lang`; a message it does not know comes back unchanged.
    static QString message(const QString& chinese, Lang lang);

    // `data` with the server's words of its text fields, at any depth, in `lang`.
    static QJsonValue localized(const QJsonValue& data, Lang lang);

    // The data and the msg of a JSON envelope in `lang`. Its code and any other body stay as they are.
    static void localize(HttpResponse& response, Lang lang);
};
