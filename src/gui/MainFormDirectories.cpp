// The "Directories" sub-page: the list of picture directories and its actions.
#include "MainForm.h"

#include "ActionLabel.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "DirectoriesListBox.h"
#include "FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The user's pictures folder, or the home folder where there is none.
QString PicturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}
} // namespace

void TMainForm::BuildDirectoriesPage() {
    DirectoriesTitleLabel =
        new QLabel(QStringLiteral("List of directories from which picture file names are loaded"),
                   DirectoriesTabSheet);
    DirectoriesTitleLabel->setObjectName(QStringLiteral("DirectoriesTitleLabel"));
    QFont bold = DirectoriesTitleLabel->font();
    bold.setBold(true);
    DirectoriesTitleLabel->setFont(bold);

    DirectoriesListBox = new TDirectoriesListBox(DirectoriesTabSheet);
    DirectoriesListBox->SetDirectoryList(&m_directories);

    AddDirectoryLabel = new TActionLabel(QStringLiteral("AddDirectoryLabel"),
                                         QStringLiteral("Add directory"), DirectoriesTabSheet);
    DeleteDirectoryLabel =
        new TActionLabel(QStringLiteral("DeleteDirectoryLabel"), QStringLiteral("Delete directory"),
                         DirectoriesTabSheet);
    ReloadFileNamesLabel =
        new TActionLabel(QStringLiteral("ReloadFileNamesLabel"),
                         QStringLiteral("Reload file names"), DirectoriesTabSheet);
    Label29 = new TActionLabel(QStringLiteral("Label29"),
                               QStringLiteral("Clip picture file titles"), DirectoriesTabSheet);
    connect(AddDirectoryLabel, &TActionLabel::clicked, this, &TMainForm::AddDirectoryLabelClick);
    connect(DeleteDirectoryLabel, &TActionLabel::clicked, this,
            &TMainForm::DeleteDirectoryLabelClick);
    connect(ReloadFileNamesLabel, &TActionLabel::clicked, this,
            &TMainForm::ReloadFileNamesLabelClick);
    connect(Label29, &TActionLabel::clicked, this, &TMainForm::Label29Click);
    connect(WallpaperPageControl, &QTabWidget::currentChanged, this, [this] {
        if (WallpaperPageControl->currentWidget() == DirectoriesTabSheet)
            DirectoriesTabSheetShow();
    });

    auto* actions = new QGridLayout;
    actions->setHorizontalSpacing(16);
    actions->addWidget(AddDirectoryLabel, 0, 0);
    actions->addWidget(DeleteDirectoryLabel, 0, 1);
    actions->addWidget(ReloadFileNamesLabel, 1, 0);
    actions->addWidget(Label29, 1, 1);
    actions->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(DirectoriesTabSheet);
    layout->addWidget(DirectoriesTitleLabel);
    layout->addWidget(DirectoriesListBox, 1);
    layout->addLayout(actions);
}

void TMainForm::DirectoriesTabSheetShow() {
    DirectoriesListBox->setFocus(Qt::OtherFocusReason);
}

bool TMainForm::AddDirectory(const QString& path, bool active, bool recursive) {
    if (!m_directories.AddDirectory(path, active, recursive))
        return false;
    DirectoriesListBox->Refresh();
    return true;
}

void TMainForm::ChooseDirectoryToAdd(bool reload) {
    if (!m_directories.CheckRoomToAdd())
        return;
    const QString path = ChooseDirectory(TDirectoryList::ChooseDialogTitle(), StartDirectory());
    // The folder dialog took the focus; the list gets it back, as when its page is shown.
    if (WallpaperPageControl->currentWidget() == DirectoriesTabSheet)
        DirectoriesTabSheetShow();
    if (path.isEmpty())
        return;
    AddDirectory(path, true, false);
    if (m_directories.Count() == 1)
        DirectoriesListBox->SetItemIndex(0);
    if (reload)
        ReloadFileNamesLabelClick();
}

QString TMainForm::StartDirectory() const {
    // Beside the folder added last, or at first where pictures are kept.
    if (m_directories.IsEmpty())
        return PicturesFolder();
    return QFileInfo(QDir::cleanPath(m_directories.At(m_directories.Count() - 1).Path))
        .absolutePath();
}

void TMainForm::AddDirectoryLabelClick() {
    ChooseDirectoryToAdd(false);
}

void TMainForm::DeleteDirectoryLabelClick() {
    if (!AskYesNo(TDirectoryList::DeleteQuestionText()))
        return;
    const int k = DirectoriesListBox->ItemIndex();
    if (k < 0)
        return;
    const auto next = static_cast<int>(m_directories.DeleteDirectory(k));
    DirectoriesListBox->Refresh();
    DirectoriesListBox->SetItemIndex(next);
}

void TMainForm::ReloadFileNamesLabelClick() {
    LoadPictureFileNames();
    ShowInfoBox(m_pictures.ReloadedText());
}

void TMainForm::Label29Click() {
    CopyTextToClipboard(m_pictures.ClipText(), QString(), false, false);
}
