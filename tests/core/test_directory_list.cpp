/*
 * Tests the list of picture directories: adding, deleting and flags, its storage in an options
 * file, the paths taken from dropped URLs, and the geometry of the rows that show the list. Saving
 * and loading pass through TStoredTextList, which calls the list back through OnSave and OnLoad.
 * Loading applies its own rules to a damaged file and keeps the entries it can use. Drawing and
 * mouse presses share the same column widths, which the geometry tests check side by side.
 */
#include "DirectoryList.h"
#include "DirectoryRowGeometry.h"
#include "DroppedPath.h"
#include "StoredTextList.h"

#include "FakeDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
TEST(DirectoryListTest, AddRefusesEmptyDuplicateAndOverflow) {
    TDirectoryList list;
    EXPECT_FALSE(list.AddDirectory(QString(), true, false));
    EXPECT_TRUE(list.AddDirectory("/p/Photos", true, false));
    EXPECT_FALSE(list.AddDirectory("/p/Photos", false, true)); // same bytes
    EXPECT_TRUE(list.AddDirectory("/p/photos", true, false));  // names are case-sensitive
    EXPECT_TRUE(list.AddDirectory("/p/Photos/", true, false)); // another spelling
    ASSERT_EQ(list.Count(), 3);
    // The refused duplicate carried the opposite flags; the first entry keeps its own.
    EXPECT_TRUE(list.At(0).Active);
    EXPECT_FALSE(list.At(0).Recursive);

    // Fills the list from 3 entries up to the limit, so the next addition must fail.
    for (int i = list.Count(); i < TDirectoryList::MaxCount; ++i)
        ASSERT_TRUE(list.AddDirectory(QStringLiteral("/d/%1").arg(i), true, false));
    EXPECT_FALSE(list.AddDirectory("/d/one-more", true, false));
    EXPECT_EQ(list.Count(), 100);

    TFakeDialogs dialogs;
    // Unlike AddDirectory, which just returns false, this check tells the user when the list is
    // full. With room left it stays silent, so the count below remains 1.
    EXPECT_FALSE(list.CheckRoomToAdd());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, "Too many directories. Can't add anymore.");
    EXPECT_EQ(dialogs.boxes[0].style, TMessageStyle::Warning);
    list.DeleteDirectory(0);
    EXPECT_TRUE(list.CheckRoomToAdd());
    EXPECT_EQ(dialogs.boxes.size(), 1);
}

TEST(DirectoryListTest, FlagsToggleIndependently) {
    TDirectoryList list;
    list.AddDirectory("/a", true, false);
    list.ToggleDirectoryRecursive(0);
    EXPECT_TRUE(list.IsDirectoryActive(0));
    EXPECT_TRUE(list.IsDirectoryRecursive(0));
    list.ToggleDirectoryActive(0);
    EXPECT_FALSE(list.IsDirectoryActive(0));
    EXPECT_TRUE(list.IsDirectoryRecursive(0));
}

TEST(DirectoryListTest, DeleteSelectsTheEntryThatTookItsPlace) {
    struct TCase {
        int count;
        qsizetype deleted;
        qsizetype selected;
        int left;
    };
    // The expected selection is the smaller of the deleted index and the last index left: deleting
    // 2 of three leaves last index 1, and deleting the only entry leaves -1.
    const TCase cases[] = {
        {3, 2, 1, 2},   // the last of three: the new last one
        {3, 0, 0, 2},   // the first: the one that moved up
        {1, 0, -1, 0},  // the only one: no selection
        {2, -1, -1, 2}, // nothing selected: nothing deleted
    };
    for (const TCase& c : cases) {
        TDirectoryList list;
        for (int i = 0; i < c.count; ++i)
            list.AddDirectory(QStringLiteral("/d/%1").arg(i), true, false);
        EXPECT_EQ(list.DeleteDirectory(c.deleted), c.selected) << c.count << " " << c.deleted;
        EXPECT_EQ(list.Count(), c.left);
    }
}

// A dropped URL names its local file, and a name that is not UTF-8 is told apart rather than
// decoded into another path.
TEST(DroppedPathTest, LocalFilesAndNamesThatAreNotUtf8) {
    const struct {
        const char* Url;
        const char* Path;
        bool NotUtf8;
    } cases[] = {
        {"file:///p/a%20b.jpg", "/p/a b.jpg", false},
        {"file:///p/caf%C3%A9", "/p/caf\u00e9", false},
        {"file:///p/caf%E9", nullptr, true},
        {"file:///p/%FF%FE/x.jpg", nullptr, true},
        {"https://example.org/a.jpg", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Url);
        const TDroppedPath dropped = LocalPathOfDrop(QUrl::fromEncoded(c.Url));
        EXPECT_EQ(dropped.NotUtf8, c.NotUtf8);
        // A null Path in the table means that just the flag is checked.
        if (c.Path) {
            EXPECT_EQ(dropped.Path, QString::fromUtf8(c.Path));
        }
    }
}

TEST(DirectoryRowGeometryTest, ColumnsAtRowHeight19) {
    // The row is 4 pixels higher than the font.
    EXPECT_EQ(DirectoryRowHeight(15), 19);
    // The first column is 2 x 19 = 38 wide and the second ends at 4.5 x 19 = 85.5, cut to 85.
    // Corners are inclusive, so a row 300 wide ends at 299. Texts are inset by 3 pixels at the
    // sides and 2 at top and bottom, and each dividing line lies on the first pixel of the next
    // column.
    const TDirectoryRowGeometry g = DirectoryRowGeometry(QRect(0, 38, 300, 19), 19);
    EXPECT_EQ(g.ActiveWidth, 38);
    EXPECT_EQ(g.RecursiveEnd, 85);
    EXPECT_EQ(g.ActiveColumn, QRect(QPoint(0, 38), QPoint(37, 56)));
    EXPECT_EQ(g.RecursiveColumn, QRect(QPoint(38, 38), QPoint(84, 56)));
    EXPECT_EQ(g.PathColumn, QRect(QPoint(85, 38), QPoint(299, 56)));
    EXPECT_EQ(g.ActiveText, QRect(QPoint(3, 40), QPoint(34, 54)));
    EXPECT_EQ(g.RecursiveText, QRect(QPoint(41, 40), QPoint(81, 54)));
    EXPECT_EQ(g.PathText, QRect(QPoint(88, 40), QPoint(296, 54)));
    EXPECT_EQ(g.BottomLine, QLine(0, 56, 299, 56));
    EXPECT_EQ(g.ActiveLine, QLine(38, 38, 38, 56));
    EXPECT_EQ(g.RecursiveLine, QLine(85, 38, 85, 56));

    // An odd height: 4.5h is truncated.
    EXPECT_EQ(DirectoryRowGeometry(QRect(0, 0, 100, 5), 5).RecursiveEnd, 22);
    // A failed font measure leaves a row of 4 pixels.
    EXPECT_EQ(DirectoryRowHeight(0), 4);
}

TEST(DirectoryRowGeometryTest, PressesToggleOnlyInTheFlagColumns) {
    // Tests both sides of each border. A press left of the row, at -1, counts as the path column
    // and so toggles no flag.
    const std::pair<int, TDirectoryColumn> cases[] = {
        {0, TDirectoryColumn::Active},     {37, TDirectoryColumn::Active},
        {38, TDirectoryColumn::Recursive}, {84, TDirectoryColumn::Recursive},
        {85, TDirectoryColumn::Path},      {299, TDirectoryColumn::Path},
        {-1, TDirectoryColumn::Path},
    };
    for (const auto& [x, column] : cases)
        EXPECT_EQ(DirectoryColumnAt(x, 19), column) << x;
}

TEST(DirectoryRowGeometryTest, AFlagTextWiderThanItsColumnWidensItAndItsPresses) {
    // Texts that fit keep the design; "Active" 40 wide needs 46, "Recurs" 50 wide needs 56.
    EXPECT_EQ(DirectoryRowGeometry(QRect(0, 0, 300, 19), 19, {32, 41}).RecursiveEnd, 85);
    const TDirectoryRowGeometry g = DirectoryRowGeometry(QRect(0, 0, 300, 19), 19, {40, 50});
    EXPECT_EQ(g.ActiveWidth, 46);
    EXPECT_EQ(g.RecursiveEnd, 102);
    EXPECT_EQ(g.ActiveText.width(), 40);
    EXPECT_EQ(g.RecursiveText.width(), 50);
    EXPECT_EQ(g.RecursiveLine, QLine(102, 0, 102, 18));
    const std::pair<int, TDirectoryColumn> cases[] = {
        {45, TDirectoryColumn::Active},
        {46, TDirectoryColumn::Recursive},
        {101, TDirectoryColumn::Recursive},
        {102, TDirectoryColumn::Path},
    };
    // The press must be given the same text widths as the drawing, or it would still use the
    // borders at 38 and 85.
    for (const auto& [x, column] : cases)
        EXPECT_EQ(DirectoryColumnAt(x, 19, {40, 50}), column) << x;
}

class DirectoryListStoreTest : public ::testing::Test {
protected:
    // Writes the text as it stands and returns its path. The file is closed when the function
    // ends, so a following Load sees all of it. EXPECT is used because ASSERT cannot leave a
    // function that returns a value.
    QString WriteOptions(const QByteArray& text) {
        const QString path = m_dir.filePath("Tapestrymix.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    TDirectoryList Load(const QString& path) {
        TDirectoryList directories;
        TStoredTextList list(path);
        // The callback fills the local list by reference while Load() below runs; both lists live
        // until the function returns.
        list.OnLoad = [&](TStoredTextList& l, quint8) { directories.LoadDirectories(l); };
        EXPECT_TRUE(list.Load());
        return directories;
    }

    // Each test gets a fresh directory, which is removed with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(DirectoryListStoreTest, RoundTripThroughTheFile) {
    TDirectoryList saved;
    saved.AddDirectory("/home/u/Pictures", true, false);
    saved.AddDirectory("/media/ä photos", false, true);
    saved.AddDirectory("/x/" + QString(3000, u'n'), true, true); // long, yet a valid path
    const QString path = m_dir.filePath("Tapestrymix.ini");
    TStoredTextList list(path);
    list.OnSave = [&](TStoredTextList& l, quint8) { saved.SaveDirectories(l); };
    ASSERT_TRUE(list.SaveAs(path, false));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Pins the bytes in the file, which a round trip alone would not: CRLF line ends, entries
    // numbered from 0, flags as TRUE or FALSE and paths in UTF-8.
    EXPECT_TRUE(text.startsWith("[DirectoryList]\r\nCount=3\r\nTitle0=/home/u/Pictures\r\n"
                                "Active0=TRUE\r\nRecurs0=FALSE\r\nTitle1=/media/ä photos\r\n"
                                "Active1=FALSE\r\nRecurs1=TRUE\r\nTitle2="))
        << text.left(200).constData();

    EXPECT_EQ(Load(path).Entries(), saved.Entries());
}

TEST_F(DirectoryListStoreTest, LoadRules) {
    struct TCase {
        const char* name;
        QByteArray section;
        // The entries are written as path, active, recursive.
        QList<TPictureDirectory> expected;
    };
    // A count that is missing, unreadable or outside 0 to 100 gives an empty list, even if titles
    // follow. A missing or empty title skips just its own entry. Flags that are absent or not
    // exactly TRUE read as false. Of two equal paths the first stays with its own flags, so the
    // later Active1=TRUE has no effect. With a count of 0x1 the second title is not read.
    const TCase cases[] = {
        {"count above 100", "Count=101\r\nTitle0=/a\r\nActive0=TRUE\r\n", {}},
        {"negative count", "Count=-1\r\nTitle0=/a\r\n", {}},
        {"count not a number", "Count=three\r\nTitle0=/a\r\n", {}},
        {"missing count", "Title0=/a\r\n", {}},
        {"missing title",
         "Count=3\r\nTitle0=/a\r\nTitle2=/c\r\nActive2=TRUE\r\n",
         {{"/a", false, false}, {"/c", true, false}}},
        {"flags are exact TRUE",
         "Count=1\r\nTitle0=/a\r\nActive0=true\r\nRecurs0=TRUE\r\n",
         {{"/a", false, true}}},
        {"duplicate dropped, case kept apart",
         "Count=3\r\nTitle0=/a\r\nTitle1=/a\r\nActive1=TRUE\r\nTitle2=/A\r\n",
         {{"/a", false, false}, {"/A", false, false}}},
        {"empty title", "Count=2\r\nTitle0=\r\nTitle1=/b\r\n", {{"/b", false, false}}},
        {"hexadecimal count", "Count=0x1\r\nTitle0=/a\r\nTitle1=/b\r\n", {{"/a", false, false}}},
    };
    for (const TCase& c : cases) {
        const TDirectoryList loaded = Load(WriteOptions("[DirectoryList]\r\n" + c.section));
        EXPECT_EQ(loaded.Entries(), c.expected) << c.name;
    }
}

TEST_F(DirectoryListStoreTest, PathLongerThanPathMaxIsDropped) {
    // With the slash the path has 4097 bytes, over the Linux limit of 4096. It is dropped whole,
    // not shortened, and the entry after it still loads.
    const QByteArray tooLong = "/" + QByteArray(4096, 'x');
    const TDirectoryList loaded =
        Load(WriteOptions("[DirectoryList]\r\nCount=2\r\nTitle0=" + tooLong + "\r\nTitle1=/b\r\n"));
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.At(0).Path, "/b");
}
} // namespace
