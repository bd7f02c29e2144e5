#include "PixelEffects.h"

#include <cmath>

TPixelEffects::TPixelEffects(const TImageAttributes& attributes)
    : m_useMatrix(attributes.UseColorMatrix), m_useGamma(attributes.UseGamma),
      m_matrix(attributes.ColorMatrix) {
    if (m_useGamma) {
        // On bytes, as a raster library's gamma table works: each channel fraction c becomes
        // c ^ gamma.
        for (size_t v = 0; v < m_gamma.size(); ++v)
            m_gamma[v] =
                float(std::round(std::pow(double(v) / 255.0, double(attributes.Gamma)) * 255.0));
    }
}
