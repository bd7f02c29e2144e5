// The tray icon's menu: quick ways to close, add a directory, show the calendar, place it,
// load skins and set the brightness normalization.
#include "MainForm.h"

#include "CalendarPage.h"
#include "ComboBoxes.h"
#include "MenuItems.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>

namespace {
QAction* AddItem(QMenu* menu, const char* objectName, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(objectName));
    return item;
}
} // namespace

void TMainForm::BuildTrayMenu() {
    SystemTrayPopupMenu = new QMenu(this);
    SystemTrayPopupMenu->setObjectName(QStringLiteral("SystemTrayPopupMenu"));
    QMenu* menu = SystemTrayPopupMenu;
    STP_CloseMenu = AddItem(menu, "STP_CloseMenu", QStringLiteral("Close"));
    menu->addSeparator();
    STP_AddPicturesDirectoryMenu =
        AddItem(menu, "STP_AddPicturesDirectoryMenu", QStringLiteral("Add pictures directory"));
    menu->addSeparator();
    STP_VisibleCalendarMenu =
        AddItem(menu, "STP_VisibleCalendarMenu", QStringLiteral("Visible calendar"));
    STP_VisibleCalendarBackMenu =
        AddItem(menu, "STP_VisibleCalendarBackMenu", QStringLiteral("Visible background"));
    STP_SetCalendarPositionMenu =
        AddItem(menu, "STP_SetCalendarPositionMenu", QStringLiteral("Set calendar position"));
    STP_LoadCalendarSkinMenu =
        AddItem(menu, "STP_LoadCalendarSkinMenu", QStringLiteral("Load calendar skin"));
    STP_LoadCalendarSkinColorsMenu =
        AddItem(menu, "STP_LoadCalendarSkinColorsMenu", QStringLiteral("Load calendar colors"));
    menu->addSeparator();
    STP_NormalizeBrightnessMenu = menu->addMenu(QStringLiteral("Normalize brightness"));
    STP_NormalizeBrightnessMenu->setObjectName(QStringLiteral("STP_NormalizeBrightnessMenu"));
    STP_VisibleCalendarMenu->setCheckable(true);
    STP_VisibleCalendarBackMenu->setCheckable(true);

    // Radio items, each with its level as the tag; "None" and the separator carry 0.
    auto* levels = new QActionGroup(STP_NormalizeBrightnessMenu);
    auto addLevel = [&](const char* objectName, const QString& caption, int tag) {
        QAction* item = AddItem(STP_NormalizeBrightnessMenu, objectName, caption);
        item->setData(tag);
        item->setCheckable(true);
        levels->addAction(item);
    };
    addLevel("STP_NormalizeBrightness_NoneMenu", QStringLiteral("None"), 0);
    STP_NormalizeBrightnessMenu->addSeparator()->setData(0);
    for (const int level : {80, 70, 60, 50, 40, 30, 25, 20, 15, 10})
        addLevel(QStringLiteral("STP_NormalizeBrightness%1Menu").arg(level).toLatin1().constData(),
                 QString::number(level), level);

    connect(STP_CloseMenu, &QAction::triggered, this, &TMainForm::CloseProgram);
    connect(STP_AddPicturesDirectoryMenu, &QAction::triggered, this,
            [this] { ChooseDirectoryToAdd(true); });
    connect(STP_VisibleCalendarMenu, &QAction::triggered, this, [this] {
        CalendarPage->ShowCalendarCheckBox->setChecked(
            !CalendarPage->ShowCalendarCheckBox->isChecked());
    });
    connect(STP_VisibleCalendarBackMenu, &QAction::triggered, this, [this] {
        QCheckBox* back = CalendarPage->CheckBox("ShowBack");
        back->setChecked(!back->isChecked());
    });
    connect(STP_SetCalendarPositionMenu, &QAction::triggered, this,
            &TMainForm::CalendarSetDesktopPositionLabelClick);
    connect(STP_LoadCalendarSkinMenu, &QAction::triggered, this,
            [this] { LoadCalendarSkin(true); });
    connect(STP_LoadCalendarSkinColorsMenu, &QAction::triggered, this,
            [this] { LoadCalendarSkin(false); });
    connect(levels, &QActionGroup::triggered, this, &TMainForm::STP_NormalizeBrightnessMenuClick);
    connect(SystemTrayPopupMenu, &QMenu::aboutToShow, this, &TMainForm::SystemTrayPopupMenuPopup);
}

void TMainForm::SystemTrayPopupMenuPopup() {
    STP_VisibleCalendarMenu->setChecked(CalendarPage->ShowCalendarCheckBox->isChecked());
    STP_VisibleCalendarBackMenu->setChecked(CalendarPage->CheckBox("ShowBack")->isChecked());
    // A level without its own item shows "None", even while normalization is on.
    QAction* level =
        FindMenuItemByTag(STP_NormalizeBrightnessMenu,
                          GetIntFromComboBoxFullRange(PictureNormalizeBrightnessLevelComboBox));
    if (!level || !UsePictureNormalizeBrightnessCheckBox->isChecked())
        level = STP_NormalizeBrightnessMenu->findChild<QAction*>(
            QStringLiteral("STP_NormalizeBrightness_NoneMenu"));
    level->setChecked(true);
}

void TMainForm::STP_NormalizeBrightnessMenuClick(QAction* sender) {
    if (sender->objectName() == QLatin1String("STP_NormalizeBrightness_NoneMenu")) {
        // Its own handler reloads, when it was on.
        UsePictureNormalizeBrightnessCheckBox->setChecked(false);
        return;
    }
    const int tag = sender->data().toInt();
    if (tag < 1)
        return;
    // One build for both changes.
    SuspendWallpaperBuild = true;
    UsePictureNormalizeBrightnessCheckBox->setChecked(true);
    SelectComboBoxItem(PictureNormalizeBrightnessLevelComboBox, QString::number(tag), QString());
    SuspendWallpaperBuild = false;
    SetFileAsWallpaper(true);
}
