/*
 * Exercises a bounded list of picture paths that is kept oldest first, both in memory and through
 * its INI section. The first tests change the list directly and watch its order, its limit of 20
 * and the warning box. The store tests connect the list to a text file through load and save
 * callbacks, then compare the exact file text or the titles that survive loading.
 */
#include "Favorites.h"
#include "StoredTextList.h"

#include "FakeDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString Picture(int i) {
    return QStringLiteral("/p/%1.jpg").arg(i);
}

TEST(FavoritesTest, NewestLastAndMovedUpWhenAddedAgain) {
    TFavorites favorites;
    // Adding A a second time takes it out of first place and puts it last, so A, B, C becomes B,
    // C, A.
    for (const char* path : {"/p/A.jpg", "/p/B.jpg", "/p/C.jpg", "/p/A.jpg"})
        favorites.AddFavorite(path);
    EXPECT_EQ(favorites.Titles(), QStringList({"/p/B.jpg", "/p/C.jpg", "/p/A.jpg"}));
    EXPECT_EQ(favorites.NewestFirst(), QStringList({"/p/A.jpg", "/p/C.jpg", "/p/B.jpg"}));

    favorites.AddFavorite("/p/A.jpg"); // already the newest
    favorites.AddFavorite("/p/a.jpg"); // another file
    favorites.AddFavorite(QString());
    // An empty path and a path ending in a slash are both ignored, so only a.jpg is new in the
    // list below.
    favorites.AddFavorite("/p/folder/");
    EXPECT_EQ(favorites.Titles(), QStringList({"/p/B.jpg", "/p/C.jpg", "/p/A.jpg", "/p/a.jpg"}));

    favorites.RemoveFavorite("/p/a.jpg"); // the newest
    favorites.RemoveFavorite("/p/B.JPG"); // no such entry
    EXPECT_EQ(favorites.Titles(), QStringList({"/p/B.jpg", "/p/C.jpg", "/p/A.jpg"}));
}

TEST(FavoritesTest, TwentyAtMost) {
    TFakeDialogs dialogs;
    TFavorites favorites;
    for (int i = 0; i < 20; ++i)
        favorites.AddPictureToFavorites(Picture(i));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    ASSERT_TRUE(favorites.IsFull());

    const QStringList full = favorites.Titles();
    // Moving an existing entry would need no extra room, but a full list is refused regardless, so
    // the order stays as it was.
    favorites.AddPictureToFavorites(Picture(5)); // refused even though it is a favourite
    EXPECT_EQ(favorites.Titles(), full);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, "Can't add any more favorites.");
    EXPECT_EQ(dialogs.boxes[0].style, TMessageStyle::Warning);

    // Picture 0 drops out, which leaves pictures 1 to 20 and an unchanged count.
    favorites.AddFavorite(Picture(20)); // directly: the oldest makes room
    EXPECT_EQ(favorites.Count(), 20);
    EXPECT_EQ(favorites.Titles().constFirst(), Picture(1));
    EXPECT_EQ(favorites.Titles().constLast(), Picture(20));
}

class FavoritesStoreTest : public ::testing::Test {
protected:
    TFavorites LoadText(const QByteArray& section) {
        const QString path = m_dir.filePath("Tapestrymix.ini");
        QFile file(path);
        // The ASSERT macros return without a value, so a helper that returns a list has to use
        // EXPECT.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[FavoritePictures]\r\n" + section);
        // Closing flushes the buffered bytes before the same path is opened for loading.
        file.close();
        return Load(path);
    }

    TFavorites Load(const QString& path) {
        TFavorites favorites;
        TStoredTextList list(path);
        // The callback fills the local list by reference, so loading has to happen while that
        // local still exists.
        list.OnLoad = [&](TStoredTextList& l, quint8) { favorites.LoadFavorites(l); };
        EXPECT_TRUE(list.Load());
        return favorites;
    }

    QTemporaryDir m_dir;
};

TEST_F(FavoritesStoreTest, RoundTripOldestFirst) {
    TFavorites saved;
    for (const char* path : {"/p/one.jpg", "/p/two.png", "/p/drei ü.gif"})
        saved.AddFavorite(QString::fromUtf8(path));
    const QString path = m_dir.filePath("Tapestrymix.ini");
    TStoredTextList list(path);
    list.OnSave = [&](TStoredTextList& l, quint8) { saved.SaveFavorites(l); };
    ASSERT_TRUE(list.SaveAs(path, false));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[FavoritePictures]\r\nCount=3\r\nTitle0=/p/one.jpg\r\n"
                                         "Title1=/p/two.png\r\nTitle2=/p/drei ü.gif\r\n\r\n"));
    EXPECT_EQ(Load(path).Titles(), saved.Titles());
}

TEST_F(FavoritesStoreTest, LoadRules) {
    struct TCase {
        const char* name;
        QByteArray section;
        QStringList expected;
    };
    // A count of 25 or -2 discards the whole section, even a valid Title0. With a usable count,
    // missing, empty and folder titles are skipped one by one, so Count=4 can yield a single
    // favourite.
    const TCase cases[] = {
        {"count above 20", "Count=25\r\nTitle0=/a.jpg\r\n", {}},
        {"negative count", "Count=-2\r\nTitle0=/a.jpg\r\n", {}},
        {"exact duplicate", "Count=2\r\nTitle0=/a.jpg\r\nTitle1=/a.jpg\r\n", {"/a.jpg"}},
        {"other case is another file",
         "Count=2\r\nTitle0=/a.jpg\r\nTitle1=/A.JPG\r\n",
         {"/a.jpg", "/A.JPG"}},
        {"later duplicate moves up",
         "Count=3\r\nTitle0=/a.jpg\r\nTitle1=/b.jpg\r\nTitle2=/a.jpg\r\n",
         {"/b.jpg", "/a.jpg"}},
        {"missing, empty and folder titles",
         "Count=4\r\nTitle1=\r\nTitle2=/dir/\r\nTitle3=/c.jpg\r\n",
         {"/c.jpg"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LoadText(c.section).Titles(), c.expected) << c.name;
}
} // namespace
