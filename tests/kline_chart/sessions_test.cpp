// Trading-time texts: reading, the session tests and the slot table.
#include <gtest/gtest.h>

#include "chart_test_support.h"
#include "kline_chart/tz_chart_data_util.h"
#include "support/test_support.h"

// Feeds literal clock and session texts to the TZDataUtil routines and compares what comes back
// with expected minutes, session strings and slot numbers. A clock text becomes a minute of the
// day; a moment is placed in a session by its minute in the zone passed in; the slot table numbers
// those same minutes in session order. Moments are built with localMs in an explicit zone, so the
// expectations hold whatever zone the machine is set to.
TEST(Sessions, ClockTexts)
{
    // 09:30 is 9 * 60 + 30 = 570. The hour may have one digit and outer spaces are ignored, but
    // the minutes need two digits. Failure is nullopt because 0 is a real result, midnight.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"09:30", 570}, {"9:30", 570}, {" 09:30 ", 570}, {"00:00", 0}, {"23:59", 1439},
        {"24:00", std::nullopt}, {"09:60", std::nullopt}, {"0930", std::nullopt}, {"09:30:00", std::nullopt},
        {"ab:cd", std::nullopt}, {"", std::nullopt}, {"-1:30", std::nullopt}, {"09:3", std::nullopt}};
    for (const auto& [text, minutes] : cases)
        EXPECT_EQ(TZDataUtil::getTimeMinuteCount(QString::fromLatin1(text)), minutes) << text;
}

// An ill-formed text used to fail on every live quote; it is now refused once, when it arrives,
// and every routine on the quote path reads it as no session.
TEST(Sessions, IllFormedTradingTimeIsRefusedOnceAndHoldsNothing)
{
    ConsoleCapture console;
    // Only the form counts here: 12:00-11:00 passes although it ends before it starts, and the
    // trailing space of the last text is returned untrimmed.
    for (const char* good : {"09:30-12:00|13:00-16:00", "21:30-23:59|00:00-04:00", "12:00-11:00", "9:30-12:00 "})
        EXPECT_EQ(TZDataUtil::validTradingTime(QString::fromLatin1(good)), QString::fromLatin1(good));
    // A null text yields an empty one without a console line, unlike the ill-formed texts below.
    EXPECT_EQ(TZDataUtil::validTradingTime(QString()), QString());
    EXPECT_TRUE(console.lines().isEmpty());

    const qint64 t = localMs(kHongKongZone, QTime(10, 0));
    // One bad part spoils the whole text: 10:00 lies within the sound 09:30-12:00 of the first
    // entry, yet counts as outside.
    for (const char* bad : {"09:30-12:00|13:00", "0930-1200", "09:30-12:00|", "09:30-12:00-13:00", "休市", "25:00-26:00"}) {
        const QString text = QString::fromUtf8(bad);
        const qsizetype before = console.lines().size();
        EXPECT_EQ(TZDataUtil::validTradingTime(text), QString()) << bad;
        EXPECT_EQ(console.lines().size(), before + 1) << bad;
        EXPECT_TRUE(TZDataUtil::isTimeOut(text, t, kHongKongZone)) << bad;
        EXPECT_EQ(TZDataUtil::getChangci(text, t, kHongKongZone), QString()) << bad;
        EXPECT_EQ(TZDataUtil::calTime(text, t, 1, 1, kHongKongZone), 0) << bad;
        // Tab 6 hands the time back unchanged, so an ill-formed text does not turn it into 0.
        EXPECT_EQ(TZDataUtil::calTime(text, t, 6, 1, kHongKongZone), t) << bad;
        EXPECT_FALSE(TZDataUtil::calTime2(text, t, 5, TZDataUtil::buildSessionTable(kHongKongSessions).map, kHongKongZone)) << bad;
        const SessionTable table = TZDataUtil::buildSessionTable(text);
        EXPECT_TRUE(table.map.isEmpty()) << bad;
        EXPECT_EQ(table.total, 0) << bad;
    }
}

TEST(Sessions, SessionOfATime)
{
    struct Case {
        const char* text;
        QTime clock;
        bool timeOut;
        const char* session;
    };
    // Whole minutes are compared: 12:00:59 is still minute 720, the session's end, while 09:29:59
    // is 569, one short of 570.
    const Case cases[] = {
        {"09:30-12:00|13:00-16:00", QTime(9, 30), false, "09:30-12:00"},
        {"09:30-12:00|13:00-16:00", QTime(12, 0, 59), false, "09:30-12:00"},  // both ends are inside
        {"09:30-12:00|13:00-16:00", QTime(12, 1), true, ""},
        {"09:30-12:00|13:00-16:00", QTime(12, 30), true, ""},
        {"09:30-12:00|13:00-16:00", QTime(16, 0), false, "13:00-16:00"},
        {"09:30-12:00|13:00-16:00", QTime(9, 29, 59), true, ""},
        {"09:00-12:00|11:00-13:00", QTime(11, 30), false, "11:00-13:00"},  // the last one that holds it
        {"12:00-11:00", QTime(11, 30), true, ""},                          // ends before it starts: holds nothing
        {"21:30-23:59|00:00-04:00", QTime(0, 0), false, "00:00-04:00"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const qint64 t = localMs(kHongKongZone, c.clock);
        EXPECT_EQ(TZDataUtil::isTimeOut(text, t, kHongKongZone), c.timeOut) << c.text << " " << c.clock.toString().toStdString();
        EXPECT_EQ(TZDataUtil::getChangci(text, t, kHongKongZone), QString::fromLatin1(c.session)) << c.text;
    }
}

TEST(Sessions, SlotTable)
{
    const SessionTable day = TZDataUtil::buildSessionTable(kHongKongSessions);
    // Both ends count: 720 - 570 + 1 = 151 slots before lunch and 960 - 780 + 1 = 181 after it.
    EXPECT_EQ(day.total, 332);
    EXPECT_EQ(day.map.size(), 332);
    EXPECT_EQ(day.map.value(570), 0);     // 09:30
    EXPECT_EQ(day.map.value(720), 150);   // 12:00 has a slot of its own
    EXPECT_EQ(day.map.value(780), 151);   // 13:00
    EXPECT_EQ(day.map.value(960), 331);   // 16:00
    EXPECT_FALSE(day.map.contains(721));  // 12:01

    // A minute of two sessions keeps its first slot but counts twice.
    const SessionTable overlap = TZDataUtil::buildSessionTable(QStringLiteral("09:00-10:00|09:30-10:30"));
    // Two sessions of 61 minutes make 122, but 09:00 to 10:30 has only 91 distinct minutes.
    EXPECT_EQ(overlap.total, 122);
    EXPECT_EQ(overlap.map.size(), 91);
    EXPECT_EQ(overlap.map.value(570), 30);
    // 10:01 is 31 minutes into the second session, whose numbering starts at 61.
    EXPECT_EQ(overlap.map.value(601), 92);

    const SessionTable night = TZDataUtil::buildSessionTable(QStringLiteral("21:30-23:59|00:00-04:00"));
    // 21:30 to 23:59 fills slots 0 to 149, so midnight follows at 150.
    EXPECT_EQ(night.map.value(0), 150);
    EXPECT_EQ(night.map.value(240), 390);
    EXPECT_EQ(TZDataUtil::getKey(night.map, 150), 0);  // 00:00 is found, not taken for "none"
    EXPECT_EQ(TZDataUtil::getKey(night.map, 391), std::nullopt);
}

TEST(Sessions, MinuteOfDayFollowsTheZone)
{
    // 09:30:45 at UTC+8 is 20:30:45 of the previous day at UTC-5; the seconds are dropped.
    const qint64 t = localMs(QTimeZone(8 * 3600), QTime(9, 30, 45));
    EXPECT_EQ(TZDataUtil::getMinuteCountByMilliseconds(t, QTimeZone(8 * 3600)), 570);
    EXPECT_EQ(TZDataUtil::getMinuteCountByMilliseconds(t, QTimeZone(-5 * 3600)), 20 * 60 + 30);
}
