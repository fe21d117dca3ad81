// Bar time of a live quote, under two zones so that nothing depends on the machine's own.
#include <gtest/gtest.h>

#include "chart_test_support.h"
#include "kline_chart/tz_chart_data_util.h"

namespace {
namespace session_time_test {

const QString kNight = QStringLiteral("21:30-23:59|00:00-04:00");

struct Expected {
    QTime clock;   // invalid: no time (0 from calTime, none from calTime2 and calTime3)
    int days = 0;  // the bar ends on a later day
};

class SessionTime : public ::testing::TestWithParam<int> {
protected:
    QTimeZone zone() const { return QTimeZone(GetParam() * 3600); }
    qint64 at(QTime clock, int days = 0) const { return localMs(zone(), clock, days); }
    std::optional<qint64> expected(const Expected& e) const
    {
        if (!e.clock.isValid())
            return std::nullopt;
        return at(e.clock, e.days);
    }
};

}  // namespace session_time_test
}  // namespace

using session_time_test::SessionTime;

TEST_P(SessionTime, CalTime)
{
    struct Case {
        const QString& text;
        int tab;
        int type;
        QTime quote;
        session_time_test::Expected bar;
    };
    const Case cases[] = {
        {kHongKongSessions, 1, 1, QTime(9, 30, 15), {QTime(9, 31)}},
        {kHongKongSessions, 1, 1, QTime(9, 31), {QTime(9, 32)}},
        {kHongKongSessions, 1, 1, QTime(11, 59, 59), {QTime(12, 0)}},
        {kHongKongSessions, 1, 1, QTime(12, 0, 30), {QTime(12, 0)}},   // 12:01 lies between the sessions
        {kHongKongSessions, 1, 1, QTime(12, 5), {QTime(12, 0)}},       // a lunch-break quote joins the 12:00 bar
        {kHongKongSessions, 1, 1, QTime(8, 59), {QTime()}},            // before the first session
        {kHongKongSessions, 1, 1, QTime(16, 30), {QTime(16, 0)}},
        {kHongKongSessions, 0, 0, QTime(10, 31, 20), {QTime(10, 32)}},  // the minute chart's key
        {kHongKongSessions, 7, 1, QTime(10, 31, 20), {QTime(10, 32)}},
        {kHongKongSessions, 2, 1, QTime(9, 33, 20), {QTime(9, 35)}},
        {kHongKongSessions, 2, 1, QTime(10, 32, 41), {QTime(10, 35)}},
        {kHongKongSessions, 3, 1, QTime(13, 0), {QTime(13, 10)}},
        {kHongKongSessions, 4, 1, QTime(11, 50), {QTime(12, 0)}},
        {kHongKongSessions, 4, 1, QTime(12, 0), {QTime(12, 0)}},
        {kHongKongSessions, 5, 3, QTime(11, 35), {QTime(12, 0)}},
        {kHongKongSessions, 5, 3, QTime(15, 40), {QTime(16, 0)}},
        {kHongKongSessions, 5, 3, QTime(13, 0), {QTime(14, 0)}},
        // A United States bucket may end a minute after 23:59 and land in the next session.
        {session_time_test::kNight, 4, 2, QTime(23, 45), {QTime(0, 0), 1}},
        {session_time_test::kNight, 4, 1, QTime(23, 45), {QTime(23, 46)}},
        {session_time_test::kNight, 1, 2, QTime(0, 0, 10), {QTime(0, 1)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TZDataUtil::calTime(c.text, at(c.quote), c.tab, c.type, zone()), expected(c.bar).value_or(0))
            << c.text.toStdString() << " tab " << c.tab << " type " << c.type << " " << c.quote.toString().toStdString();
    }
    const qint64 withSeconds = at(QTime(10, 17, 42, 500));
    EXPECT_EQ(TZDataUtil::calTime(kHongKongSessions, withSeconds, 6, 1, zone()), withSeconds);
    EXPECT_EQ(TZDataUtil::calTime(kHongKongSessions, at(QTime(3, 0)), 6, 1, zone()), at(QTime(3, 0)));
}

TEST_P(SessionTime, JiaoYiKeepsTheSeconds)
{
    EXPECT_EQ(TZDataUtil::getJiaoYi(kHongKongSessions, at(QTime(12, 30, 45)), zone()), at(QTime(12, 0, 45)));
    EXPECT_EQ(TZDataUtil::getJiaoYi(kHongKongSessions, at(QTime(10, 30, 45)), zone()), at(QTime(10, 30, 45)));
    EXPECT_EQ(TZDataUtil::getJiaoYi(kHongKongSessions, at(QTime(9, 0)), zone()), 0);
}

TEST_P(SessionTime, HongKongHourBars)
{
    const SessionMap map = TZDataUtil::buildSessionTable(kHongKongSessions).map;
    const std::pair<QTime, session_time_test::Expected> cases[] = {
        {QTime(9, 30), {QTime(10, 30)}},
        {QTime(10, 10), {QTime(10, 30)}},
        {QTime(10, 45, 30), {QTime(11, 30)}},
        {QTime(11, 45), {QTime(13, 29)}},  // 12:00 has a slot of its own
        {QTime(13, 0), {QTime(13, 30)}},
        {QTime(13, 10), {QTime(13, 30)}},
        {QTime(13, 30), {QTime(14, 30)}},
        {QTime(15, 45), {QTime(16, 0)}},  // past the last slot: the last one
        {QTime(12, 30), {QTime()}},       // no slot: the page drops the quote
        {QTime(12, 5), {QTime()}},
    };
    for (const auto& [quote, bar] : cases)
        EXPECT_EQ(TZDataUtil::calTime2(kHongKongSessions, at(quote), 5, map, zone()), expected(bar)) << quote.toString().toStdString();
}

TEST_P(SessionTime, UnitedStatesHourBars)
{
    const SessionMap map = TZDataUtil::buildSessionTable(session_time_test::kNight).map;
    const std::pair<QTime, session_time_test::Expected> cases[] = {
        {QTime(21, 45), {QTime(22, 30)}},
        {QTime(23, 45), {QTime(0, 30), 1}},
        {QTime(3, 45), {QTime(4, 0)}},
        {QTime(12, 0), {QTime()}},
    };
    for (const auto& [quote, bar] : cases)
        EXPECT_EQ(TZDataUtil::calTime3(at(quote), 5, map, zone()), expected(bar)) << quote.toString().toStdString();

    // A bucket ending at 00:00 used to be taken for "no such slot" and moved to the last slot.
    const SessionMap fromTen = TZDataUtil::buildSessionTable(QStringLiteral("22:00-23:59|00:00-04:00")).map;
    EXPECT_EQ(TZDataUtil::calTime3(at(QTime(23, 10)), 5, fromTen, zone()), at(QTime(0, 0), 1));
    EXPECT_EQ(TZDataUtil::calTime3(at(QTime(23, 45)), 4, map, zone()), at(QTime(0, 0), 1));
}

INSTANTIATE_TEST_SUITE_P(Zones, SessionTime, ::testing::Values(8, -5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? "UtcMinus" + std::to_string(-info.param) : "UtcPlus" + std::to_string(info.param);
                         });
