#pragma once

#include "GlobalHotKeys.h"

#include <QMap>
#include <QSet>

// Keeps what was registered; Press() acts as the user pressing a registered key.
class TFakeGlobalHotKeys final : public TGlobalHotKeys {
public:
    struct TKey {
        QChar Letter;
        TModifiers Modifiers;
        bool operator==(const TKey&) const = default;
    };

    bool Register(int id, QChar letter, TModifiers modifiers) override {
        Keys.remove(id);
        if (Taken.contains(letter))
            return false;
        Keys.insert(id, {letter, modifiers});
        return true;
    }
    void Unregister(int id) override { Keys.remove(id); }
    // Presses the key held under id; false when id holds none.
    bool Press(int id) {
        if (!Keys.contains(id))
            return false;
        emit Pressed(id);
        return true;
    }

    QMap<int, TKey> Keys;
    QSet<QChar> Taken; // letters another program holds
};
