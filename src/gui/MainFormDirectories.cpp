// The "Directories" sub-page: the list of picture directories and its actions.
#include "MainForm.h"

#include "ActionLabel.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "DirectoriesListBox.h"
#include "ProgramControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// Shows the catalogue's directories in a list and turns the labels under it into requests to the
// catalogue. Changes go one way round: a label asks the catalogue, the catalogue signals, and the
// list box refreshes or moves its selection. The tab sheet and WallpaperPageControl must exist
// before the page is built, since the widgets are placed on the one and the focus handling listens
// to the other. Deleting needs the list's selected row, so that click passes through the form,
// whereas reloading goes directly to the catalogue.
void TMainForm::BuildDirectoriesPage() {
    DirectoriesTitleLabel =
        new QLabel(QStringLiteral("List of directories from which picture file names are loaded"),
                   DirectoriesTabSheet);
    DirectoriesTitleLabel->setObjectName(QStringLiteral("DirectoriesTitleLabel"));
    QFont bold = DirectoriesTitleLabel->font();
    bold.setBold(true);
    DirectoriesTitleLabel->setFont(bold);

    DirectoriesListBox = new TDirectoriesListBox(DirectoriesTabSheet);
    // The list box is given the address of the catalogue's own list, so that object has to stay in
    // place for as long as the box uses it.
    DirectoriesListBox->SetDirectoryList(&m_control.Catalogue().Directories());
    // A list takes no name from a label's buddy.
    DirectoriesListBox->setAccessibleName(DirectoriesTitleLabel->text());
    DirectoriesTitleLabel->setBuddy(DirectoriesListBox);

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
    connect(ReloadFileNamesLabel, &TActionLabel::clicked, &m_control.Catalogue(),
            &TPictureCatalogue::ReloadFileNames);
    connect(Label29, &TActionLabel::clicked, this, &TMainForm::Label29Click);
    // The signal comes for a switch to any sub-page, hence the test. Comparing widgets instead of
    // the signal's index keeps this right if the tabs are reordered.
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
    // Column 2 holds nothing and takes the spare width, which keeps the labels in columns 0 and 1
    // close together at the left.
    actions->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(DirectoriesTabSheet);
    layout->addWidget(DirectoriesTitleLabel);
    layout->addWidget(DirectoriesListBox, 1);
    layout->addLayout(actions);

    TPictureCatalogue* catalogue = &m_control.Catalogue();
    connect(catalogue, &TPictureCatalogue::DirectoriesChanged, DirectoriesListBox,
            &TDirectoriesListBox::Refresh);
    connect(catalogue, &TPictureCatalogue::DirectoriesLoaded, this,
            [this] { DirectoriesListBox->SetItemIndex(0); });
    connect(catalogue, &TPictureCatalogue::DirectoryDialogClosed, this, [this](bool added) {
        // The folder dialog took the focus; the list gets it back, as when its page is shown.
        if (WallpaperPageControl->currentWidget() == DirectoriesTabSheet)
            DirectoriesTabSheetShow();
        // A count of 1 after an addition means the new directory is the sole entry, so it gets
        // selected. With a count of 4, say, the selection is left as it is.
        if (added && m_control.Catalogue().Directories().Count() == 1)
            DirectoriesListBox->SetItemIndex(0);
    });
}

void TMainForm::DirectoriesTabSheetShow() {
    DirectoriesListBox->setFocus(Qt::OtherFocusReason);
}

void TMainForm::AddDirectoryLabelClick() {
    m_control.Catalogue().ChooseDirectoryToAdd(false);
}

void TMainForm::DeleteDirectoryLabelClick() {
    if (!AskYesNo(TDirectoryList::DeleteQuestionText()))
        return;
    // The row is read after the question closes, so the deletion uses the selection of that
    // moment. A negative index means that no row is selected, and nothing is deleted.
    const int k = DirectoriesListBox->ItemIndex();
    if (k < 0)
        return;
    // The catalogue answers with the row to select next; k itself belongs to the deleted entry and
    // must not be used after this call.
    const auto next = static_cast<int>(m_control.Catalogue().DeleteDirectory(k));
    DirectoriesListBox->SetItemIndex(next);
}

void TMainForm::Label29Click() {
    CopyTextToClipboard(m_control.Pictures().ClipText(), QString(), false, false);
}
