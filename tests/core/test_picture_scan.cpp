/*
 * Checks how picture files are found, ordered and described, from matching one name up to scanning
 * whole folders. Decoder formats become a wildcard filter, the filter picks names while the listed
 * directories are walked, and the paths of each directory come out sorted. The sorting tests
 * compare SortPathList with a plain ordering; the scan tests build real trees in a temporary
 * folder. Failures are recorded in the global FunStatContext and the order depends on the default
 * locale, so the fixture resets both.
 */
#include "AsciiCollation.h"
#include "DirectoryList.h"
#include "FilesList.h"
#include "FunStatContext.h"
#include "PathOrder.h"
#include "PictureExtensions.h"
#include "PictureLabels.h"
#include "PictureList.h"
#include "Unprivileged.h"
#include "WildcardFilter.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The repeated "jpg" shows up once in the extension list but twice in the filter.
const TDecoderFormats SomeFormats = {"bmp", "gif", "jpeg", "jpg", "png", "jpg"};

TEST(PictureExtensionsTest, ListAndFilterFromTheDecoders) {
    const TPictureExtensions extensions(SomeFormats);
    EXPECT_EQ(extensions.Extensions(), QStringList({".bmp", ".gif", ".jpeg", ".jpg", ".png"}));
    EXPECT_EQ(extensions.Filter(), "*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.jpg");
    EXPECT_FALSE(FunStatContext.Failed());

    // The extension is taken from the end of the file name with case ignored, so "/p.jpg/photo",
    // with its dot in the folder, is no picture.
    const std::pair<const char*, bool> cases[] = {
        {"/p/photo.JPG", true},  {"/p/a.b.png", true}, {"/p/photo.jpgx", false},
        {"/p.jpg/photo", false}, {"/p/photo", false},  {"", false},
        {"/p/.png", true}, // a hidden name still has the extension
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(extensions.IsPictureFile(path), expected) << path;

    // Without formats the filter text is empty and IsPictureFile refuses the name, while a
    // TWildcardFilter made from an empty text accepts names. The two do not agree for an empty
    // list.
    const TPictureExtensions none{TDecoderFormats{}};
    EXPECT_TRUE(none.Extensions().isEmpty());
    EXPECT_TRUE(none.Filter().isEmpty());
    EXPECT_FALSE(none.IsPictureFile("/p/photo.jpg"));
}

TEST(WildcardFilterTest, MatchesNamesWithCaseIgnored) {
    struct TCase {
        const char* patterns;
        const char* name;
        bool matches;
    };
    // A pattern must cover the whole name: "*a*b" takes "xaxxb" but not "xaxxbc". A "?" stands for
    // exactly one character, also one beyond ASCII, and of patterns separated by ";" one match is
    // enough.
    const TCase cases[] = {
        {"*.jpg", "photo.JPG", true},   {"*.jpg", "photo.jpgx", false},
        {"*.jpg", "jpg", false},        {"*.jpg;*.png", "a.PNG", true},
        {"a?c.png", "abc.png", true},   {"a?c.png", "aäc.png", true},
        {"a?c.png", "ac.png", false},   {"*.jp*g", "x.JPEG", true},
        {"*a*b", "xaxxb", true},        {"*a*b", "xaxxbc", false},
        {"*.ÄPG", "bild.äpg", true},    {"", "anything", true},
        {"*.jpg", "Ünïcode.jpg", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TWildcardFilter(QString::fromUtf8(c.patterns)).Matches(QString::fromUtf8(c.name)),
                  c.matches)
            << c.patterns << " " << c.name;
}

TEST(PictureLabelsTest, TextsWithTheUsersSeparator) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FormatThousands(1234, us), "1,234");
    EXPECT_EQ(FormatThousands(1234, QLocale(QLocale::German, QLocale::Germany)), "1.234");
    EXPECT_EQ(LoadedPicturesCountText(1234, us),
              "There are 1,234 picture ready to be used as wallpapers");
    EXPECT_EQ(LoadedPicturesCountText(1, us), "There are 1 picture ready to be used as wallpapers");
    EXPECT_EQ(CurrentPictureLabelText("/p/q/a b.jpg", 1233, us),
              "Current picture (index 1,234) \"a b.jpg\" in \"/p/q/\"");
    EXPECT_EQ(CurrentPictureLabelText("/p/a.jpg", -1, us),
              "Current picture (index not in list) \"a.jpg\" in \"/p/\"");
}

TEST(PathOrderTest, CaseIgnoredTiesByExactTextDuplicatesOnce) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QStringList paths = {"/p/b.jpg", "/p/C.png",     "/p/B.jpg", "/p/a.JPG",
                             "/p/b.jpg", "/p/sub/b.jpg", "/p/z.jpg"};
        // The 3 is the length of "/p/", the beginning these paths share. "/p/B.jpg" and "/p/b.jpg"
        // tie with case ignored, and 'B' (0x42) comes before 'b' (0x62); the second "/p/b.jpg" is
        // dropped, so seven paths become six.
        SortPathList(paths, 3, locale);
        EXPECT_EQ(paths, QStringList({"/p/a.JPG", "/p/B.jpg", "/p/b.jpg", "/p/C.png",
                                      "/p/sub/b.jpg", "/p/z.jpg"}))
            << locale.name().toStdString();
    }
    QStringList accented = {"/p/b.jpg", "/p/ä.jpg", "/p/a.jpg"};
    SortPathList(accented, 3, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(accented, QStringList({"/p/a.jpg", "/p/ä.jpg", "/p/b.jpg"}));
}

// The plain order: the collator on every comparison, ties by the exact text, duplicates once.
QStringList ReferenceOrder(QStringList paths, const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(paths.begin(), paths.end(), [&](const QString& a, const QString& b) {
        const int r = locale.language() == QLocale::C
                          ? QString::compare(a.toCaseFolded(), b.toCaseFolded())
                          : collator.compare(a, b);
        // The exact text as second key puts equal strings side by side, which std::unique needs:
        // with ties left open, "B.jpg", "b.jpg", "B.jpg" could stay in that order and keep a
        // duplicate.
        return r != 0 ? r < 0 : a < b;
    });
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// Gives 12,000 different paths plus 100 repeats, shuffled with a fixed seed so that a failure can
// be repeated. The paths differ because i % 37 and i % 5000 together recur only after 185,000
// steps. An accentedEvery of 97 starts 124 file names with "Été", at i = 0, 97, 194 and so on.
QStringList LongList(const char* const (&names)[8], int accentedEvery) {
    QStringList paths;
    for (int i = 0; i < 12000; ++i)
        paths.append(
            QStringLiteral("/pictures/library/%1 %2/%3_%4.jpg")
                .arg(QString::fromUtf8(names[i % 8]))
                .arg(i % 37)
                .arg(accentedEvery && i % accentedEvery == 0 ? QStringLiteral("Été") : "IMG")
                .arg(i % 5000));
    paths += paths.mid(0, 100); // exact duplicates, listed once
    std::shuffle(paths.begin(), paths.end(), std::mt19937(7));
    return paths;
}

// Long lists take the fast roads (keys made and halves sorted on two cores, then merged; rank
// keys for ASCII names, alone or beside a few others) and fill several blocks of the packed
// buffer: the order must still be the plain one, also where a locale joins letters (Czech
// "ch", Danish "aa") or ranks "y" with "i" (Lithuanian).
TEST(PathOrderTest, LongListsKeepTheReferenceOrder) {
    const char* const ascii[] = {"Beach", "beach", "chata", "hrad", "aa-ab", "Yard", "ink", "_m 9"};
    const char* const accented[] = {"Beach", "beach", "Äpfel", "apfel", "Zoo", "_misc", "10", "9"};
    struct TCase {
        const char* const (*names)[8];
        int accentedEvery; // one file name in so many starts with a letter beyond ASCII (0: none)
        const char* locale;
    };
    const TCase cases[] = {
        {&ascii, 0, "C"},      {&ascii, 0, "en_US"}, {&ascii, 0, "cs_CZ"},
        {&ascii, 0, "da_DK"},  {&ascii, 0, "lt_LT"}, {&ascii, 97, "fr_FR"},
        {&ascii, 97, "cs_CZ"}, {&accented, 0, "C"},  {&accented, 5, "de_DE"},
    };
    const qsizetype prefix = QStringLiteral("/pictures/library/").size();
    for (const TCase& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        QStringList sorted = LongList(*c.names, c.accentedEvery);
        const QStringList expected = ReferenceOrder(sorted, locale);
        SortPathList(sorted, prefix, locale);
        EXPECT_EQ(sorted, expected) << c.locale << " " << c.accentedEvery;
    }
}

// A picture tree whose names sort around their folders' names: files named like a sibling
// folder, names whose characters collate before and after the delimiter ("a b", "a-b", "a.jpg"),
// nested three deep; `tie` adds a folder differing from another only in letter case, whose
// files interleave with the other's.
QStringList LongTree(bool tie) {
    // The random part draws only from the first 7 folders and the first 8 files. The last of each
    // is beyond ASCII and comes in through a loop of its own.
    const QStringList folders = {"a", "a b", "a-b", "ab", "B", "b.c", "z", "Été"};
    const QStringList files = {"a.jpg",   "a b.jpg", "ab.jpg", "A.JPG",  "b.c.jpg",
                               "a-b.jpg", "~x.jpg",  "z.png",  "été.jpg"};
    QStringList paths;
    std::mt19937 random(11);
    // About a quarter of these paths, some 3,000, have no folder below the library, yet only 40
    // numbers × 8 files = 320 such names exist, so the random part already brings many exact
    // duplicates.
    while (paths.size() < 12000) {
        QString path = QStringLiteral("/pictures/library/");
        const int depth = static_cast<int>(random() % 4);
        for (int d = 0; d < depth; ++d)
            path += folders[static_cast<int>(random() % 7)] + '/';
        path += QString::number(random() % 40) + files[static_cast<int>(random() % 8)];
        paths.append(path);
    }
    for (int i = 0; i < 300; ++i) // beyond ASCII: the C locale folds them; ranks leave them out
        paths.append(
            QStringLiteral("/pictures/library/%1/%2%3").arg(folders[7]).arg(i).arg(files[8]));
    // 8 divides 40, so i % 40 fixes the file name as well: the 200 steps give 40 paths, each five
    // times. Folder "a b/A" ties with the "a b/a" that the random part can draw.
    if (tie)
        for (int i = 0; i < 200; ++i)
            paths.append(
                QStringLiteral("/pictures/library/a b/A/%1%2").arg(i % 40).arg(files[i % 8]));
    paths += paths.mid(0, 100); // exact duplicates, listed once
    std::shuffle(paths.begin(), paths.end(), std::mt19937(5));
    return paths;
}

// Long lists of a tree are ordered folder by folder where the locale's keys allow it, and as
// whole paths where they do not: the order is the plain one either way.
TEST(PathOrderTest, TreesKeepTheReferenceOrder) {
    const qsizetype prefix = QStringLiteral("/pictures/library/").size();
    for (const char* locale : {"C", "en_US", "de_DE"}) {
        for (bool tie : {false, true}) {
            QStringList sorted = LongTree(tie);
            // Wrapping the text in QByteArray compares characters and not pointers. Both "Été" and
            // "été.jpg" contain "é", so outside the C locale exactly the 300 accented paths go and
            // plain ASCII remains.
            if (QByteArray(locale) != "C") // beyond ASCII, ranks give way to the collator
                sorted.erase(std::remove_if(sorted.begin(), sorted.end(),
                                            [](const QString& p) { return p.contains(u'\u00e9'); }),
                             sorted.end());
            const QStringList expected =
                ReferenceOrder(sorted, QLocale(QString::fromLatin1(locale)));
            SortPathList(sorted, prefix, QLocale(QString::fromLatin1(locale)));
            EXPECT_EQ(sorted, expected) << locale << " " << tie;
        }
    }
}

// A folder of more names than 16 bits can number: fewer key bytes sort beside each place.
TEST(PathOrderTest, AFolderOfManyNamesKeepsTheReferenceOrder) {
    QStringList paths;
    // i and i + 40,000 share their prefix and number. 1 and 40,001 both give "Img_1.jpg", an exact
    // duplicate; 0 gives "IMG_0.JPG" and 40,000 gives "IMG_0.jpg", a tie that the exact text must
    // break.
    for (int i = 0; i < 70000; ++i)
        paths.append(QStringLiteral("/p/%1_%2.%3")
                         .arg(i % 2 ? "Img" : "IMG")
                         .arg(i % 40000)
                         .arg(i % 3 ? "jpg" : "JPG"));
    paths += paths.mid(0, 50);
    std::shuffle(paths.begin(), paths.end(), std::mt19937(3));
    const QStringList expected = ReferenceOrder(paths, QLocale::c());
    SortPathList(paths, 3, QLocale::c());
    EXPECT_EQ(paths, expected);
}

// For gives null for Czech and Danish, where characters cannot be ranked one by one, so a caller
// must test the pointer before asking for a rank. Letter case does not change a rank.
TEST(AsciiCollationTest, LocalesThatJoinLettersHaveNoRanks) {
    const TAsciiCollation* english = TAsciiCollation::For(QLocale(QLocale::English));
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Rank('a'), english->Rank('A'));
    EXPECT_LT(english->Rank(' '), english->Rank('0'));
    EXPECT_LT(english->Rank('9'), english->Rank('a'));
    EXPECT_LT(english->Rank('a'), english->Rank('B'));
    EXPECT_EQ(TAsciiCollation::For(QLocale(QLocale::Czech)), nullptr);
    EXPECT_EQ(TAsciiCollation::For(QLocale(QLocale::Danish)), nullptr);
    EXPECT_TRUE(TAsciiCollation::IsPrintableAscii("a b~"));
    EXPECT_FALSE(TAsciiCollation::IsPrintableAscii("tab\t"));
    EXPECT_FALSE(TAsciiCollation::IsPrintableAscii("\xC3\xA4"));
}

// A picture tree in a temporary folder.
class PictureScanTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test's body. FunStatContext is global, so
    // without the reset a failure recorded by an earlier test would show up in this one.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        FunStatContext.Reset(fsPerfect);
    }
    // The default locale belongs to the whole process. Putting it back here works even when a test
    // that changed it stopped early.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }

    // Creates empty files with their parent folders; the scan goes by names, so no content is
    // needed. A failed ASSERT leaves only Touch, not the test that called it.
    void Touch(const QStringList& relatives) {
        for (const QString& relative : relatives) {
            const QString path = Path(relative);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        }
    }

    QStringList Relative(const QStringList& paths) const {
        QStringList result;
        for (const QString& path : paths)
            result.append(path.startsWith(m_dir.path() + '/') ? path.mid(m_dir.path().size() + 1)
                                                              : path);
        return result;
    }

    // m_pictures lives through the whole test, so a second Scan also shows that loading replaces
    // the former names. The filter contains "*.jpg" twice, and a file still comes once.
    QStringList Scan(const TDirectoryList& directories) {
        m_pictures.LoadPictureFileNames(directories, TPictureExtensions(SomeFormats).Filter());
        return Relative(m_pictures.Names());
    }

    QTemporaryDir m_dir;
    TPictureList m_pictures;
};

TEST_F(PictureScanTest, GroupedByListedDirectoryAndSortedWithin) {
    Touch({"B/z.jpg", "B/a.png", "A/m.gif", "A/b.bmp", "P/z.jpg", "P/a.jpg", "P/sub/b.jpg",
           "P/sub/deeper/c.JPEG", "P/notes.txt", "P/photo.JPG"});
    // The two flags mean active and recursive. Directories keep the order they were added in, B
    // before A, and a delimiter at the end of a path changes nothing. Files of subfolders are
    // sorted among P's own: "P/sub/b.jpg" comes before "P/z.jpg".
    TDirectoryList directories;
    directories.AddDirectory(Path("B"), true, false);
    directories.AddDirectory(Path("A") + '/', true, false);
    directories.AddDirectory(Path("P"), true, true);
    EXPECT_EQ(Scan(directories),
              QStringList({"B/a.png", "B/z.jpg", "A/b.bmp", "A/m.gif", "P/a.jpg", "P/photo.JPG",
                           "P/sub/b.jpg", "P/sub/deeper/c.JPEG", "P/z.jpg"}));
    EXPECT_FALSE(FunStatContext.Failed());
    // The same folder without recursion: its subdirectories are left out.
    directories.ToggleDirectoryRecursive(2);
    // Index 2 is P, the third directory added; mid(4) skips the four files of B and A.
    EXPECT_EQ(Scan(directories).mid(4), QStringList({"P/a.jpg", "P/photo.JPG", "P/z.jpg"}));
}

TEST_F(PictureScanTest, LetterCaseUnderTheUsersLocale) {
    Touch({"P/b.jpg", "P/B.jpg", "P/a.JPG", "P/C.png", "P/ä.jpg"});
    TDirectoryList directories;
    directories.AddDirectory(Path("P"), true, false);
    // The locale is looked up at each scan, so the same directory list gives another order after
    // the switch. In English "ä" follows "a"; in the C locale its code, 0xE4, puts it after the
    // ASCII names.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Scan(directories),
              QStringList({"P/a.JPG", "P/ä.jpg", "P/B.jpg", "P/b.jpg", "P/C.png"}));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Scan(directories),
              QStringList({"P/a.JPG", "P/B.jpg", "P/b.jpg", "P/C.png", "P/ä.jpg"}));
}

TEST_F(PictureScanTest, HiddenFilesAndFoldersAreNeverListed) {
    // A leading dot counts at any depth, for files and for folders. It is the walk that leaves
    // them out; IsPictureFile accepts a name such as ".png".
    Touch({"P/.hidden.jpg", "P/.cache/a.jpg", "P/seen.jpg", "P/sub/.x.png", "P/sub/y.png"});
    TDirectoryList directories;
    directories.AddDirectory(Path("P"), true, true);
    EXPECT_EQ(Scan(directories), QStringList({"P/seen.jpg", "P/sub/y.png"}));
}

TEST_F(PictureScanTest, InactiveSubfolderOfARecursiveParentComesOnce) {
    Touch({"P/a.jpg", "P/sub/b.jpg", "Q/c.jpg"});
    TDirectoryList directories;
    // An inactive entry adds nothing itself, but it does not shield its folder from a recursive
    // parent, so b.jpg comes through P. Q stays out although it is marked recursive.
    directories.AddDirectory(Path("P/sub"), false, false);
    directories.AddDirectory(Path("P"), true, true);
    directories.AddDirectory(Path("Q"), false, true);
    EXPECT_EQ(Scan(directories), QStringList({"P/a.jpg", "P/sub/b.jpg"}));
}

TEST_F(PictureScanTest, OverlappingListedDirectoriesListAFileOncePerDirectory) {
    Touch({"P/a.jpg", "P/sub/b.jpg"});
    TDirectoryList directories;
    // Duplicates are dropped within one listed directory, not across them: b.jpg comes once for P
    // and once for P/sub.
    directories.AddDirectory(Path("P"), true, true);
    directories.AddDirectory(Path("P/sub"), true, false);
    EXPECT_EQ(Scan(directories), QStringList({"P/a.jpg", "P/sub/b.jpg", "P/sub/b.jpg"}));
}

TEST_F(PictureScanTest, SymbolicLinksAreFollowedAndLoopsEnd) {
    Touch({"P/a.jpg", "P/sub/b.jpg", "Elsewhere/e.jpg", "Elsewhere/inner/f.png", "Lone/l.jpg"});
    ASSERT_EQ(::symlink(Path("P").toUtf8(), Path("P/sub/loop").toUtf8()), 0);
    ASSERT_EQ(::symlink(Path("Elsewhere").toUtf8(), Path("P/linked").toUtf8()), 0);
    ASSERT_EQ(::symlink(Path("Elsewhere").toUtf8(), Path("P/linked-again").toUtf8()), 0);
    ASSERT_EQ(::symlink(Path("Lone/l.jpg").toUtf8(), Path("P/file-link.jpg").toUtf8()), 0);
    ASSERT_EQ(::symlink(Path("gone.jpg").toUtf8(), Path("P/dangling.jpg").toUtf8()), 0);
    // A relative target is resolved from the link's own folder, so this link points at itself.
    // Like the dangling one, it gives no name and records no failure.
    ASSERT_EQ(::symlink("self-loop.jpg", Path("P/self-loop.jpg").toUtf8()), 0);
    TDirectoryList directories;
    directories.AddDirectory(Path("P"), true, true);
    const QStringList names = Scan(directories);
    // Elsewhere's files come once, through whichever link the walk met first.
    ASSERT_EQ(names.size(), 5) << names.join(' ').toStdString();
    EXPECT_EQ(names[0], "P/a.jpg");
    EXPECT_EQ(names[1], "P/file-link.jpg");
    // The order in which a folder's entries are read is up to the file system, so either link may
    // be met first. Removing the 5 characters of "e.jpg" leaves the folder that inner/f.png must
    // then share.
    EXPECT_TRUE(names[2] == "P/linked-again/e.jpg" || names[2] == "P/linked/e.jpg");
    EXPECT_EQ(names[3], names[2].chopped(5) + "inner/f.png");
    EXPECT_EQ(names[4], "P/sub/b.jpg");
    EXPECT_FALSE(FunStatContext.Failed());
}

TEST_F(PictureScanTest, FileSystemsOfTheSystemAreNotWalked) {
    // /proc/<pid>/root alone would lead through the whole machine.
    Touch({"P/a.jpg", "Elsewhere/e.jpg"});
    for (const char* system : {"/proc", "/sys", "/dev", "/sys/fs/cgroup"}) {
        const QString link = Path("P/link") + QString::fromLatin1(system).replace('/', '_');
        ASSERT_EQ(::symlink(system, QFile::encodeName(link).constData()), 0);
    }
    ASSERT_EQ(::symlink(Path("Elsewhere").toUtf8(), Path("P/linked").toUtf8()), 0);
    QStringList everything;
    LoadFilesList(Path("P"), QString(), everything, true); // no pattern: every file
    EXPECT_EQ(Relative(everything), QStringList({"P/a.jpg", "P/linked/e.jpg"}));
    EXPECT_FALSE(FunStatContext.Failed());
    QStringList inProc;
    LoadFilesList(QStringLiteral("/proc/self"), QString(), inProc, false);
    EXPECT_TRUE(inProc.isEmpty());
}

TEST_F(PictureScanTest, NamesThatAreNotUtf8AreLeftOutSoCountAndListAgree) {
    Touch({"P/caf\u00e9.jpg", "P/sub/b.jpg"});
    // 0xE9 is "é" in Latin-1 but opens a longer sequence in UTF-8, and 0xFF never occurs there.
    // These names are made with system calls on raw bytes, since a QString could not carry them
    // unchanged.
    const QByteArray latin1 = QFile::encodeName(Path("P")) + "/caf\xe9.jpg";
    const QByteArray folder = QFile::encodeName(Path("P")) + "/\xff";
    // If creat fails, close gets -1 and fails too, so one check covers both calls.
    ASSERT_EQ(::close(::creat(latin1.constData(), 0600)), 0);
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    ASSERT_EQ(::close(::creat((folder + "/inner.jpg").constData(), 0600)), 0);
    TDirectoryList directories;
    directories.AddDirectory(Path("P"), true, true);
    EXPECT_EQ(Scan(directories), QStringList({"P/caf\u00e9.jpg", "P/sub/b.jpg"}));
    for (const QString& name : m_pictures.Names())
        EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
}

TEST_F(PictureScanTest, MissingDirectoryIsRecordedAndTheOthersScanned) {
    Touch({"A/a.jpg", "B/b.jpg"});
    TDirectoryList directories;
    directories.AddDirectory(Path("A"), true, false);
    // The missing directory stands between two good ones, so the scan has to go on after the
    // failure. The record keeps the path and the system's error number.
    directories.AddDirectory(Path("gone"), true, false);
    directories.AddDirectory(Path("B"), true, false);
    EXPECT_EQ(Scan(directories), QStringList({"A/a.jpg", "B/b.jpg"}));
    ASSERT_TRUE(FunStatContext.Failed());
    EXPECT_EQ(FunStatContext.Description, "Failed to load directory.");
    EXPECT_EQ(FunStatContext.Parameter1, Path("gone"));
    EXPECT_EQ(FunStatContext.SystemErrorCode, static_cast<quint32>(ENOENT));
    EXPECT_EQ(FunStatContext.RaiseFunction, "LoadFilesList");
}

TEST_F(PictureScanTest, UnreadableFolderIsRecordedAndItsSiblingsScanned) {
    // Root passes over permission bits, so mode 0 would not keep it out of the folder. The rest
    // runs only when this call returns false.
    if (RanAsUnprivileged())
        return;
    Touch({"P/a.jpg", "P/locked/x.jpg", "P/open/b.jpg"});
    ASSERT_EQ(::chmod(Path("P/locked").toUtf8(), 0), 0);
    TDirectoryList directories;
    directories.AddDirectory(Path("P"), true, true);
    // The mode is put back before the checks, so that an ASSERT that stops the test does not leave
    // a folder the cleanup cannot empty.
    const QStringList names = Scan(directories);
    ::chmod(Path("P/locked").toUtf8(), 0700);
    EXPECT_EQ(names, QStringList({"P/a.jpg", "P/open/b.jpg"}));
    ASSERT_TRUE(FunStatContext.Failed());
    EXPECT_EQ(FunStatContext.Parameter1, Path("P/locked"));
    EXPECT_EQ(FunStatContext.SystemErrorCode, static_cast<quint32>(EACCES));
}

TEST_F(PictureScanTest, DirectoryTextWithoutDelimiterOrFilterGivesNothingOrEverything) {
    Touch({"P/a.jpg", "P/readme.txt"});
    QStringList list;
    // Neither an empty text nor one without a delimiter is taken as a directory: both give nothing
    // and, unlike a missing directory, record no failure.
    LoadFilesList(QString(), QString(), list, false);
    LoadFilesList("P", QString(), list, false);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(FunStatContext.Failed());
    LoadFilesList(Path("P"), QString(), list, false); // an empty filter takes every file
    list.sort();
    EXPECT_EQ(Relative(list), QStringList({"P/a.jpg", "P/readme.txt"}));
}

TEST_F(PictureScanTest, CurrentPictureFollowsTheRescan) {
    Touch({"P/b.jpg", "P/c.jpg"});
    TDirectoryList directories;
    directories.AddDirectory(Path("P"), true, false);
    // The picture is set before the first scan and followed by its path, not its place: when a.jpg
    // arrives, the index of c.jpg moves from 1 to 2.
    m_pictures.SetCurrentPicture(Path("P/c.jpg"));
    Scan(directories);
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), 1);
    Touch({"P/a.jpg"});
    Scan(directories);
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), 2);
    m_pictures.SetCurrentPicture(Path("P/C.jpg")); // another file on this system
    Scan(directories);
    EXPECT_EQ(m_pictures.CurrentPictureIndex(), -1);
    EXPECT_TRUE(m_pictures.CurrentPictureLabelText().contains("(index not in list)"));
    EXPECT_EQ(m_pictures.ReloadedText(), "There are 3 picture ready to be used as wallpapers.");
    // Full paths, each ended by "\r\n", the last one too.
    EXPECT_EQ(m_pictures.ClipText(),
              Path("P/a.jpg") + "\r\n" + Path("P/b.jpg") + "\r\n" + Path("P/c.jpg") + "\r\n");
}
} // namespace
