#pragma once

#include <array>

struct TColorRotation;

// A 5 x 5 colour matrix on the row vector (r, g, b, a, 1) of fractions 0..1:
// out[j] = sum over i of in[i] * M[i][j].
struct TColorMatrix {
    std::array<std::array<float, 5>, 5> M{};

    static TColorMatrix Identity();
    bool operator==(const TColorMatrix&) const = default;
};

// One combined matrix for the three plane rotations (not their product); alpha is carried
// through and no offsets are added.
TColorMatrix ColorRotationMatrix(const TColorRotation& rotation);
