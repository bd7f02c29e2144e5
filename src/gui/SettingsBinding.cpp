/*
 * Keeps the settings and the window's controls equal in both directions. Controls are matched to
 * options by object name: the option's declared name plus the kind of control. Each binding first
 * copies the setting into the control and then connects both ways, so a user's change reaches the
 * settings and a change made elsewhere reaches the control.
 */
#include "SettingsBinding.h"

#include "ColorPanel.h"
#include "ComboBoxes.h"

#include <QCheckBox>
#include <QComboBox>

namespace {
// NewOptionComboBox names a box by this rule and BindSettingsControls finds it by the same one, so
// both have to go through here.
QString ControlName(TOption option, const char* kind) {
    return QString::fromLatin1(TSettings::Declaration(option).Name) + QLatin1String(kind);
}

// The first value is set before connecting, so it is not written back. Later echoes stop by
// themselves, since setChecked emits nothing when the state stays the same.
void BindCheckBox(QCheckBox* box, TSettings& settings, TOption option) {
    box->setChecked(settings.Flag(option));
    QObject::connect(box, &QCheckBox::toggled, &settings,
                     [&settings, option](bool on) { settings.SetFlag(option, on); });
    QObject::connect(&settings, &TSettings::Changed, box,
                     [box, &settings, option](TOption changed) {
                         if (changed == option)
                             box->setChecked(settings.Flag(option));
                     });
}

void BindComboBox(QComboBox* box, TSettings& settings, TOption option) {
    SelectComboBoxItem(box, settings.Text(option), QString());
    QObject::connect(box, &QComboBox::currentIndexChanged, &settings,
                     [box, &settings, option](int index) {
                         // Index -1 means that nothing is selected; storing it would replace the
                         // option's text with an empty one.
                         if (index >= 0)
                             settings.SetText(option, box->itemText(index));
                     });
    QObject::connect(&settings, &TSettings::Changed, box,
                     [box, &settings, option](TOption changed) {
                         if (changed == option)
                             SelectComboBoxItem(box, settings.Text(option), QString());
                     });
}

void BindColorPanel(TColorPanel* panel, TSettings& settings, TOption option) {
    SetPanelColor(panel, settings.Color(option));
    QObject::connect(panel, &TColorPanel::ColorChanged, &settings,
                     [&settings, option](TColor colour) { settings.SetColor(option, colour); });
    QObject::connect(&settings, &TSettings::Changed, panel,
                     [panel, &settings, option](TOption changed) {
                         // The hint names the colour, so it follows every change.
                         if (changed == option && panel->Color() != settings.Color(option))
                             SetPanelColor(panel, settings.Color(option));
                     });
}
} // namespace

QComboBox* NewOptionComboBox(TOption option, QWidget* parent) {
    return NewDropDownList(ControlName(option, "ComboBox"), TSettings::Declaration(option).Items,
                           parent);
}

// Call it after the pages are built, because only controls that already exist under their names
// are found. An option without a control is passed over silently.
void BindSettingsControls(QWidget* window, TSettings& settings) {
    for (int i = 0; i < OptionCount; ++i) {
        const auto option = static_cast<TOption>(i);
        switch (TSettings::Declaration(option).Kind) {
        case TOptionKind::Check:
            if (auto* box = window->findChild<QCheckBox*>(ControlName(option, "CheckBox")))
                BindCheckBox(box, settings, option);
            break;
        case TOptionKind::Choice:
            if (auto* box = window->findChild<QComboBox*>(ControlName(option, "ComboBox")))
                BindComboBox(box, settings, option);
            break;
        case TOptionKind::Color:
            if (auto* panel = window->findChild<TColorPanel*>(ControlName(option, "ColorPanel")))
                BindColorPanel(panel, settings, option);
            break;
        case TOptionKind::Text: // its control offers what the program knows of at the time
            break;
        }
    }
}
