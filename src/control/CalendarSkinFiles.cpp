#include "CalendarSkinFiles.h"

#include "Fonts.h"
#include "FunStatContext.h"
#include "SettingsDirectory.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString SkinExtension = QStringLiteral(".csk");
} // namespace

TCalendarSkinFiles::TCalendarSkinFiles(TSettings& settings)
    : m_settings(settings),
      m_skinDirectory(GetSettingsDirectory() + QStringLiteral("CalendarSkins")),
      m_skinList(QString()) {
    // An existing directory, or one that cannot be made, is fine: the dialogs start elsewhere.
    QDir().mkdir(m_skinDirectory);
    m_skinList.OnLoad = [this](TStoredTextList& list, quint8) {
        TCalendarSkin skin = m_settings.CalendarSkin();
        try {
            LoadCalendarSkinSTL(list, skin, m_loadMode, ResolveFontFamily);
        } catch (...) {
            // The keys read before the one that stopped the load are kept.
            m_settings.SetCalendarSkin(skin);
            throw;
        }
        m_settings.SetCalendarSkin(skin);
    };
    m_skinList.OnSave = [this](TStoredTextList& list, quint8) {
        SaveCalendarSkinSTL(list, m_settings.CalendarSkin());
    };
}

QString TCalendarSkinFiles::PresetFile() const {
    const QString& last = m_settings.LastCalendarSkinName;
    return m_skinDirectory + u'/' + (last.isEmpty() ? QStringLiteral("*") : last) + SkinExtension;
}

QString TCalendarSkinFiles::TakeSkinFile(const QString& chosen) {
    const QString file = QFileInfo(chosen).suffix().isEmpty() ? chosen + SkinExtension : chosen;
    m_settings.LastCalendarSkinName = QFileInfo(file).completeBaseName();
    return file;
}

bool TCalendarSkinFiles::LoadSkinFile(const QString& path, TSkinLoadMode mode) {
    m_loadMode = mode;
    m_skinListFilled = true;
    return m_skinList.LoadFrom(path, 0);
}

bool TCalendarSkinFiles::SaveSkinFile(const QString& path) {
    // Before any skin file was read, a save keeps the other sections and keys of the file it
    // replaces; an unreadable file is replaced all the same, as the user asked.
    if (!m_skinListFilled) {
        m_skinList.ReadContentOf(path);
        FunStatContext.Reset(fsPerfect);
        m_skinListFilled = true;
    }
    return m_skinList.SaveAs(path, false, 0);
}
