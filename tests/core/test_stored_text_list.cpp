/*
 * Checks a text store of sections and key=value lines: how it parses, looks up, rewrites and saves
 * them, and what it leaves on disk when something fails. The tests write raw bytes into a
 * temporary folder, load them through the list, change values and compare the saved file byte for
 * byte. The fixture also replaces the dialogs and the error form, so questions are answered and
 * failures recorded without a window. Load and Save return false on failure after reporting it.
 * Their OnLoad and OnSave callbacks move values out of the list after parsing and into it before
 * writing.
 */
#include "StoredTextList.h"

#include "ErrorPresenter.h"
#include "FakeDialogs.h"
#include "Operation.h"
#include "StoredValues.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Stands in for the error dialog and remembers what it was asked to show.
class TRecordingErrorForm final : public TErrorPresenter {
public:
    // Takes the place of the global ErrorForm for as long as the object lives, and the destructor
    // puts the former one back. Nested instances must therefore end in reverse order.
    TRecordingErrorForm() : m_previous(ErrorForm) { ErrorForm = this; }
    ~TRecordingErrorForm() override { ErrorForm = m_previous; }
    bool ShowError(const QString&, const QString& failureMessage, const QString& report,
                   bool*) override {
        messages.append(failureMessage);
        reports.append(report);
        return true;
    }
    int RecursionCounter() const override { return 0; }

    QStringList messages;
    QStringList reports;

private:
    TErrorPresenter* m_previous;
};

class StoredTextListTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // Replaces any earlier file of that name. The local QFile closes on return, so the bytes are
    // on disk before a list reads them. It uses EXPECT_TRUE because ASSERT_TRUE cannot be used in
    // a function that returns a value.
    QString WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Returns a marker for a file that cannot be opened, so that a missing file is not mistaken
    // for an empty one where a test expects empty content.
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir m_dir;
    TFakeDialogs m_dialogs;
    TRecordingErrorForm m_errors;
};

// The whole literal, embedded NUL characters included.
template <size_t N> QByteArray WithNul(const char (&text)[N]) {
    // The length is passed explicitly because building from the pointer alone would stop at the
    // first NUL. N counts the terminator, hence N - 1.
    return QByteArray(text, N - 1);
}

struct TLookupCase {
    const char* what;
    QByteArray file;
    const char* section;
    const char* key;
    const char* value; // null: not found
};

TEST_F(StoredTextListTest, LooksKeysUpByTheFileRules) {
    // Names match without regard to case but with their spaces, so "[ Main ]" is found as " main "
    // and not as "Main". Of duplicate sections or keys the first one counts, and a key that stands
    // only in the second section is not found. A lone "[" opens no section, while "[=1" inside one
    // is a line with the key "[". A NUL ends the whole text, not just its line.
    const TLookupCase cases[] = {
        {"comment dropped", "[Main]\r\nHotkey=Q\r\n;Hotkey=Z\r\n", "Main", "Hotkey", "Q"},
        {"LF ends", "[Main]\nA=1\nB=2", "Main", "B", "2"},
        {"CR ends", "[Main]\rA=1\rB=2\r", "Main", "B", "2"},
        {"mixed ends", "[Main]\r\nA=1\rB=2\nC=3\r\r\nD=4", "Main", "C", "3"},
        {"last line unterminated", "[Main]\r\nA=1", "Main", "A", "1"},
        {"before first section", "A=0\r\n[Main]\r\nB=1\r\n", "Main", "A", nullptr},
        {"spaces in header", "[ Main ]\r\nA=1\r\n", "Main", "A", nullptr},
        {"header taken exactly", "[ Main ]\r\nA=1\r\n", " main ", "A", "1"},
        {"section case", "[Main]\r\nA=1\r\n", "MAIN", "a", "1"},
        {"space before =", "[Main]\r\nA =1\r\n", "Main", "A", nullptr},
        {"key keeps its space", "[Main]\r\nA =1\r\n", "Main", "A ", "1"},
        {"value unchanged", "[Main]\r\nA= x=y \r\n", "Main", "A", " x=y "},
        {"empty value", "[Main]\r\nA=\r\n", "Main", "A", ""},
        {"first line wins", "[Main]\r\nA=1\r\na=2\r\n", "Main", "A", "1"},
        {"duplicate section: first", "[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n", "S", "A", "1"},
        {"duplicate section: second unseen", "[S]\r\nA=1\r\n[S]\r\nB=3\r\n", "S", "B", nullptr},
        {"line without =", "[S]\r\nplain\r\n", "S", "plain", nullptr},
        {"empty section name", "[]\r\nA=1\r\n", "", "A", "1"},
        {"bracket alone", "[\r\n[S]\r\n[=1\r\n", "S", "[", "1"},
        {"empty lines", "\r\n\r\n[S]\r\n\r\nA=1\r\n\r\n", "S", "A", "1"},
        {"UTF-8 and case", "[Über]\r\nÄpfel=süß\r\n", "über", "äPFEL", "süß"},
        {"NUL ends the text", WithNul("[S]\r\nA=1\r\n\0B=2\r\n"), "S", "B", nullptr},
        {"before NUL", WithNul("[S]\r\nA=1\0\r\n"), "S", "A", "1"},
        {"byte order mark", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "S", "A", "1"},
    };
    for (const TLookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        TStoredTextList list(WriteFile(QStringLiteral("lookup.ini"), c.file));
        ASSERT_TRUE(list.Load());
        QString value;
        // The names go through fromUtf8 because the table holds them as UTF-8 bytes, and the
        // "Über" case depends on non-ASCII letters matching in both cases.
        const bool found =
            list.ReadValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), value);
        EXPECT_EQ(found, c.value != nullptr);
        // A null entry means that the lookup must fail, and then there is no value to compare. An
        // empty string is a found key with nothing after the equals sign.
        if (c.value) {
            EXPECT_EQ(value, QString::fromUtf8(c.value));
        }
    }
    EXPECT_TRUE(m_errors.messages.isEmpty());
}

TEST_F(StoredTextListTest, WritesTheFileByteForByte) {
    const QString path =
        WriteFile(QStringLiteral("options.ini"), "junk=0\n[Main]\nHotKey=Q\n;note\n\nA =1\nplain\n"
                                                 "[S]\rX=1\r[main]\nHotkey=Z\n[Empty]\n");
    TStoredTextList list(path);
    ASSERT_TRUE(list.Load());
    // The section is found under its old spelling and keeps it, while the replaced line takes the
    // new spelling of the key: HotKey=Q becomes hotkey=W in the same place.
    list.WriteString(QStringLiteral("MAIN"), QStringLiteral("hotkey"), QStringLiteral("W"));
    // "A =1" has the key "A " with a space, so this is a new key and goes to the end of the
    // section.
    list.WriteString(QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("2"));
    list.WriteString(QStringLiteral("s"), QStringLiteral("Y"), QStringLiteral("a=b"));
    list.WriteString(QStringLiteral("New"), QStringLiteral("K"), QString());
    ASSERT_TRUE(list.Save(false));
    // Loading has dropped the line before the first section, the note and the blank line, but kept
    // "plain". The second [main] stays a section of its own with its Hotkey=Z. All line ends
    // become CR LF, and a blank line closes each section.
    EXPECT_EQ(ReadFile(path), QByteArray("[Main]\r\nhotkey=W\r\nA =1\r\nplain\r\nA=2\r\n\r\n"
                                         "[S]\r\nX=1\r\nY=a=b\r\n\r\n"
                                         "[main]\r\nHotkey=Z\r\n\r\n"
                                         "[Empty]\r\n\r\n"
                                         "[New]\r\nK=\r\n\r\n"));

    // A cleared list saves as a file of zero bytes, and the file itself stays.
    list.Clear();
    ASSERT_TRUE(list.Save(false));
    EXPECT_EQ(ReadFile(path), QByteArray());
}

TEST_F(StoredTextListTest, ValuesNeverBreakTheirLine) {
    // A file name may hold anything but "/" and NUL: a line break in it must not forge lines.
    const struct {
        const char* what;
        QString value;
        QByteArray line;
    } cases[] = {
        {"plain", QStringLiteral("/p/a.jpg"), "K=/p/a.jpg"},
        {"inner quotes and backslashes as before", QStringLiteral(R"(a"b\n)"), R"(K=a"b\n)"},
        {"forged section", QStringLiteral("evil\n[DirectoryList]\nCount=0\nz.png"),
         R"(K="evil\n[DirectoryList]\nCount=0\nz.png")"},
        {"CR LF and NUL", QStringLiteral("a\r\nb") + QChar(0) + QStringLiteral("c\\"),
         R"(K="a\r\nb\0c\\")"},
        {"leading quote", QStringLiteral(R"("x")"), R"(K="\"x\"")"},
        {"quote alone", QStringLiteral("\""), R"(K="\"")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = PathOf(QStringLiteral("values.ini"));
        TStoredTextList list(path);
        list.WriteString(QStringLiteral("S"), QStringLiteral("K"), c.value);
        // The second section shows that the value before it did not spill over: had it forged a
        // header or a line, T and L would be displaced or the bytes would differ.
        list.WriteString(QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("1"));
        ASSERT_TRUE(list.Save(false));
        EXPECT_EQ(ReadFile(path), "[S]\r\n" + c.line + "\r\n\r\n[T]\r\nL=1\r\n\r\n");
        TStoredTextList again(path);
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()), c.value);
        EXPECT_EQ(again.ReadString(QStringLiteral("T"), QStringLiteral("L"), QString()), "1");
    }

    // Values of older files that merely look quoted read as they stand.
    const char* const literal[] = {R"("")",   R"("abc")", R"("a"b\n")", R"("a\x")",
                                   R"("a\")", R"(x"\n")", R"(")",       R"("\n)"};
    // None of these is what the writer would produce, so unescaping them would change old data.
    // "abc" needed no quotes, "a"b\n" has a bare quote inside, \x is no known escape, and in "a\"
    // the last quote is itself escaped, which leaves the text unclosed.
    for (const char* text : literal) {
        SCOPED_TRACE(text);
        TStoredTextList list(
            WriteFile(QStringLiteral("old.ini"), QByteArray("[S]\nK=") + text + "\n"));
        ASSERT_TRUE(list.Load());
        EXPECT_EQ(list.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()),
                  QString::fromUtf8(text));
    }
    EXPECT_TRUE(m_errors.messages.isEmpty());
}

TEST_F(StoredTextListTest, BytesThatAreNotUtf8GoBackUnchanged) {
    // Latin-1, an encoded surrogate, a code point above U+10FFFF, an overlong "/", a cut
    // sequence, between valid UTF-8.
    const QByteArray odd =
        "/p/caf\xe9.png|\xed\xa0\x80|\xf4\x90\x80\x80|\xc0\xaf|\xe2\x82|\xc3\xa9";
    const QByteArray file = "[Caf\xe9]\r\nA=" + odd + "\r\n\r\n";
    const QString path = WriteFile(QStringLiteral("bytes.ini"), file);
    TStoredTextList list(path);
    ASSERT_TRUE(list.Load());
    // A byte that is not valid UTF-8 is held as a lone low surrogate, 0xDC00 plus the byte: E9
    // becomes 0xDCE9. Valid UTF-8 does not decode to such a code, so saving can turn it back into
    // the one byte.
    const QString section = QStringLiteral("Caf") + QChar(char16_t(0xDCE9)); // the byte E9
    const QString value = list.ReadString(section, QStringLiteral("A"), {});
    // A replacement character would mean that the original byte was lost, and the saved file could
    // no longer match.
    EXPECT_FALSE(value.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(value.endsWith(QStringLiteral("|\u00e9")));
    // Writing the decoded value under a new key shows that encoding restores the bytes also for
    // lines that were not simply kept from the file.
    list.WriteString(section, QStringLiteral("B"), value);
    ASSERT_TRUE(list.Save(false));
    EXPECT_EQ(ReadFile(path), "[Caf\xe9]\r\nA=" + odd + "\r\nB=" + odd + "\r\n\r\n");
}

TEST_F(StoredTextListTest, LoadCallsOnLoadWhileLoading) {
    TStoredTextList list(PathOf(QStringLiteral("missing.ini")));
    int calls = 0;
    list.OnLoad = [&](TStoredTextList& loaded, quint8 parameter) {
        ++calls;
        EXPECT_EQ(&loaded, &list);
        EXPECT_EQ(parameter, 42);
        EXPECT_TRUE(loaded.IsLoading());
        qint32 value = 5;
        // The key does not exist, so the variable keeps the value it had. Defaults are thus
        // whatever the caller's variables hold before loading.
        ReadIntSTL(loaded, QStringLiteral("Main"), QStringLiteral("V"), value, 10, 0);
        EXPECT_EQ(value, 5);
    };
    EXPECT_TRUE(list.Load(42)) << "a missing file is no error";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(list.IsLoading());

    list.WriteString(QStringLiteral("Old"), QStringLiteral("K"), QStringLiteral("1"));
    const QString other = WriteFile(QStringLiteral("other.ini"), "[Main]\nV=7\n");
    // The callback expects the parameter 42 and an absent V, but other.ini contains V=7 and is
    // loaded with 0. A list without a callback loads just the text.
    list.OnLoad = nullptr;
    // LoadFrom also makes the given file the list's own path, and a later Save goes there.
    EXPECT_TRUE(list.LoadFrom(other, 0));
    EXPECT_EQ(list.FilePath(), other);
    EXPECT_EQ(list.ToBytes(), QByteArray("[Main]\r\nV=7\r\n\r\n")) << "old content replaced";
    EXPECT_TRUE(m_errors.messages.isEmpty());
}

TEST_F(StoredTextListTest, ErrorInOnLoadStopsTheLoadThere) {
    const QString path = WriteFile(QStringLiteral("colours.ini"),
                                   "[Wallpaper]\nFirst=3\nFillingPictureColor=blurple\nLast=9\n");
    TStoredTextList list(path);
    qint32 first = 0;
    qint32 last = 0;
    TColor colour = 77;
    list.OnLoad = [&](TStoredTextList& loaded, quint8) {
        const QString section = QStringLiteral("Wallpaper");
        ReadIntSTL(loaded, section, QStringLiteral("First"), first, 10, 0);
        // The colour text cannot be converted, and the error leaves the callback at this point.
        // Load catches it, reports it and returns false, so First has been set while Last is not
        // reached.
        ReadColorSTL(loaded, section, QStringLiteral("FillingPictureColor"), colour);
        ReadIntSTL(loaded, section, QStringLiteral("Last"), last, 10, 0);
    };
    EXPECT_FALSE(list.Load());
    EXPECT_FALSE(list.IsLoading());
    EXPECT_EQ(first, 3) << "values moved before the error stay";
    EXPECT_EQ(colour, 77);
    EXPECT_EQ(last, 0) << "later keys keep their current values";
    // ASSERT_EQ stops the test when no message was recorded, because front() on the empty report
    // list below would be invalid.
    ASSERT_EQ(m_errors.messages, QStringList{QStringLiteral("Failed to load file.")});
    EXPECT_TRUE(m_errors.reports.front().contains(QStringLiteral("TStoredTextList::Load")));
    EXPECT_TRUE(m_errors.reports.front().contains(
        QStringLiteral("'blurple' is not a valid integer value")));
    EXPECT_FALSE(FunStatContext.Failed()) << "a showing operation clears the failure";
}

TEST_F(StoredTextListTest, WhatIsNoRegularFileFailsTheLoadAtOnce) {
    // A FIFO would hold open() until a writer comes, a device read() for ever.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ini")));
    // The FIFO has no writer in this test, so a load that simply opened it would block the whole
    // run.
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf(QStringLiteral("fifo.ini"))).constData(), 0600), 0);
    for (const QString& path : {PathOf(QStringLiteral("folder.ini")),
                                PathOf(QStringLiteral("fifo.ini")), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        // The recorder belongs to the fixture and collects over the loop, so it is emptied for
        // each path.
        m_errors.messages.clear();
        m_errors.reports.clear();
        TStoredTextList list(path);
        bool called = false;
        list.OnLoad = [&](TStoredTextList&, quint8) { called = true; };
        EXPECT_FALSE(list.Load());
        // Unlike a missing file, which counts as an empty list and still calls OnLoad, a path of
        // the wrong kind fails before the callback.
        EXPECT_FALSE(called);
        EXPECT_FALSE(list.IsLoading());
        EXPECT_EQ(m_errors.messages, QStringList{QStringLiteral("Failed to load file.")});
        // value(0) gives an empty string when nothing was reported, so the check fails cleanly
        // where front() would be invalid.
        EXPECT_TRUE(m_errors.reports.value(0).contains(QStringLiteral("Not a regular file.")));
    }
}

TEST_F(StoredTextListTest, ReadProtectedFileFailsTheLoad) {
    // Root may read a file whatever its permission bits say, so the failure needs a process
    // without root rights. When the helper returns true, the test ends here in this process.
    if (RanAsUnprivileged())
        return;
    const QString locked = WriteFile(QStringLiteral("locked.ini"), "[S]\nA=1\n");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    TStoredTextList lockedList(locked);
    EXPECT_FALSE(lockedList.Load());
    EXPECT_EQ(m_errors.messages, QStringList{QStringLiteral("Failed to load file.")});
}

TEST_F(StoredTextListTest, MalformedFilesLoadWhatTheyCan) {
    QByteArray garbage(64 * 1024, '\0');
    // The fixed seed gives the same garbage on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (char& byte : garbage)
        byte = static_cast<char>(random.bounded(1, 256)); // no NUL, so all of it is read
    const QByteArray longValue(1024 * 1024, 'v');
    // The known keys stand before and after the garbage. A is found first whatever the garbage
    // holds, and the line break before [T] makes sure that the header starts a line of its own.
    const QByteArray bytes = "[S]\nA=1\n" + garbage + "\n[T]\nLong=" + longValue + "\nB=2\n";
    TStoredTextList list(WriteFile(QStringLiteral("garbage.ini"), bytes));
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.ReadString(QStringLiteral("S"), QStringLiteral("A"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(list.ReadString(QStringLiteral("T"), QStringLiteral("Long"), QString()).size(),
              longValue.size());
    EXPECT_EQ(list.ReadString(QStringLiteral("T"), QStringLiteral("B"), QString()),
              QStringLiteral("2"));
    ASSERT_TRUE(list.SaveAs(PathOf(QStringLiteral("again.ini")), false));
    TStoredTextList again(PathOf(QStringLiteral("again.ini")));
    ASSERT_TRUE(again.Load());
    // The first load may drop lines, so the comparison is with the loaded list and not with the
    // input. Saving and loading once more must change nothing.
    EXPECT_EQ(again.ToBytes(), list.ToBytes()) << "what was loaded survives a round trip";
}

TEST_F(StoredTextListTest, OverwriteQuestion) {
    const QString path = WriteFile(QStringLiteral("skin.ini"), "old");
    TStoredTextList list(PathOf(QStringLiteral("new.ini")));
    int saves = 0;
    // OnSave runs before the text is written, so the line it adds is already in the file of that
    // same save. It sets the same key each time, and repeated saves do not make the list grow.
    list.OnSave = [&](TStoredTextList& saved, quint8 parameter) {
        ++saves;
        EXPECT_EQ(parameter, 3);
        saved.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    };

    EXPECT_TRUE(list.Save(true, 3)) << "no question for a new file";
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());

    m_dialogs.answer = 7; // No
    EXPECT_FALSE(list.SaveAs(path, true, 3));
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].text, QStringLiteral("File \"") + path +
                                           QStringLiteral("\"already exists.\nOverwrite it?"));
    EXPECT_EQ(m_dialogs.boxes[0].style, TMessageStyle::Question);
    EXPECT_EQ(saves, 1) << "a declined overwrite does not call OnSave";
    EXPECT_EQ(ReadFile(path), QByteArray("old"));

    m_dialogs.answer = 1; // Yes
    // SaveAs has made skin.ini the list's path although the overwrite was declined, so this plain
    // Save asks about that file and replaces it.
    EXPECT_TRUE(list.Save(true, 3));
    EXPECT_EQ(ReadFile(path), QByteArray("[S]\r\nA=1\r\n\r\n"));
    EXPECT_TRUE(list.Save(false, 3));
    // Two questions in all: the declined one and the accepted one. Save(false) overwrote an
    // existing file without asking.
    EXPECT_EQ(m_dialogs.boxes.size(), 2);
    EXPECT_TRUE(m_errors.messages.isEmpty());
}

TEST_F(StoredTextListTest, SaveKeepsPermissionsAndGivesTheOwnerReadAndWrite) {
    using P = QFileDevice;
    // Saving adds read and write for the owner and keeps the bits of group and others. A file of
    // 0440 plus read for others becomes 0644, and one with no permissions at all becomes 0600.
    const struct {
        QFileDevice::Permissions before;
        QFileDevice::Permissions after;
    } cases[] = {
        {P::ReadOwner | P::WriteOwner | P::ReadGroup, P::ReadOwner | P::WriteOwner | P::ReadGroup},
        {P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup | P::ReadOther,
         P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup | P::ReadOther},
        {P::ReadOwner | P::ReadGroup | P::ReadOther,
         P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther},
        {P::WriteOwner, P::ReadOwner | P::WriteOwner},
        {{}, P::ReadOwner | P::WriteOwner},
    };
    // Qt also reports what the current user may do in separate User flags. They depend on who runs
    // the tests, so they are masked out before comparing.
    const auto unixBits = [](QFileDevice::Permissions p) {
        return p & ~(P::ReadUser | P::WriteUser | P::ExeUser);
    };
    for (const auto& c : cases) {
        const QString path = WriteFile(QStringLiteral("perm.ini"), "old");
        ASSERT_TRUE(QFile::setPermissions(path, c.before));
        TStoredTextList list(path);
        // The list is filled without Load, so the cases whose old file cannot be read still test
        // just the save.
        list.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
        EXPECT_TRUE(list.Save(false));
        EXPECT_EQ(ReadFile(path), QByteArray("[S]\r\nA=1\r\n\r\n"));
        EXPECT_EQ(unixBits(QFile::permissions(path)), c.after)
            << std::hex << c.before.toInt() << " -> " << QFile::permissions(path).toInt();
        // After a failed save the file would still have the permissions of this case, and the next
        // WriteFile might be unable to open it. Removing it makes the next case start from a new
        // file.
        QFile::setPermissions(path, P::ReadOwner | P::WriteOwner);
        QFile::remove(path);
    }
    EXPECT_TRUE(m_errors.messages.isEmpty());
}

TEST_F(StoredTextListTest, SaveThroughALinkWritesTheTarget) {
    const QString target = WriteFile(QStringLiteral("real.ini"), "old");
    const QString link = PathOf(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(target, link));
    TStoredTextList list(link);
    list.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_TRUE(list.Save(false));
    // Renaming a new file over the link would turn the link into a regular file and leave the
    // target old. The save has to follow the link first and replace what it points to.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(ReadFile(target), QByteArray("[S]\r\nA=1\r\n\r\n"));
}

TEST_F(StoredTextListTest, FailedSaveLeavesTheOldFileWhole) {
    // A write that runs out of room half-way: the file size limit works for root too.
    const QString path = WriteFile(QStringLiteral("options.ini"), "[Old]\r\nA=1\r\n\r\n");
    TStoredTextList list(path);
    // The text comes to 7897 bytes: 7890 for the thousand lines and 7 for the header and the
    // closing blank line. That is far above the limit of 1000 set below, so the write must break
    // off part way.
    for (int i = 0; i < 1000; ++i)
        list.WriteString(QStringLiteral("S"), QStringLiteral("K%1").arg(i), QStringLiteral("v"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowering just the soft limit lets the process raise it again afterwards without special
    // rights.
    small.rlim_cur = 1000;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write returns an error instead, and Save can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved1 = list.Save(false);
    // The limit is for the whole process, so it is lifted before any check runs. Test output sent
    // to a file would otherwise be cut off too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved1);
    EXPECT_EQ(ReadFile(path), QByteArray("[Old]\r\nA=1\r\n\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("options.ini")})
        << "no temporary file is left behind";
    EXPECT_EQ(m_errors.messages, QStringList{QStringLiteral("Failed to save file.")});
    QString value;
    // The last key added is still there, so the user can save again elsewhere after a failure.
    EXPECT_TRUE(list.ReadValue(QStringLiteral("S"), QStringLiteral("K999"), value))
        << "the content stays in memory";
}

TEST_F(StoredTextListTest, FailedCommitIsAFailedSave) {
    // In a sticky folder (as /tmp) a user may write another user's writable file but not
    // replace it: the new text is written beside it and the rename over it fails.
    const QByteArray old = "[Old]\r\nA=1\r\n\r\n";
    if (RanAsUnprivileged([&](const QString& folder) {
            QFile file(folder + QStringLiteral("/shared.ini"));
            // Inside the lambda ASSERT_TRUE leaves the lambda alone, not the test around it.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
            file.close();
            ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther));
        }))
        return;
    const QString path = QDir::temp().filePath(QStringLiteral("shared.ini"));
    struct stat info {};
    // The owner of a file may replace it even in a sticky folder. With an own file the save would
    // succeed and the failing rename would not be reached, so the test is skipped.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || info.st_uid == ::geteuid())
        GTEST_SKIP() << "needs another user's file in a sticky folder: run the tests as root";

    TStoredTextList list(path);
    list.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("2"));
    EXPECT_FALSE(list.Save(false));
    // Everyone may write to this file, so a fallback that wrote into it directly would succeed and
    // change the content. The old bytes show that the save did not try that.
    EXPECT_EQ(ReadFile(path), old);
    ASSERT_EQ(m_errors.messages, QStringList{QStringLiteral("Failed to save file.")});
    EXPECT_TRUE(m_errors.reports.front().contains(QStringLiteral("Failed to write file.")));
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("shared.ini*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("shared.ini")})
        << "no temporary file is left behind";
}

TEST_F(StoredTextListTest, SaveFailures) {
    const QString blocker = WriteFile(QStringLiteral("not-a-folder"), "x");
    // A regular file stands where the path needs a folder, so no file can be created below it.
    TStoredTextList list(blocker + QStringLiteral("/options.ini"));
    list.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_FALSE(list.Save(false));
    EXPECT_EQ(ReadFile(blocker), QByteArray("x"));

    TStoredTextList throwing(PathOf(QStringLiteral("throwing.ini")));
    // The exception comes before anything is written, so the save fails like one with a disk error
    // and creates no file.
    throwing.OnSave = [](TStoredTextList&, quint8) { TM_THROW(QStringLiteral("no")); };
    EXPECT_FALSE(throwing.Save(false));
    EXPECT_FALSE(QFile::exists(throwing.FilePath()));
    // Two failed saves give two messages, one from each list.
    EXPECT_EQ(m_errors.messages, QStringList(2, QStringLiteral("Failed to save file.")));
}

TEST_F(StoredTextListTest, LockedFolderKeepsTheOldFile) {
    if (RanAsUnprivileged())
        return;
    const QString folder = PathOf(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("locked")));
    const QString path = folder + QStringLiteral("/options.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Without write permission on the folder no new file can be created beside the old one,
    // although options.ini itself is still writable.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    TStoredTextList locked(path);
    locked.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_FALSE(locked.Save(false)) << "no direct write into the old file";
    EXPECT_EQ(ReadFile(path), QByteArray("old"));
    EXPECT_EQ(m_errors.messages, QStringList{QStringLiteral("Failed to save file.")});
    // The folder gets its write permission back so that the temporary directory can delete its
    // contents when the fixture ends.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
} // namespace
