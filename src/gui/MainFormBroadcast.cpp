// The "Broadcast" sub-page of "Wallpaper" and viewing pictures: other programs are told which
// picture to show, and a picture opens in the user's own viewer.
#include "MainForm.h"

#include "ActionLabel.h"
#include "Clipboard.h"
#include "ComboBoxes.h"
#include "Operation.h"
#include "ProgramControl.h"
#include "RunFile.h"
#include "SettingsBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Builds the page that explains the wallpaper broadcast, with its switch, interval and test label,
// and handles the clicks that view or copy a picture. BuildBroadcastPage fills TabSheet2, which
// must exist by then, and wires the two labels differently: Label6 goes straight to the program
// control, while Label27 returns to the form. The two viewing handlers differ in where the path
// comes from, the broadcast's payload or the current picture, but both hand it to RunFile inside
// an operation that shows its message after the run.
QLabel* NewHelpLabel(const char* objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    return label;
}
} // namespace

void TMainForm::BuildBroadcastPage() {
    QWidget* page = TabSheet2;
    BroadcastHelpLabel = NewHelpLabel(
        "BroadcastHelpLabel",
        QStringLiteral(
            "\"Broadcasting\" is a process through which Tapestrymix informs other programs which "
            "run on your system that they should change their wallpaper. They also receive the "
            "name of the picture file they should use as wallpaper. This way, other programs "
            "don't have to handle the module which chooses a picture. Only programs which have "
            "been specifically designed for this function can use it."),
        page);
    IsBroadcastWallpaperChangeCheckBox =
        new QCheckBox(QStringLiteral("Broadcast wallpaper change for other programs every"), page);
    IsBroadcastWallpaperChangeCheckBox->setObjectName(
        QStringLiteral("IsBroadcastWallpaperChangeCheckBox"));
    BroadcastWallpaperChangeIntervalComboBox =
        NewOptionComboBox(TOption::BroadcastWallpaperChangeInterval, page);
    // The combo box completes the check box's sentence and has no label of its own, so it takes
    // that sentence as its caption. Reading it from the check box keeps the two texts the same.
    SetComboBoxCaption(BroadcastWallpaperChangeIntervalComboBox,
                       IsBroadcastWallpaperChangeCheckBox->text());
    TestBroadcastHelpLabel = NewHelpLabel(
        "TestBroadcastHelpLabel",
        QStringLiteral("If you are developing a program which uses the wallpaper change "
                       "broadcast function and you need to test it, click the label bellow to "
                       "force Tapestrymix to broadcast this message."),
        page);
    Label6 =
        new TActionLabel(QStringLiteral("Label6"),
                         QStringLiteral("Broadcast wallpaper change for other programs"), page);
    Label27 = new TActionLabel(QStringLiteral("Label27"), QStringLiteral("View picture"), page);

    // The two row layouts start without a parent; addLayout below hands them to the page's layout,
    // which then owns them.
    auto* interval = new QHBoxLayout;
    interval->addWidget(IsBroadcastWallpaperChangeCheckBox);
    interval->addWidget(BroadcastWallpaperChangeIntervalComboBox);
    interval->addStretch();
    auto* actions = new QHBoxLayout;
    actions->setSpacing(16);
    actions->addWidget(Label6);
    actions->addWidget(Label27);
    actions->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(BroadcastHelpLabel);
    layout->addLayout(interval);
    layout->addSpacing(8);
    layout->addWidget(TestBroadcastHelpLabel);
    layout->addLayout(actions);
    // The last stretch takes the spare height, so the rows stay together at the top when the
    // window grows.
    layout->addStretch();

    connect(Label6, &TActionLabel::clicked, &m_control, &TProgramControl::SendWallpaperBroadcast);
    connect(Label27, &TActionLabel::clicked, this, &TMainForm::Label27Click);
}

void TMainForm::Label27Click() {
    TOperation op(__FILE__, "TMainForm::Label27Click", __LINE__);
    op.Run(__LINE__, [&] {
        // The payload is read at the click, so the label follows what the broadcast holds then,
        // not what it held when the page was built.
        RunFile(m_control.Broadcast().Payload(), QString(), QString(), false, true);
        op.Adopt();
    });
    op.Show(__LINE__, QStringLiteral("Failed to view picture."));
}

void TMainForm::Label3Click() {
    TOperation op(__FILE__, "TMainForm::Label3Click", __LINE__);
    op.Run(__LINE__, [&] {
        RunFile(m_control.Pictures().CurrentPicture(), QString(), QString(), false, true);
        op.Adopt();
    });
    op.Show(__LINE__, QStringLiteral("Failed to view picture file."));
}

void TMainForm::Label18Click() {
    // This puts the picture's path on the clipboard as text; the picture itself is not opened
    // here.
    CopyTextToClipboard(m_control.Pictures().CurrentPicture(), QString(), false, false);
}
