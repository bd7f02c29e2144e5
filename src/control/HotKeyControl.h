#pragma once

#include <QChar>
#include <QObject>

#include <memory>

class TGlobalHotKeys;
class TSettings;

// The two global hot keys of the chosen letter: Ctrl+Shift+letter (100) for the next picture
// and Ctrl+Alt+letter (101) for the previous one. They follow the Hotkey option once the
// options are loaded, and are given back at the end.
class THotKeyControl final : public QObject {
    Q_OBJECT
public:
    static constexpr int NextHotkeyId = 100;
    static constexpr int PreviousHotkeyId = 101;

    explicit THotKeyControl(TSettings& settings, QObject* parent = nullptr);
    ~THotKeyControl() override;

    // The session's keys; by default the desktop's (tests replace them). Null gives the keys
    // back and takes none.
    void SetGlobalHotKeys(std::unique_ptr<TGlobalHotKeys> hotKeys);
    // Takes the keys of the first character of the Hotkey option, in place of the keys held
    // before; from then on they follow the option.
    void HotkeyComboBoxChange();
    // Ctrl+Shift+letter and Ctrl+Alt+letter; a combination another program holds is silently
    // missing.
    void SetHotkeys(QChar letter);

signals:
    void NextPressed();
    void PreviousPressed();

private:
    void HotkeyPressed(int id);

    TSettings& m_settings;
    std::unique_ptr<TGlobalHotKeys> m_hotKeys;
    bool m_following = false;
};
