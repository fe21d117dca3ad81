/*
 * Pins down the number, money and text helpers of AppTool, OBUtils and Decimal, then the opening
 * of pages in a browser. The helper tests run inputs against expected texts. The BrowserTest
 * fixture installs a RecordingPlatform, so its tests read back which addresses were asked for and
 * opened. The UrlOpener tests, built on Unix other than macOS, put a script named xdg-open first
 * on the PATH and follow its output to the console. Token, user id and base address outlive a
 * single test, so the browser tests call resetLocalState() at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "common/app_tool.h"
#include "common/ob_utils.h"
#include "common/services_config.h"
#include "config/build_config.h"
#include "support/recording_platform.h"
#include "support/test_support.h"
#include "utils/common/decimal.h"
#include "utils/common/platform.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace app_tool_test {

TEST(Decimal, FixedTextRoundsTheExactBinaryValueHalvesAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {2.5, 0, "3"},           {-2.5, 0, "-3"},       {0.5, 0, "1"},        {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},      {2.675, 2, "2.67"},    {0.615, 2, "0.61"},   {8.345, 2, "8.35"},
        {1.45, 1, "1.4"},        {1234567.891, 2, "1234567.89"},             {99999.6, 0, "100000"},
        {0, 2, "0.00"},          {12, 2, "12.00"},      {-0.125, 2, "-0.13"}, {123.456, 3, "123.456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal::fixedText(c.value, c.decimals), QString::fromLatin1(c.expected)) << c.value;
    // The helpers that return doubles follow the same rule, so 1.005 becomes 1.0 and not 1.01.
    EXPECT_EQ(AppTool::doubleToDouble(1.005, 2), 1.0);
    EXPECT_EQ(AppTool::doubleToDouble(12.3456, 3), 12.346);
    // The thousands separator is dropped before parsing; text that is no number gives 0.
    EXPECT_EQ(AppTool::stringToDouble(QStringLiteral("1,234.567"), 2), 1234.57);
    EXPECT_EQ(AppTool::stringToDouble(QStringLiteral("abc"), 2), 0.0);
    EXPECT_EQ(AppTool::twoDecimalPoint(0.125), QStringLiteral("0.13"));
}

TEST(AppTool, FormatMoney)
{
    EXPECT_EQ(AppTool::formatMoney(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1234567.891"), 2), QStringLiteral("1,234,567.89"));
    // Empty text counts as zero, unlike the words at the end of this test, which come back
    // unchanged.
    EXPECT_EQ(AppTool::formatMoney(QString(), 2), QStringLiteral("0.00"));
    EXPECT_EQ(AppTool::formatMoney(-1234.5), QStringLiteral("-1,234.5"));
    EXPECT_EQ(AppTool::formatMoney(999), QStringLiteral("999"));
    // Without a decimals argument a double keeps the decimals it needs and at least one, so 1234.0
    // ends in ".0" while the integer 999 gets no point.
    EXPECT_EQ(AppTool::formatMoney(1234.0), QStringLiteral("1,234.0"));
    EXPECT_EQ(AppTool::formatMoney(1234.5678, 2), QStringLiteral("1,234.57"));
    EXPECT_EQ(AppTool::formatMoney(1.005, 2), QStringLiteral("1.00"));
    // The sign takes no part in the grouping: seven digits give two separators and no comma after
    // the minus.
    EXPECT_EQ(AppTool::formatMoney(qint64(-1000000), 0), QStringLiteral("-1,000,000"));
    // Small values must be written out, since a shortest form with an exponent would be unreadable
    // as money.
    EXPECT_EQ(AppTool::formatMoney(0.000123), QStringLiteral("0.000123"));
    EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1234567.891")), QStringLiteral("1,234,567.891"));
    EXPECT_EQ(AppTool::formatMoney(QStringLiteral("not a number"), 2), QStringLiteral("not a number"));
}

TEST(AppTool, OptionAndEndResultTexts)
{
    // 0.001 here and -0.004 below both round to zero at two decimals, and both are expected as
    // dashes instead of "0.00" or "-0.00".
    EXPECT_EQ(AppTool::getEndResultStr(QStringLiteral("0.001")), QStringLiteral("--"));
    EXPECT_EQ(AppTool::getEndResultStr(QString()), QStringLiteral("--"));
    EXPECT_EQ(AppTool::getEndResultStr(QStringLiteral("1234.5")), QStringLiteral("1,234.50 HKD"));
    // With no decimals 1234.5 is an exact half and goes up to 1,235. This helper puts a space
    // before the currency; getOptionStr() does not.
    EXPECT_EQ(AppTool::getEndResultStr(QStringLiteral("1234.5"), QStringLiteral("CNH"), 0), QStringLiteral("1,235 CNH"));
    EXPECT_EQ(AppTool::getOptionStr(QStringLiteral("12"), QStringLiteral("HKD")), QStringLiteral("12.00HKD"));
    EXPECT_EQ(AppTool::getOptionStr(QStringLiteral("-0.004")), QStringLiteral("--"));
    // The input may already carry separators; they are dropped and set again after rounding.
    EXPECT_EQ(AppTool::getOptionStr(QStringLiteral("1,234,567.891")), QStringLiteral("1,234,567.89"));
}

// Quantities are cut down to a multiple of the unit: 250 in lots of 100 leaves 50 over and gives
// 200. A quantity of 50 would be cut to 0, so it is raised to one lot of 100, but a plain 0 has no
// remainder and stays 0.
TEST(AppTool, StockCountKeepsWholeLotsButAtLeastOne)
{
    struct Case {
        qint64 quantity;
        qint64 unit;
        const char* expected;
        qint64 remainder;
    };
    // For -50 the expected remainder is 50, not the -50 that the C++ % operator gives, so the
    // remainder must be brought into the range from 0 to unit - 1.
    const Case cases[] = {
        {250, 100, "200", 50}, {150, 100, "100", 50}, {50, 100, "100", 50}, {300, 100, "300", 0},
        {0, 100, "0", 0},      {-50, 100, "100", 50}, {7, 1, "7", 0},       {1999, 500, "1500", 499},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the list below holds the one line this call
        // printed.
        ConsoleCapture console;
        EXPECT_EQ(AppTool::stockCount(c.quantity, c.unit), QString::fromLatin1(c.expected)) << c.quantity;
        EXPECT_EQ(console.lines(), QStringList{QStringLiteral("取余: ") + QString::number(c.remainder)});
    }
    // A unit of 0 must not reach the division; the quantity comes back as it is.
    EXPECT_EQ(AppTool::stockCount(250, 0), QStringLiteral("250"));
}

// The limits are strict. 100000 is still written in full and 100001 is the first to be divided by
// 10000, giving 10.00万. In the same way 100000000 itself stays at 10000.00万, and only larger
// values are divided by 100000000.
TEST(OBUtils, BigNumbers)
{
    EXPECT_EQ(OBUtils::bigNumChange(100000), QStringLiteral("100,000.00"));
    EXPECT_EQ(OBUtils::bigNumChange(100001), QStringLiteral("10.00万"));
    EXPECT_EQ(OBUtils::bigNumChange(123456789), QStringLiteral("1.23亿"));
    EXPECT_EQ(OBUtils::bigNumChange(100000000), QStringLiteral("10000.00万"));
    // Negative amounts stay in full whatever their size, as the limits are compared with the
    // signed value.
    EXPECT_EQ(OBUtils::bigNumChange(-5000000), QStringLiteral("-5,000,000.00"));
    EXPECT_EQ(OBUtils::bigNumChange(1234.5), QStringLiteral("1,234.50"));
    // The limit is tested before rounding: 99999.6 lies below it, so it is written in full even
    // though it then rounds to 100,000.
    EXPECT_EQ(OBUtils::bigNumChangeNoZero(99999.6), QStringLiteral("100,000"));
    EXPECT_EQ(OBUtils::bigNumChangeNoZero(250000), QStringLiteral("25.00万"));
    EXPECT_EQ(OBUtils::stringByValueString(QStringLiteral("12.345")), QStringLiteral("12.35"));
    EXPECT_EQ(OBUtils::stringByValueString(QStringLiteral("1.005")), QStringLiteral("1.00"));
    // Unlike formatMoney(), which hands such text back, this helper gives an empty text for
    // anything that is no number.
    EXPECT_EQ(OBUtils::stringByValueString(QStringLiteral("abc")), QString());
    EXPECT_EQ(OBUtils::stringByValueString(QString()), QString());
    // A missing value gives an empty text, whereas one that is present but not finite gives
    // dashes, as the next test shows.
    EXPECT_EQ(OBUtils::stringByValueDouble(std::nullopt), QString());
    EXPECT_EQ(OBUtils::stringByValueDouble(3.0), QStringLiteral("3.00"));
}

// NaN and the infinities can come from a calculation or from parsed text, so both ways in are
// tried. Each helper has to catch them itself, or "nan" and "inf" would be shown as amounts.
TEST(MoneyTexts, AmountsWithoutAFiniteValueShowDashesInEveryHelper)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString dashes = QStringLiteral("--");
    for (const double value : {nan, inf, -inf}) {
        const std::string at = QString::number(value).toStdString();
        EXPECT_EQ(AppTool::formatMoney(value), dashes) << at;
        EXPECT_EQ(AppTool::formatMoney(value, 2), dashes) << at;
        EXPECT_EQ(AppTool::twoDecimalPoint(value), dashes) << at;
        EXPECT_EQ(OBUtils::bigNumChange(value), dashes) << at;
        EXPECT_EQ(OBUtils::bigNumChangeNoZero(value), dashes) << at;
        EXPECT_EQ(OBUtils::stringByValueDouble(value), dashes) << at;
        EXPECT_EQ(Decimal::fixedText(value, 3), dashes) << at;
        EXPECT_EQ(Decimal::shortestText(value), dashes) << at;
        // Rounding keeps the missing value missing rather than turning it into 0.
        EXPECT_FALSE(std::isfinite(AppTool::doubleToDouble(value, 2))) << at;
    }
    // Amount texts: Qt's spellings, the spelt-out word and a value too large for a double.
    for (const char* text : {"nan", "NaN", "inf", "-inf", "Infinity", "-Infinity", "1e400", "-1e400"}) {
        // 1e400 is beyond the largest double, about 1.8e308, so parsing cannot yield a finite
        // value; it has to end as dashes and not as text that is no number.
        const QString t = QString::fromLatin1(text);
        EXPECT_EQ(AppTool::formatMoney(t), dashes) << text;
        EXPECT_EQ(AppTool::formatMoney(t, 2), dashes) << text;
        EXPECT_EQ(AppTool::getOptionStr(t, QStringLiteral("HKD")), dashes) << text;
        EXPECT_EQ(AppTool::getEndResultStr(t), dashes) << text;
        EXPECT_EQ(OBUtils::stringByValueString(t), dashes) << text;
    }
    // Finite amounts and texts that are no number at all keep their forms.
    EXPECT_EQ(AppTool::formatMoney(QStringLiteral("Infinite loop")), QStringLiteral("Infinite loop"));
    // The counterpart to the loop above: "abc" stays an empty text here, so dashes are kept for
    // values that are numeric but not finite.
    EXPECT_EQ(OBUtils::stringByValueString(QStringLiteral("abc")), QString());
    EXPECT_EQ(OBUtils::stringByValueDouble(0.0), QStringLiteral("0.00"));
}

// Covers the masking of addresses, the check of their form and the digest of a text.
TEST(OBUtils, EmailsAndDigests)
{
    // The first and last character of the name stay with five stars between them, whatever the
    // length: both "abcdef" and "abc" get five. Names of one or two characters are left as they
    // are. With several @ signs the name ends at the first and the domain starts after the last,
    // so "sub" is dropped. Text without an @ is masked as a name.
    const std::pair<const char*, const char*> stars[] = {
        {"", ""},
        {"a@x.com", "a@x.com"},
        {"ab@x.com", "ab@x.com"},
        {"abcdef@x.com", "a*****f@x.com"},
        {"abc@sub@x.com", "a*****c@x.com"},
        {"abcdef", "a*****f"},
    };
    for (const auto& [in, out] : stars)
        EXPECT_EQ(AppTool::emailStar(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    // The pattern must cover the whole text. The case ending in a newline matters because a plain
    // $ in a regular expression also matches just before a final newline. A plus sign is accepted
    // in the name but not in the domain, and the domain needs a dot.
    const std::pair<const char*, bool> emails[] = {
        {"user@example.com", true},       {"first.last@mail.example.com", true}, {"a+b@x-y.com.hk", true},
        {"a_b-c@x.io", true},             {"user@localhost", false},             {"us er@example.com", false},
        {"a@b@example.com", false},       {"user@example.com\n", false},         {"a+b@x+y.com", false},
        {"用户@example.com", false},       {"User@Example.COM", true},            {"", false},
    };
    for (const auto& [text, valid] : emails)
        EXPECT_EQ(OBUtils::isEmail(QString::fromUtf8(text)), valid) << text;

    // Digests are expected in lower-case hex. The Chinese text is there because its digest depends
    // on the encoding used to turn characters into bytes, which plain ASCII would not reveal.
    const std::pair<const char*, const char*> digests[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"123456", "e10adc3949ba59abbe56e057f20f883e"},
        {"密码", "a8105204604a0b11e916f3879aae3b0b"},
        {"Abc@123", "70b4269b412a8af42b1f7b0d26eceff2"},
    };
    for (const auto& [text, digest] : digests)
        EXPECT_EQ(OBUtils::stringMD5(QString::fromUtf8(text)), QString::fromLatin1(digest)) << text;
}

// Positions count UTF-16 units, as QString does: "a" is 1, the emoji is a surrogate pair of 2 and
// the last character is 1, so the right end is 4 although only three characters are seen. A
// composing position of -1 means that no input is being composed.
TEST(AppTool, CaretPlacement)
{
    const QString text = QStringLiteral("a😀价");
    const TextEditingValue left = AppTool::cursorLeft(text);
    EXPECT_EQ(left.text, text);
    EXPECT_EQ(left.selectionBase, 0);
    EXPECT_EQ(left.selectionExtent, 0);
    EXPECT_EQ(left.affinity, TextEditingValue::Affinity::Upstream);
    EXPECT_EQ(left.composingStart, -1);
    const TextEditingValue right = AppTool::cursorRight(text);
    EXPECT_EQ(right.selectionBase, 4);
    EXPECT_EQ(right.selectionExtent, 4);
    EXPECT_EQ(right.affinity, TextEditingValue::Affinity::Downstream);
    EXPECT_EQ(right.composingEnd, -1);
}

// Runs each test with a recording platform and a known base address in place of a real browser.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLocalState();
        Platform::install(&platform);
        ServicesConfig::financeApiBaseUrl = QStringLiteral("https://api.example.test/");
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        Platform::install(nullptr);
        resetLocalState();
    }

    RecordingPlatform platform;
};

TEST_F(BrowserTest, ExportPageCarriesTheCommonParametersButNeverPrintsThem)
{
    // Plus, slash and equals all have a meaning of their own in a query, so a token left unescaped
    // would show up in the comparison.
    const QString token = QStringLiteral("tok+en/=secret");
    PrefKeys::token.set(token);
    PrefKeys::userId.set(42);
    const QString prefix = QStringLiteral("https://api.example.test/ZadovodAvuVUD/trade/exportWeiTuo?");
    // The parameters added to every export page, in their fixed order. The token is expected
    // percent-encoded: + as %2B, / as %2F and = as %3D.
    const QString common = QStringLiteral("marketNo=") + QString::fromLatin1(BuildConfig::kClientKind) +
                           QStringLiteral("&versionNo=") + QString::fromLatin1(BuildConfig::kBuildNumber) +
                           QStringLiteral("&token=tok%2Ben%2F%3Dsecret&uid=42");

    ConsoleCapture console;
    EXPECT_EQ(AppTool::launchExportWeb(QStringLiteral("ZadovodAvuVUD/trade/exportWeiTuo"),
                                       ParamMap{{QStringLiteral("dateStart"), QStringLiteral("2024-01-01")}}),
              std::nullopt);
    // Fatal on purpose, since first() must not be called on an empty list.
    ASSERT_EQ(platform.opened.size(), 1);
    // The caller's parameters come first and the common ones follow.
    EXPECT_EQ(platform.opened.first(), prefix + QStringLiteral("dateStart=2024-01-01&") + common);

    // A caller's own "token" is overwritten in place; values are URI components, null is "null".
    const ParamMap params{{QStringLiteral("token"), QStringLiteral("mine")},
                          {QStringLiteral("name"), QStringLiteral("腾讯 控股!*'()~")},
                          {QStringLiteral("none"), QJsonValue()},
                          {QStringLiteral("page"), 2},
                          {QStringLiteral("rate"), 0.5}};
    AppTool::launchExportWeb(QStringLiteral("ZadovodAvuVUD/trade/exportWeiTuo"), params);
    ASSERT_EQ(platform.opened.size(), 2);
    // The token keeps the caller's first place but carries the session's value, and it is not
    // added a second time, so only marketNo, versionNo and uid follow. A space becomes %20, not a
    // plus, and the marks !*'()~ stay unescaped.
    EXPECT_EQ(platform.opened.last(),
              prefix + QStringLiteral("token=tok%2Ben%2F%3Dsecret"
                                      "&name=%E8%85%BE%E8%AE%AF%20%E6%8E%A7%E8%82%A1!*'()~"
                                      "&none=null&page=2&rate=0.5&marketNo=") +
                  QString::fromLatin1(BuildConfig::kClientKind) + QStringLiteral("&versionNo=") +
                  QString::fromLatin1(BuildConfig::kBuildNumber) + QStringLiteral("&uid=42"));

    // Refused: nothing opens, and the error names the page without the token.
    platform.allow = false;
    const std::optional<QString> error = AppTool::launchExportWeb(QStringLiteral("ZadovodAvuVUD/trade/exportCengjiao"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, QStringLiteral("Could not launch https://api.example.test/ZadovodAvuVUD/trade/exportCengjiao"));
    EXPECT_EQ(platform.opened.size(), 2);
    // The platform was asked for all three pages but opened two, so the refusal comes from the
    // platform and not from an earlier check.
    EXPECT_EQ(platform.asked.size(), 3);

    // Two lines for three launches: the line is printed only when the page is opened.
    EXPECT_EQ(console.lines(), (QStringList{QStringLiteral("可以吗"), QStringLiteral("可以吗")}));
    // Searching for "tok" covers the parameter's name as well as its value, so no part of the
    // query may have been printed.
    EXPECT_FALSE(console.all().contains(QStringLiteral("tok")));
}

TEST_F(BrowserTest, ExportPageWithoutSessionUsesDefaults)
{
    AppTool::launchExportWeb(QStringLiteral("ZadovodAvuVUD/trade/exportQueryTradeHolding"));
    ASSERT_EQ(platform.opened.size(), 1);
    // SetUp() has cleared the stored values, so the token is sent empty and the user id as 0;
    // neither parameter is left out.
    EXPECT_TRUE(platform.opened.first().endsWith(QStringLiteral("&token=&uid=0")));
    EXPECT_FALSE(platform.opened.first().endsWith(QStringLiteral("&")));
}

TEST_F(BrowserTest, LaunchInBrowser)
{
    ConsoleCapture console;
    // This call passes the address on as it is, adding no common parameters; nullopt stands for
    // success.
    EXPECT_EQ(AppTool::launchInWebViewOrVC(QStringLiteral("https://example.test/update?a=1")), std::nullopt);
    EXPECT_EQ(platform.opened, QStringList{QStringLiteral("https://example.test/update?a=1")});
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("可以吗")});

    platform.allow = false;
    // The error carries the address the caller gave, and nothing is added to the opened list.
    EXPECT_EQ(AppTool::launchInWebViewOrVC(QStringLiteral("https://example.test/x")),
              std::optional<QString>(QStringLiteral("Could not launch https://example.test/x")));
    EXPECT_EQ(platform.opened.size(), 1);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The desktop's opener replaced, while it lives, by `script` (found first on the PATH).
class OpenerOnPath final {
public:
    // The old PATH is kept for the destructor. The change holds for the whole process, so two of
    // these objects should live at once only if they end in reverse order.
    explicit OpenerOnPath(const QByteArray& script) : m_path(qgetenv("PATH"))
    {
        QFile file(m_bin.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        // Closing writes out the buffered script before anything can run it.
        file.close();
        // Without the execute permission the search along the PATH would pass over this file.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old entries stay behind the new one, so the script still finds tools such as sleep.
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
    }
    // Runs before m_bin is destroyed, so the PATH no longer names the directory when it is
    // removed.
    ~OpenerOnPath() { qputenv("PATH", m_path); }
    OpenerOnPath(const OpenerOnPath&) = delete;
    OpenerOnPath& operator=(const OpenerOnPath&) = delete;

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
};

// A plain TEST without the fixture: no recording platform is installed, so the launch really
// starts the script through the PATH. The script prints the full address on both outputs, and the
// test checks both the console and the descriptor that the program uses as stderr.
TEST(UrlOpener, TheOpenersOutputReachesTheConsoleMaskedAndNeverTheProgramsStderr)
{
    resetLocalState();
    ServicesConfig::financeApiBaseUrl = QStringLiteral("https://api.example.test/");
    PrefKeys::token.set(QStringLiteral("tok-4b1d-secret"));
    PrefKeys::userId.set(987654);
    // An opener that finds no browser and says so, address and all, on both of its outputs.
    auto opener = std::make_unique<OpenerOnPath>(
        "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\necho \"opened $1\"\nexit 3\n");

    // The program's own stderr goes to a file while the export opens.
    QTemporaryDir dir;
    const QString errPath = dir.filePath(QStringLiteral("stderr.txt"));
    // Text buffered so far must go to the real stderr, not into the file.
    std::fflush(stderr);
    // Keeps a second descriptor for the real stderr, the only way back once number 2 is replaced.
    const int saved = dup(STDERR_FILENO);
    const int file = open(QFile::encodeName(errPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Checked before the switch, so a failure here leaves stderr as it was.
    ASSERT_GE(file, 0);
    // The switch is made on the descriptor and not on the stream, because a child process inherits
    // descriptor 2 and could write to it directly.
    dup2(file, STDERR_FILENO);
    close(file);
    ConsoleCapture console;
    const std::optional<QString> error = AppTool::launchExportWeb(QStringLiteral("ZadovodAvuVUD/trade/exportWeiTuo"));
    // The output arrives after the launch has returned, and the order between the script's two
    // outputs is not fixed, so each text gets its own wait.
    const bool told = waitUntil([&] { return console.all().contains(QStringLiteral("opened")); }, 10000)
                      && waitUntil([&] { return console.all().contains(QStringLiteral("no method available")); }, 2000);
    // Flushed while stderr still points to the file, so that late output is part of what is
    // checked; only then is the real one put back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // Ends the replacement early, before any check can leave the test.
    opener.reset();

    // The script exits with code 3, yet the launch reports no error: the result does not depend on
    // how the opener ends.
    EXPECT_EQ(error, std::nullopt);
    // Fatal checks wait until stderr is restored, so their messages can be seen.
    ASSERT_TRUE(told) << console.all().toStdString();
    QFile err(errPath);
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    const QByteArray written = err.readAll();
    for (const char* secret : {"tok-4b1d-secret", "987654"}) {
        EXPECT_FALSE(written.contains(secret)) << written.toStdString();
        EXPECT_FALSE(console.all().contains(QString::fromLatin1(secret))) << console.all().toStdString();
    }
    // What the opener said is kept, the page named and its query masked.
    EXPECT_TRUE(console.all().contains(QStringLiteral("https://api.example.test/ZadovodAvuVUD/trade/exportWeiTuo?******")))
        << console.all().toStdString();
    resetLocalState();
}

// An opener that hands the page to a browser and ends at once, the browser writing to the
// outputs it inherited a moment later, as browsers do: it must live through its first write.
TEST(UrlOpener, ABrowserTheOpenerLeavesRunningLivesThroughItsWrites)
{
    resetLocalState();
    ServicesConfig::financeApiBaseUrl = QStringLiteral("https://api.example.test/");
    PrefKeys::token.set(QStringLiteral("tok-4b1d-secret"));
    QTemporaryDir marks;
    // The script creates this file as its last act, which makes it the sign that the browser
    // survived.
    const QString alive = marks.filePath(QStringLiteral("browser-alive"));
    // The part in brackets plays the browser. It runs in the background, so the opener itself ends
    // at once. After a second it writes to both inherited outputs, and the && chain creates the
    // mark only if both writes succeeded. Had the reading ends been closed when the opener ended,
    // the first write would fail or kill it and no mark would appear.
    auto opener = std::make_unique<OpenerOnPath>("#!/bin/sh\necho \"xdg-open: handing '$1' to the browser\"\n"
                                                 "( sleep 1; echo 'browser: started' >&2 && echo 'browser: page loaded' && echo ok > '" +
                                                 QFile::encodeName(alive) + "' ) &\nexit 0\n");

    ConsoleCapture console;
    EXPECT_EQ(AppTool::launchExportWeb(QStringLiteral("ZadovodAvuVUD/trade/exportWeiTuo")), std::nullopt);
    const bool told = waitUntil([&] { return console.all().contains(QStringLiteral("handing")); }, 10000);
    // Waits for the mark, not for the browser's text, since only the mark proves that the writes
    // went through.
    const bool lived = waitUntil([&] { return QFile::exists(alive); }, 10000);
    opener.reset();

    EXPECT_TRUE(told) << console.all().toStdString();
    EXPECT_TRUE(lived) << "the browser died at its first write";
    // The opener's line held the whole address, so the token had to be masked there too.
    EXPECT_FALSE(console.all().contains(QStringLiteral("tok-4b1d-secret"))) << console.all().toStdString();
    resetLocalState();
}

// An opener that prints the address's parameters one a line, as they came and decoded: the
// token's value is masked wherever it stands; the rest of what it said is kept (the user id is
// no secret: every request's log line carries it).
TEST(UrlOpener, TheTokenIsMaskedWhereverTheOpenerPrintsIt)
{
    resetLocalState();
    ServicesConfig::financeApiBaseUrl = QStringLiteral("https://api.example.test/");
    // The slash and the plus make the encoded and decoded forms differ, so masking one does not
    // cover the other.
    PrefKeys::token.set(QStringLiteral("tok/4b1d+secret"));
    PrefKeys::userId.set(987654);
    // Cuts off everything up to the question mark, splits the rest at each & and prints every
    // parameter twice. The second time each % is turned into \x, which printf then decodes:
    // tok%2F4b1d%2Bsecret becomes tok/4b1d+secret. These replacements need bash, not plain sh.
    OpenerOnPath opener("#!/bin/bash\nquery=\"${1#*\\?}\"\nfor p in ${query//&/ }; do echo \"param $p\"; "
                        "printf 'decoded %b\\n' \"${p//%/\\\\x}\"; done\necho done\n");
    ConsoleCapture console;
    EXPECT_EQ(AppTool::launchExportWeb(QStringLiteral("ZadovodAvuVUD/trade/exportWeiTuo")), std::nullopt);
    // "done" is the last line on the script's single output, so once it is there the lines before
    // it have arrived as well.
    ASSERT_TRUE(waitUntil([&] { return console.all().contains(QStringLiteral("opener: done")); }, 10000))
        << console.all().toStdString();

    const QStringList lines = console.lines();
    // Each line must match as a whole, with its "opener: " prefix. The parameter names stay
    // readable, and only the token's value turns into stars.
    const QStringList expected = {QStringLiteral("opener: param token=******"), QStringLiteral("opener: decoded token=******"),
                                  QStringLiteral("opener: param uid=987654"),
                                  QStringLiteral("opener: decoded marketNo=") + QString::fromLatin1(BuildConfig::kClientKind)};
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << console.all().toStdString();
    // The encoded form, the decoded form and the middle piece they share; the piece catches a mask
    // that covers only the part up to a special character.
    for (const char* secret : {"tok/4b1d+secret", "tok%2F4b1d%2Bsecret", "4b1d"})
        EXPECT_FALSE(console.all().contains(QString::fromLatin1(secret))) << console.all().toStdString();
    resetLocalState();
}
#endif

}  // namespace app_tool_test
}  // namespace
