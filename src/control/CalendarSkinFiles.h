#pragma once

#include "CalendarSkinFile.h"
#include "StoredTextList.h"

#include <QString>

class TSettings;

// Calendar skin files (".csk"), by default in "CalendarSkins" in the settings folder: loaded
// into the settings' skin whole or colours only, and saved from it. They go through one stored
// text list that keeps what it last read, so a save writes back the other sections and keys of
// the file loaded last (before any load, those of the file saved over).
class TCalendarSkinFiles {
public:
    explicit TCalendarSkinFiles(TSettings& settings);

    const QString& SkinDirectory() const { return m_skinDirectory; }
    // The file name the dialogs start with: the skin directory and the last skin's name, so
    // that at first the dialog lists every skin.
    QString PresetFile() const;
    // The chosen file with ".csk" when it has none; its title becomes the last skin's name.
    QString TakeSkinFile(const QString& chosen);

    // Failures are shown as the list's "Failed to load file." or "Failed to save file.". A
    // colour that names no colour ends a load there, keeping the keys read before it.
    bool LoadSkinFile(const QString& path, TSkinLoadMode mode);
    bool SaveSkinFile(const QString& path);

private:
    TSettings& m_settings;
    QString m_skinDirectory;
    TStoredTextList m_skinList;
    TSkinLoadMode m_loadMode = TSkinLoadMode::Whole;
    bool m_skinListFilled = false; // by a skin file loaded or saved over
};
