// The "Broadcast" sub-page of "Wallpaper" and viewing pictures: other programs are told which
// picture to show, and a picture opens in the user's own viewer.
#include "MainForm.h"

#include "ActionLabel.h"
#include "Clipboard.h"
#include "ComboBoxes.h"
#include "IntervalText.h"
#include "Operation.h"
#include "RemoteControl.h"
#include "RunFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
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
    BroadcastWallpaperChangeIntervalComboBox = NewDropDownList(
        QStringLiteral("BroadcastWallpaperChangeIntervalComboBox"), IntervalTexts(), page);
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
    layout->addStretch();

    connect(IsBroadcastWallpaperChangeCheckBox, &QCheckBox::toggled, this,
            &TMainForm::IsBroadcastWallpaperChangeCheckBoxClick);
    connect(BroadcastWallpaperChangeIntervalComboBox, &QComboBox::currentIndexChanged, this,
            &TMainForm::BroadcastWallpaperChangeIntervalComboBoxChange);
    connect(Label6, &TActionLabel::clicked, this, &TMainForm::Label6Click);
    connect(Label27, &TActionLabel::clicked, this, &TMainForm::Label27Click);
}

void TMainForm::SendWallpaperBroadcast() {
    m_broadcast.Send();
    FunStatContext.Reset(fsPerfect); // a broadcast has no failure of its own
}

void TMainForm::IsBroadcastWallpaperChangeCheckBoxClick() {
    // Switched on, nothing is sent until the next due broadcast.
    if (!IsBroadcastWallpaperChangeCheckBox->isChecked())
        m_broadcast.ClearPayload();
}

void TMainForm::Label6Click() {
    SendWallpaperBroadcast();
}

void TMainForm::Label27Click() {
    TOperation op(__FILE__, "TMainForm::Label27Click", __LINE__);
    op.Run(__LINE__, [&] {
        RunFile(m_broadcast.Payload(), QString(), QString(), false, true);
        op.Adopt();
    });
    op.Show(__LINE__, QStringLiteral("Failed to view picture."));
}

void TMainForm::Label3Click() {
    TOperation op(__FILE__, "TMainForm::Label3Click", __LINE__);
    op.Run(__LINE__, [&] {
        RunFile(m_pictures.CurrentPicture(), QString(), QString(), false, true);
        op.Adopt();
    });
    op.Show(__LINE__, QStringLiteral("Failed to view picture file."));
}

void TMainForm::Label18Click() {
    CopyTextToClipboard(m_pictures.CurrentPicture(), QString(), false, false);
}

void TMainForm::SetRemoteControl(TRemoteControl* remote) {
    connect(remote, &TRemoteControl::ActivationRequested, this, &TMainForm::ActivateOnRequest);
    connect(remote, &TRemoteControl::NextRequested, this, &TMainForm::NextWallpaperLabelClick);
    connect(remote, &TRemoteControl::PreviousRequested, this,
            &TMainForm::PreviousWallpaperLabelClick);
    connect(remote, &TRemoteControl::RandomRequested, this, &TMainForm::RandomWallpaperLabelClick);
    connect(remote, &TRemoteControl::RedrawRequested, this,
            &TMainForm::RedrawWallpaperOnParamChange);
    connect(remote, &TRemoteControl::ShowWindowRequested, this,
            [this] { m_systemTray.RestoreWindow(); });
    remote->CurrentPicture = [this] { return m_pictures.CurrentPicture(); };
    m_broadcast.Announce = [remote](const QString& path) { remote->AnnounceWallpaperChange(path); };
}
