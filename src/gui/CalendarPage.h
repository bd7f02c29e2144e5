#pragma once

#include "CalendarSkin.h"
#include "CalendarSkinKeys.h"

#include <QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QWidget;
class TActionLabel;
class TColorPanel;

// The eight sub-pages of the main window's "Calendar" page, made by the window.
struct TCalendarSheets {
    QWidget* General;    // TabSheet1
    QWidget* Back;       // CalendarBackTabSheet
    QWidget* BackColors; // TabSheet4
    QWidget* Header;     // CalendarHeaderTabSheet
    QWidget* Year;       // CalendarYearTabSheet
    QWidget* Month;      // TabSheet6
    QWidget* DayOfWeek;  // TabSheet7
    QWidget* Days;       // TabSheet8
};

// The controls of the calendar skin on the sub-pages, one per skin key and named after it,
// with ShowCalendarCheckBox and the skin actions.
class TCalendarPage final : public QObject {
    Q_OBJECT
public:
    TCalendarPage(const TCalendarSheets& sheets, QObject* parent = nullptr);

    // The skin keys and Show as the controls hold them; the calendar's place stays as it is.
    void GetSkin(TCalendarSkin& skin) const;
    TCalendarSkin Skin() const;
    // Shows the skin keys and Show, without telling ParamChanged. A choice the box does not
    // offer selects its first item; a font that is not installed, the family put in its place.
    void SetSkin(const TCalendarSkin& skin);

    QComboBox* ComboBox(const char* key) const;
    QCheckBox* CheckBox(const char* key) const;
    TColorPanel* ColorPanel(const char* key) const;

    QCheckBox* ShowCalendarCheckBox;
    TActionLabel* CalendarLoadSkinLabel;
    TActionLabel* CalendarLoadSkinColorsLabel;
    TActionLabel* CalendarSaveSkinLabel;
    TActionLabel* CalendarDefaultSkinLabel;
    TActionLabel* CalendarSetDesktopPositionLabel;
    // The screen the calendar goes on: the primary (no name) or an output by its name, the
    // item's data.
    QComboBox* CalendarScreenComboBox;

signals:
    // The user changed a combo box, check box or colour panel.
    void ParamChanged();

private:
    void CreateControls();
    void BuildGeneralSheet(QWidget* sheet);
    void BuildBackSheet(QWidget* sheet);
    void BuildBackColorsSheet(QWidget* sheet);
    void BuildHeaderSheet(QWidget* sheet);
    // The font rows, the colour rows (element names) and the shadow shifts of one text.
    void BuildTextSheet(QWidget* sheet, const QString& group, const QStringList& elements,
                        const QStringList& captions);
    // A colour panel, its caption, "Translucency" unless the grid heads the column, and the
    // translucency box, in columns 0 to 3 of the grid.
    void AddColorRow(QGridLayout* grid, int row, int rowSpan, const QString& element,
                     const QString& caption, bool columnHeaded);
    QWidget* Control(const char* key) const;
    QWidget* Control(const QString& key) const;

    void ControlChanged();

    std::array<QWidget*, std::tuple_size_v<decltype(CalendarSkinKeys)>> m_controls{};
    bool m_showing = false; // inside SetSkin
};
