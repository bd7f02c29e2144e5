// What a screen reader and a keyboard user meet on the main window: a name for every choice, a
// focus order that follows the page, and the tray menu's checks as they show.
#include "MainForm.h"

#include "FakeDialogs.h"
#include "FakeFileDialogs.h"
#include "NamedChild.h"
#include "WallpaperTestServices.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {
// The name a screen reader says. On Linux a combo box's own name is its current text, and what
// it is for comes from the label that names it.
QString SpokenName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return QString();
    const auto labels = face->relations(QAccessible::Label);
    if (!labels.isEmpty())
        return labels.first().first->text(QAccessible::Name);
    return qobject_cast<QComboBox*>(widget) ? QString() : face->text(QAccessible::Name);
}

class MainFormAccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_control = std::make_unique<TProgramControl>();
        m_form = std::make_unique<TMainForm>(*m_control);
        m_services = std::make_unique<TWallpaperTestServices>(*m_control);
    }
    template <class T> T* Find(const char* name) const { return NamedChild<T>(*m_form, name); }

    TFakeDialogs m_dialogs;
    TFakeFileDialogs m_files;
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TWallpaperTestServices> m_services;
};

TEST_F(MainFormAccessibilityTest, EveryChoiceHasTheNameOfItsLabel) {
    QStringList unnamed;
    const QList<QComboBox*> boxes = m_form->findChildren<QComboBox*>();
    for (QComboBox* box : boxes)
        if (SpokenName(box).isEmpty())
            unnamed << box->objectName();
    EXPECT_GE(boxes.size(), 60);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u' ').toStdString();

    const struct {
        const char* Object;
        const char* Name;
    } named[] = {
        {"AutoChangeWallpaperIntervalComboBox", "Automatically change wallpaper every"},
        {"BroadcastWallpaperChangeIntervalComboBox",
         "Broadcast wallpaper change for other programs every"},
        {"PictureMinStretchSizeComboBox",
         "If the size of the picture is (on both axis) minimum (pixels)"},
        {"PictureMaxStretchSkewComboBox", "If its aspect skew is maximum (%)"},
        {"PictureNormalizeBrightnessLevelComboBox", "Normalize brightness at level"},
        {"PictureNormalizeBrightnessMethodComboBox", "Normalization method"},
        {"CalendarFrameBackThick12ComboBox", "Thickness between Frame back 1 and Frame back 2"},
        {"CalendarFrameBackThick67ComboBox", "Thickness between Frame back 6 and Frame back 7"},
        {"DirectoriesListBox", "List of directories from which picture file names are loaded"},
    };
    for (const auto& n : named)
        EXPECT_EQ(SpokenName(Find<QWidget>(n.Object)), QLatin1String(n.Name)) << n.Object;
}

// Tab goes through the Wallpaper page's General sub-page as it reads: row by row, top to
// bottom, and left to right within a row.
TEST_F(MainFormAccessibilityTest, TabFollowsTheGeneralPageTopToBottom) {
    m_form->show();
    Find<QTabWidget>("PageControl")->setCurrentIndex(0);
    Find<QTabWidget>("WallpaperPageControl")->setCurrentIndex(0);
    QApplication::processEvents();
    auto* page = Find<QWidget>("WallpaperGeneralTabSheet");
    QList<QWidget*> chain;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    ASSERT_GE(chain.size(), 10);

    struct TPlace {
        QWidget* Widget;
        QRect Rect;
        int Row = 0;
    };
    std::vector<TPlace> places;
    for (QWidget* w : chain)
        places.push_back({w, QRect(w->mapTo(page, QPoint()), w->size())});
    std::stable_sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) {
        return a.Rect.center().y() < b.Rect.center().y();
    });
    int row = 0, rowBottom = -1;
    for (TPlace& place : places) {
        if (place.Rect.top() > rowBottom)
            ++row;
        rowBottom = std::max(rowBottom, place.Rect.bottom());
        place.Row = row;
    }
    std::stable_sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Rect.x() < b.Rect.x();
    });
    QStringList focusOrder, screenOrder;
    for (QWidget* w : chain)
        focusOrder << w->objectName();
    for (const TPlace& place : places)
        screenOrder << place.Widget->objectName();
    EXPECT_EQ(focusOrder.join(u' ').toStdString(), screenOrder.join(u' ').toStdString());
}

// The levels of the tray menu's "Normalize brightness" are radio items: after a choice a screen
// reader finds that one checked and no other, as the menu shows.
TEST_F(MainFormAccessibilityTest, TheTrayLevelChosenIsTheOneCheckedItem) {
    auto* levels = Find<QMenu>("STP_NormalizeBrightnessMenu");
    const auto checked = [levels] {
        QStringList names;
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(levels);
        for (int i = 0; menu && i < menu->childCount(); ++i) {
            QAccessibleInterface* item = menu->child(i);
            EXPECT_TRUE(item->role() == QAccessible::Separator || item->state().checkable)
                << item->text(QAccessible::Name).toStdString();
            if (item->state().checked)
                names << item->text(QAccessible::Name);
        }
        return names;
    };
    for (const char* level : {"STP_NormalizeBrightness40Menu", "STP_NormalizeBrightness15Menu",
                              "STP_NormalizeBrightness_NoneMenu"}) {
        SCOPED_TRACE(level);
        QAction* item = Find<QAction>(level);
        item->trigger();
        EXPECT_EQ(checked(), QStringList{item->text()});
        // The menu as it shows again, from the settings.
        emit Find<QMenu>("SystemTrayPopupMenu")->aboutToShow();
        EXPECT_EQ(checked(), QStringList{item->text()});
    }
}
} // namespace
