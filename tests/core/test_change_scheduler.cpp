/*
 * Checks timed changes and broadcasts without real waiting, picture files or power state. Interval
 * texts become seconds, Tick does what is due, SecondsUntilDue and NextTickWait tell how long a
 * timer may sleep, and Send performs one broadcast. The fixture puts lambdas over its own members
 * in place of the clock, the file check, the power query and the broadcast's outputs, so a test
 * sets m_now, m_online or m_vanished and then calls the scheduler. Due times follow from stamps
 * kept by the picture list and the broadcast, while the caller keeps the time of the last redraw
 * and passes it in.
 */
#include "ChangeScheduler.h"
#include "Clock.h"
#include "IntervalText.h"
#include "PictureList.h"
#include "WallpaperBroadcast.h"

#include "ScriptedRandom.h"

#include <QSet>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {
TEST(IntervalTextTest, TextsBecomeSeconds) {
    struct TCase {
        const char* text;
        double seconds;
    };
    // The leading number is multiplied by the unit after it. Without a leading number the result
    // is 0, as it is for a number too large to read. A number without a known unit gives 1, not
    // the number itself, so 42 and 7 fortnights are both one second. Units are matched in lower
    // case, so 3 Hours gives 1, and hourly already counts as hour: 2 * 3600 = 7200.
    for (const TCase c :
         {TCase{"5 minutes", 300}, TCase{"15 minutes", 900}, TCase{"1 hour", 3600},
          TCase{"20 hours", 72000}, TCase{"1 day", 86400}, TCase{"2 days", 172800},
          TCase{"1 week", 604800}, TCase{"90 seconds", 90}, TCase{"", 0}, TCase{"42", 1},
          TCase{"7 fortnights", 1}, TCase{"second", 0}, TCase{"a 2 hours", 0}, TCase{"3 Hours", 1},
          TCase{"2 hourly days", 7200}, TCase{"99999999999 hours", 0}}) {
        EXPECT_EQ(ParseIntervalText(QString::fromUtf8(c.text)), c.seconds) << c.text;
    }
    const QStringList items = IntervalTexts();
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items.first(), QStringLiteral("5 minutes"));
    EXPECT_EQ(items.last(), QStringLiteral("1 week"));
    // Strictly rising values also show that no later item falls back to 0 or 1, because the first
    // is already 300.
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_LT(ParseIntervalText(items[i - 1]), ParseIntervalText(items[i]))
            << items[i].toStdString();
}

const QDateTime Noon(QDate(2024, 5, 6), QTime(12, 0));

QString Entry(int i) {
    return QStringLiteral("/p/%1.jpg").arg(i);
}

// A scheduler over a list of pictures with fake files, a clock the test moves and a
// broadcast that records what it sends.
class ChangeSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock outlives the fixture whose member the lambda reads, so TearDown has to take it
        // out again.
        SetClockForTesting([this] { return m_now; });
        m_pictures.SetFileExists([this](const QString& p) { return !m_vanished.contains(p); });
        m_broadcast.WritePayload = [this](const QString& path) {
            m_events << QStringLiteral("payload ") + path;
        };
        m_broadcast.Announce = [this](const QString& path) {
            m_events << QStringLiteral("announce ") + path;
        };
        m_scheduler.AcLineOnline = [this] { return m_online; };
        m_scheduler.MixCursorPosition = [this] { ++m_mixes; };
    }
    void TearDown() override { SetClockForTesting(nullptr); }

    // A negative current leaves no current picture. The stamps are not set here; a test that
    // depends on them sets them itself.
    void Fill(int n, int current) {
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << Entry(i);
        m_pictures.SetCurrentPicture(current >= 0 ? Entry(current) : QString());
        m_pictures.SetNames(names);
    }

    // A week of ticks from a Monday at startTime with the default options (change and
    // broadcast every hour, the calendar shown), the clock moved by wait() milliseconds before
    // each tick: every change and broadcast falls on startTime's minute and second, the calendar
    // is repainted at each midnight. Returns the number of ticks.
    int TickHourlyWeek(QTime startTime, const std::function<int()>& wait) {
        Fill(10, 0);
        const QDateTime start(QDate(2024, 5, 6), startTime);
        const QDateTime end = start.addDays(7);
        m_now = start;
        // With every stamp at the start, the first change falls an hour later and the last exactly
        // on end, which gives 7 * 24 = 168.
        m_pictures.SetLastAutoChangeTime(start);
        m_broadcast.SetLastBroadcastTime(start);
        m_lastRedraw = start;
        int changes = 0, broadcasts = 0, ticks = 0;
        QList<QDateTime> calendarRedraws;
        while (m_now < end) {
            // The wait is worked out before the clock moves, so it can depend on the state the
            // previous tick left.
            m_now = m_now.addMSecs(wait());
            ++ticks;
            const TTickActions actions = m_scheduler.Tick({}, m_lastRedraw);
            if (actions.Changed || actions.Broadcast) {
                // The expected time has zero milliseconds, so a drift of a fraction of a second
                // fails too.
                EXPECT_EQ(m_now.time(),
                          QTime(m_now.time().hour(), startTime.minute(), startTime.second()))
                    << m_now.toString(Qt::ISODateWithMs).toStdString();
            }
            changes += actions.Changed;
            broadcasts += actions.Broadcast;
            // Without this the old date would ask for another redraw on every tick after midnight.
            if (actions.Redraw)
                m_lastRedraw = m_now; // the build paints the calendar
            // A change also asks for a redraw, so those are left out. The start must therefore not
            // lie on a full hour, or midnight would coincide with a change and not be counted.
            if (actions.Redraw && !actions.Changed)
                calendarRedraws.append(m_now);
        }
        EXPECT_EQ(changes, 7 * 24);
        EXPECT_EQ(broadcasts, 7 * 24);
        EXPECT_EQ(calendarRedraws.size(), 7);
        for (const QDateTime& redraw : calendarRedraws)
            EXPECT_EQ(redraw.time(), QTime(0, 0, 0)) << redraw.toString(Qt::ISODate).toStdString();
        return ticks;
    }

    QDateTime m_now = Noon;
    QDateTime m_lastRedraw;
    bool m_online = true;
    int m_mixes = 0;
    QSet<QString> m_vanished;
    QStringList m_events;
    // Declared before the broadcast and the scheduler because both are constructed with it, and
    // members are built in order of declaration.
    TPictureList m_pictures;
    TWallpaperBroadcast m_broadcast{m_pictures};
    TChangeScheduler m_scheduler{m_pictures, m_broadcast};
};

TEST_F(ChangeSchedulerTest, ATickDoesWhatIsDue) {
    struct TCase {
        const char* what;
        bool online;
        int pictures;
        int current;           // -1: no current picture
        qint64 sinceChange;    // seconds since the last change (negative: in the future)
        qint64 sinceBroadcast; // seconds since the last broadcast
        QDateTime lastRedraw;
        TScheduleSettings settings;
        // In the order change, redraw, broadcast; {} expects none of them.
        TTickActions expected;
    };
    // An hour before Noon is still the same date, and the redraw rule compares dates, not elapsed
    // time.
    const QDateTime today = Noon.addSecs(-3600);
    const QDateTime yesterday = Noon.addDays(-1);
    const TScheduleSettings all;
    TScheduleSettings calendarHidden;
    calendarHidden.ShowCalendar = false;
    TScheduleSettings nothingOn;
    nothingOn.AutoChange = nothingOn.ShowCalendar = nothingOn.Broadcast = false;
    // All cases run at Noon with an interval of 3600 seconds: an age of 3600 is due, 3599 is not,
    // and -86400 puts the stamp a day ahead, which waits. A missing current picture makes the
    // change due after only 10 seconds. An empty list holds back change and broadcast though both
    // are 7200 old.
    const TCase cases[] = {
        {"nothing due", true, 3, 0, 10, 10, today, all, {false, false, false}},
        {"on battery everything waits", false, 3, -1, 7200, 7200, yesterday, all, {}},
        {"change due exactly at the interval",
         true,
         3,
         0,
         3600,
         10,
         today,
         all,
         {true, true, false}},
        {"a second short of the interval", true, 3, 0, 3599, 10, today, all, {}},
        {"no current picture changes at once",
         true,
         3,
         -1,
         10,
         10,
         today,
         all,
         {true, true, false}},
        {"the clock set back", true, 3, 0, -86400, -86400, today, all, {}},
        {"empty list: no change, no broadcast, but the new date's redraw",
         true,
         0,
         -1,
         7200,
         7200,
         yesterday,
         all,
         {false, true, false}},
        {"a new date redraws without a change",
         true,
         3,
         0,
         10,
         10,
         yesterday,
         all,
         {false, true, false}},
        {"a date back redraws too", true, 3, 0, 10, 10, Noon.addDays(1), all, {false, true, false}},
        {"a hidden calendar is not redrawn", true, 3, 0, 10, 10, yesterday, calendarHidden, {}},
        {"never redrawn counts as another date",
         true,
         3,
         0,
         10,
         10,
         QDateTime(),
         all,
         {false, true, false}},
        {"change and broadcast in one tick",
         true,
         3,
         0,
         3600,
         3600,
         today,
         all,
         {true, true, true}},
        {"broadcast alone", true, 3, 0, 10, 3600, today, all, {false, false, true}},
        {"everything switched off", true, 3, -1, 7200, 7200, yesterday, nothingOn, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.pictures, c.current);
        m_online = c.online;
        m_pictures.SetLastAutoChangeTime(Noon.addSecs(-c.sinceChange));
        m_broadcast.SetLastBroadcastTime(Noon.addSecs(-c.sinceBroadcast));
        m_mixes = 0;
        m_events.clear();
        const QString before = m_pictures.CurrentPicture();

        EXPECT_EQ(m_scheduler.Tick(c.settings, c.lastRedraw), c.expected);
        EXPECT_EQ(m_mixes, c.online ? 1 : 0) << "the cursor is mixed in only on line";
        if (c.expected.Changed) {
            EXPECT_NE(m_pictures.CurrentPicture(), before);
            EXPECT_EQ(m_pictures.LastAutoChangeTime(), Noon) << "the change is stamped";
        } else {
            EXPECT_EQ(m_pictures.CurrentPicture(), before);
        }
        EXPECT_EQ(m_events.size(), c.expected.Broadcast ? 2 : 0);
        // No case has an age of 0, so a stamp equal to Noon can only come from this tick.
        EXPECT_EQ(m_broadcast.LastBroadcastTime() == Noon, c.expected.Broadcast);
    }
}

TEST_F(ChangeSchedulerTest, ChangesStepInListOrderOrAtRandom) {
    Fill(5, 1);
    // A day overdue still makes a single step, from entry 1 to entry 2, not one for each missed
    // hour.
    m_pictures.SetLastAutoChangeTime(Noon.addDays(-1));
    TScheduleSettings settings;
    m_scheduler.Tick(settings, Noon);
    EXPECT_EQ(m_pictures.CurrentPicture(), Entry(2));

    settings.RandomWallpaper = true;
    QSet<QString> seen;
    for (int i = 0; i < 60; ++i) {
        m_now = m_now.addSecs(3600);
        m_scheduler.Tick(settings, m_now);
        seen.insert(m_pictures.CurrentPicture());
    }
    EXPECT_GT(seen.size(), 2) << "random changes do not walk the list";
}

TEST_F(ChangeSchedulerTest, AnotherIntervalCountsFromTheStoredStamp) {
    Fill(3, 0);
    m_pictures.SetLastAutoChangeTime(Noon.addSecs(-600));
    m_broadcast.SetLastBroadcastTime(Noon.addSecs(-600));
    EXPECT_EQ(m_scheduler.Tick({}, Noon), TTickActions{});
    // The stamps are 600 seconds old: past the new 300 for the change, short of the new 900 for
    // the broadcast.
    m_scheduler.ChangeInterval = ParseIntervalText(QStringLiteral("5 minutes"));
    m_scheduler.BroadcastInterval = ParseIntervalText(QStringLiteral("15 minutes"));
    EXPECT_EQ(m_scheduler.Tick({}, Noon), (TTickActions{true, true, false}));
    // The change was stamped at Noon and is 300 old again; the broadcast kept its stamp, now 600 +
    // 300 = 900 old, so both are due.
    m_now = Noon.addSecs(300);
    EXPECT_EQ(m_scheduler.Tick({}, Noon), (TTickActions{true, true, true}));
}

TEST_F(ChangeSchedulerTest, AfterBatteryTheFirstTickCatchesUpOnce) {
    Fill(3, 0);
    m_pictures.SetLastAutoChangeTime(Noon);
    m_broadcast.SetLastBroadcastTime(Noon);
    QDateTime lastRedraw = Noon;
    m_online = false;
    m_now = Noon.addDays(2);
    // A tick on battery leaves the stamps alone, so what fell due is still due when power returns.
    EXPECT_EQ(m_scheduler.Tick({}, lastRedraw), TTickActions{});
    m_online = true;
    EXPECT_EQ(m_scheduler.Tick({}, lastRedraw), (TTickActions{true, true, true}));
    lastRedraw = m_now;
    // The catch-up stamped the present time, not the old stamp plus one interval, so the 48 missed
    // hours are not replayed.
    EXPECT_EQ(m_scheduler.Tick({}, lastRedraw), TTickActions{});
}

TEST_F(ChangeSchedulerTest, SevenDaysOfTicks) {
    // One tick a second for a week, from a Monday morning: the default options change the
    // picture and broadcast every hour, and the calendar is redrawn once at every midnight.
    EXPECT_EQ(TickHourlyWeek(QTime(9, 30, 0), [] { return 1000; }), 7 * 86400);
}

TEST_F(ChangeSchedulerTest, TheNextDueMomentIsKnownAhead) {
    struct TCase {
        const char* what;
        int pictures;
        int current;
        qint64 sinceChange;
        qint64 sinceBroadcast;
        QDateTime lastRedraw;
        TScheduleSettings settings;
        double seconds;
    };
    const QDateTime today = Noon.addSecs(-3600);
    TScheduleSettings calendarOnly;
    calendarOnly.AutoChange = calendarOnly.Broadcast = false;
    TScheduleSettings nothingOn = calendarOnly;
    nothingOn.ShowCalendar = false;
    // The result is the shortest wait among what is switched on, and 0 when something is overdue.
    // A change 3000 seconds old has 3600 - 3000 = 600 left, less than the broadcast's 3590; a
    // stamp 600 seconds ahead gives 3600 + 600 = 4200. An empty list takes change and broadcast
    // out of the reckoning.
    const TCase cases[] = {
        {"the change comes first", 3, 0, 3000, 10, today, {}, 600},
        {"the broadcast comes first", 3, 0, 10, 3599, today, {}, 1},
        {"a change overdue", 3, 0, 7200, 10, today, {}, 0},
        {"no current picture", 3, -1, 10, 10, today, {}, 0},
        {"the calendar of another date", 3, 0, 10, 10, Noon.addDays(-1), {}, 0},
        {"midnight", 3, 0, 10, 10, today, calendarOnly, 12 * 3600},
        {"the clock set back", 3, 0, -600, -600, today, {}, 4200},
        {"an empty list waits for midnight only", 0, -1, 7200, 7200, today, {}, 12 * 3600},
        {"nothing ever", 3, -1, 7200, 7200, Noon.addDays(-1), nothingOn,
         std::numeric_limits<double>::infinity()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.pictures, c.current);
        m_pictures.SetLastAutoChangeTime(Noon.addSecs(-c.sinceChange));
        m_broadcast.SetLastBroadcastTime(Noon.addSecs(-c.sinceBroadcast));
        EXPECT_EQ(m_scheduler.SecondsUntilDue(c.settings, c.lastRedraw), c.seconds);
    }
    // Seconds become milliseconds held between 1000 and 10000. The upper limit has to apply before
    // any conversion to an integer, since infinity has no integer value.
    EXPECT_EQ(NextTickWait(0), 1000);
    EXPECT_EQ(NextTickWait(0.4), 1000);
    EXPECT_EQ(NextTickWait(5.3), 5300);
    EXPECT_EQ(NextTickWait(3600), 10000);
    EXPECT_EQ(NextTickWait(std::numeric_limits<double>::infinity()), 10000);
}

TEST_F(ChangeSchedulerTest, SevenDaysWakingOnlyWhenDue) {
    // The same week (but off the ten-second grid), with the clock moved by the waits the timer
    // would make: every change, broadcast and midnight is still met on its second, with a few
    // hundred wakes an hour.
    const int wakes = TickHourlyWeek(QTime(9, 30, 3), [this] {
        // From 9:30:03 the ten-second waits lead to 23:59:53, where 7 seconds remain; the wait
        // shrinks to 7000 and the tick lands on midnight.
        return NextTickWait(m_scheduler.SecondsUntilDue({}, m_lastRedraw));
    });
    // One wake every ten seconds makes 60480; two more for each hour and each midnight allow for
    // shortened waits, 60830 in all. Ticking every second would take 604800.
    EXPECT_LE(wakes, 7 * 86400 / 10 + 7 * 24 * 2 + 7 * 2);
}

TEST_F(ChangeSchedulerTest, ABroadcastWritesThePayloadFirstAndKeepsTheCurrentPicture) {
    // The draws meet entry 0, then entries 2 and 3 at position 1 as the list shrinks, before
    // the current picture, the only one left.
    TScriptedRandom random({0, 1, 1, 0});
    m_pictures.SetRandomSource(&random);
    Fill(4, 1);
    m_vanished = {Entry(0), Entry(2), Entry(3)};
    const QString path = m_broadcast.Send();
    EXPECT_EQ(path, Entry(1)) << "the only picture left, also the current one";
    EXPECT_EQ(m_events, (QStringList{QStringLiteral("payload ") + Entry(1),
                                     QStringLiteral("announce ") + Entry(1)}));
    EXPECT_EQ(m_pictures.Count(), 1) << "the vanished files met are dropped";
    EXPECT_EQ(m_pictures.CurrentPicture(), Entry(1));
    EXPECT_EQ(m_broadcast.LastBroadcastTime(), Noon);

    m_events.clear();
    m_vanished.insert(Entry(1));
    // Tick skips the broadcast when the list is empty, but Send called directly drops the last
    // entry and carries on with an empty path.
    EXPECT_EQ(m_broadcast.Send(), QString());
    EXPECT_EQ(m_events, (QStringList{QStringLiteral("payload "), QStringLiteral("announce ")}))
        << "an empty list still writes and announces";
    EXPECT_EQ(m_pictures.Count(), 0) << "every vanished file is dropped";
    EXPECT_EQ(m_pictures.CurrentPicture(), Entry(1)) << "the current picture stays";
}
} // namespace
