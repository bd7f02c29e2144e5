/*
 * Joins the settings, the picture list, the wallpaper build, the change timer, the hot keys and
 * the remote control, and turns user actions into calls between them. An action that chooses a
 * picture first moves the current picture, then announces it through CurrentPictureMoved, then
 * asks for a build. Changed settings take another path: their signals reach SettingChanged, which
 * decides whether a build is due. The expected order of calls is the constructor,
 * SetWindowPositionSteps, LoadOptions and then Start, which lets builds through once the first
 * scan has ended.
 */
#include "ProgramControl.h"

#include "FileDialogs.h"
#include "FormatDecoders.h"
#include "Operation.h"
#include "Random.h"
#include "RemoteControl.h"
#include "SettingsDirectory.h"
#include "StoredTextList.h"

#include <QCursor>
#include <QScopedValueRollback>

#include <memory>

namespace {
const QString SkinsDescription = QStringLiteral("Skins");
const QString SkinPattern = QStringLiteral("*.csk");
} // namespace

// Members are built in the order the class declares them, and the later ones are handed references
// to m_settings, the picture list, m_broadcast and m_wallpaper. Moving a declaration above one it
// refers to would hand over an object not yet constructed.
TProgramControl::TProgramControl(QObject* parent)
    : QObject(parent), OptionsFileName(GetSettingsDirectory() + QStringLiteral("Tapestrymix.ini")),
      m_catalogue(TPictureExtensions(PictureDecoderFormats()), this),
      m_broadcast(m_catalogue.Pictures()),
      m_wallpaper(m_settings, m_catalogue.Pictures(), m_catalogue.Extensions(), this),
      m_changeTimer(m_settings, m_catalogue.Pictures(), m_broadcast, m_wallpaper, this),
      m_hotKeys(m_settings, this), m_skinFiles(m_settings) {
    setObjectName(QStringLiteral("ProgramControl"));
    // The random source's creation step needs the cursor, which the application now has.
    Random.Start(QCursor::pos());
    // Asked at the time of a build, not stored as a state: it answers true while LoadOptions is
    // reading the file, when settings change one after another.
    m_wallpaper.HoldsBuildsBack = [this] { return IsLoadingOptions(); };
    connect(&m_settings, &TSettings::Changed, this, &TProgramControl::SettingChanged);
    // The skin is drawn over the picture, so its change asks for a build without reloading the
    // picture file.
    connect(&m_settings, &TSettings::CalendarSkinChanged, this,
            [this] { m_wallpaper.SetFileAsWallpaper(false); });
    connect(&m_catalogue, &TPictureCatalogue::CurrentPictureChanged, this,
            &TProgramControl::CurrentPictureMoved);
    connect(&m_catalogue, &TPictureCatalogue::PictureCountChanged, &m_changeTimer,
            &TChangeTimer::TickSoon);
    connect(&m_wallpaper, &TWallpaperControl::CurrentPictureShown, this,
            &TProgramControl::CurrentPictureMoved);
    connect(&m_changeTimer, &TChangeTimer::PictureChanged, this,
            &TProgramControl::CurrentPictureMoved);
    connect(&m_hotKeys, &THotKeyControl::NextPressed, this, &TProgramControl::NextWallpaper);
    connect(&m_hotKeys, &THotKeyControl::PreviousPressed, this,
            &TProgramControl::PreviousWallpaper);
    // Only fills the option table; the file itself is read in LoadOptions, so the table must be
    // complete by then.
    DeclareOptions();
}

TProgramControl::~TProgramControl() {
    // Receivers must not take the last picture for one still chosen.
    m_broadcast.ClearPayload();
}

// Sorts options by the build they need. Those that change how the picture is prepared reload it,
// those that only concern the layout redraw without a reload, and the rest, such as
// AutoChangeWallpaperInterval, start no build here. A new option that affects the image needs a
// case, or its change shows only at the next build.
void TProgramControl::SettingChanged(TOption option) {
    switch (option) {
    case TOption::PictureMinStretchSize:
    case TOption::PictureMaxStretchSkew:
    case TOption::StretchPicture:
    case TOption::FitBeforeTile:
    case TOption::UsePictureNormalizeBrightness:
    case TOption::PictureNormalizeBrightnessLevel:
    case TOption::PictureNormalizeBrightnessMethod:
    case TOption::UseColorsAutoRotation:
    case TOption::GammaPicture:
    case TOption::FillingPictureColor:
    case TOption::MultiScreen:
        m_wallpaper.SetFileAsWallpaper(true);
        break;
    case TOption::DesktopMargin:
    case TOption::CalendarScreen:
        m_wallpaper.SetFileAsWallpaper(false);
        break;
    case TOption::IsBroadcastWallpaperChange:
        // Switched on, nothing is sent until the next due broadcast.
        if (!m_settings.Flag(TOption::IsBroadcastWallpaperChange))
            m_broadcast.ClearPayload();
        break;
    default:
        break;
    }
}

// The table's first entry looks these up when it runs, so they can be set after the constructor
// has declared it. They must be set before LoadOptions for the stored position to be read.
void TProgramControl::SetWindowPositionSteps(TOptionTable::TStep load, TOptionTable::TStep save) {
    m_loadPosition = std::move(load);
    m_savePosition = std::move(save);
}

void TProgramControl::LoadOptions() {
    // Stored in the member before Load runs, because IsLoadingOptions asks this object during the
    // load.
    m_options = std::make_unique<TStoredTextList>(OptionsFileName);
    m_options->KeepsUnreadableFileAside = true;
    m_options->OnLoad = [this](TStoredTextList& list, quint8) { m_optionTable.Load(list); };
    m_options->OnSave = [this](TStoredTextList& list, quint8) {
        // The list is rebuilt from nothing, so the file holds just what the table's steps write,
        // in their order; a key that no step writes disappears at the next save.
        list.Clear();
        m_optionTable.Save(list);
    };
    m_options->Load(0);
}

bool TProgramControl::IsLoadingOptions() const {
    return m_options && m_options->IsLoading();
}

void TProgramControl::SaveOptions() {
    // Before LoadOptions there is no list, and a save then does nothing instead of replacing the
    // stored options with defaults.
    if (m_options)
        m_options->Save(false, 0);
}

void TProgramControl::Start() {
    Pictures().SetNames(QStringList());
    m_wallpaper.SetDesktopPicture(Pictures().CurrentPicture());
    // The window and the tray are live during the scan; the first build and tick follow it.
    auto started = std::make_shared<QMetaObject::Connection>();
    *started = connect(&m_catalogue, &TPictureCatalogue::ScanFinished, this, [this, started] {
        disconnect(*started);
        // The switch is lifted before FollowScreens and the timer, so that builds they ask for are
        // not held back by it.
        m_wallpaper.SuspendWallpaperBuild = false;
        m_wallpaper.FollowScreens();
        m_changeTimer.Start();
    });
    m_catalogue.LoadPictureFileNames();
}

// Announces the move but builds nothing; callers that want the new picture on the desktop ask for
// a build themselves afterwards.
void TProgramControl::CurrentPictureMoved() {
    emit CurrentPictureChanged();
    // A current picture that changed, or went, may bring the next change closer.
    m_changeTimer.TickSoon();
}

void TProgramControl::NextWallpaper() {
    // The first argument gives the direction, the second asks for a random choice:
    // PreviousWallpaper passes false and false, RandomWallpaper true and true.
    Pictures().ChooseNextPicture(true, false);
    CurrentPictureMoved();
    m_wallpaper.SetFileAsWallpaper(true);
}

void TProgramControl::PreviousWallpaper() {
    Pictures().ChooseNextPicture(false, false);
    CurrentPictureMoved();
    m_wallpaper.SetFileAsWallpaper(true);
}

void TProgramControl::FirstWallpaper() {
    if (Pictures().IsEmpty())
        return;
    Pictures().SelectPicture(0, QString());
    CurrentPictureMoved();
    m_wallpaper.SetFileAsWallpaper(true);
}

void TProgramControl::LastWallpaper() {
    if (Pictures().IsEmpty())
        return;
    // With 5 pictures this is index 4. An empty list would give -1, the index that goes with a
    // path of its own in UsePictureFile, hence the check above.
    Pictures().SelectPicture(Pictures().Count() - 1, QString());
    CurrentPictureMoved();
    m_wallpaper.SetFileAsWallpaper(true);
}

void TProgramControl::IndexWallpaper() {
    if (Pictures().IsEmpty())
        return;
    const QString caption = QStringLiteral("Input picture index");
    const QString answer = InputBox(caption, caption, Pictures().IndexInputDefault());
    // A cancelled or unusable answer ends here, with no signal and no build.
    if (!Pictures().SelectIndexFromAnswer(answer))
        return;
    CurrentPictureMoved();
    m_wallpaper.SetFileAsWallpaper(true);
}

void TProgramControl::RandomWallpaper() {
    Pictures().ChooseNextPicture(true, true);
    CurrentPictureMoved();
    m_wallpaper.SetFileAsWallpaper(true);
}

void TProgramControl::UserWallpaper() {
    TOperation op(__FILE__, "TMainForm::UserWallpaperLabelClick", __LINE__);
    // Lives outside the block because the message below needs it; it stays false when the block
    // ends early.
    bool loaded = false;
    op.Run(__LINE__, [&] {
        const QString path =
            ChooseOpenFile(QStringLiteral("Picture files"), m_catalogue.Extensions().Filter(),
                           Pictures().CurrentPicture());
        if (path.isEmpty())
            return;
        // Index -1 with a path selects a file by its name instead of by its place in the list.
        Pictures().SelectPicture(-1, path);
        CurrentPictureMoved();
        m_wallpaper.SetFileAsWallpaper(true);
        // A picture that does not load stops being the current one.
        loaded = !Pictures().CurrentPicture().isEmpty();
        op.Adopt();
    });
    // A failure after the picture loaded (a calendar that cannot be placed) is no failure to
    // load it.
    op.Show(__LINE__, loaded ? QStringLiteral("Failed to build wallpaper.")
                             : QStringLiteral("Failed to load picture file."));
}

void TProgramControl::UsePictureFile(const QString& path) {
    if (!m_catalogue.IsPictureFile(path))
        return;
    Pictures().SelectPicture(-1, path);
    CurrentPictureMoved();
    m_wallpaper.SetFileAsWallpaper(true);
}

void TProgramControl::RedrawWallpaper() {
    m_wallpaper.SetFileAsWallpaper(false);
}

void TProgramControl::SendWallpaperBroadcast() {
    m_broadcast.Send();
    FunStatContext.Reset(fsPerfect); // a broadcast has no failure of its own
}

// Level 0 switches off, a negative level is ignored, and level 3 sets the flag, stores "3" and
// builds once.
void TProgramControl::SetNormalizeBrightnessLevel(int level) {
    if (level == 0) {
        // Its own change reloads, when it was on.
        m_settings.SetFlag(TOption::UsePictureNormalizeBrightness, false);
        return;
    }
    if (level < 1)
        return;
    {
        // One build for both changes.
        const QScopedValueRollback suspended(m_wallpaper.SuspendWallpaperBuild, true);
        m_settings.SetFlag(TOption::UsePictureNormalizeBrightness, true);
        m_settings.SetText(TOption::PictureNormalizeBrightnessLevel, QString::number(level));
    }
    // Has to stand after the block: inside it the suspension would hold this build back as well.
    m_wallpaper.SetFileAsWallpaper(true);
}

// Works on a copy and sets it back whole; the CalendarSkinChanged signal then brings the redraw,
// so none is asked for here.
void TProgramControl::ToggleCalendar() {
    TCalendarSkin skin = m_settings.CalendarSkin();
    skin.Show = !skin.Show;
    m_settings.SetCalendarSkin(skin);
}

void TProgramControl::ToggleCalendarBack() {
    TCalendarSkin skin = m_settings.CalendarSkin();
    skin.ShowBack = !skin.ShowBack;
    m_settings.SetCalendarSkin(skin);
}

void TProgramControl::LoadCalendarSkin(bool whole) {
    TOperation op(__FILE__, "TMainForm::LoadCalendarSkin", __LINE__);
    op.Run(__LINE__, [&] {
        const QString chosen = ChooseOpenFile(
            SkinsDescription, SkinPattern, m_skinFiles.PresetFile(),
            whole ? QStringLiteral("Load calendar skin") : QStringLiteral("Load calendar colors"),
            TOpenFileName::Any); // "abc" loads abc.csk, and a missing file is an empty skin
        if (chosen.isEmpty())
            return;
        const QString file = m_skinFiles.TakeSkinFile(chosen);
        {
            // One build for the whole skin, not one per key it changes.
            const QScopedValueRollback suspended(m_wallpaper.SuspendWallpaperBuild, true);
            m_skinFiles.LoadSkinFile(file,
                                     whole ? TSkinLoadMode::Whole : TSkinLoadMode::ColorsOnly);
        }
        // Also after a failed load: the keys read before the failure are shown.
        m_wallpaper.SetFileAsWallpaper(false);
        op.Adopt();
    });
    op.Report();
}

void TProgramControl::SaveCalendarSkin() {
    TOperation op(__FILE__, "TMainForm::SaveCalendarSkin", __LINE__);
    op.Run(__LINE__, [&] {
        const QString chosen =
            ChooseSaveFile(SkinsDescription, SkinPattern, m_skinFiles.PresetFile());
        if (chosen.isEmpty())
            return;
        m_skinFiles.SaveSkinFile(m_skinFiles.TakeSkinFile(chosen));
    });
    op.Report();
}

void TProgramControl::SetDefaultCalendarSkin() {
    {
        // Holds back the redraw that the skin's own change signal asks for, leaving the single one
        // after the block.
        const QScopedValueRollback suspended(m_wallpaper.SuspendWallpaperBuild, true);
        TCalendarSkin skin = m_settings.CalendarSkin();
        skin.SetDefaultSkin();
        m_settings.SetCalendarSkin(skin);
    }
    m_wallpaper.SetFileAsWallpaper(false);
}

// To be called once per remote: a second call would connect the handlers again, and one
// NextRequested would then move two pictures.
void TProgramControl::SetRemoteControl(TRemoteControl* remote) {
    // The picture moves at once, so that CurrentPicture tells it; the build follows.
    connect(remote, &TRemoteControl::NextRequested, this, [this] {
        Pictures().ChooseNextPicture(true, false);
        CurrentPictureMoved();
        m_wallpaper.RequestWallpaper(true);
    });
    connect(remote, &TRemoteControl::PreviousRequested, this, [this] {
        Pictures().ChooseNextPicture(false, false);
        CurrentPictureMoved();
        m_wallpaper.RequestWallpaper(true);
    });
    connect(remote, &TRemoteControl::RandomRequested, this, [this] {
        Pictures().ChooseNextPicture(true, true);
        CurrentPictureMoved();
        m_wallpaper.RequestWallpaper(true);
    });
    connect(remote, &TRemoteControl::RedrawRequested, this,
            [this] { m_wallpaper.RequestWallpaper(false); });
    connect(remote, &TRemoteControl::ActivationRequested, this, &TProgramControl::WindowRequested);
    connect(remote, &TRemoteControl::ShowWindowRequested, this, &TProgramControl::WindowRequested);
    // Plain callbacks, which Qt does not cut when this object goes, unlike the connections above;
    // they must not be called after that.
    remote->CurrentPicture = [this] { return Pictures().CurrentPicture(); };
    remote->CurrentPictures = [this] { return m_wallpaper.CurrentPictures(); };
    // Keeps a bare pointer without owning it, so remote has to exist for as long as broadcasts can
    // be sent.
    m_broadcast.Announce = [remote](const QString& path) { remote->AnnounceWallpaperChange(path); };
}
