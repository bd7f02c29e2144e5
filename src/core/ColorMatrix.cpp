/*
 * Builds a colour matrix that mixes red, green and blue by three angles given in whole degrees.
 */
#include "ColorMatrix.h"

#include "ColorRotation.h"

#include <cmath>
#include <numbers>

namespace {
double Radians(int degrees) {
    return degrees * std::numbers::pi / 180.0;
}
} // namespace

TColorMatrix TColorMatrix::Identity() {
    TColorMatrix matrix;
    for (size_t i = 0; i < 5; ++i)
        matrix.M[i][i] = 1.0f;
    return matrix;
}

TColorMatrix ColorRotationMatrix(const TColorRotation& rotation) {
    const double rg = Radians(rotation.RedGreen);
    const double gb = Radians(rotation.GreenBlue);
    const double br = Radians(rotation.BlueRed);
    TColorMatrix matrix = TColorMatrix::Identity();
    auto& m = matrix.M;
    // Rows are input channels and columns are outputs, so a positive RedGreen adds red into green.
    // With RedGreen 90 and the others 0, red moves to green and green goes to red negated.
    m[0][0] = float(std::cos(rg) * std::cos(br));
    m[0][1] = float(std::sin(rg));
    m[0][2] = float(-std::sin(br));
    m[1][0] = float(-std::sin(rg));
    m[1][1] = float(std::cos(rg) * std::cos(gb));
    m[1][2] = float(std::sin(gb));
    m[2][0] = float(std::sin(br));
    m[2][1] = float(-std::sin(gb));
    m[2][2] = float(std::cos(gb) * std::cos(br));
    return matrix;
}
