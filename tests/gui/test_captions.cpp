// Every caption of every window shows whole under each of Debian's Qt styles that is installed,
// at the scale the test runs with (QT_SCALE_FACTOR).
#include "AboutForm.h"
#include "ColorDialog.h"
#include "DesktopPositionDialog.h"
#include "DirectoriesListBox.h"
#include "ErrorForm.h"
#include "InstallForm.h"
#include "MainForm.h"

#include "WallpaperTestServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {
// A description of every caption of the window that is cut off, empty when none is.
QStringList CutCaptions(QWidget& window) {
    QStringList cut;
    // The first arg call fills %1 to %3 together; each chained one fills the lowest marker left,
    // so the order must stay width, height, then the two hints.
    const auto report = [&](const QWidget* w, const QString& text) {
        cut.append(QStringLiteral("%1/%2 \"%3\": %4 × %5 where it needs %6 × %7")
                       .arg(window.objectName(), w->objectName(), text)
                       .arg(w->width())
                       .arg(w->height())
                       .arg(w->sizeHint().width())
                       .arg(w->sizeHint().height()));
    };
    // The search takes in descendants at every depth but not the window itself.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // Widgets on tab pages that are not current are not visible and are passed over, so a page
        // must be brought to the front before its captions can be checked.
        if (!w->isVisible())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            // A wrapped label has no single width it needs, so the question is how high its text
            // gets at the width it has: text that needs 45 pixels at that width is cut in a label
            // 30 high. An unwrapped label must hold its size hint in both directions.
            const bool fits = label->wordWrap()
                                  ? label->heightForWidth(label->width()) <= label->height()
                                  : label->sizeHint().width() <= label->width() &&
                                        label->sizeHint().height() <= label->height();
            if (!fits)
                report(label, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            // Check boxes and radio buttons are abstract buttons too and land here. Buttons
            // without text have no caption to lose. The hint includes what the style adds around
            // the text, so the check follows the style under test.
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                report(button, button->text());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            // The minimum size hint of a group box takes in the width of its title, which is what
            // has to fit.
            if (box->minimumSizeHint().width() > box->width())
                report(box, box->title());
        } else if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
            // Every tab in sight, none behind scroll arrows.
            for (int i = 0; i < bar->count(); ++i)
                if (!bar->rect().contains(bar->tabRect(i)))
                    report(bar, bar->tabText(i));
        }
    }
    return cut;
}

// Shows each page of the window's page controls in turn and collects what is cut on it.
QStringList CutCaptionsOnEveryPage(QWidget& window, QTabWidget* pages) {
    QStringList cut;
    for (int i = 0; i < pages->count(); ++i) {
        // An outer page that holds a page control is not checked by itself: each inner page gets a
        // check of the whole window, which covers the outer page's captions as well. Three outer
        // pages, one of them with two inner pages, make 2 + 2 = 4 checks. A cut caption outside
        // the page controls is therefore listed once per check.
        pages->setCurrentIndex(i);
        QWidget* page = pages->widget(i);
        // Only a direct child of the page is found; a page control nested deeper, say in a group
        // box, would be checked on its current page alone.
        if (auto* inner = page->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            cut += CutCaptionsOnEveryPage(window, inner);
            continue;
        }
        // The layout of the page just shown is settled by posted events, so these must run before
        // sizes are read.
        QApplication::processEvents();
        cut += CutCaptions(window);
    }
    return cut;
}

// A style, and the point size of the application's font (0: the platform's own).
using TLook = std::tuple<QString, int>;

// Style, palette and font belong to the whole application, so they are set before a test creates
// its windows, and each look sets its own style and palette.
class CaptionsTest : public ::testing::TestWithParam<TLook> {
protected:
    void SetUp() override {
        const auto& [styleName, pointSize] = GetParam();
        // Adwaita comes with the package adwaita-qt6.
        if (!QStyleFactory::keys().contains(styleName, Qt::CaseInsensitive))
            GTEST_SKIP() << "style not installed";
        QStyle* style = QApplication::setStyle(styleName); // owned by the application
        ASSERT_NE(style, nullptr);
        // A palette set on the application stays in force when the style changes, so each look
        // must bring its own or it would be drawn in the colours of the one before.
        QApplication::setPalette(style->standardPalette());
        // Saved before any change, so that a look with point size 0 finds the platform's font
        // again after one with 11.
        m_font = QApplication::font();
        if (pointSize > 0) {
            QFont font = m_font;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
    }
    void TearDown() override { QApplication::setFont(m_font); }

    static void Show(QWidget& window) {
        window.show();
        QApplication::processEvents();
    }

    // Googletest calls TearDown even after SetUp has skipped. The default-constructed font then
    // still held here is the application's own, so putting it back changes nothing.
    QFont m_font;
};

TEST_P(CaptionsTest, TheMainWindowShowsEveryCaptionWhole) {
    // The form and the services both take the control by reference; declared first, it is
    // destroyed last.
    TProgramControl control;
    TMainForm form(control);
    TWallpaperTestServices services(control);
    Show(form);
    const QStringList cut =
        CutCaptionsOnEveryPage(form, form.findChild<QTabWidget*>(QStringLiteral("PageControl")));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();

    // The flag columns of the directory list: their texts fit their columns.
    auto* list = form.findChild<TDirectoriesListBox*>(QStringLiteral("DirectoriesListBox"));
    ASSERT_NE(list, nullptr);
    // A sample row 300 wide, measured with the list's own font; a text exactly as wide as its
    // column still passes.
    const TDirectoryRowGeometry row = list->RowGeometry(QRect(0, 0, 300, list->RowHeight()));
    for (const char* text : {"Active", "NA"})
        EXPECT_LE(list->fontMetrics().horizontalAdvance(QLatin1String(text)),
                  row.ActiveText.width())
            << text;
    for (const char* text : {"Recurs", "NR"})
        EXPECT_LE(list->fontMetrics().horizontalAdvance(QLatin1String(text)),
                  row.RecursiveText.width())
            << text;
}

TEST_P(CaptionsTest, TheDialogsShowEveryCaptionWhole) {
    QWidget owner;
    // Declared after the owner, so the dialogs are deleted first and take themselves off its list
    // of children. The other way round, the owner would delete them and the pointers here would do
    // so again.
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(std::make_unique<TErrorForm>(&owner));
    dialogs.push_back(std::make_unique<TColorForm>(&owner));
    dialogs.push_back(std::make_unique<TDesktopPositionForm>(&owner));
    // Filled in before it joins the others, since the vector holds plain QWidget pointers, which
    // do not offer these setters. The installer below is handled the same way.
    auto about = std::make_unique<TAboutForm>(&owner);
    about->SetProgramName(QStringLiteral("Tapestrymix"));
    about->SetVersionText(QStringLiteral("Version 1.1.2, released on 18.09.2005"));
    dialogs.push_back(std::move(about));
    auto installer = std::make_unique<TInstallForm>(QStringLiteral("/opt/package/Install"));
    installer->SetProgramInfo(QStringLiteral("Tapestrymix"),
                              QStringLiteral("Manage your desktop wallpapers"),
                              QStringLiteral("Version 1.1.2"));
    dialogs.push_back(std::move(installer));
    for (const auto& dialog : dialogs) {
        Show(*dialog);
        const QStringList cut = CutCaptions(*dialog);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        dialog->hide();
    }
}

// The styles a Debian user meets, Qt's own and GNOME's, with the platform's font and with
// GNOME's larger one.
INSTANTIATE_TEST_SUITE_P(Looks, CaptionsTest,
                         ::testing::Combine(::testing::Values(QStringLiteral("Fusion"),
                                                              QStringLiteral("Adwaita"),
                                                              QStringLiteral("Adwaita-Dark")),
                                            ::testing::Values(0, 11)),
                         [](const ::testing::TestParamInfo<TLook>& look) {
                             // Test names may hold only letters, digits and underscores, so the
                             // hyphen goes: Adwaita-Dark at 11 points becomes AdwaitaDark_11.
                             return QString(std::get<0>(look.param)).remove(u'-').toStdString() +
                                    "_" + std::to_string(std::get<1>(look.param));
                         });
} // namespace
