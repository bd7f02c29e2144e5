/*
 * Holds two key combinations made from one letter and turns their presses into NextPressed and
 * PreviousPressed. Option changes are ignored until HotkeyComboBoxChange has been called once from
 * outside, so nothing is registered while the options are still loading.
 */
#include "HotKeyControl.h"

#include "GlobalHotKeys.h"
#include "Logging.h"
#include "Settings.h"

THotKeyControl::THotKeyControl(TSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings) {
    SetGlobalHotKeys(CreateGlobalHotKeys());
    connect(&settings, &TSettings::Changed, this, [this](TOption option) {
        if (option == TOption::Hotkey && m_following)
            HotkeyComboBoxChange();
    });
}

THotKeyControl::~THotKeyControl() {
    SetGlobalHotKeys(nullptr);
}

void THotKeyControl::SetGlobalHotKeys(std::unique_ptr<TGlobalHotKeys> hotKeys) {
    if (m_hotKeys) {
        // The old object gives up both ids before it is replaced. The new one holds no keys until
        // SetHotkeys runs again.
        m_hotKeys->Unregister(NextHotkeyId);
        m_hotKeys->Unregister(PreviousHotkeyId);
    }
    m_hotKeys = std::move(hotKeys);
    if (m_hotKeys)
        connect(m_hotKeys.get(), &TGlobalHotKeys::Pressed, this, &THotKeyControl::HotkeyPressed);
}

void THotKeyControl::HotkeyComboBoxChange() {
    m_following = true;
    const QString text = m_settings.Text(TOption::Hotkey);
    // An empty option leaves the keys held so far as they are.
    if (!text.isEmpty())
        SetHotkeys(text.at(0));
}

void THotKeyControl::SetHotkeys(QChar letter) {
    if (!m_hotKeys)
        return;
    // The two registrations are independent: the second is tried even when the first fails, so one
    // key may work alone.
    const bool next =
        m_hotKeys->Register(NextHotkeyId, letter, TGlobalHotKeys::TModifiers::ControlShift);
    const bool previous =
        m_hotKeys->Register(PreviousHotkeyId, letter, TGlobalHotKeys::TModifiers::ControlAlt);
    qCInfo(lcPlatform).noquote() << "Hot keys with" << letter << (next ? "Ctrl+Shift" : "")
                                 << (previous ? "Ctrl+Alt" : "")
                                 << (next || previous ? "taken" : "not available");
}

void THotKeyControl::HotkeyPressed(int id) {
    // Steps in list order, never at random, like the labels.
    if (id == NextHotkeyId)
        emit NextPressed();
    else if (id == PreviousHotkeyId)
        emit PreviousPressed();
}
