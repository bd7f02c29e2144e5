// The "General" sub-page of "Wallpaper": choosing the picture, favourites and the labels that
// describe the picture file name list.
#include "MainForm.h"

#include "ActionLabel.h"
#include "ComboBoxes.h"
#include "FavoritesDialog.h"
#include "ProgramControl.h"
#include "SettingsBinding.h"
#include "WrappingLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The row only places the label; parent owns it. Both strings are read as Latin-1, so neither may
// hold UTF-8 text beyond ASCII.
TActionLabel* AddActionLabel(QHBoxLayout* row, const char* objectName, const char* text,
                             QWidget* parent) {
    auto* label =
        new TActionLabel(QString::fromLatin1(objectName), QString::fromLatin1(text), parent);
    row->addWidget(label);
    return label;
}

// The row starts without a parent. It gets an owner only when addLayout puts it into the page's
// layout, so each row made here must be added there or it leaks.
QHBoxLayout* ActionRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    return row;
}

} // namespace

// Makes the controls as children of the page, then the layout that arranges them, then the
// connections. WallpaperGeneralTabSheet and m_favorites must exist before the call, and the
// methods that read or fill these controls, such as ScheduleSettings and ShowCurrentPictureLabel,
// can be used only after it.
void TMainForm::BuildWallpaperGeneralPage() {
    QWidget* page = WallpaperGeneralTabSheet;
    // Made in screen order, which is the order Tab goes through them.
    QHBoxLayout* automatic = ActionRow();
    // Tighter than the 14 of the other rows, so that the check box and the interval after it read
    // as one sentence.
    automatic->setSpacing(6);
    IsAutoChangeWallpaperCheckBox =
        new QCheckBox(QStringLiteral("Automatically change wallpaper every"), page);
    IsAutoChangeWallpaperCheckBox->setObjectName(QStringLiteral("IsAutoChangeWallpaperCheckBox"));
    // No object name is set here because NewOptionComboBox builds it from the option and also
    // fills in the option's declared items. The text shown is what
    // AutoChangeWallpaperIntervalComboBoxChange parses into the scheduler's interval.
    AutoChangeWallpaperIntervalComboBox =
        NewOptionComboBox(TOption::AutoChangeWallpaperInterval, page);
    // The box has no label of its own, so it is given the words of the check box in front of it.
    // The check box must therefore be made first.
    SetComboBoxCaption(AutoChangeWallpaperIntervalComboBox, IsAutoChangeWallpaperCheckBox->text());
    RandomWallpaperCheckBox = new QCheckBox(QStringLiteral("Randomly"), page);
    RandomWallpaperCheckBox->setObjectName(QStringLiteral("RandomWallpaperCheckBox"));
    automatic->addWidget(IsAutoChangeWallpaperCheckBox);
    automatic->addWidget(AutoChangeWallpaperIntervalComboBox);
    automatic->addSpacing(8);
    automatic->addWidget(RandomWallpaperCheckBox);
    // The stretch takes up the spare width and keeps the controls at the left edge; the other rows
    // end the same way.
    automatic->addStretch();

    QHBoxLayout* steps = ActionRow();
    NextWallpaperLabel = AddActionLabel(steps, "NextWallpaperLabel", "Next", page);
    PreviousWallpaperLabel = AddActionLabel(steps, "PreviousWallpaperLabel", "Previous", page);
    FirstWallpaperLabel = AddActionLabel(steps, "FirstWallpaperLabel", "First", page);
    LastWallpaperLabel = AddActionLabel(steps, "LastWallpaperLabel", "Last", page);
    IndexWallpaperLabel = AddActionLabel(steps, "IndexWallpaperLabel", "Index", page);
    RandomWallpaperLabel = AddActionLabel(steps, "RandomWallpaperLabel", "Random", page);
    steps->addStretch();
    QHBoxLayout* user = ActionRow();
    UserWallpaperLabel = AddActionLabel(user, "UserWallpaperLabel", "Use user wallpaper", page);
    Label4 = AddActionLabel(user, "Label4", "Redraw wallpaper", page);
    user->addStretch();
    QHBoxLayout* view = ActionRow();
    Label3 = AddActionLabel(view, "Label3", "View picture", page);
    Label18 = AddActionLabel(view, "Label18", "Clip picture file title", page);
    view->addStretch();

    QHBoxLayout* favorites = ActionRow();
    SetFavoriteWallpaperLabel =
        AddActionLabel(favorites, "SetFavoriteWallpaperLabel", "Set favorite wallpaper", page);
    AddPictureToFavoritesLabel =
        AddActionLabel(favorites, "AddPictureToFavoritesLabel", "Add picture to favorites", page);
    DeleteFavoriteLabel = AddActionLabel(favorites, "DeleteFavoriteLabel", "Delete favorite", page);
    favorites->addStretch();

    // Both labels get only a name here. Their texts come from ShowCurrentPictureLabel and
    // ShowLoadedPicturesCount.
    LastPictureLabel = new TWrappingLabel(QStringLiteral("LastPictureLabel"), page);
    LoadedPicturesCountLabel = new TWrappingLabel(QStringLiteral("LoadedPicturesCountLabel"), page);

    // Giving page to the constructor installs this as the page's layout, and addLayout then takes
    // over the rows. The order of the calls below is the order from top to bottom.
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(automatic);
    layout->addSpacing(6);
    layout->addLayout(steps);
    layout->addLayout(user);
    layout->addLayout(view);
    layout->addLayout(favorites);
    layout->addSpacing(6);
    layout->addWidget(LastPictureLabel);
    layout->addWidget(LoadedPicturesCountLabel);
    // Spare height collects below the labels instead of spreading the rows apart.
    layout->addStretch();

    // A pointer in a local variable, so that the lambda at the end can copy it. It points to a
    // member of the form and stays valid as long as the form does.
    TProgramControl* control = &m_control;
    // Labels whose click needs nothing from the form are connected straight to the program
    // control; the others go through a click method of the form.
    connect(NextWallpaperLabel, &TActionLabel::clicked, control, &TProgramControl::NextWallpaper);
    connect(PreviousWallpaperLabel, &TActionLabel::clicked, control,
            &TProgramControl::PreviousWallpaper);
    connect(FirstWallpaperLabel, &TActionLabel::clicked, control, &TProgramControl::FirstWallpaper);
    connect(LastWallpaperLabel, &TActionLabel::clicked, control, &TProgramControl::LastWallpaper);
    connect(IndexWallpaperLabel, &TActionLabel::clicked, control, &TProgramControl::IndexWallpaper);
    connect(RandomWallpaperLabel, &TActionLabel::clicked, control,
            &TProgramControl::RandomWallpaper);
    connect(UserWallpaperLabel, &TActionLabel::clicked, control, &TProgramControl::UserWallpaper);
    connect(Label4, &TActionLabel::clicked, control, &TProgramControl::RedrawWallpaper);
    connect(SetFavoriteWallpaperLabel, &TActionLabel::clicked, this,
            &TMainForm::SetFavoriteWallpaperLabelClick);
    connect(AddPictureToFavoritesLabel, &TActionLabel::clicked, this,
            &TMainForm::AddPictureToFavoritesLabelClick);
    connect(DeleteFavoriteLabel, &TActionLabel::clicked, this,
            &TMainForm::DeleteFavoriteLabelClick);
    connect(Label3, &TActionLabel::clicked, this, &TMainForm::Label3Click);
    connect(Label18, &TActionLabel::clicked, this, &TMainForm::Label18Click);
    // This is a stored callback, not a Qt connection, so Qt does not drop it when the control goes
    // away. The pointer is captured by value because the local variable ends with this method.
    m_favorites->SetChosenCallback(
        [control](const QString& path) { control->UsePictureFile(path); });
}

// The text is fetched at the moment of the call and the label does not follow the list by itself,
// so this has to be called again after the list changes.
void TMainForm::ShowLoadedPicturesCount() {
    LoadedPicturesCountLabel->setText(m_control.Pictures().LoadedPicturesCountText());
}

// Works like ShowLoadedPicturesCount; TimerTimer calls it after a tick that changed the picture.
void TMainForm::ShowCurrentPictureLabel() {
    LastPictureLabel->setText(m_control.Pictures().CurrentPictureLabelText());
}
