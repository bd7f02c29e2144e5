/*
 * Exercises the picture scan that runs beside the event loop, on real files in a temporary folder.
 * The tests list folders in a TPictureCatalogue, start a scan with LoadPictureFileNames or
 * ReloadFileNames, and turn the event loop until Scanning() is false before they compare the final
 * list. Until then the list holds its earlier content. The fixture supplies the files and records
 * message boxes, which a reload shows and a plain load does not.
 */
#include "PictureCatalogue.h"

#include "DirectoryList.h"

#include "FakeDialogs.h"
#include "RunEventsUntil.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {
const TDecoderFormats Formats = {"jpg", "png"};

class PictureCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_catalogue = std::make_unique<TPictureCatalogue>(TPictureExtensions(Formats));
    }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    // Empty files are enough, as the scan goes by the file name. ASSERT_TRUE ends just this
    // helper, so the calling test goes on after a failure.
    void Touch(const QStringList& files) {
        for (const QString& file : files) {
            QDir().mkpath(QFileInfo(Path(file)).absolutePath());
            QFile f(Path(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // folders x files empty files, every fourth not a picture, in an order the sort must mend.
    void MakeTree(int folders, int files) {
        for (int d = folders - 1; d >= 0; --d) {
            const QString folder = Path(QStringLiteral("Big/Folder %1").arg(d));
            ASSERT_TRUE(QDir().mkpath(folder));
            for (int f = 0; f < files; ++f) {
                // Every index with remainder 3 becomes a .txt, so 200 files give 150 pictures. The
                // upper-case JPG also checks that the extension matches regardless of case.
                QFile file(folder + QStringLiteral("/IMG_%1.%2").arg(f).arg(
                                        f % 4 == 3 ? QStringLiteral("txt") : QStringLiteral("JPG")));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
    }
    // What the scan on the calling thread gives for the catalogue's directories.
    QStringList ScannedHere() const {
        TPictureList here;
        here.LoadPictureFileNames(m_catalogue->Directories(),
                                  m_catalogue->Extensions().Filter());
        return here.Names();
    }
    bool WaitForScan() {
        return RunEventsUntil([this] { return !m_catalogue->Scanning(); }, 60000);
    }

    QTemporaryDir m_dir;
    TFakeDialogs m_dialogs;
    std::unique_ptr<TPictureCatalogue> m_catalogue;
};
} // namespace

TEST_F(PictureCatalogueTest, ALargeScanLeavesTheLoopTurningAndGivesTheSameList) {
    Touch({"Old/a.jpg", "Old/b.jpg", "Old/c.jpg"});
    m_catalogue->AddDirectory(Path("Old"), true, false);
    m_catalogue->LoadPictureFileNames();
    ASSERT_TRUE(WaitForScan());
    TPictureList& pictures = m_catalogue->Pictures();
    // Index 0 is a.jpg, so the step taken during the scan must land on b.jpg.
    pictures.SelectPicture(0, QString());

    MakeTree(100, 200);
    m_catalogue->AddDirectory(Path("Big"), true, true);
    int finished = 0;
    int counted = 0;
    // Connected after the first scan, so the counters see the second one alone.
    QObject::connect(m_catalogue.get(), &TPictureCatalogue::ScanFinished, [&] { ++finished; });
    QObject::connect(m_catalogue.get(), &TPictureCatalogue::PictureCountChanged,
                     [&] { ++counted; });
    int ticksWhileScanning = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (m_catalogue->Scanning())
            ++ticksWhileScanning;
    });
    // An interval of 0 fires on each turn of the event loop, so a tick while scanning shows the
    // loop was not blocked.
    timer.start(0);
    m_catalogue->LoadPictureFileNames();
    EXPECT_TRUE(m_catalogue->Scanning());

    // Until the scan ends the steps go through the list as it was.
    pictures.ChooseNextPicture(true, false);
    EXPECT_EQ(pictures.CurrentPicture(), Path("Old/b.jpg"));
    EXPECT_EQ(pictures.Count(), 3);
    EXPECT_EQ(counted, 0) << "the count comes when the scan ends";

    ASSERT_TRUE(WaitForScan());
    EXPECT_GT(ticksWhileScanning, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(counted, 1);
    // The three old pictures plus 100 folders of 150 make 15003.
    EXPECT_EQ(pictures.Count(), 3 + 100 * 150);
    EXPECT_EQ(pictures.Names(), ScannedHere());
    EXPECT_EQ(pictures.CurrentPicture(), Path("Old/b.jpg"));
    EXPECT_EQ(pictures.CurrentPictureIndex(), 1);
    EXPECT_TRUE(m_dialogs.boxes.isEmpty()) << "only a reload tells the count";
}

TEST_F(PictureCatalogueTest, ASecondReloadStartsOverAndTellsOnce) {
    MakeTree(20, 200);
    m_catalogue->AddDirectory(Path("Big"), true, true);
    int finished = 0;
    QObject::connect(m_catalogue.get(), &TPictureCatalogue::ScanFinished, [&] { ++finished; });
    m_catalogue->ReloadFileNames();
    Touch({"Big/new.jpg"});
    // The test runs no events between the two reloads, so the first scan is replaced before its
    // result can be told. The new file makes the count 20 * 150 + 1 = 3001.
    m_catalogue->ReloadFileNames();
    ASSERT_TRUE(WaitForScan());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_catalogue->Pictures().Count(), 20 * 150 + 1);
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].text, m_catalogue->Pictures().ReloadedText());
    // Nothing of the first scan comes later.
    EXPECT_FALSE(RunEventsUntil([&] { return finished > 1; }, 200));
}

TEST_F(PictureCatalogueTest, EndingMidScanStopsIt) {
    MakeTree(50, 200);
    m_catalogue->AddDirectory(Path("Big"), true, true);
    m_catalogue->LoadPictureFileNames();
    ASSERT_TRUE(m_catalogue->Scanning());
    m_catalogue.reset(); // stops the walk and waits for it

    // A token stopped beforehand must give an empty list, though the folder holds 50 * 150 = 7500
    // pictures.
    std::stop_source stopped;
    stopped.request_stop();
    TDirectoryList directories;
    directories.AddDirectory(Path("Big"), true, true);
    EXPECT_EQ(TPictureList::ScanPictureFileNames(directories.Entries(),
                                                 TPictureExtensions(Formats).Filter(),
                                                 stopped.get_token())
                  .Count(),
              0);
}

TEST_F(PictureCatalogueTest, TheCurrentPictureOutlivesAScanThatRemovedIt) {
    Touch({"P/a.jpg", "P/b.jpg", "P/c.jpg"});
    m_catalogue->AddDirectory(Path("P"), true, false);
    m_catalogue->LoadPictureFileNames();
    ASSERT_TRUE(WaitForScan());
    // Index 1 is b.jpg, the file deleted next. Its path stays current after the reload while the
    // index becomes -1.
    m_catalogue->Pictures().SelectPicture(1, QString());
    ASSERT_TRUE(QFile::remove(Path("P/b.jpg")));
    m_catalogue->ReloadFileNames();
    ASSERT_TRUE(WaitForScan());
    const TPictureList& pictures = m_catalogue->Pictures();
    EXPECT_EQ(pictures.Names(), (QStringList{Path("P/a.jpg"), Path("P/c.jpg")}));
    EXPECT_EQ(pictures.CurrentPicture(), Path("P/b.jpg"));
    EXPECT_EQ(pictures.CurrentPictureIndex(), -1);
}

TEST_F(PictureCatalogueTest, ALinkLoopAndAnUnreadableFolderNeitherHangNorCount) {
    // Root may read a folder whatever its mode, so chmod 0 would lock nothing for it.
    if (RanAsUnprivileged())
        return;
    Touch({"P/a.jpg", "P/sub/b.jpg", "P/locked/x.jpg"});
    // P/sub/loop leads back to P; a walk that followed it would find a.jpg again under P/sub/loop,
    // and so on without end.
    ASSERT_EQ(::symlink(QFile::encodeName(Path("P")).constData(),
                        QFile::encodeName(Path("P/sub/loop")).constData()),
              0);
    ASSERT_EQ(::chmod(QFile::encodeName(Path("P/locked")).constData(), 0), 0);
    m_catalogue->AddDirectory(Path("P"), true, true);
    m_catalogue->ReloadFileNames();
    // The result is kept until the mode is restored, because a failing ASSERT returns at once and
    // would leave a folder the temporary directory cannot clear.
    const bool ended = WaitForScan();
    ::chmod(QFile::encodeName(Path("P/locked")).constData(), 0700);
    ASSERT_TRUE(ended);
    EXPECT_EQ(m_catalogue->Pictures().Names(),
              (QStringList{Path("P/a.jpg"), Path("P/sub/b.jpg")}));
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].text, "There are 2 picture ready to be used as wallpapers.");
}
