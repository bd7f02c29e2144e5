/*
 * Drives the calendar page of a real main form with fake dialogs and a fake screen, and checks
 * that page, settings, skin files and options file agree. Each test starts from a fresh program
 * control and form whose files lie in a temporary directory. Skins are compared key by key through
 * the CalendarSkinKeys table, so a key added there is covered by the loops without further code.
 * Redraws are not carried out but counted: each build request lands in one list with its reload
 * flag. Tests clear that list after their preparations, or the builds these requested would be
 * counted too.
 */
#include "MainForm.h"

#include "ActionLabel.h"
#include "CalendarPage.h"
#include "CalendarSkinKeys.h"
#include "ColorPanel.h"
#include "DateTimeDays.h"
#include "Fonts.h"
#include "StoredTextList.h"

#include "FakeDialogs.h"
#include "FakeErrorPresenter.h"
#include "FakeFileDialogs.h"
#include "NamedChild.h"
#include "WallpaperTestServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The keys of a section in file order, or the section names when section is empty.
QStringList Keys(const QByteArray& file, const QString& section = QString()) {
    // Lines must end in CR LF, as the stored files do; with a bare LF the whole text would be one
    // line. For "[A]", "x=1", "[B]", "y=2" the result is A, B without a section, and y for section
    // "B".
    QStringList keys;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[')) {
            if (section.isEmpty())
                keys.append(line.mid(1, line.size() - 2));
            // Set anew at each header, so a section ends where the next begins. Without a section
            // name it is true only for a header "[]", which keeps key lines out of the list of
            // sections.
            inside = line == u'[' + section + u']';
        } else if (inside && line.contains(u'=')) {
            keys.append(line.left(line.indexOf(u'=')));
        }
    }
    // A section that is missing and one that has no keys both give an empty list.
    return keys;
}

// The order of the table is also the order in which a save must write the keys, so the tests
// compare whole lists and notice a missing, doubled or misplaced key alike.
QStringList FileOrder() {
    QStringList keys;
    for (const TSkinKey& key : CalendarSkinKeys)
        keys.append(QString::fromLatin1(key.Name));
    return keys;
}

class MainFormCalendarTest : public ::testing::Test {
protected:
    // The form needs the control and the services are put into the same control, so the control
    // comes first. The options path is set before any test calls BeforeRun or CloseProgram, which
    // read and write that file.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_control = std::make_unique<TProgramControl>();
        m_form = std::make_unique<TMainForm>(*m_control);
        m_control->OptionsFileName = Path("Tapestrymix.ini");
        m_services = std::make_unique<TWallpaperTestServices>(*m_control);
        m_page = NamedChild<TCalendarPage>(*m_form, "CalendarPage");
        // With the guard on, requests for a build are held back and m_builds would stay empty. The
        // tests that go through BeforeRun switch it on again first.
        m_control->Wallpaper().SuspendWallpaperBuild = false;
        QObject::connect(&m_control->Wallpaper(), &TWallpaperControl::BuildRequested,
                         [this](bool reload) { m_builds.append(reload); });
    }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    template <class T> T* Find(const char* name) const { return NamedChild<T>(*m_form, name); }
    // Emits the label's signal directly, so the page need not be shown and no mouse position
    // matters.
    static void Click(TActionLabel* label) { emit label->clicked(); }

    // Every key away from the built-in skin: another item of each list (another installed
    // family where there is one), the other check state, another colour; and Show off.
    TCalendarSkin ChangedSkin() const {
        // Starts from what the page shows, so that "another" value means another than the one in
        // the control now, fonts included.
        TCalendarSkin skin = m_page->Skin();
        for (const TSkinKey& key : CalendarSkinKeys) {
            switch (key.Kind) {
            case TSkinKeyKind::Choice: {
                const QComboBox* box = m_page->ComboBox(key.Name);
                // The last item is taken unless it is the current one, then the first. With items
                // 1, 2, 3 and 2 or 1 showing the result is 3; with 3 showing it is 1. A list of
                // one item has no other and stays as it is.
                const QString last = box->itemText(box->count() - 1);
                const QString other = last != box->currentText() ? last : box->itemText(0);
                // A choice is stored either as text or as a number; the member pointer Text is
                // null for the numeric ones, whose item text is converted.
                if (key.Text)
                    skin.*key.Text = other;
                else
                    skin.*key.Number = other.toInt();
                break;
            }
            case TSkinKeyKind::Check:
                skin.*key.Flag = !(skin.*key.Flag);
                break;
            case TSkinKeyKind::Color:
                // XOR with a mask that is not zero gives a different number for every colour, and
                // this mask touches only the three low bytes.
                skin.*key.Number ^= 0x102030;
                break;
            }
        }
        // Show is no key of the table, so the loop above does not reach it.
        skin.Show = false;
        return skin;
    }
    // The built-in skin as the controls show it: fonts on installed families.
    static TCalendarSkin DefaultSkin() {
        // A font box lists installed families only, so a built-in font that is not installed shows
        // as the family it resolves to. Comparing the page with a plain TCalendarSkin would depend
        // on the machine's fonts.
        TCalendarSkin skin;
        for (QString* font :
             {&skin.YearTextFont, &skin.MonthTextFont, &skin.DayOfWeekTextFont, &skin.DaysTextFont})
            *font = ResolveFontFamily(*font);
        return skin;
    }
    // Takes the first skin by value and changes that copy; choices, checks, Show and the place
    // stay those of the first argument.
    static TCalendarSkin WithColorsOf(TCalendarSkin skin, const TCalendarSkin& colours) {
        for (const TSkinKey& key : CalendarSkinKeys)
            if (key.Kind == TSkinKeyKind::Color)
                skin.*key.Number = colours.*key.Number;
        return skin;
    }
    // The file is closed when the function returns, so the code under test finds all bytes
    // written. A failed ASSERT leaves only this helper, not the test that called it.
    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Loads the given bytes into the list first and then sets the skin's keys in it, so sections
    // in the earlier content that the skin does not use are still in the file.
    void WriteSkinFile(const QString& path, const TCalendarSkin& skin,
                       const QByteArray& before = QByteArray()) {
        TStoredTextList list(path);
        list.FromBytes(before);
        SaveCalendarSkinSTL(list, skin);
        WriteFile(path, list.ToBytes());
    }
    // A file that cannot be opened reads as empty, so the comparison that follows fails instead of
    // the helper.
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order: the services and the form go before the control they
    // were built on, and the directory goes last, after everything that may still use its files.
    QTemporaryDir m_dir;
    TFakeDialogs m_dialogs;
    TFakeFileDialogs m_files;
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TWallpaperTestServices> m_services;
    TCalendarPage* m_page = nullptr;
    // One entry for each build requested: false for a redraw, true where the picture is to be
    // reloaded.
    QList<bool> m_builds;
};

// The controls are found by the name derived from the key, and by type, so a key whose control is
// of the wrong kind fails here as well.
TEST_F(MainFormCalendarTest, EveryKeyHasItsNamedControlOnThePageShowingTheBuiltInSkin) {
    QWidget* page = Find<QWidget>("CalendarTabSheet");
    for (const TSkinKey& key : CalendarSkinKeys) {
        SCOPED_TRACE(key.Name);
        const QString name = SkinKeyControlName(key);
        switch (key.Kind) {
        case TSkinKeyKind::Choice: {
            auto* box = page->findChild<QComboBox*>(name);
            ASSERT_NE(box, nullptr);
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items.append(box->itemText(i));
            // Font lists depend on the machine and are compared with the installed families; the
            // other lists are fixed for their kind.
            EXPECT_EQ(items, key.Items == TSkinItems::Fonts ? InstalledFontFamilies()
                                                            : SkinChoiceItems(key.Items));
            break;
        }
        case TSkinKeyKind::Check:
            EXPECT_NE(page->findChild<QCheckBox*>(name), nullptr);
            break;
        case TSkinKeyKind::Color: {
            auto* panel = page->findChild<TColorPanel*>(name);
            ASSERT_NE(panel, nullptr);
            // The panel's own default must be that of the skin structure, otherwise a reset in the
            // panel and the default skin would give two different colours.
            EXPECT_EQ(panel->DefaultColor(), TCalendarSkin().*key.Number);
            EXPECT_FALSE(panel->toolTip().isEmpty());
            break;
        }
        }
    }
    // Written out in full on purpose: the loop above derives its names with SkinKeyControlName and
    // would still pass if that function and the page changed together.
    for (const char* name :
         {"ShowCalendarBackCheckBox", "SimpleCalendarBackCheckBox",
          "CalendarOtherMonthsWeeksComboBox", "CalendarFrameBack1ColorPanel",
          "ShowCalendarCheckBox", "CalendarLoadSkinLabel", "CalendarLoadSkinColorsLabel",
          "CalendarSaveSkinLabel", "CalendarDefaultSkinLabel", "CalendarSetDesktopPositionLabel"})
        EXPECT_NE(page->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(m_page->Skin(), DefaultSkin());
    EXPECT_TRUE(m_page->ShowCalendarCheckBox->isChecked());
}

TEST_F(MainFormCalendarTest, ThePageShowsTheSkinAndEachChangeThereRedraws) {
    const TCalendarSkin changed = ChangedSkin();
    // Goes from the settings to the page; the second half of the test goes the other way.
    m_control->Settings().SetCalendarSkin(changed);
    EXPECT_EQ(m_page->Skin(), changed);
    EXPECT_EQ(m_builds, QList<bool>{false}) << "one redraw for the whole skin, none reloads";

    // A box, a check, a colour panel and Show changed on the page: each is the setting at once.
    m_builds.clear();
    QComboBox* thickness = m_page->ComboBox("OutlineThickness");
    // Picks whichever of the first two items is not current, because a combo box reports no change
    // when it is set to the index it already has.
    thickness->setCurrentIndex(thickness->currentIndex() == 0 ? 1 : 0);
    m_page->CheckBox("ShowBack")->toggle();
    SetPanelColor(m_page->ColorPanel("FrameBack1Color"), RGBColor(1, 2, 3));
    m_page->ShowCalendarCheckBox->toggle();
    // Four changes give four requests, none of them gathered into one and none reloading the
    // picture.
    EXPECT_EQ(m_builds, QList<bool>(4, false));
    TCalendarSkin shown = m_control->Settings().CalendarSkin();
    EXPECT_EQ(shown.FrameBack1Color, RGBColor(1, 2, 3));
    EXPECT_EQ(shown.ShowBack, !changed.ShowBack);
    // ChangedSkin has Show off, so one toggle turns it on.
    EXPECT_TRUE(shown.Show);
    // Filling the skin from the page must change nothing in it, which shows that page and settings
    // hold the same values for all that the page covers.
    m_page->GetSkin(shown);
    EXPECT_EQ(shown, m_control->Settings().CalendarSkin());

    TCalendarSkin placed = changed;
    // GetSkin writes over only what the page has controls for. A place lost here would move the
    // calendar with each change on the page.
    placed.RectLeft = 0.25;
    m_page->GetSkin(placed);
    EXPECT_EQ(placed.RectLeft, 0.25) << "the place is not the page's";
}

TEST_F(MainFormCalendarTest, ASkinFileLoadsWholeOrColoursOnlyAndBuildsOnce) {
    const TCalendarSkin changed = ChangedSkin();
    // The file holds every key with a changed value, so a load that takes more than the colours
    // shows in the comparison below.
    WriteSkinFile(Path("mine.csk"), changed);
    m_files.answer = Path("mine"); // no extension: ".csk" is added

    Click(Find<TActionLabel>("CalendarLoadSkinColorsLabel"));
    ASSERT_EQ(m_files.requests.size(), 1);
    EXPECT_EQ(m_files.requests[0].kind, "open");
    EXPECT_EQ(m_files.requests[0].caption, "Load calendar colors");
    EXPECT_TRUE(m_files.requests[0].anyName);
    EXPECT_EQ(m_files.requests[0].title + " (" + m_files.requests[0].filter + ")", "Skins (*.csk)");
    EXPECT_EQ(m_files.requests[0].preset, m_control->SkinFiles().SkinDirectory() + "/*.csk");
    // Only the colours come from the file; fonts, sizes and checks are still the built-in ones
    // although the file has others.
    EXPECT_EQ(m_page->Skin(), WithColorsOf(DefaultSkin(), changed));
    // The name is kept without directory and extension.
    EXPECT_EQ(m_control->Settings().LastCalendarSkinName, "mine");
    EXPECT_EQ(m_builds, QList<bool>{false});

    m_builds.clear();
    Click(Find<TActionLabel>("CalendarLoadSkinLabel"));
    EXPECT_EQ(m_files.requests[1].caption, "Load calendar skin");
    // The preset joins the skin directory with the name remembered from the last load. That the
    // file was in the temporary directory is not remembered.
    EXPECT_EQ(m_files.requests[1].preset, m_control->SkinFiles().SkinDirectory() + "/mine.csk");
    TCalendarSkin expected = changed;
    expected.Show = true; // not part of a skin
    EXPECT_EQ(m_page->Skin(), expected);
    EXPECT_EQ(m_builds, QList<bool>{false});

    // A file that does not exist is an empty skin: built-in choices and colours, checks kept.
    m_builds.clear();
    m_files.answer = Path("none.csk");
    Click(Find<TActionLabel>("CalendarLoadSkinLabel"));
    TCalendarSkin empty = DefaultSkin();
    // Expected values are built in two parts: choices and colours from the default skin, checks
    // from the skin that was showing before this load.
    for (const TSkinKey& key : CalendarSkinKeys)
        if (key.Kind == TSkinKeyKind::Check)
            empty.*key.Flag = changed.*key.Flag;
    EXPECT_EQ(m_page->Skin(), empty);
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
    EXPECT_EQ(m_builds, QList<bool>{false});

    m_builds.clear();
    // An empty answer from the fake file dialog stands for a cancelled dialog. Neither the
    // remembered name nor the picture on the desktop may change then.
    m_files.answer.clear();
    Click(Find<TActionLabel>("CalendarLoadSkinLabel"));
    EXPECT_EQ(m_control->Settings().LastCalendarSkinName, "none") << "cancelled";
    EXPECT_TRUE(m_builds.isEmpty());
}

TEST_F(MainFormCalendarTest, ARejectedColourStopsTheLoadButTheWallpaperIsRedrawn) {
    TFakeErrorPresenter errors;
    // The position of the rejected key matters: one good colour stands before it and one after, so
    // the test can tell what was read up to the failure and what was not.
    WriteFile(Path("bad.csk"), "[CalendarSkin]\r\nOutlineThickness=4\r\nFrameBack1Color=12345\r\n"
                               "FrameBack2Color=Not a colour\r\nFrameBack3Color=4321\r\n");
    m_files.answer = Path("bad.csk");
    Click(Find<TActionLabel>("CalendarLoadSkinLabel"));
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to load file.");
    const TCalendarSkin skin = m_page->Skin();
    EXPECT_EQ(skin.OutlineThickness, 4);
    EXPECT_EQ(skin.FrameBack1Color, 12345) << "read before the rejected key";
    EXPECT_EQ(skin.FrameBack3Color, TCalendarSkin().FrameBack3Color) << "not read";
    // The values read before the failure are already in the settings, so the wallpaper has to be
    // drawn again for them in spite of the error.
    EXPECT_EQ(m_builds, QList<bool>{false});
}

TEST_F(MainFormCalendarTest, SaveWritesTheWholeSkinOverTheFileWithWhatTheLoadedFileHeld) {
    const TCalendarSkin changed = ChangedSkin();
    // The foreign section [Author] marks this file; it must turn up again in the file saved later
    // under another name.
    WriteSkinFile(Path("mine.csk"), TCalendarSkin(), "[Author]\r\nName=Somebody\r\n");
    m_files.answer = Path("mine.csk");
    Click(Find<TActionLabel>(
        "CalendarLoadSkinColorsLabel")); // colours only: the whole skin is saved all the same
    // Changed after the load, so the values saved can come only from the current settings and not
    // from the file loaded before.
    m_control->Settings().SetCalendarSkin(changed);
    // The target exists with a section of its own. Author is kept from the loaded file while Old
    // is gone afterwards: the target's own content is not merged in.
    WriteFile(Path("copy.csk"), "[Old]\r\nKey=1\r\n");

    m_files.answer = Path("copy");
    Click(Find<TActionLabel>("CalendarSaveSkinLabel"));
    EXPECT_EQ(m_files.requests.last().kind, "save");
    EXPECT_TRUE(m_files.requests.last().caption.isEmpty());
    EXPECT_EQ(m_files.requests.last().preset, m_control->SkinFiles().SkinDirectory() + "/mine.csk");
    EXPECT_TRUE(m_dialogs.boxes.isEmpty()) << "overwritten without a question";
    EXPECT_EQ(m_control->Settings().LastCalendarSkinName, "copy");
    const QByteArray saved = ReadFile(Path("copy.csk"));
    EXPECT_EQ(Keys(saved), (QStringList{"Author", "CalendarSkin"}));
    EXPECT_EQ(Keys(saved, "CalendarSkin"), FileOrder());

    TStoredTextList list(Path("copy.csk"));
    TCalendarSkin loaded;
    // Load runs this callback to read the keys. The skin starts with built-in values, so a key
    // that was not saved keeps its default and makes the comparison fail.
    list.OnLoad = [&](TStoredTextList& l, quint8) {
        LoadCalendarSkinSTL(l, loaded, TSkinLoadMode::Whole);
    };
    ASSERT_TRUE(list.Load());
    // A skin file does not hold Show, so it is carried over by hand before whole skins are
    // compared.
    loaded.Show = changed.Show;
    EXPECT_EQ(loaded, changed);
}

TEST_F(MainFormCalendarTest, SaveBeforeAnyLoadKeepsWhatTheFileSavedOverHeld) {
    // Nothing was loaded before, so what is kept must come from the target itself: a foreign
    // section, a foreign key inside the skin section, and one skin key with an old value.
    WriteFile(Path("theirs.csk"), "[Author]\r\nName=Somebody\r\n[CalendarSkin]\r\nNote=mine\r\n"
                                  "TextEffect=Shadow\r\n");
    const TCalendarSkin changed = ChangedSkin();
    m_control->Settings().SetCalendarSkin(changed);
    m_files.answer = Path("theirs.csk");
    Click(Find<TActionLabel>("CalendarSaveSkinLabel"));
    const QByteArray saved = ReadFile(Path("theirs.csk"));
    EXPECT_EQ(Keys(saved), (QStringList{"Author", "CalendarSkin"}));
    // The foreign key stays in front and each skin key appears once; a second TextEffect line
    // would make the list longer than expected.
    EXPECT_EQ(Keys(saved, "CalendarSkin"), QStringList{"Note"} + FileOrder());
    EXPECT_TRUE(saved.contains("\r\nName=Somebody\r\n"));
    EXPECT_TRUE(saved.contains("\r\nTextEffect=" + changed.TextEffect.toUtf8() + "\r\n"));
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

TEST_F(MainFormCalendarTest, DefaultSkinPutsEveryKeyBackKeepsShowAndBuildsOnce) {
    m_control->Settings().SetCalendarSkin(ChangedSkin());
    // Setting the changed skin requested a build of its own, which is not the one to be counted.
    m_builds.clear();
    Click(m_page->CalendarDefaultSkinLabel);
    TCalendarSkin expected = DefaultSkin();
    // The built-in skin has Show on, but the user's switch, off since ChangedSkin, stays as it
    // was.
    expected.Show = false;
    EXPECT_EQ(m_page->Skin(), expected);
    EXPECT_EQ(m_builds, QList<bool>{false});
}

TEST_F(MainFormCalendarTest, OptionsHoldTheCalendarThenTheWholeSkinInTheirOrder) {
    const TCalendarSkin changed = ChangedSkin();
    TStoredTextList ini(m_control->OptionsFileName);
    // The fractions compared below, 0.5 and 0.125, are exact in binary, so they survive the way
    // through text and can be compared for equality.
    ini.FromBytes("[Calendar]\r\nShow=FALSE\r\nRectLeft=0.5\r\nRectTop=0.25\r\nRectWidth=0.2\r\n"
                  "RectHeight=0.125\r\nLastRedrawTime=45000.5\r\nLastCalendarSkinName=mine\r\n");
    SaveCalendarSkinSTL(ini, changed);
    WriteFile(m_control->OptionsFileName, ini.ToBytes());
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    m_form->BeforeRun();
    EXPECT_EQ(m_page->Skin(), changed);
    EXPECT_EQ(m_control->Settings().CalendarSkin().RectLeft, 0.5);
    EXPECT_EQ(m_control->Settings().CalendarSkin().RectHeight, 0.125);
    // Stored as a day number with the time as its fraction: 45000.5 is noon of 15 March 2023.
    EXPECT_EQ(m_control->Wallpaper().LastCalendarRedrawTime(), DaysToDateTime(45000.5));
    EXPECT_EQ(m_control->Settings().LastCalendarSkinName, "mine");

    m_form->CloseProgram();
    const QByteArray saved = ReadFile(m_control->OptionsFileName);
    const QStringList sections = Keys(saved);
    const qsizetype calendar = sections.indexOf("Calendar");
    // A section that is not there has the index -1, which is greater than no other index, so this
    // also stops the test when [Calendar] is missing.
    ASSERT_GT(calendar, sections.indexOf("Wallpaper"));
    EXPECT_EQ(sections.value(calendar + 1), "CalendarSkin");
    EXPECT_LT(calendar, sections.indexOf("DirectoryList"));
    EXPECT_EQ(Keys(saved, "Calendar"),
              (QStringList{"Show", "RectLeft", "RectTop", "RectWidth", "RectHeight",
                           "LastRedrawTime", "LastCalendarSkinName"}));
    EXPECT_EQ(Keys(saved, "CalendarSkin"), FileOrder());
    EXPECT_TRUE(saved.contains("\r\nShow=FALSE\r\n"));
    EXPECT_TRUE(saved.contains("\r\nLastCalendarSkinName=mine\r\n"));
    ini.FromBytes(saved);
    // Compares the text of each key with the changed skin, which shows that the start did not lose
    // a value and the save did not put a default in its place.
    for (const TSkinKey& key : CalendarSkinKeys)
        EXPECT_EQ(ini.ReadString(CalendarSkinSection, QString::fromLatin1(key.Name), {}),
                  SkinKeyText(changed, key))
            << key.Name;
}

// In the options, unlike a skin file, a rejected colour takes its default and the rest is read:
// the save at the end would otherwise put defaults over it.
TEST_F(MainFormCalendarTest, ARejectedSkinColourInTheOptionsTakesItsDefault) {
    TFakeErrorPresenter errors;
    // The directory list stands after the skin, so its count shows that reading went on past the
    // rejected colour. It also gives the start a directory.
    WriteFile(m_control->OptionsFileName,
              "[CalendarSkin]\r\nOutlineThickness=4\r\nFrameBack1Color=Not a colour\r\n"
              "FrameBack2Color=12345\r\n[DirectoryList]\r\nCount=1\r\nTitle0=" +
                  QFile::encodeName(m_dir.path()) + "\r\nActive0=TRUE\r\n");
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    m_form->BeforeRun();
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to load file.");
    const TCalendarSkin skin = m_page->Skin();
    EXPECT_EQ(skin.OutlineThickness, 4);
    EXPECT_EQ(skin.FrameBack1Color, TCalendarSkin().FrameBack1Color);
    EXPECT_EQ(skin.FrameBack2Color, 12345);
    EXPECT_EQ(m_control->Catalogue().Directories().Count(), 1);
}

TEST_F(MainFormCalendarTest, AnOptionsFileThatCannotBeReadIsKeptAsideBeforeTheSave) {
    TFakeErrorPresenter errors;
    const QString kept = m_control->OptionsFileName + ".bak";
    // The first name for a kept file is taken already, so the next one, ending in 2, has to be
    // used and the older copy left alone.
    WriteFile(kept, "older");
    ASSERT_TRUE(QDir().mkdir(m_control->OptionsFileName)); // no regular file
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    m_form->BeforeRun();
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to load file.");
    EXPECT_TRUE(errors.shown[0].report.contains("The file is kept as \"" + kept + "2\"."))
        << errors.shown[0].report.toStdString();
    // What stood at the path was moved as it was, a directory, and so the path is free for the
    // regular file that CloseProgram writes.
    EXPECT_TRUE(QFileInfo(kept + "2").isDir());
    EXPECT_EQ(ReadFile(kept), "older");
    m_form->CloseProgram();
    EXPECT_TRUE(QFileInfo(m_control->OptionsFileName).isFile());
}
} // namespace

namespace {
// The calendar's screen: the primary or a connected output by name; one chosen before and not
// connected now stays chosen, and the list follows the screens.
TEST_F(MainFormCalendarTest, TheCalendarScreenListOffersTheConnectedScreens) {
    auto* box = Find<QComboBox>("CalendarScreenComboBox");
    EXPECT_EQ(box->accessibleName(), "Calendar screen");
    // Reads the list again at each call, because the box is filled anew when the screens change.
    const auto items = [box] {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(), (QStringList{"Primary", "Fake-1"}));
    EXPECT_EQ(box->currentText(), "Primary");
    // The other screens are set before Change, which makes the program look at them. This one lies
    // to the right of the primary, from x = 64.
    m_services->Screen->Others = {{"DP-2", QRect(64, 0, 64, 48), QRect(64, 0, 64, 48)}};
    m_services->Screen->Change(QSize(64, 48), QRect(0, 0, 64, 48));
    EXPECT_EQ(items(), (QStringList{"Primary", "Fake-1", "DP-2"}));

    m_builds.clear();
    box->setCurrentIndex(2);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test has
    // to emit it.
    emit box->activated(2);
    EXPECT_EQ(m_control->Settings().Text(TOption::CalendarScreen), "DP-2");
    EXPECT_EQ(m_builds, QList<bool>{false}) << "a redraw";
    EXPECT_EQ(m_control->Wallpaper().CalendarScreen().Name, "DP-2");

    m_services->Screen->Others.clear();
    m_services->Screen->Change(QSize(64, 48), QRect(0, 0, 64, 48));
    // The chosen screen keeps its entry with a note. Were it dropped, the box would fall to
    // another entry and the user's choice would be lost once the screen came back.
    EXPECT_EQ(items(), (QStringList{"Primary", "Fake-1", "DP-2 (not connected)"}));
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(m_control->Wallpaper().CalendarScreen().Name, "Fake-1") << "the primary takes it";
}
} // namespace
