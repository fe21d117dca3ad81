// The demo user's bank cards, the province and city lists and the e-mailed verification code.
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "dev_server.h"
#include "routes.h"
#include "seed_account.h"

namespace {
namespace routes_bankcard {

// Serves a demo user's bank cards from the card list that AccountSeed holds, along with the area
// lists, the bank logos and the e-mailed code. The two save routes check their own form, build a
// complete card and pass it to saveCard, which checks the code, looks for a duplicate number and
// then appends or replaces. Saving and unbinding both need a code that takeEmailCode accepts, so a
// code request comes first. Logos are stored as relative paths and become whole addresses only
// when the cards are listed.
QJsonObject area(const char* label, int value, const QJsonArray& children = {})
{
    QJsonObject o{{"label", label}, {"value", value}};
    // A place without children gets no "children" key at all instead of an empty array, so
    // area("广州市", 440100) yields just its label and value.
    if (!children.isEmpty())
        o.insert(QStringLiteral("children"), children);
    return o;
}

QJsonArray provincesOf(const QString& countryId)
{
    if (countryId == QLatin1String("86"))
        return {area("广东省", 440000, {area("广州市", 440100), area("深圳市", 440300), area("珠海市", 440400)}),
                area("上海市", 310000, {area("上海市", 310100)}),
                area("浙江省", 330000, {area("杭州市", 330100), area("宁波市", 330200)})};
    if (countryId == QLatin1String("852"))
        return {area("香港", 8521, {area("香港岛", 85211), area("九龙", 85212), area("新界", 85213)})};
    if (countryId == QLatin1String("1"))
        return {area("纽约州", 1036, {area("纽约", 103601)}), area("加利福尼亚州", 1006, {area("旧金山", 100601)})};
    // An unlisted country gives an empty array, which the area route still sends as a successful
    // reply.
    return {};
}

// The null string for an unknown code is what saveUserBank tests to refuse a bank, so a code
// becomes acceptable only once it is named here.
QString bankNameOf(const QString& code)
{
    if (code == QLatin1String("HKIB"))
        return QStringLiteral("港岛银行");
    if (code == QLatin1String("KLCB"))
        return QStringLiteral("九龙商业银行");
    if (code == QLatin1String("SCSB"))
        return QStringLiteral("华南储蓄银行");
    // The catch-all bank: accepted like the others, but saved without logo or background and
    // without the check of country and city.
    if (code == QLatin1String("QTYH"))
        return QStringLiteral("其他银行");
    return {};
}

// The logo of a bank the devserver knows by name; none for another.
QString logoOfBankName(const QString& name)
{
    // Searches backwards through bankNameOf, so each name is written only once. The match is
    // exact, and each code here needs an entry in bankLogos for its path to be served.
    for (const char* code : {"HKIB", "KLCB", "SCSB"})
        if (bankNameOf(QString::fromLatin1(code)) == name)
            return QStringLiteral("bank/%1.png").arg(QString::fromLatin1(code));
    return {};
}

// Keeps the first and last four digits: 6222020012345678 becomes "6222 **** 5678". Up to eight
// digits the two ends would already show the whole number, so it is returned unchanged.
QString shownNumber(const QString& number)
{
    return number.size() <= 8 ? number : number.left(4) + QStringLiteral(" **** ") + number.right(4);
}

// Accepts 8 to 24 digits and nothing else, so callers strip spaces first. A masked number fails on
// its asterisks.
bool isCardNumber(const QString& number)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{8,24}$"));
    return digits.match(number).hasMatch();
}

// Returns a pointer into seed.cards, so that saveCard can overwrite the card in place. It must not
// be used after cards are added or removed. An unknown id gives nullptr.
QJsonObject* findCard(AccountSeed& seed, const QString& id)
{
    for (QJsonObject& c : seed.cards)
        if (AccountSeed::textOf(c.value(QStringLiteral("id"))) == id)
            return &c;
    return nullptr;
}

// A new card, or the change of the card whose id the request names.
HttpResponse saveCard(AccountSeed& seed, const QJsonObject& body, QJsonObject card, const QString& numberKey)
{
    // The code is checked before the cards are looked at, so a wrong code is reported even when
    // the number is also a duplicate or the id unknown.
    if (!seed.takeEmailCode(body.value(QStringLiteral("code")).toString()))
        return DevServer::refused(QStringLiteral("验证码错误"));
    // The key differs by kind of card: personal cards are compared by "cardNo", institution cards
    // by "cardNoEdit", because their "cardNo" is null.
    const QString number = card.value(numberKey).toString();
    const QJsonValue id = body.value(QStringLiteral("id"));
    // The card being changed is left out of the comparison, otherwise saving card 3 with its
    // number untouched would be refused as its own duplicate.
    for (const QJsonObject& c : seed.cards)
        if (c.value(numberKey).toString() == number && AccountSeed::textOf(c.value(QStringLiteral("id"))) != AccountSeed::textOf(id))
            return DevServer::refused(QStringLiteral("该银行卡已绑定"));
    // A missing or null id means a new card. Any other value is treated as a change and must match
    // an existing card.
    if (id.isNull() || id.isUndefined()) {
        // The id goes in before the append, because the list stores a copy of the card.
        card.insert(QStringLiteral("id"), seed.nextId());
        seed.cards.append(card);
        return DevServer::ok(QJsonObject{{"id", card.value(QStringLiteral("id"))}}, QStringLiteral("添加成功"));
    }
    QJsonObject* existing = findCard(seed, AccountSeed::textOf(id));
    if (!existing)
        return DevServer::refused(QStringLiteral("银行卡不存在"));
    // The stored id is put back in its original JSON form, whatever form the request used. The
    // whole record is then replaced, so a key absent from the new card is lost.
    card.insert(QStringLiteral("id"), existing->value(QStringLiteral("id")));
    *existing = card;
    return DevServer::ok(QJsonObject{{"id", card.value(QStringLiteral("id"))}}, QStringLiteral("修改成功"));
}

// Small logos of the seeded banks (16 by 16 PNG), served by the quote server as a picture host
// would: without a session.
const QList<std::pair<QString, QByteArray>>& bankLogos()
{
    // The explicit length is needed because the data contains zero bytes: without it QByteArray
    // would stop at the first one, after eight bytes. It must change together with the data.
    static const QList<std::pair<QString, QByteArray>> logos{
    {"HKIB", QByteArray("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00\x10\x08\x02\x00\x00\x00\x90\x91\x68\x36\x00\x00\x00\x1e\x49\x44\x41\x54\x78\xda\x63\x38\xa1\x61\x44\x12\x62\x18\x91\x1a\xfe\x37\xf5\x90\x84\x06\xa3\x86\xd1\x98\x26\x02\x01\x00\xb5\x9a\x5c\xd0\x86\xb5\x4a\xe2\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 87)},
    {"KLCB", QByteArray("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00\x10\x08\x02\x00\x00\x00\x90\x91\x68\x36\x00\x00\x00\x1e\x49\x44\x41\x54\x78\xda\x63\x90\xcb\x3b\x41\x12\x62\x18\x91\x1a\x2a\x4e\xfc\x27\x09\x0d\x46\x0d\xa3\x31\x4d\x04\x02\x00\x1b\x8e\x8e\xd0\xaa\x18\x60\x47\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 87)},
    {"SCSB", QByteArray("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00\x10\x08\x02\x00\x00\x00\x90\x91\x68\x36\x00\x00\x00\x1e\x49\x44\x41\x54\x78\xda\x63\x10\x99\x16\x45\x12\x62\x18\x91\x1a\xf2\x3e\x6c\x21\x09\x0d\x46\x0d\xa3\x31\x4d\x04\x02\x00\x56\x6b\x47\x90\x9f\xca\xcc\xfb\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 87)},
    };
    return logos;
}

// The card with its logo as a whole address; a card without a logo keeps none.
QJsonObject withLogoAddress(QJsonObject card, const QString& base)
{
    // Works on a copy, so the seed keeps the relative path. Base and path are joined as they are,
    // so the base has to supply the slash before "bank/HKIB.png". A logo already starting with
    // "http" is left alone.
    const QString logo = card.value(QStringLiteral("logo")).toString();
    if (!logo.isEmpty() && !logo.startsWith(QLatin1String("http")))
        card.insert(QStringLiteral("logo"), QString(base + logo));
    return card;
}

}  // namespace routes_bankcard
}  // namespace

void addBankCardRoutes(DevServer& server)
{
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/queryUsersBank"), [&server](const HttpRequest& r) {
        // Type "2" leaves out cards with a "bankUser", which saveOrganBank always fills and
        // saveUserBank never sets. Any other type, or none, lists all cards.
        const QString type = AccountSeed::textOf(AccountSeed::bodyOf(r).value(QStringLiteral("type")));
        QJsonArray out;
        // Withdrawals go only to cards in the user's own name.
        for (const QJsonObject& c : AccountSeed::of(server).cards)
            if (type != QLatin1String("2") || c.value(QStringLiteral("bankUser")).toString().isEmpty())
                out.append(routes_bankcard::withLogoAddress(c, server.quoteBaseUrl()));
        return DevServer::ok(out);
    });
    for (const auto& [code, png] : routes_bankcard::bankLogos()) {
        // A named copy, since a lambda cannot capture a structured binding before C++20. The
        // handler then owns its bytes.
        const QByteArray bytes = png;
        server.addQuoteRoute(QStringLiteral("bank/%1.png").arg(code), [bytes](const HttpRequest&) {
            HttpResponse response;
            response.contentType = "image/png";
            response.body = bytes;
            return response;
        });
    }
    // The server sends this list as JSON in a text reply.
    server.addRestRoute(QStringLiteral("Customer/user/queryAreaList"), [](const HttpRequest& r) {
        HttpResponse response = DevServer::ok(routes_bankcard::provincesOf(AccountSeed::textOf(AccountSeed::bodyOf(r).value(QStringLiteral("id")))));
        // Set after ok() has built the reply, so only the content type changes and the body stays
        // JSON.
        response.contentType = "text/html;charset=UTF-8";
        return response;
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/util/sendEmailOrMsg"), [&server](const HttpRequest& r) {
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QString email = body.value(QStringLiteral("email")).toString();
        // Only the presence of an @ is checked. A refused address returns before sendEmailCode, so
        // no new code is made.
        if (!email.contains(QLatin1Char('@')))
            return DevServer::refused(QStringLiteral("邮箱格式不正确"));
        AccountSeed::of(server).sendEmailCode(email);
        return DevServer::ok(QJsonValue(), QStringLiteral("验证码已发送"));
    });
    // A test control: the code the last code request e-mailed.
    server.addRestRoute(QStringLiteral("dev/emailCode"), [&server](const HttpRequest&) {
        return DevServer::ok(QJsonObject{{"code", AccountSeed::of(server).lastEmailCode()}});
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/unbundUserBank"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QString id = AccountSeed::textOf(body.value(QStringLiteral("id")));
        // The card is looked up before the code is taken, so an unknown id never reaches
        // takeEmailCode. The pointer is only tested, not kept, as the removal below would
        // invalidate it.
        if (!routes_bankcard::findCard(seed, id))
            return DevServer::refused(QStringLiteral("银行卡不存在"));
        if (!seed.takeEmailCode(body.value(QStringLiteral("code")).toString()))
            return DevServer::refused(QStringLiteral("验证码错误"));
        seed.cards.removeIf([&id](const QJsonObject& c) { return AccountSeed::textOf(c.value(QStringLiteral("id"))) == id; });
        return DevServer::ok(QJsonValue(), QStringLiteral("解绑成功"));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/saveUserBank"), [&server](const HttpRequest& r) {
        const QJsonObject body = AccountSeed::bodyOf(r);
        // With 6222020012345678 stored, the form returns "6222 **** 5678", which becomes
        // "6222****5678" here. That equals the stored "cardNoEdit" without its spaces, so the full
        // number is put back before the digit check, which the asterisks would fail.
        QString number = body.value(QStringLiteral("cardNo")).toString().remove(QLatin1Char(' '));
        // A change sends back the number as the list showed it (masked): the stored one stays.
        if (const QJsonObject* existing = routes_bankcard::findCard(AccountSeed::of(server), AccountSeed::textOf(body.value(QStringLiteral("id")))))
            if (number == existing->value(QStringLiteral("cardNoEdit")).toString().remove(QLatin1Char(' ')))
                number = existing->value(QStringLiteral("cardNo")).toString();
        const QString bankCode = body.value(QStringLiteral("bankCode")).toString();
        // The form checks all come before saveCard, so a refused form does not touch the e-mailed
        // code.
        if (!routes_bankcard::isCardNumber(number))
            return DevServer::refused(QStringLiteral("请输入正确的银行卡号"));
        if (routes_bankcard::bankNameOf(bankCode).isEmpty())
            return DevServer::refused(QStringLiteral("请选择开户银行"));
        const bool otherBank = bankCode == QLatin1String("QTYH");
        if (!otherBank && (body.value(QStringLiteral("country")).isNull() || body.value(QStringLiteral("city")).isNull()))
            return DevServer::refused(QStringLiteral("请选择开户地区"));
        // The card is built complete because a change replaces the whole record. The empty logo of
        // the catch-all bank makes withLogoAddress leave it as it is.
        const QJsonObject card{{"cardNo", number},
                               {"cardNoEdit", routes_bankcard::shownNumber(number)},
                               {"bankName", routes_bankcard::bankNameOf(bankCode)},
                               {"cardType", "储蓄卡"},
                               {"logo", otherBank ? QString() : QStringLiteral("bank/%1.png").arg(bankCode)},
                               {"backImg", otherBank ? QString() : QStringLiteral("bank/%1_bg.png").arg(bankCode)},
                               {"bankCode", bankCode},
                               {"country", AccountSeed::textOf(body.value(QStringLiteral("country")))},
                               {"province", AccountSeed::textOf(body.value(QStringLiteral("province")))},
                               {"city", AccountSeed::textOf(body.value(QStringLiteral("city")))},
                               {"branchName", body.value(QStringLiteral("branchName")).toString()}};
        return routes_bankcard::saveCard(AccountSeed::of(server), body, card, QStringLiteral("cardNo"));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/saveOrganBank"), [&server](const HttpRequest& r) {
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QString account = body.value(QStringLiteral("bankAccount")).toString().remove(QLatin1Char(' '));
        // Trimming serves only this test, and the name is stored as typed. It must not be blank,
        // since a filled "bankUser" is what keeps the card out of the type "2" list.
        if (body.value(QStringLiteral("bankUser")).toString().trimmed().isEmpty())
            return DevServer::refused(QStringLiteral("请输入账户名称"));
        if (!routes_bankcard::isCardNumber(account))
            return DevServer::refused(QStringLiteral("请输入正确的银行账号"));
        // The account number is kept whole in "cardNoEdit", with no masking, and saveCard is told
        // to compare that key. The bank name is free text, so a name that logoOfBankName does not
        // know gives an empty logo.
        const QJsonObject card{{"cardNo", QJsonValue()},
                               {"cardNoEdit", account},
                               {"bankName", body.value(QStringLiteral("bankName")).toString()},
                               {"logo", routes_bankcard::logoOfBankName(body.value(QStringLiteral("bankName")).toString())},
                               {"bankUser", body.value(QStringLiteral("bankUser")).toString()},
                               // An institution's card names its holder here, as its form reads it.
                               {"bankAccount", body.value(QStringLiteral("bankUser")).toString()},
                               {"swiftCode", body.value(QStringLiteral("swiftCode")).toString()},
                               {"pathCode", body.value(QStringLiteral("pathCode")).toString()},
                               {"bankAddress", body.value(QStringLiteral("bankAddress")).toString()}};
        return routes_bankcard::saveCard(AccountSeed::of(server), body, card, QStringLiteral("cardNoEdit"));
    });
}
