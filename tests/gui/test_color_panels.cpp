/*
 * Drives the main form's colour panels with drops, clicks and the colour dialogs, and checks the
 * colour, the hint and the builds that follow. The fixture gathers the reload flag of every
 * BuildRequested signal in m_builds, so the length of the list is the number of requests and each
 * value tells whether the picture is to be reloaded. Tests clear the list after preparing their
 * colours, so that only the action under test counts. The stock colours dialog blocks its caller,
 * so a TModalAction set up beforehand works it from within. The last tests use that dialog without
 * the main form.
 */
#include "MainForm.h"

#include "ColorDialog.h"
#include "ColorPanel.h"
#include "StockColors.h"

#include "FakeDialogs.h"
#include "FakeErrorPresenter.h"
#include "FakeFileDialogs.h"
#include "ModalAction.h"
#include "WallpaperTestServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
const TColor Ochre = RGBColor(185, 110, 25);

class ColorPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_control = std::make_unique<TProgramControl>();
        m_form = std::make_unique<TMainForm>(*m_control);
        m_services = std::make_unique<TWallpaperTestServices>(*m_control);
        m_control->Wallpaper().SuspendWallpaperBuild = false;
        // Connected last, so that requests made while the form and the services are being set up
        // do not end up in m_builds.
        QObject::connect(&m_control->Wallpaper(), &TWallpaperControl::BuildRequested,
                         [this](bool reload) { m_builds.append(reload); });
    }

    // The name must be the object name of a panel in the form. A wrong one is recorded as a
    // failure, but the null pointer still goes back to the caller.
    TColorPanel* Panel(const char* name) const {
        auto* panel = m_form->findChild<TColorPanel*>(QString::fromLatin1(name));
        EXPECT_NE(panel, nullptr) << name;
        return panel;
    }
    // Drags source over target and drops it there, as the drag loop delivers it.
    static bool Drop(TColorPanel* source, TColorPanel* target) {
        // The caller owns the new drag data, and the events only point to it, so it has to live
        // until the drop has been handled.
        std::unique_ptr<QMimeData> carried(source->NewDragData());
        const QPoint centre = target->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, carried.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A widget that refuses the enter event gets no drop in a real drag either, so the drop is
        // not sent.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(centre), Qt::CopyAction, carried.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    // The fakes are declared first, so they are in place before SetUp builds the form and outlast
    // it. The control likewise comes before the form and the services that refer to it.
    TFakeDialogs m_dialogs;
    TFakeFileDialogs m_files;
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TWallpaperTestServices> m_services;
    QList<bool> m_builds;
};

TEST_F(ColorPanelsTest, AcceptingPanelsTakeTheDroppedColourAndRedrawOnce) {
    TColorPanel* back1 = Panel("CalendarFrameBack1ColorPanel");
    TColorPanel* today = Panel("CalendarTodayMarginColorPanel");
    SetPanelColor(back1, Ochre);
    m_builds.clear();
    ASSERT_TRUE(Drop(back1, today));
    EXPECT_EQ(today->Color(), Ochre);
    EXPECT_EQ(today->toolTip(), GetColorPanelHint(Ochre));
    EXPECT_EQ(m_builds, QList<bool>{false});

    // The text panels and the filling colour may be dragged too, even onto each other's
    // accepting neighbours; the drop never reloads the picture.
    for (const char* source : {"FillingPictureColorPanel", "CalendarYearTextColorPanel"}) {
        SetPanelColor(Panel(source), RGBColor(1, 2, 3));
        m_builds.clear();
        ASSERT_TRUE(Drop(Panel(source), back1)) << source;
        EXPECT_EQ(back1->Color(), RGBColor(1, 2, 3));
        EXPECT_EQ(m_builds, QList<bool>{false}) << source;
        // Both sources carry the same colour, so the target is put back to 0 after each pass;
        // otherwise the second drop would find the colour already there and prove nothing.
        SetPanelColor(back1, 0);
    }
}

TEST_F(ColorPanelsTest, DropsOnItselfTheTextPanelsAndTheFillingColourAreRefused) {
    TColorPanel* source = Panel("CalendarSeparatorLeftColorPanel");
    SetPanelColor(source, Ochre);
    m_builds.clear();
    for (const char* target : {"CalendarSeparatorLeftColorPanel", "CalendarTextShadowColorPanel",
                               "CalendarYearTextColorPanel", "CalendarMonthTextColorPanel",
                               "FillingPictureColorPanel"}) {
        SCOPED_TRACE(target);
        const TColor before = Panel(target)->Color();
        EXPECT_FALSE(Drop(source, Panel(target)));
        // The first target is the source itself, which was set to Ochre above; the others must
        // keep whatever colour they had.
        EXPECT_EQ(Panel(target)->Color(),
                  target == QLatin1String("CalendarSeparatorLeftColorPanel") ? Ochre : before);
    }
    // Something else dragged here, say a colour from another program.
    QMimeData other;
    // This data does hold a colour but comes from no panel, so a panel that looked only for a
    // colour would wrongly take it. Drop cannot be used here, since it gets its data from a source
    // panel.
    other.setColorData(QColor(Qt::red));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Panel("CalendarFrameBack2ColorPanel"), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(m_builds.isEmpty());
}

TEST_F(ColorPanelsTest, ALeftClickOrASmallMoveChangesNothing) {
    TColorPanel* panel = Panel("CalendarFrameBack3ColorPanel");
    const TColor before = panel->Color();
    const QPoint start(3, 3);
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, start);
    // One pixel short of the distance at which a drag begins: with a distance of 10 the mouse
    // moves 9.
    QTest::mouseMove(panel, start + QPoint(QApplication::startDragDistance() - 1, 0));
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(panel->Color(), before);
    EXPECT_TRUE(m_files.requests.isEmpty());
    EXPECT_TRUE(m_builds.isEmpty());
}

TEST_F(ColorPanelsTest, MiddleClickRestoresTheDefaultAndBuildsByThePanelsKind) {
    const struct {
        const char* name;
        TColor defaultColor;
        bool reload;
    } cases[] = {
        {"CalendarYearTextColorPanel", Ochre, false},
        {"CalendarFrameBack5ColorPanel", RGBColor(50, 60, 180), false},
        {"FillingPictureColorPanel", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TColorPanel* panel = Panel(c.name);
        // This colour differs from all three defaults, so the return to the default can be seen in
        // every case.
        SetPanelColor(panel, RGBColor(9, 9, 9));
        m_builds.clear();
        QTest::mouseClick(panel, Qt::MiddleButton);
        EXPECT_EQ(panel->Color(), c.defaultColor);
        EXPECT_EQ(panel->toolTip(), GetColorPanelHint(c.defaultColor));
        EXPECT_EQ(m_builds, QList<bool>{c.reload});
    }
}

TEST_F(ColorPanelsTest, RightClickAsksTheColourDialogFromThePanelsColour) {
    TColorPanel* panel = Panel("FillingPictureColorPanel");
    SetPanelColor(panel, Ochre);
    // Setting the panel's colour also writes the option behind it, not just the colour on show.
    EXPECT_EQ(m_control->Settings().Color(TOption::FillingPictureColor), Ochre) << "the setting";
    m_builds.clear();
    m_files.colorAnswer = RGBColor(10, 20, 30);
    QTest::mouseClick(panel, Qt::RightButton);
    ASSERT_EQ(m_files.requests.size(), 1);
    EXPECT_EQ(m_files.requests[0].kind, "color");
    // The preset is recorded as the colour's decimal value: 185 * 65536 + 110 * 256 + 25 =
    // 12152345 for Ochre.
    EXPECT_EQ(m_files.requests[0].preset, QString::number(Ochre));
    EXPECT_EQ(panel->Color(), RGBColor(10, 20, 30));
    EXPECT_EQ(panel->toolTip(), GetColorPanelHint(RGBColor(10, 20, 30)));
    EXPECT_EQ(m_builds, QList<bool>{true});

    m_files.colorAnswer = -1; // cancelled
    QTest::mouseClick(Panel("CalendarSeparatorRightColorPanel"), Qt::RightButton);
    EXPECT_EQ(Panel("CalendarSeparatorRightColorPanel")->Color(), 0);
    // The list was not cleared after the first click, so the single entry is still that one and
    // the cancelled dialog added none.
    EXPECT_EQ(m_builds, QList<bool>{true});
}

// The stock colours dialog's swatch k of the dialog shown.
QWidget* Swatch(QWidget* dialog, int k) {
    auto* swatch = dialog->findChild<QWidget*>(QStringLiteral("ColorSwatch%1").arg(k));
    EXPECT_NE(swatch, nullptr) << k;
    return swatch;
}

TEST_F(ColorPanelsTest, StockDialogRightClicksApplyLiveAndCancelKeepsTheLast) {
    TColorPanel* panel = Panel("CalendarFrameCenterColorPanel");
    // Must exist before the double click below, which does not return until the dialog has closed.
    // The checks inside run while it is open, which is how the live change of the panel can be
    // seen.
    TModalAction cancel([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Stock colors");
        QTest::mouseClick(Swatch(dialog, 87), Qt::RightButton); // Ochre
        EXPECT_EQ(panel->Color(), Ochre);
        QTest::mouseClick(Swatch(dialog, 75), Qt::RightButton); // Red
        EXPECT_EQ(Swatch(dialog, 75)->size(), QSize(22, 19)) << "the current colour";
        EXPECT_EQ(Swatch(dialog, 87)->size(), QSize(30, 26));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CancelButton")),
                          Qt::LeftButton);
    });
    QTest::mouseDClick(panel, Qt::LeftButton);
    // Without this check the test could pass over the expectations in the action if the dialog
    // never came up.
    EXPECT_TRUE(cancel.Ran);
    // Cancel does not go back to the colour from before the dialog: the last right click, Red,
    // stays, and cancelling asks for no third build.
    EXPECT_EQ(panel->Color(), RGBColor(210, 0, 0));
    EXPECT_EQ(panel->toolTip(), GetColorPanelHint(RGBColor(210, 0, 0)));
    EXPECT_EQ(m_builds, (QList<bool>{false, false})) << "one redraw per right click";

    m_builds.clear();
    TModalAction pick([&](QWidget* dialog) {
        EXPECT_EQ(Swatch(dialog, 75)->size(), QSize(22, 19)) << "opens on the panel's colour";
        QTest::mouseClick(Swatch(dialog, 47), Qt::LeftButton); // Aqua
    });
    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_TRUE(pick.Ran);
    EXPECT_EQ(panel->Color(), RGBColor(0, 255, 255));
    EXPECT_EQ(m_builds, QList<bool>{false});
}

TEST(ColorFormTest, CaptionLayoutSwatchesAndTheMiddleClickHint) {
    TFakeDialogs dialogs;
    TColorForm form;
    form.SetCurrentColor(0);
    form.FillColorsPanel();
    EXPECT_EQ(form.windowTitle(), "Stock colors");
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_GE(form.width(), 420);
    EXPECT_GE(form.height(), 490);
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("ColorsPanel"))->size(), QSize(400, 350));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("RemarkLabel"))->text(),
              "Click a color to select it and close the dialog. [RMB] to select the color and "
              "keep the dialog open. [MMB] to clip the hint of the color.");
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("CancelButton"))->text(), "&Cancel");
    EXPECT_EQ(form.findChildren<QFrame*>(QRegularExpression(QStringLiteral("^ColorSwatch"))).size(),
              144);
    // The two positions fit a grid of 12 by 12 that starts at 5, 5 with steps of 32 and 28. Swatch
    // 143 is in the last column and row: 5 + 11 * 32 = 357 and 5 + 11 * 28 = 313. The current
    // colour's swatch keeps its corner and only shrinks, from 30 by 26 to 22 by 19.
    EXPECT_EQ(Swatch(&form, 1)->geometry(), QRect(37, 5, 30, 26));
    EXPECT_EQ(Swatch(&form, 143)->geometry(), QRect(357, 313, 22, 19)) << "black is current";
    EXPECT_EQ(Swatch(&form, 87)->toolTip(),
              "Ochre (RGB 185-110-25; Decimal = 12152345; Hexadecimal = 0xB96E19)");

    QTest::mouseClick(Swatch(&form, 87), Qt::MiddleButton);
    EXPECT_EQ(QApplication::clipboard()->text(), Swatch(&form, 87)->toolTip());
    EXPECT_EQ(form.CurrentColor(), 0) << "a middle click picks nothing";
    QTest::mouseClick(Swatch(&form, 5), Qt::RightButton);
    EXPECT_EQ(form.CurrentColor(), 0) << "no live callback: a right click does nothing";
    // The middle click copied its hint without any message box.
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST(ColorFormTest, EscapeCancelsAndKeepsTheColour) {
    TColor colour = Ochre;
    TModalAction escape([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // The colour is passed by reference, so besides the false result the variable itself must be
    // unchanged.
    EXPECT_FALSE(ColorFormDialog(colour, nullptr));
    EXPECT_TRUE(escape.Ran);
    EXPECT_EQ(colour, Ochre);
}
} // namespace
