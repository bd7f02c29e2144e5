// The "General" sub-page of "Wallpaper": choosing the picture, favourites and the labels that
// describe the picture file name list.
#include "MainForm.h"

#include "ActionLabel.h"
#include "ComboBoxes.h"
#include "FileDialogs.h"
#include "IntervalText.h"
#include "Operation.h"
#include "WrappingLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
TActionLabel* AddActionLabel(QHBoxLayout* row, const char* objectName, const char* text,
                             QWidget* parent) {
    auto* label =
        new TActionLabel(QString::fromLatin1(objectName), QString::fromLatin1(text), parent);
    row->addWidget(label);
    return label;
}

QHBoxLayout* ActionRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    return row;
}

} // namespace

void TMainForm::BuildWallpaperGeneralPage() {
    QWidget* page = WallpaperGeneralTabSheet;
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

    QHBoxLayout* automatic = ActionRow();
    automatic->setSpacing(6);
    IsAutoChangeWallpaperCheckBox =
        new QCheckBox(QStringLiteral("Automatically change wallpaper every"), page);
    IsAutoChangeWallpaperCheckBox->setObjectName(QStringLiteral("IsAutoChangeWallpaperCheckBox"));
    AutoChangeWallpaperIntervalComboBox = NewDropDownList(
        QStringLiteral("AutoChangeWallpaperIntervalComboBox"), IntervalTexts(), page);
    RandomWallpaperCheckBox = new QCheckBox(QStringLiteral("Randomly"), page);
    RandomWallpaperCheckBox->setObjectName(QStringLiteral("RandomWallpaperCheckBox"));
    automatic->addWidget(IsAutoChangeWallpaperCheckBox);
    automatic->addWidget(AutoChangeWallpaperIntervalComboBox);
    automatic->addSpacing(8);
    automatic->addWidget(RandomWallpaperCheckBox);
    automatic->addStretch();

    QHBoxLayout* favorites = ActionRow();
    SetFavoriteWallpaperLabel =
        AddActionLabel(favorites, "SetFavoriteWallpaperLabel", "Set favorite wallpaper", page);
    AddPictureToFavoritesLabel =
        AddActionLabel(favorites, "AddPictureToFavoritesLabel", "Add picture to favorites", page);
    DeleteFavoriteLabel = AddActionLabel(favorites, "DeleteFavoriteLabel", "Delete favorite", page);
    favorites->addStretch();

    LastPictureLabel = new TWrappingLabel(QStringLiteral("LastPictureLabel"), page);
    LoadedPicturesCountLabel = new TWrappingLabel(QStringLiteral("LoadedPicturesCountLabel"), page);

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
    layout->addStretch();

    connect(NextWallpaperLabel, &TActionLabel::clicked, this, &TMainForm::NextWallpaperLabelClick);
    connect(PreviousWallpaperLabel, &TActionLabel::clicked, this,
            &TMainForm::PreviousWallpaperLabelClick);
    connect(FirstWallpaperLabel, &TActionLabel::clicked, this,
            &TMainForm::FirstWallpaperLabelClick);
    connect(LastWallpaperLabel, &TActionLabel::clicked, this, &TMainForm::LastWallpaperLabelClick);
    connect(IndexWallpaperLabel, &TActionLabel::clicked, this,
            &TMainForm::IndexWallpaperLabelClick);
    connect(RandomWallpaperLabel, &TActionLabel::clicked, this,
            &TMainForm::RandomWallpaperLabelClick);
    connect(UserWallpaperLabel, &TActionLabel::clicked, this, &TMainForm::UserWallpaperLabelClick);
    connect(SetFavoriteWallpaperLabel, &TActionLabel::clicked, this,
            &TMainForm::SetFavoriteWallpaperLabelClick);
    connect(AddPictureToFavoritesLabel, &TActionLabel::clicked, this,
            &TMainForm::AddPictureToFavoritesLabelClick);
    connect(DeleteFavoriteLabel, &TActionLabel::clicked, this,
            &TMainForm::DeleteFavoriteLabelClick);
    connect(Label3, &TActionLabel::clicked, this, &TMainForm::Label3Click);
    connect(Label18, &TActionLabel::clicked, this, &TMainForm::Label18Click);
    connect(AutoChangeWallpaperIntervalComboBox, &QComboBox::currentIndexChanged, this,
            &TMainForm::AutoChangeWallpaperIntervalComboBoxChange);

    m_pictures.OnEntriesRemoved = [this] {
        ShowLoadedPicturesCount();
        ShowCurrentPictureLabel();
    };
    m_favorites.SetChosenCallback([this](const QString& path) { UsePictureFile(path); });
    ShowLoadedPicturesCount();
    ShowCurrentPictureLabel();
}

void TMainForm::LoadPictureFileNames() {
    m_pictures.LoadPictureFileNames(m_directories, m_extensions.Filter());
    ShowLoadedPicturesCount();
    ShowCurrentPictureLabel();
}

void TMainForm::ShowLoadedPicturesCount() {
    LoadedPicturesCountLabel->setText(m_pictures.LoadedPicturesCountText());
    TickSoon();
}

void TMainForm::ShowCurrentPictureLabel() {
    LastPictureLabel->setText(m_pictures.CurrentPictureLabelText());
    TickSoon();
}

void TMainForm::NextWallpaperLabelClick() {
    m_pictures.ChooseNextPicture(true, false);
    ShowCurrentPictureLabel();
    SetFileAsWallpaper(true);
}

void TMainForm::PreviousWallpaperLabelClick() {
    m_pictures.ChooseNextPicture(false, false);
    ShowCurrentPictureLabel();
    SetFileAsWallpaper(true);
}

void TMainForm::FirstWallpaperLabelClick() {
    if (m_pictures.IsEmpty())
        return;
    m_pictures.SelectPicture(0, QString());
    ShowCurrentPictureLabel();
    SetFileAsWallpaper(true);
}

void TMainForm::LastWallpaperLabelClick() {
    if (m_pictures.IsEmpty())
        return;
    m_pictures.SelectPicture(m_pictures.Count() - 1, QString());
    ShowCurrentPictureLabel();
    SetFileAsWallpaper(true);
}

void TMainForm::IndexWallpaperLabelClick() {
    if (m_pictures.IsEmpty())
        return;
    const QString caption = QStringLiteral("Input picture index");
    const QString answer = InputBox(caption, caption, m_pictures.IndexInputDefault());
    if (!m_pictures.SelectIndexFromAnswer(answer))
        return;
    ShowCurrentPictureLabel();
    SetFileAsWallpaper(true);
}

void TMainForm::RandomWallpaperLabelClick() {
    m_pictures.ChooseNextPicture(true, true);
    ShowCurrentPictureLabel();
    SetFileAsWallpaper(true);
}

void TMainForm::UserWallpaperLabelClick() {
    TOperation op(__FILE__, "TMainForm::UserWallpaperLabelClick", __LINE__);
    bool loaded = false;
    op.Run(__LINE__, [&] {
        const QString path = ChooseOpenFile(QStringLiteral("Picture files"), m_extensions.Filter(),
                                            m_pictures.CurrentPicture());
        if (path.isEmpty())
            return;
        m_pictures.SelectPicture(-1, path);
        ShowCurrentPictureLabel();
        SetFileAsWallpaper(true);
        // A picture that does not load stops being the current one.
        loaded = !m_pictures.CurrentPicture().isEmpty();
        op.Adopt();
    });
    // A failure after the picture loaded (a calendar that cannot be placed) is no failure to
    // load it.
    op.Show(__LINE__, loaded ? QStringLiteral("Failed to build wallpaper.")
                             : QStringLiteral("Failed to load picture file."));
}

void TMainForm::UsePictureFile(const QString& path) {
    if (!IsPictureFile(path))
        return;
    m_pictures.SelectPicture(-1, path);
    ShowCurrentPictureLabel();
    SetFileAsWallpaper(true);
}
