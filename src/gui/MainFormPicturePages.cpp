// The "Resize" and "Effects" sub-pages of "Wallpaper": how each picture is fitted to the
// desktop and which colour effects it gets. Every change reloads the picture.
#include "MainForm.h"

#include "ColorPanel.h"
#include "ComboBoxes.h"
#include "SettingsBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Builds two pages of picture settings, one for fitting a picture to the desktop and one for its
// colour effects. Both builders work in two stages: the controls are created first and kept in the
// form's members, then small helpers arrange them in rows with captions between. TabSheet10 and
// TabSheet11 must exist beforehand, as they become the parents of the controls. The indent carries
// meaning on the first page, where deeper rows are conditions that depend on the rows above them.
constexpr int Indent = 20;

QLabel* NewLabel(const QString& text, QWidget* parent, bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(wrap);
    return label;
}

// The label starts without text. The object name and the member it is stored in are what other
// code can use to find it and fill it.
QLabel* NewNamedLabel(const char* objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QCheckBox* NewCheckBox(const char* objectName, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

// The row is returned without a parent, so the caller must pass it to addLayout, which takes
// ownership. An indent of 0 adds no leading space; Row(2 * Indent) starts 40 pixels in.
QHBoxLayout* Row(int indent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    if (indent > 0)
        row->addSpacing(indent);
    return row;
}
} // namespace

void TMainForm::BuildResizePage() {
    QWidget* page = TabSheet10;
    // Qt's default tab order follows the order in which widgets are created, so the controls are
    // created from the top row to the bottom one. Keep to that order when adding a control.
    PictureMinStretchSizeComboBox = NewOptionComboBox(TOption::PictureMinStretchSize, page);
    PictureMaxStretchSkewComboBox = NewOptionComboBox(TOption::PictureMaxStretchSkew, page);
    StretchPictureCheckBox =
        NewCheckBox("StretchPictureCheckBox", QStringLiteral("Stretch picture"), page);
    FitBeforeTileCheckBox =
        NewCheckBox("FitBeforeTileCheckBox", QStringLiteral("Fit before tile"), page);
    CurrentSkewLabel = NewNamedLabel("CurrentSkewLabel", page);
    MultiScreenComboBox = NewOptionComboBox(TOption::MultiScreen, page);
    const QString tips[] = {QStringLiteral("The same picture fitted to each screen"),
                            QStringLiteral("A picture for each screen: the current one on the "
                                           "primary, the next ones on the others"),
                            QStringLiteral("One picture across all screens")};
    // The tips are matched to the entries by position, so their order must be that of the option's
    // entries. The double bound covers both sides: with two entries only the first two tips are
    // used, and a fourth entry would get none instead of reading past the array.
    for (int i = 0; i < MultiScreenComboBox->count() && i < 3; ++i)
        MultiScreenComboBox->setItemData(i, tips[i], Qt::ToolTipRole);
    MultiScreenComboBox->setAccessibleName(QStringLiteral("Screens"));
    MultiScreenComboBox->setToolTip(QStringLiteral("With several screens: Same, the same picture "
                                                   "fitted to each; Each, a picture for each; "
                                                   "Span, one picture across all of them"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewLabel(
        QStringLiteral("Set the parameters which define how each picture is resized to fit the "
                       "desktop"),
        page, true));
    layout->addSpacing(8);
    QHBoxLayout* size = Row(0);
    QLabel* sizeLabel = NewLabel(
        QStringLiteral("If the size of the picture is (on both axis) minimum (pixels)"), page, true);
    sizeLabel->setBuddy(PictureMinStretchSizeComboBox);
    // The long sentence wraps and has the row's only stretch, so it takes the spare width and the
    // combo box keeps its own size beside it.
    size->addWidget(sizeLabel, 1);
    size->addWidget(PictureMinStretchSizeComboBox);
    size->addWidget(NewLabel(QStringLiteral("then"), page));
    layout->addLayout(size);
    // The indents draw the decision as a tree: size at 0, skew at 20 and stretching at 40 pixels.
    // A picture that passes both limits reaches the stretch box; the "Else" rows cover the others.
    QHBoxLayout* skew = Row(Indent);
    QLabel* skewLabel = NewLabel(QStringLiteral("If its aspect skew is maximum (%)"), page);
    skewLabel->setBuddy(PictureMaxStretchSkewComboBox);
    skew->addWidget(skewLabel);
    skew->addWidget(PictureMaxStretchSkewComboBox);
    skew->addWidget(NewLabel(QStringLiteral("then"), page));
    skew->addStretch();
    layout->addLayout(skew);
    QHBoxLayout* stretch = Row(2 * Indent);
    stretch->addWidget(StretchPictureCheckBox);
    stretch->addStretch();
    layout->addLayout(stretch);
    QHBoxLayout* fit = Row(Indent);
    fit->addWidget(NewLabel(QStringLiteral("Else"), page));
    fit->addWidget(FitBeforeTileCheckBox);
    fit->addStretch();
    layout->addLayout(fit);
    layout->addWidget(NewLabel(QStringLiteral("Else tile"), page));
    layout->addSpacing(8);
    // The screens row is back at indent 0, because this choice is not part of the size and skew
    // conditions above.
    QHBoxLayout* screens = Row(0);
    auto* screensLabel = NewLabel(QStringLiteral("Screens"), page);
    screensLabel->setBuddy(MultiScreenComboBox);
    screens->addWidget(screensLabel);
    screens->addWidget(MultiScreenComboBox);
    screens->addStretch();
    layout->addLayout(screens);
    layout->addSpacing(8);
    // The skew label stands alone under the settings as a readout, so a change in its text length
    // moves no control.
    layout->addWidget(CurrentSkewLabel);
    layout->addStretch();
}

void TMainForm::BuildEffectsPage() {
    QWidget* page = TabSheet11;
    UsePictureNormalizeBrightnessCheckBox =
        NewCheckBox("UsePictureNormalizeBrightnessCheckBox",
                    QStringLiteral("Normalize brightness at level"), page);
    PictureNormalizeBrightnessLevelComboBox =
        NewOptionComboBox(TOption::PictureNormalizeBrightnessLevel, page);
    PictureNormalizeBrightnessMethodComboBox =
        NewOptionComboBox(TOption::PictureNormalizeBrightnessMethod, page);
    // Both combo boxes share a row with the check box and have no labels to act as buddies, so
    // captions are set for them. The first reuses the check box's sentence, which it completes;
    // the second needs words of its own, as nothing visible names it.
    SetComboBoxCaption(PictureNormalizeBrightnessLevelComboBox,
                       UsePictureNormalizeBrightnessCheckBox->text());
    SetComboBoxCaption(PictureNormalizeBrightnessMethodComboBox,
                       QStringLiteral("Normalization method"));
    PictureAppliedNormFactorLabel = NewNamedLabel("PictureAppliedNormFactorLabel", page);
    UseColorsAutoRotationCheckBox =
        NewCheckBox("UseColorsAutoRotationCheckBox", QStringLiteral("Use colors rotation"), page);
    GammaPictureComboBox = NewOptionComboBox(TOption::GammaPicture, page);
    // The frame is the parent of the colour panel and its caption, so the two move, hide and are
    // destroyed together with it.
    auto* fillingPanel = new QFrame(page);
    fillingPanel->setObjectName(QStringLiteral("FillingPanel"));
    fillingPanel->setFrameShape(QFrame::StyledPanel);
    FillingPictureColorPanel =
        new TColorPanel(QStringLiteral("FillingPictureColorPanel"), fillingPanel);
    // The fixed size keeps the panel a small swatch; the layout would otherwise be free to resize
    // it.
    FillingPictureColorPanel->setFixedSize(28, 18);
    FillingPictureColorPanel->SetDefaultColor(0);
    auto* fillingLayout = new QHBoxLayout(fillingPanel);
    fillingLayout->setContentsMargins(6, 4, 10, 4);
    // Spacing is off here, so the gap between swatch and caption comes from the leading blanks in
    // the caption's text.
    fillingLayout->setSpacing(0);
    fillingLayout->addWidget(FillingPictureColorPanel);
    fillingLayout->addWidget(NewLabel(QStringLiteral("    Filling"), fillingPanel));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewLabel(QStringLiteral("Set the parameters which affect the appearance of "
                                              "each picture which will be displayed as wallpaper"),
                               page, true));
    layout->addSpacing(8);
    QHBoxLayout* normalize = Row(0);
    normalize->addWidget(UsePictureNormalizeBrightnessCheckBox);
    normalize->addWidget(PictureNormalizeBrightnessLevelComboBox);
    normalize->addWidget(PictureNormalizeBrightnessMethodComboBox);
    normalize->addStretch();
    layout->addLayout(normalize);
    QHBoxLayout* factor = Row(Indent);
    factor->addWidget(PictureAppliedNormFactorLabel);
    layout->addLayout(factor);
    layout->addSpacing(4);
    layout->addWidget(UseColorsAutoRotationCheckBox);
    QHBoxLayout* gamma = Row(0);
    auto* gammaLabel = NewLabel(QStringLiteral("Gamma"), page);
    gammaLabel->setBuddy(GammaPictureComboBox);
    gamma->addWidget(gammaLabel);
    gamma->addWidget(GammaPictureComboBox);
    gamma->addStretch();
    layout->addLayout(gamma);
    // The frame sits in a row with a stretch so that it stays as wide as its content. Added to the
    // page's layout directly, it would span the page.
    QHBoxLayout* filling = Row(0);
    filling->addWidget(fillingPanel);
    filling->addStretch();
    layout->addLayout(filling);
    // The closing stretch takes the spare height and keeps the rows at the top of the page.
    layout->addStretch();
}
