#pragma once

#include <QString>

// One listed directory: where pictures are loaded from and how.
struct TPictureDirectory {
    QString Path; // as chosen or dropped; no delimiter added or removed
    bool Active = true;
    bool Recursive = false;

    bool operator==(const TPictureDirectory&) const = default;
};
