// The tray icon's menu: quick ways to close, add a directory, show the calendar, place it,
// load skins and set the brightness normalization.
#include "MainForm.h"

#include "MenuItems.h"
#include "ProgramControl.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
// The menu creates the action and owns it. The object name is more than a label: the brightness
// items are found and told apart by it.
QAction* AddItem(QMenu* menu, const char* objectName, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(objectName));
    return item;
}
} // namespace

// Builds the menu once and keeps it as a child of the form. The check marks are not set here;
// SystemTrayPopupMenuPopup brings them up to date each time the menu is about to open.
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
    // Qt flips the mark of a checkable item by itself on a click, while the connected method
    // changes the setting. The mark is set afresh from the settings at the next opening, so the
    // two cannot drift apart for long.
    STP_VisibleCalendarMenu->setCheckable(true);
    STP_VisibleCalendarBackMenu->setCheckable(true);

    // Radio items, each with its level as the tag; "None" and the separator carry 0.
    auto* levels = new QActionGroup(STP_NormalizeBrightnessMenu);
    // The tag set here is what FindMenuItemByTag searches for and what
    // STP_NormalizeBrightnessMenuClick reads back. The group is exclusive, as Qt's action groups
    // are by default, so checking one item clears the others.
    auto addLevel = [&](const char* objectName, const QString& caption, int tag) {
        QAction* item = AddItem(STP_NormalizeBrightnessMenu, objectName, caption);
        item->setData(tag);
        item->setCheckable(true);
        levels->addAction(item);
    };
    addLevel("STP_NormalizeBrightness_NoneMenu", QStringLiteral("None"), 0);
    STP_NormalizeBrightnessMenu->addSeparator()->setData(0);
    // For example, 80 gives the item "STP_NormalizeBrightness80Menu" with caption "80" and tag 80.
    // The temporary byte array lives until the call ends, and AddItem has copied the name by then.
    // A level added here needs no other change in this menu.
    for (const int level : {80, 70, 60, 50, 40, 30, 25, 20, 15, 10})
        addLevel(QStringLiteral("STP_NormalizeBrightness%1Menu").arg(level).toLatin1().constData(),
                 QString::number(level), level);

    TProgramControl* control = &m_control;
    connect(STP_CloseMenu, &QAction::triggered, this, &TMainForm::CloseProgram);
    // A lambda because the method sits on the catalogue and takes an argument. Naming control as
    // the context ends the connection when that object is destroyed.
    connect(STP_AddPicturesDirectoryMenu, &QAction::triggered, control,
            [control] { control->Catalogue().ChooseDirectoryToAdd(true); });
    connect(STP_VisibleCalendarMenu, &QAction::triggered, control,
            &TProgramControl::ToggleCalendar);
    connect(STP_VisibleCalendarBackMenu, &QAction::triggered, control,
            &TProgramControl::ToggleCalendarBack);
    // Shares the click method of the calendar's position label, so both ways of placing the
    // calendar behave alike.
    connect(STP_SetCalendarPositionMenu, &QAction::triggered, this,
            &TMainForm::CalendarSetDesktopPositionLabelClick);
    // The skin item and the colours item call the same method; true loads the skin and false only
    // the colours.
    connect(STP_LoadCalendarSkinMenu, &QAction::triggered, control,
            [control] { control->LoadCalendarSkin(true); });
    connect(STP_LoadCalendarSkinColorsMenu, &QAction::triggered, control,
            [control] { control->LoadCalendarSkin(false); });
    // One connection serves all the levels. The group reports only activated items, not
    // setChecked, so marking the current level on opening does not write the setting back.
    connect(levels, &QActionGroup::triggered, this, &TMainForm::STP_NormalizeBrightnessMenuClick);
    // Emitted just before the menu appears, which leaves time to correct the marks unseen.
    connect(SystemTrayPopupMenu, &QMenu::aboutToShow, this, &TMainForm::SystemTrayPopupMenuPopup);
}

// Copies the current settings into the check marks, since they may have been changed elsewhere
// since the last opening.
void TMainForm::SystemTrayPopupMenuPopup() {
    const TSettings& settings = m_control.Settings();
    STP_VisibleCalendarMenu->setChecked(settings.CalendarSkin().Show);
    STP_VisibleCalendarBackMenu->setChecked(settings.CalendarSkin().ShowBack);
    // A level without its own item shows "None", even while normalization is on.
    QAction* level = FindMenuItemByTag(STP_NormalizeBrightnessMenu,
                                       settings.Number(TOption::PictureNormalizeBrightnessLevel));
    // With level 60 and normalization on, the "60" item is marked. With level 45, which has no
    // item, or with normalization off, "None" is. The lookup relies on the exact object name given
    // in BuildTrayMenu.
    if (!level || !settings.Flag(TOption::UsePictureNormalizeBrightness))
        level = STP_NormalizeBrightnessMenu->findChild<QAction*>(
            QStringLiteral("STP_NormalizeBrightness_NoneMenu"));
    level->setChecked(true);
}

// "None" is recognised by its name and passes 0. A level passes its tag, so "70" passes 70. An
// item without a positive number is ignored.
void TMainForm::STP_NormalizeBrightnessMenuClick(QAction* sender) {
    if (sender->objectName() == QLatin1String("STP_NormalizeBrightness_NoneMenu"))
        m_control.SetNormalizeBrightnessLevel(0);
    else if (const int tag = sender->data().toInt(); tag >= 1)
        m_control.SetNormalizeBrightnessLevel(tag);
}
