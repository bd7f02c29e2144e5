// The "Resize" and "Effects" sub-pages of "Wallpaper": how each picture is fitted to the
// desktop and which colour effects it gets. Every change reloads the picture.
#include "MainForm.h"

#include "ColorPanel.h"
#include "ComboBoxes.h"
#include "StoredTextList.h"
#include "StoredValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int Indent = 20;

QLabel* NewLabel(const QString& text, QWidget* parent, bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(wrap);
    return label;
}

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
    PictureMinStretchSizeComboBox = NewDropDownList(
        QStringLiteral("PictureMinStretchSizeComboBox"),
        QStringList{QStringLiteral("-1")} + NumberItems(100, 500, 50) + NumberItems(600, 1000, 100),
        page);
    PictureMaxStretchSkewComboBox = NewDropDownList(
        QStringLiteral("PictureMaxStretchSkewComboBox"),
        QStringList{QStringLiteral("-1")} + NumberItems(105, 150, 5) + NumberItems(160, 180, 10),
        page);
    StretchPictureCheckBox =
        NewCheckBox("StretchPictureCheckBox", QStringLiteral("Stretch picture"), page);
    FitBeforeTileCheckBox =
        NewCheckBox("FitBeforeTileCheckBox", QStringLiteral("Fit before tile"), page);
    CurrentSkewLabel = NewNamedLabel("CurrentSkewLabel", page);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewLabel(
        QStringLiteral("Set the parameters which define how each picture is resized to fit the "
                       "desktop"),
        page, true));
    layout->addSpacing(8);
    QHBoxLayout* size = Row(0);
    size->addWidget(
        NewLabel(QStringLiteral("If the size of the picture is (on both axis) minimum (pixels)"),
                 page, true),
        1);
    size->addWidget(PictureMinStretchSizeComboBox);
    size->addWidget(NewLabel(QStringLiteral("then"), page));
    layout->addLayout(size);
    QHBoxLayout* skew = Row(Indent);
    skew->addWidget(NewLabel(QStringLiteral("If its aspect skew is maximum (%)"), page));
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
    layout->addWidget(CurrentSkewLabel);
    layout->addStretch();

    for (QComboBox* box : {PictureMinStretchSizeComboBox, PictureMaxStretchSkewComboBox})
        connect(box, &QComboBox::currentIndexChanged, this,
                &TMainForm::ReloadWallpaperOnParamChange);
    for (QCheckBox* box : {StretchPictureCheckBox, FitBeforeTileCheckBox})
        connect(box, &QCheckBox::toggled, this, &TMainForm::ReloadWallpaperOnParamChange);
}

void TMainForm::BuildEffectsPage() {
    QWidget* page = TabSheet11;
    UsePictureNormalizeBrightnessCheckBox =
        NewCheckBox("UsePictureNormalizeBrightnessCheckBox",
                    QStringLiteral("Normalize brightness at level"), page);
    PictureNormalizeBrightnessLevelComboBox = NewDropDownList(
        QStringLiteral("PictureNormalizeBrightnessLevelComboBox"), NumberItems(5, 95, 5), page);
    PictureNormalizeBrightnessMethodComboBox =
        NewDropDownList(QStringLiteral("PictureNormalizeBrightnessMethodComboBox"),
                        {QStringLiteral("Direct scaling"), QStringLiteral("Balanced scaling"),
                         QStringLiteral("Mirrored scaling")},
                        page);
    PictureAppliedNormFactorLabel = NewNamedLabel("PictureAppliedNormFactorLabel", page);
    UseColorsAutoRotationCheckBox =
        NewCheckBox("UseColorsAutoRotationCheckBox", QStringLiteral("Use colors rotation"), page);
    GammaPictureComboBox = NewDropDownList(
        QStringLiteral("GammaPictureComboBox"),
        QStringList{QStringLiteral("1")} + NumberItems(5, 30, 5) + NumberItems(40, 200, 10) +
            NumberItems(250, 500, 50) + NumberItems(600, 1000, 100),
        page);
    auto* fillingPanel = new QFrame(page);
    fillingPanel->setObjectName(QStringLiteral("FillingPanel"));
    fillingPanel->setFrameShape(QFrame::StyledPanel);
    FillingPictureColorPanel =
        new TColorPanel(QStringLiteral("FillingPictureColorPanel"), fillingPanel);
    FillingPictureColorPanel->setFixedSize(28, 18);
    FillingPictureColorPanel->SetDefaultColor(0);
    auto* fillingLayout = new QHBoxLayout(fillingPanel);
    fillingLayout->setContentsMargins(6, 4, 10, 4);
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
    QHBoxLayout* filling = Row(0);
    filling->addWidget(fillingPanel);
    filling->addStretch();
    layout->addLayout(filling);
    layout->addStretch();

    for (QComboBox* box : {PictureNormalizeBrightnessLevelComboBox,
                           PictureNormalizeBrightnessMethodComboBox, GammaPictureComboBox})
        connect(box, &QComboBox::currentIndexChanged, this,
                &TMainForm::ReloadWallpaperOnParamChange);
    for (QCheckBox* box : {UsePictureNormalizeBrightnessCheckBox, UseColorsAutoRotationCheckBox})
        connect(box, &QCheckBox::toggled, this, &TMainForm::ReloadWallpaperOnParamChange);
}

void TMainForm::DeclarePictureOptions(const QString& section) {
    // Read with black as the current value; an unreadable colour stops the whole load.
    m_optionTable.AddStep(
        [this, section](TStoredTextList& list) {
            TColor colour = 0;
            ReadColorSTL(list, section, QStringLiteral("FillingPictureColor"), colour);
            SetPanelColor(FillingPictureColorPanel, colour);
        },
        [this, section](TStoredTextList& list) {
            WriteColorSTL(list, section, QStringLiteral("FillingPictureColor"),
                          FillingPictureColorPanel->Color());
        });
    SetPanelColor(FillingPictureColorPanel, FillingPictureColorPanel->DefaultColor());
    m_optionTable.AddComboBox(section, QStringLiteral("PictureMinStretchSize"),
                              PictureMinStretchSizeComboBox, QStringLiteral("300"));
    m_optionTable.AddComboBox(section, QStringLiteral("PictureMaxStretchSkew"),
                              PictureMaxStretchSkewComboBox, QStringLiteral("120"));
    m_optionTable.AddCheckBox(section, QStringLiteral("StretchPicture"), StretchPictureCheckBox,
                              true);
    m_optionTable.AddCheckBox(section, QStringLiteral("IsFitBeforeTilePicture"),
                              FitBeforeTileCheckBox, true);
    m_optionTable.AddCheckBox(section, QStringLiteral("UsePictureNormalizeBrightness"),
                              UsePictureNormalizeBrightnessCheckBox, false);
    m_optionTable.AddComboBox(section, QStringLiteral("PictureNormalizeBrightnessLevel"),
                              PictureNormalizeBrightnessLevelComboBox, QStringLiteral("50"));
    m_optionTable.AddComboBox(section, QStringLiteral("PictureNormalizeBrightnessMethod"),
                              PictureNormalizeBrightnessMethodComboBox,
                              QStringLiteral("Balanced scaling"));
    m_optionTable.AddCheckBox(section, QStringLiteral("UsePictureColorsAutoRotation"),
                              UseColorsAutoRotationCheckBox, false);
    m_optionTable.AddComboBox(section, QStringLiteral("GammaPicture"), GammaPictureComboBox,
                              QStringLiteral("100"));
}
