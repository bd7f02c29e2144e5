// How the controls of the calendar skin are laid out on the eight sub-pages.
#include "CalendarPage.h"

#include "ActionLabel.h"
#include "ColorPanel.h"
#include "ComboBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Left offset of the rows that sit under the "Show background" box in BuildBackSheet.
constexpr int Indent = 20;

// The label is made without a parent and gets one when its layout is set on a sheet. A null buddy
// is allowed and leaves the label tied to no control.
QLabel* Caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// An indent of 0 adds no leading item, so the first widget starts at the sheet's left edge. The
// caller has to add the row to a sheet's layout, which then owns it.
QHBoxLayout* Row(int indent = 0) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    if (indent > 0)
        row->addSpacing(indent);
    return row;
}

// These spacings are defaults: BuildBackColorsSheet lowers the vertical one after the call.
QGridLayout* Grid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return grid;
}

// Caption and box at (row, column) and (row, column + 1).
void AddChoice(QGridLayout* grid, int row, int column, const QString& caption, QComboBox* box) {
    grid->addWidget(Caption(caption, box), row, column);
    // Left alignment keeps the box at its own width when the column is wider. Calls with column 0
    // and column 3 fill columns 0, 1, 3 and 4, which leaves column 2 as a gap and column 5 to take
    // the spare width.
    grid->addWidget(box, row, column + 1, Qt::AlignLeft);
}

// The label is returned so that the caller can keep it in a member. Both strings are read as
// Latin-1, so they must not hold UTF-8 text outside ASCII.
TActionLabel* AddActionLabel(QHBoxLayout* row, const char* objectName, const char* text) {
    auto* label = new TActionLabel(QString::fromLatin1(objectName), QString::fromLatin1(text));
    row->addWidget(label);
    return label;
}
} // namespace

// The two skin keys are built from the element name: "SeparatorLeft" gives "SeparatorLeftColor"
// and "SeparatorLeftTranslucency". An element therefore has to be spelt exactly as in the skin
// keys, and both controls must exist before the row is laid out.
void TCalendarPage::AddColorRow(QGridLayout* grid, int row, int rowSpan, const QString& element,
                                const QString& caption, bool columnHeaded) {
    QWidget* panel = Control(element + QStringLiteral("Color"));
    // The cast is unchecked, so the control of a Translucency key has to be a combo box.
    auto* box = static_cast<QComboBox*>(Control(element + QStringLiteral("Translucency")));
    grid->addWidget(panel, row, 0, rowSpan, 1, Qt::AlignVCenter);
    grid->addWidget(Caption(caption, box), row, 1, rowSpan, 1);
    // In a headed grid column 2 stays empty, while the box remains in column 3 under its header.
    if (!columnHeaded)
        grid->addWidget(Caption(QStringLiteral("Translucency"), box), row, 2, rowSpan, 1);
    grid->addWidget(box, row, 3, rowSpan, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

// Besides placing controls, this sets the five action label members and CalendarScreenComboBox, so
// they may be used only after it has run. ShowCalendarCheckBox and the controls of the skin keys
// must already exist, as they are only placed here.
void TCalendarPage::BuildGeneralSheet(QWidget* sheet) {
    QHBoxLayout* skins = Row();
    // Replaces the spacing of 6 from Row, so that neighbouring action labels read as separate
    // commands.
    skins->setSpacing(14);
    CalendarLoadSkinLabel = AddActionLabel(skins, "CalendarLoadSkinLabel", "Load skin");
    CalendarLoadSkinColorsLabel =
        AddActionLabel(skins, "CalendarLoadSkinColorsLabel", "Load skin colors");
    CalendarSaveSkinLabel = AddActionLabel(skins, "CalendarSaveSkinLabel", "Save skin");
    CalendarDefaultSkinLabel = AddActionLabel(skins, "CalendarDefaultSkinLabel", "Default skin");
    skins->addStretch();
    QHBoxLayout* position = Row();
    CalendarSetDesktopPositionLabel =
        AddActionLabel(position, "CalendarSetDesktopPositionLabel", "Set position on wallpaper");
    position->addSpacing(14);
    // The box is left without items here; whoever fills it has to put the output name in each
    // item's data.
    CalendarScreenComboBox = new QComboBox(sheet);
    CalendarScreenComboBox->setObjectName(QStringLiteral("CalendarScreenComboBox"));
    CalendarScreenComboBox->setAccessibleName(QStringLiteral("Calendar screen"));
    CalendarScreenComboBox->setToolTip(
        QStringLiteral("The screen the calendar is painted on; the primary takes it while the "
                       "one chosen is not connected"));
    position->addWidget(Caption(QStringLiteral("on screen"), CalendarScreenComboBox));
    position->addWidget(CalendarScreenComboBox);
    position->addStretch();

    QGridLayout* grid = Grid();
    AddChoice(grid, 0, 0, QStringLiteral("Horizontal margin"), ComboBox("HorizontalMarginSpacing"));
    AddChoice(grid, 0, 3, QStringLiteral("Vertical margin"), ComboBox("VerticalMarginSpacing"));
    AddChoice(grid, 1, 0, QStringLiteral("Text effect"), ComboBox("TextEffect"));
    AddChoice(grid, 1, 3, QStringLiteral("Outline thickness"), ComboBox("OutlineThickness"));
    // This row is placed by hand because AddColorRow would put the panel before its caption, out
    // of line with the two rows above. The caption has no buddy, and the translucency box on the
    // right brings its own.
    grid->addWidget(Caption(QStringLiteral("Text shadow"), nullptr), 2, 0);
    grid->addWidget(ColorPanel("TextShadowColor"), 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    AddChoice(grid, 2, 3, QStringLiteral("Translucency"), ComboBox("TextShadowTranslucency"));
    // Column 2 is the gap between the two caption and box pairs. Column 5 holds nothing and takes
    // the spare width, which keeps the pairs together on the left.
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(5, 1);
    // A row of its own keeps this long caption from widening the first column of the grid.
    QHBoxLayout* weeks = Row();
    QComboBox* weeksBox = ComboBox("CalendarOtherMonthsWeeks");
    weeks->addWidget(Caption(QStringLiteral("Weeks from other months"), weeksBox));
    weeks->addWidget(weeksBox);
    weeks->addStretch();

    // Constructing the layout with the sheet installs it there. Adding the rows and the grid then
    // makes the sheet the parent of their widgets, including the labels that had none.
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(ShowCalendarCheckBox);
    layout->addSpacing(6);
    layout->addLayout(skins);
    layout->addLayout(position);
    layout->addSpacing(10);
    layout->addLayout(grid);
    layout->addLayout(weeks);
    layout->addStretch();
}

// The check boxes come from the key lookup and get their texts here. The indent shows that the
// simple and oval choices belong to "Show background", but nothing here disables them when that
// box is cleared.
void TCalendarPage::BuildBackSheet(QWidget* sheet) {
    QCheckBox* show = CheckBox("ShowBack");
    show->setText(QStringLiteral("Show background"));
    QCheckBox* simple = CheckBox("SimpleBack");
    simple->setText(QStringLiteral("Simple background (brisk margin + back 5)"));
    QCheckBox* oval = CheckBox("OvalBack");
    oval->setText(QStringLiteral("Oval background"));

    QHBoxLayout* simpleRow = Row(Indent);
    simpleRow->addWidget(simple);
    simpleRow->addStretch();
    QHBoxLayout* ovalRow = Row(Indent);
    ovalRow->addWidget(oval);
    ovalRow->addSpacing(12);
    QComboBox* eccentricity = ComboBox("OvalBackEccentricity");
    ovalRow->addWidget(Caption(QStringLiteral("Eccentricity"), eccentricity));
    ovalRow->addWidget(eccentricity);
    ovalRow->addStretch();

    // Same column plan as the grid of the general sheet: pairs at 0 and 3, a gap at 2 and the
    // stretch at 5.
    QGridLayout* grid = Grid();
    AddChoice(grid, 0, 0, QStringLiteral("Horizontal center shift"),
              ComboBox("HorizontalCenterShift"));
    AddChoice(grid, 0, 3, QStringLiteral("Vertical center shift"), ComboBox("VerticalCenterShift"));
    AddChoice(grid, 1, 0, QStringLiteral("Horizontal center focus"),
              ComboBox("HorizontalCenterFocus"));
    AddChoice(grid, 1, 3, QStringLiteral("Vertical center focus"), ComboBox("VerticalCenterFocus"));
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(5, 1);

    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(show);
    layout->addLayout(simpleRow);
    layout->addLayout(ovalRow);
    layout->addSpacing(10);
    layout->addLayout(grid);
    layout->addStretch();
}

void TCalendarPage::BuildBackColorsSheet(QWidget* sheet) {
    // Each band takes two grid rows, so that the thickness between two neighbouring bands can
    // sit half a row lower, between them.
    const QStringList elements = {QStringLiteral("FrameBriskMargin"), QStringLiteral("FrameBack1"),
                                  QStringLiteral("FrameBack2"),       QStringLiteral("FrameBack3"),
                                  QStringLiteral("FrameBack4"),       QStringLiteral("FrameBack5"),
                                  QStringLiteral("FrameBack6"),       QStringLiteral("FrameBack7"),
                                  QStringLiteral("FrameCenter")};
    // Runs parallel to elements, so both lists need the same order and length. The brisk margin
    // takes index 0, which makes captions[n] the caption of "Frame back n"; the thickness names at
    // the end of the method rely on that.
    const QStringList captions = {
        QStringLiteral("Frame brisk margin"), QStringLiteral("Frame back 1"),
        QStringLiteral("Frame back 2"),       QStringLiteral("Frame back 3"),
        QStringLiteral("Frame back 4"),       QStringLiteral("Frame back 5"),
        QStringLiteral("Frame back 6"),       QStringLiteral("Frame back 7"),
        QStringLiteral("Frame center")};
    QGridLayout* grid = Grid();
    // Tight spacing, since each band already spans two grid rows and a larger gap would also open
    // up inside the bands.
    grid->setVerticalSpacing(1);
    // Row 0 holds the headers of columns 3 and 5, which is why the colour rows start at row 1 and
    // are added with columnHeaded true.
    grid->addWidget(new QLabel(QStringLiteral("Translucency")), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Thickness")), 0, 5);
    // Band i covers rows 1 + 2i and 2 + 2i: "Frame back 1" (i = 1) takes rows 3 and 4, "Frame
    // center" (i = 8) rows 17 and 18.
    for (qsizetype i = 0; i < elements.size(); ++i)
        AddColorRow(grid, 1 + 2 * static_cast<int>(i), 2, elements[i], captions[i], true);
    for (int band = 1; band <= 6; ++band) {
        // The key joins both band numbers: band 1 gives "FrameBackThick12" and band 6
        // "FrameBackThick67".
        QWidget* thickness = Control(QStringLiteral("FrameBackThick%1%2").arg(band).arg(band + 1));
        // For band 1 the box spans rows 4 and 5, the lower half of "Frame back 1" and the upper
        // half of "Frame back 2". The next one starts at row 6, so the boxes never overlap.
        // Changing the row formula of the bands means changing this one too.
        grid->addWidget(thickness, 2 + 2 * band, 5, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grid->setColumnMinimumWidth(1, 120);
    grid->setColumnMinimumWidth(4, 16);
    grid->setColumnStretch(6, 1);

    // The layout has to be installed before the captions below are set, because SetComboBoxCaption
    // gives its hidden label to the parent the box has at that moment.
    auto* layout = new QVBoxLayout(sheet);
    layout->addLayout(grid);
    layout->addStretch();
    // Named once they sit on the sheet: their caption is the column's header.
    for (int band = 1; band <= 6; ++band)
        if (auto* box = qobject_cast<QComboBox*>(
                Control(QStringLiteral("FrameBackThick%1%2").arg(band).arg(band + 1))))
            SetComboBoxCaption(box, QStringLiteral("Thickness between %1 and %2")
                                        .arg(captions[band], captions[band + 1]));
}

// Two separate grids are used so that the long captions of the bar spaces do not set the column
// widths of the separator rows.
void TCalendarPage::BuildHeaderSheet(QWidget* sheet) {
    QGridLayout* spaces = Grid();
    AddChoice(spaces, 0, 0, QStringLiteral("Year-month bar bottom space"),
              ComboBox("YMBottomSpace"));
    AddChoice(spaces, 1, 0, QStringLiteral("Day of week bar bottom space"),
              ComboBox("DOWBottomSpace"));
    spaces->setColumnStretch(2, 1);

    QGridLayout* separator = Grid();
    AddColorRow(separator, 0, 1, QStringLiteral("SeparatorLeft"), QStringLiteral("Separator left"),
                false);
    AddColorRow(separator, 1, 1, QStringLiteral("SeparatorRight"),
                QStringLiteral("Separator right"), false);
    QComboBox* thickness = ComboBox("SeparatorThickness");
    // Columns 1 and 3 line this caption and box up with the captions and translucency boxes of the
    // two colour rows above; columns 0 and 2 stay empty.
    separator->addWidget(Caption(QStringLiteral("Separator thickness"), thickness), 2, 1);
    separator->addWidget(thickness, 2, 3, Qt::AlignLeft);
    separator->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(sheet);
    layout->addLayout(spaces);
    layout->addSpacing(10);
    layout->addLayout(separator);
    layout->addStretch();
}

// The keys are the group name plus a fixed ending, such as group + "TextFont" or group + "HSS", so
// a group needs all six of them. The captions are read by the index of elements and must be at
// least as many.
void TCalendarPage::BuildTextSheet(QWidget* sheet, const QString& group,
                                   const QStringList& elements, const QStringList& captions) {
    // The casts in this method are unchecked: the font, size and shift keys must belong to combo
    // boxes, the bold and italic keys to check boxes.
    auto* font = static_cast<QComboBox*>(Control(group + QStringLiteral("TextFont")));
    auto* size = static_cast<QComboBox*>(Control(group + QStringLiteral("TextSize")));
    QHBoxLayout* fontRow = Row();
    fontRow->addWidget(Caption(QStringLiteral("Font"), font));
    // With a stretch of 1 against 0 for the end of the row, the font box takes the spare width and
    // leaves room for long family names.
    fontRow->addWidget(font, 1);
    fontRow->addSpacing(10);
    fontRow->addWidget(Caption(QStringLiteral("Size"), size));
    fontRow->addWidget(size);
    fontRow->addStretch();

    auto* bold = static_cast<QCheckBox*>(Control(group + QStringLiteral("BoldText")));
    bold->setText(QStringLiteral("Bold text"));
    auto* italic = static_cast<QCheckBox*>(Control(group + QStringLiteral("ItalicText")));
    italic->setText(QStringLiteral("Italic text"));
    QHBoxLayout* styleRow = Row();
    styleRow->addWidget(bold);
    styleRow->addSpacing(12);
    styleRow->addWidget(italic);
    styleRow->addStretch();

    QGridLayout* colors = Grid();
    // Each colour row is one grid row high and carries its own "Translucency" caption, as this
    // grid has no header row.
    for (qsizetype i = 0; i < elements.size(); ++i)
        AddColorRow(colors, static_cast<int>(i), 1, elements[i], captions[i], false);
    colors->setColumnMinimumWidth(1, 140);
    colors->setColumnStretch(4, 1);

    auto* horizontal = static_cast<QComboBox*>(Control(group + QStringLiteral("HSS")));
    auto* vertical = static_cast<QComboBox*>(Control(group + QStringLiteral("VSS")));
    QGridLayout* shifts = Grid();
    AddChoice(shifts, 0, 0, QStringLiteral("Horizontal shadow shift"), horizontal);
    AddChoice(shifts, 0, 3, QStringLiteral("Vertical shadow shift"), vertical);
    shifts->setColumnMinimumWidth(2, 16);
    shifts->setColumnStretch(5, 1);

    auto* layout = new QVBoxLayout(sheet);
    layout->addLayout(fontRow);
    layout->addLayout(styleRow);
    layout->addSpacing(6);
    layout->addLayout(colors);
    layout->addSpacing(6);
    layout->addLayout(shifts);
    layout->addStretch();
}
