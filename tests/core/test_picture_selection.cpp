/*
 * Checks how a picture list moves its current picture and how the random source behind random
 * choices mixes its state. The list tests share a fixture that pins the clock and answers file
 * checks from a set of vanished paths, so no picture file is touched. A test fills the list, marks
 * entries as vanished, makes a step or selection, then compares the path, the index and the
 * remaining count. Random steps take their numbers from a script, which makes the outcome exact.
 * The last three tests drive the mixer with injected clocks, then read the real system sources.
 */
#include "Clock.h"
#include "PictureList.h"
#include "Random.h"
#include "RandomSource.h"

#include "FakeDialogs.h"
#include "ScriptedRandom.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

namespace {
QString Entry(int i) {
    return QStringLiteral("/p/%1.jpg").arg(i);
}

// A list of n entries with fake files; vanished entries are missing files.
class PictureSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A pinned time lets the tests compare LastAutoChangeTime with CurrentDateTime for
        // equality. The replacement is set through a free function, not on the fixture, so
        // TearDown has to undo it.
        SetClockForTesting([] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); });
        // The lambda reads m_vanished at the time of the call, so a test may mark files as missing
        // after Fill and the next step sees it.
        m_pictures.SetFileExists(
            [this](const QString& path) { return !m_vanished.contains(path); });
        m_pictures.OnEntriesRemoved = [this] { ++m_removals; };
    }
    void TearDown() override { SetClockForTesting(nullptr); }

    // Makes entries 0 to n-1 and puts the current picture on one of them. A negative current gives
    // an empty path, the state in which no listed picture is current.
    void Fill(int n, int current) {
        QStringList names;
        for (int i = 0; i < n; ++i)
            names.append(Entry(i));
        m_pictures.SetCurrentPicture(current >= 0 ? Entry(current) : QString());
        m_pictures.SetNames(names);
    }

    TPictureList m_pictures;
    QSet<QString> m_vanished;
    int m_removals = 0;
};

TEST_F(PictureSelectionTest, StepsWrapAroundAndDropVanishedFiles) {
    struct TCase {
        const char* name;
        int count;
        int current;
        bool forward;
        // Entry numbers refer to the list before the step, while index and left describe it after
        // the dropped entries have closed up.
        QList<int> vanished;
        int result; // entry number in the original list, -1: empty result
        int index;  // current index afterwards
        int left;
    };
    // In "next over two vanished" the step leaves entry 1, drops 2 and 3 and stops at 4. The list
    // is then 0, 1, 4, so entry 4 has index 2 and three remain. In "wrap onto a vanished first"
    // entry 0 goes, and entry 1 moves down to index 0.
    const TCase cases[] = {
        {"next from the last", 5, 4, true, {}, 0, 0, 5},
        {"previous from the first", 5, 0, false, {}, 4, 4, 5},
        {"next from not in list", 5, -1, true, {}, 0, 0, 5},
        {"previous from not in list", 5, -1, false, {}, 4, 4, 5},
        {"previous over two vanished", 5, 3, false, {2, 1}, 0, 0, 3},
        {"next over two vanished", 5, 1, true, {2, 3}, 4, 2, 3},
        {"next over a vanished last", 5, 3, true, {4}, 0, 0, 4},
        {"wrap onto a vanished first", 4, 3, true, {0}, 1, 0, 3},
        {"all vanished", 4, 2, true, {0, 1, 2, 3}, -1, -1, 0},
        {"one entry", 1, 0, true, {}, 0, 0, 1},
    };
    for (const TCase& c : cases) {
        Fill(c.count, c.current);
        m_vanished.clear();
        for (int v : c.vanished)
            m_vanished.insert(Entry(v));
        // The counter runs on through the table, so it is reset after Fill and counts what this
        // step reports.
        m_removals = 0;
        m_pictures.ChooseNextPicture(c.forward, false);
        const QString expected = c.result >= 0 ? Entry(c.result) : QString();
        EXPECT_EQ(m_pictures.CurrentPicture(), expected) << c.name;
        EXPECT_EQ(m_pictures.CurrentPictureIndex(), c.index) << c.name;
        EXPECT_EQ(m_pictures.Count(), c.left) << c.name;
        // One step reports its removals once, however many entries it dropped: four in "all
        // vanished" still give a count of 1.
        EXPECT_EQ(m_removals, c.vanished.isEmpty() ? 0 : 1) << c.name;
    }
    // The last case leaves one entry, and the wording stays the same for one picture as for none.
    EXPECT_EQ(m_pictures.LoadedPicturesCountText(),
              "There are 1 picture ready to be used as wallpapers");
}

TEST_F(PictureSelectionTest, AllVanishedLeavesAnEmptyCount) {
    Fill(2, 0);
    m_vanished = {Entry(0), Entry(1)};
    // With nothing left to land on, the step ends and returns an empty path instead of circling
    // for ever.
    EXPECT_EQ(m_pictures.StepPicture(true, false, true), QString());
    EXPECT_EQ(m_pictures.LoadedPicturesCountText(),
              "There are 0 picture ready to be used as wallpapers");
}

TEST_F(PictureSelectionTest, RandomDraws) {
    struct TCase {
        const char* name;
        int count;
        int current;
        std::initializer_list<qint32> draws;
        int result;
        int drawsMade;
    };
    // The draw becomes an index by remainder, with the sign dropped afterwards: -7 % 5 is -2,
    // giving 2, and the lowest 32-bit number gives -3, so 3. Negating that number before the
    // division would overflow. When the index equals the current one there is one more draw: 7
    // gives 2 again, then 9 gives 4. A second repeat, 12, is accepted, which bounds the number of
    // draws.
    const TCase cases[] = {
        {"negative remainder", 5, -1, {-7}, 2, 1},
        {"lowest number", 5, -1, {-2147483647 - 1}, 3, 1},
        {"repeat drawn again", 5, 2, {7, 9}, 4, 2},
        {"second draw kept even if it repeats", 5, 2, {7, 12}, 2, 2},
        {"single entry, no second draw", 1, 0, {5}, 0, 1},
    };
    for (const TCase& c : cases) {
        TScriptedRandom random(c.draws);
        // The list gets the address of a source that lives for one round of the loop, so a random
        // step must come after this call and within the round.
        m_pictures.SetRandomSource(&random);
        Fill(c.count, c.current);
        EXPECT_EQ(m_pictures.StepPicture(true, true, true), Entry(c.result)) << c.name;
        EXPECT_EQ(m_pictures.CurrentPictureIndex(), c.result) << c.name;
        EXPECT_EQ(random.draws, c.drawsMade) << c.name;
    }
}

// The pictures of the monitors beside the primary: those after the current one in order, round
// the list again when it is shorter, or at random without repeats while the list has enough.
TEST_F(PictureSelectionTest, OtherMonitorsTakeTheFollowingPictures) {
    struct TCase {
        const char* name;
        int count, current, monitors;
        QList<int> vanished;
        std::initializer_list<qint32> draws; // none: in order
        QList<int> expected;
    };
    // In "at random, repeats drawn again" 0 is the current picture and is passed over for 2. The
    // next 2 repeats and is replaced by 5, which is entry 0 and is kept. With two entries and two
    // further monitors there are too few pictures to avoid repeats, so both draws of 1 stand.
    const TCase cases[] = {
        {"in order", 5, 1, 2, {}, {}, {2, 3}},
        {"wrapping", 5, 3, 3, {}, {}, {4, 0, 1}},
        {"from no picture in the list", 5, -1, 2, {}, {}, {0, 1}},
        {"a list shorter than the monitors", 2, 0, 4, {}, {}, {1, 0, 1, 0}},
        {"vanished ones passed over, kept listed", 5, 0, 2, {1, 3}, {}, {2, 4}},
        {"at random", 5, 0, 2, {}, {3, 4}, {3, 4}},
        {"at random, repeats drawn again", 5, 0, 2, {}, {0, 2, 2, 5}, {2, 0}},
        {"at random, a list of two", 2, 0, 2, {}, {1, 1}, {1, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedRandom random(c.draws);
        m_pictures.SetRandomSource(&random);
        Fill(c.count, c.current);
        m_vanished.clear();
        for (int v : c.vanished)
            m_vanished.insert(Entry(v));
        QStringList expected;
        for (int e : c.expected)
            expected << Entry(e);
        EXPECT_EQ(m_pictures.FollowingPictures(c.monitors, c.draws.size() > 0), expected);
        // Looking ahead leaves the list and its current picture alone. Vanished files are skipped
        // here but stay listed, unlike in a step.
        EXPECT_EQ(m_pictures.Count(), c.count);
        EXPECT_EQ(m_pictures.CurrentPicture(), c.current >= 0 ? Entry(c.current) : QString());
    }
    // With an empty list the current picture, though not listed, fills all the requested places.
    m_pictures.SetNames({});
    m_pictures.SetCurrentPicture("/p/own.png");
    EXPECT_EQ(m_pictures.FollowingPictures(2, false), QStringList({"/p/own.png", "/p/own.png"}));
}

// With a picture for each monitor, a step moves past every monitor's picture.
TEST_F(PictureSelectionTest, AStepMovesByTheMonitorsThatShowTheirOwn) {
    Fill(5, 0);
    m_pictures.SetStepSize(2);
    m_pictures.ChooseNextPicture(true, false);
    EXPECT_EQ(m_pictures.CurrentPicture(), Entry(2));
    m_pictures.ChooseNextPicture(true, false);
    EXPECT_EQ(m_pictures.CurrentPicture(), Entry(4));
    m_pictures.ChooseNextPicture(false, false);
    EXPECT_EQ(m_pictures.CurrentPicture(), Entry(2));
    // A step of 0 would stay on the same picture, so the size is raised to 1.
    m_pictures.SetStepSize(0);
    EXPECT_EQ(m_pictures.StepSize(), 1);
}

TEST_F(PictureSelectionTest, BroadcastStepKeepsTheIndexOnTheCurrentPicture) {
    TScriptedRandom random({1, 3});
    m_pictures.SetRandomSource(&random);
    Fill(5, 3);
    m_vanished = {Entry(1)};
    // Draw 1 meets the vanished entry; draw 3 lands on entry 4, now at 3.
    EXPECT_EQ(m_pictures.StepPicture(true, true, false), Entry(4));
    // The returned picture does not become the current one here. Dropping entry 1 leaves 0, 2, 3,
    // 4, so the current entry 3 moves from index 3 to 2 and the index must follow it.
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), 2);
    EXPECT_EQ(m_pictures.Names().at(2), m_pictures.CurrentPicture());
    EXPECT_EQ(m_pictures.LastAutoChangeTime(), QDateTime()); // stepping alone keeps the time
}

TEST_F(PictureSelectionTest, SelectPictureByIndexOrPath) {
    TFakeDialogs dialogs;
    Fill(3, -1);
    m_pictures.SelectPicture(2, QString());
    EXPECT_EQ(m_pictures.CurrentPicture(), Entry(2));
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), 2);
    EXPECT_EQ(m_pictures.LastAutoChangeTime(), CurrentDateTime());

    // A negative index hands the choice to the path, which is looked up to find the index.
    m_pictures.SelectPicture(-1, Entry(1));
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), 1);
    m_pictures.SelectPicture(-1, "/P/1.jpg"); // another file: names are case-sensitive
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), -1);
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    // With neither an index nor a path there is nothing to select: an error box appears and the
    // current picture is cleared.
    m_pictures.SelectPicture(-1, QString());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, "Empty file title and no picture index.");
    EXPECT_EQ(dialogs.boxes[0].style, TMessageStyle::Error);
    EXPECT_EQ(m_pictures.CurrentPicture(), QString());
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), -1);
}

TEST_F(PictureSelectionTest, ChooseOnAnEmptyListKeepsTheTime) {
    // A step that finds no picture is not counted as a change, so the time stays unset until the
    // list has entries.
    m_pictures.ChooseNextPicture(true, false);
    EXPECT_EQ(m_pictures.LastAutoChangeTime(), QDateTime());
    Fill(2, 0);
    m_pictures.ChooseNextPicture(true, false);
    EXPECT_EQ(m_pictures.LastAutoChangeTime(), CurrentDateTime());
}

TEST_F(PictureSelectionTest, IndexAnswers) {
    Fill(5, 1);
    EXPECT_EQ(m_pictures.IndexInputDefault(), "2");
    // Answers count from 1, so "0" and "6" lie outside a list of five. "2" is in range but names
    // the picture already current, and is refused as no change.
    for (const char* answer : {"", "abc", "0", "6", "-1", "2"})
        EXPECT_FALSE(m_pictures.SelectIndexFromAnswer(answer)) << answer;
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), 1);
    EXPECT_TRUE(m_pictures.SelectIndexFromAnswer("5"));
    EXPECT_EQ(m_pictures.CurrentPicture(), Entry(4));
    Fill(5, -1);
    EXPECT_EQ(m_pictures.IndexInputDefault(), "0");
    EXPECT_FALSE(m_pictures.SelectIndexFromAnswer("0"));
}

// The mix function, bit for bit: byte swap, add the clock, rotate right by 5.
TEST(RandomTest, MixValueSequence) {
    // Each clock reading takes one value from the front, so the calls below can read it at most
    // five times.
    std::deque<quint32> ticks = {0x10, 0x12345678, 0xFFFFFFF0, 0, 0};
    bool fillWorks = false;
    TRandom random(
        [&] {
            const quint32 t = ticks.front();
            ticks.pop_front();
            return t;
        },
        [&](void* buffer, std::size_t size) {
            if (!fillWorks)
                return false;
            const quint32 bytes = 0xFFFFFFF9u;
            std::memcpy(buffer, &bytes, size);
            return true;
        });
    // Swapping gives 0x04030201 and adding the tick 0x10 gives 0x04030211. Rotating right by 5
    // moves the low bits 10001 to the top, which makes 0x88201810.
    EXPECT_EQ(random.Mix(0x01020304, 0), 0x88201810u);
    random.Start(QPoint(-1, -2)); // the sum wraps around
    EXPECT_EQ(random.MixValue(), 0x00FA63B8u);
    EXPECT_EQ(random.LastCursor(), QPoint(-1, -2));
    EXPECT_EQ(random.GetRandom(), -2050809905); // no secure bytes: the mix value itself

    fillWorks = true;
    const quint32 before = random.MixValue();
    // The secure bytes 0xFFFFFFF9, read as a signed number, are -7 and replace the mix value in
    // the result.
    EXPECT_EQ(random.GetRandom(), -7);
    EXPECT_NE(random.MixValue(), before); // still stirred
}

TEST(RandomTest, CursorStirsOnlyWhenMovedThreePixels) {
    TRandom random([] { return 1000u; }, nullptr);
    random.Start(QPoint(100, 100));
    struct TCase {
        QPoint cursor;
        bool stirs;
    };
    // The distance is taken per axis from the last position that stirred. (102, 102) is 2 away on
    // both axes and does nothing, although the sum is 4. After (103, 97) has stirred, (101, 101)
    // is 4 away vertically and stirs.
    const TCase cases[] = {
        {{102, 102}, false}, {{98, 98}, false},  {{103, 100}, true},
        {{103, 97}, true},   {{101, 98}, false}, {{101, 101}, true},
    };
    for (const TCase& c : cases) {
        const quint32 before = random.MixValue();
        const QPoint last = random.LastCursor();
        random.MixCursorPosition(c.cursor);
        EXPECT_EQ(random.MixValue() != before, c.stirs) << c.cursor.x() << "," << c.cursor.y();
        EXPECT_EQ(random.LastCursor(), c.stirs ? c.cursor : last);
    }
}

TEST(RandomTest, KernelBytesAndClock) {
    quint32 a = 0, b = 0;
    ASSERT_TRUE(FillSecureRandom(&a, sizeof a));
    ASSERT_TRUE(FillSecureRandom(&b, sizeof b));
    EXPECT_NE(a, b); // one chance in 2^32 of a false alarm
    const quint32 t0 = MonotonicMilliseconds();
    // The unsigned difference stays right even if the millisecond counter wraps between the two
    // readings.
    EXPECT_LE(MonotonicMilliseconds() - t0, 1000u);
}
} // namespace
