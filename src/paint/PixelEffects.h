#pragma once

#include "ImageAttributes.h"

#include <QtGlobal>

#include <array>

// The colour matrix and gamma of a draw, applied to one pixel's colour bytes at a time.
class TPixelEffects {
public:
    explicit TPixelEffects(const TImageAttributes& attributes);

    bool IsNone() const { return !m_useMatrix && !m_useGamma; }
    // Blue, green, red in 0..255 (not premultiplied) in and out; alpha a fraction, kept.
    void Apply(float& blue, float& green, float& red, float alpha = 1.0f) const {
        if (m_useMatrix) {
            const float r = red / 255.0f, g = green / 255.0f, b = blue / 255.0f;
            red = Channel(r, g, b, alpha, 0);
            green = Channel(r, g, b, alpha, 1);
            blue = Channel(r, g, b, alpha, 2);
        }
        if (m_useGamma) {
            red = m_gamma[Byte(red)];
            green = m_gamma[Byte(green)];
            blue = m_gamma[Byte(blue)];
        }
    }

private:
    float Channel(float r, float g, float b, float a, size_t j) const {
        const auto& m = m_matrix.M;
        const float v = r * m[0][j] + g * m[1][j] + b * m[2][j] + a * m[3][j] + m[4][j];
        return v <= 0.0f ? 0.0f : v >= 1.0f ? 255.0f : v * 255.0f;
    }
    static size_t Byte(float v) { return v <= 0.0f ? 0 : v >= 255.0f ? 255 : size_t(v + 0.5f); }

    bool m_useMatrix;
    bool m_useGamma;
    TColorMatrix m_matrix;
    std::array<float, 256> m_gamma{};
};
