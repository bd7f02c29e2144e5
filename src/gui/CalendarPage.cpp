/*
 * Shows a calendar skin in a set of controls and reads it back. CreateControls walks the table
 * CalendarSkinKeys and makes one control per key, stored in m_controls at the key's index. GetSkin
 * and SetSkin walk the same table, so the index finds the control and the key's Kind tells its
 * type. A user's change reaches ControlChanged, which emits ParamChanged, while SetSkin raises
 * m_showing to keep its own changes silent. ShowCalendarCheckBox stands outside the table and is
 * handled separately in each pass.
 */
#include "CalendarPage.h"

#include "ColorPanel.h"
#include "ComboBoxes.h"
#include "Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLatin1String>
#include <QScopedValueRollback>

TCalendarPage::TCalendarPage(const TCalendarSheets& sheets, QObject* parent) : QObject(parent) {
    // The controls must exist first: SetSkin at the end dereferences the entries of m_controls.
    CreateControls();
    BuildGeneralSheet(sheets.General);
    BuildBackSheet(sheets.Back);
    BuildBackColorsSheet(sheets.BackColors);
    BuildHeaderSheet(sheets.Header);
    BuildTextSheet(sheets.Year, QStringLiteral("Year"), {QStringLiteral("YearText")},
                   {QStringLiteral("Text color")});
    BuildTextSheet(sheets.Month, QStringLiteral("Month"), {QStringLiteral("MonthText")},
                   {QStringLiteral("Text color")});
    BuildTextSheet(sheets.DayOfWeek, QStringLiteral("DayOfWeek"),
                   {QStringLiteral("DayOfWeekWeekdayText"), QStringLiteral("DayOfWeekWeekendText")},
                   {QStringLiteral("Weekday text"), QStringLiteral("Weekend text")});
    BuildTextSheet(
        sheets.Days, QStringLiteral("Days"),
        {QStringLiteral("CurrentMonthWeekdayText"), QStringLiteral("CurrentMonthWeekendText"),
         QStringLiteral("OtherMonthsWeekdayText"), QStringLiteral("OtherMonthsWeekendText"),
         QStringLiteral("TodayMargin"), QStringLiteral("TodayBack")},
        {QStringLiteral("Current month weekday"), QStringLiteral("Current month weekend"),
         QStringLiteral("Other months weekday"), QStringLiteral("Other months weekend"),
         QStringLiteral("Today margin"), QStringLiteral("Today back")});
    // Puts the default values into the controls without emitting ParamChanged.
    SetSkin(TCalendarSkin());
}

void TCalendarPage::CreateControls() {
    const TCalendarSkin defaults;
    const QStringList fonts = InstalledFontFamilies();
    for (size_t i = 0; i < CalendarSkinKeys.size(); ++i) {
        const TSkinKey& key = CalendarSkinKeys[i];
        const QString name = SkinKeyControlName(key);
        switch (key.Kind) {
        case TSkinKeyKind::Choice: {
            QComboBox* box = NewDropDownList(
                name, key.Items == TSkinItems::Fonts ? fonts : SkinChoiceItems(key.Items), nullptr);
            if (key.Items == TSkinItems::Fonts)
                box->setMaximumWidth(220);
            // Connected after the list was created with its items, so filling it does not reach
            // ControlChanged.
            connect(box, &QComboBox::currentIndexChanged, this, &TCalendarPage::ControlChanged);
            m_controls[i] = box;
            break;
        }
        case TSkinKeyKind::Check: {
            auto* box = new QCheckBox;
            box->setObjectName(name);
            connect(box, &QCheckBox::toggled, this, &TCalendarPage::ControlChanged);
            m_controls[i] = box;
            break;
        }
        case TSkinKeyKind::Color: {
            auto* panel = new TColorPanel(name);
            panel->setFixedSize(28, 18);
            // key.Number is a pointer to member, so this picks the matching field of the default
            // skin.
            panel->SetDefaultColor(defaults.*key.Number);
            // The text colours of the header and the shadow take no dropped colour.
            panel->SetAcceptsColorDrops(name != QLatin1String("CalendarTextShadowColorPanel") &&
                                        name != QLatin1String("CalendarYearTextColorPanel") &&
                                        name != QLatin1String("CalendarMonthTextColorPanel"));
            connect(panel, &TColorPanel::ColorChanged, this, &TCalendarPage::ControlChanged);
            m_controls[i] = panel;
            break;
        }
        }
    }
    ShowCalendarCheckBox = new QCheckBox(QStringLiteral("Show on wallpaper"));
    ShowCalendarCheckBox->setObjectName(QStringLiteral("ShowCalendarCheckBox"));
    connect(ShowCalendarCheckBox, &QCheckBox::toggled, this, &TCalendarPage::ControlChanged);
}

// ParamChanged carries no value, so the new state has to be fetched with GetSkin or Skin.
void TCalendarPage::ControlChanged() {
    if (!m_showing)
        emit ParamChanged();
}

// Overwrites the fields the table names and Show; whatever else skin holds is left as passed in.
void TCalendarPage::GetSkin(TCalendarSkin& skin) const {
    for (size_t i = 0; i < CalendarSkinKeys.size(); ++i) {
        const TSkinKey& key = CalendarSkinKeys[i];
        switch (key.Kind) {
        case TSkinKeyKind::Choice: {
            // The cast is unchecked and relies on CreateControls having made a QComboBox for the
            // Kind Choice.
            auto* box = static_cast<QComboBox*>(m_controls[i]);
            // A choice is stored either as text or as a number: a null Text pointer selects
            // Number.
            if (key.Text)
                skin.*key.Text = ComboBoxDisplayedText(box);
            else
                skin.*key.Number = GetIntFromComboBoxFullRange(box);
            break;
        }
        case TSkinKeyKind::Check:
            skin.*key.Flag = static_cast<QCheckBox*>(m_controls[i])->isChecked();
            break;
        case TSkinKeyKind::Color:
            skin.*key.Number = static_cast<TColorPanel*>(m_controls[i])->Color();
            break;
        }
    }
    skin.Show = ShowCalendarCheckBox->isChecked();
}

// Starts from a default skin, so fields without a control keep their default values.
TCalendarSkin TCalendarPage::Skin() const {
    TCalendarSkin skin;
    GetSkin(skin);
    return skin;
}

void TCalendarPage::SetSkin(const TCalendarSkin& skin) {
    // The rollback restores the former value on every way out, an exception included, so later
    // edits by the user are reported again.
    const QScopedValueRollback showing(m_showing, true);
    for (size_t i = 0; i < CalendarSkinKeys.size(); ++i) {
        const TSkinKey& key = CalendarSkinKeys[i];
        switch (key.Kind) {
        case TSkinKeyKind::Choice: {
            auto* box = static_cast<QComboBox*>(m_controls[i]);
            QString text = SkinKeyText(skin, key);
            // A family missing from the list is replaced by what ResolveFontFamily returns; a
            // listed one is kept as written.
            if (key.Items == TSkinItems::Fonts && FindComboBoxItem(box, text) < 0)
                text = ResolveFontFamily(text);
            SelectComboBoxItem(box, text, QString());
            break;
        }
        case TSkinKeyKind::Check:
            static_cast<QCheckBox*>(m_controls[i])->setChecked(skin.*key.Flag);
            break;
        case TSkinKeyKind::Color:
            // The hint names the colour, so it follows every change.
            SetPanelColor(static_cast<TColorPanel*>(m_controls[i]), skin.*key.Number);
            break;
        }
    }
    ShowCalendarCheckBox->setChecked(skin.Show);
}

QWidget* TCalendarPage::Control(const QString& key) const {
    const TSkinKey* found = FindSkinKey(key);
    // The distance from the table's start is the control's index: a key found at the fourth entry
    // gives m_controls[3]. An unknown key gives null.
    return found ? m_controls[static_cast<size_t>(found - CalendarSkinKeys.data())] : nullptr;
}

QWidget* TCalendarPage::Control(const char* key) const {
    return Control(QString::fromLatin1(key));
}

// Gives null for an unknown key and for one whose control is of another type; CheckBox and
// ColorPanel do the same.
QComboBox* TCalendarPage::ComboBox(const char* key) const {
    return qobject_cast<QComboBox*>(Control(key));
}

QCheckBox* TCalendarPage::CheckBox(const char* key) const {
    return qobject_cast<QCheckBox*>(Control(key));
}

TColorPanel* TCalendarPage::ColorPanel(const char* key) const {
    return qobject_cast<TColorPanel*>(Control(key));
}
