// The labels that describe the fitted picture.
#include "MainForm.h"

#include "ProgramControl.h"

#include <QLabel>

void TMainForm::ShowFitResultLabels() {
    const TWallpaperCache& cache = m_control.Wallpaper().Builder().Cache();
    CurrentSkewLabel->setText(cache.SkewLabelText());
    PictureAppliedNormFactorLabel->setText(cache.NormFactorLabelText());
}
