#pragma once

#include "Settings.h"

class QComboBox;
class QWidget;

// A drop-down list of the option's items, named after it ("HotkeyComboBox").
QComboBox* NewOptionComboBox(TOption option, QWidget* parent);

// Binds each option to the child of window named after it and its kind (<Name>CheckBox,
// <Name>ComboBox, <Name>ColorPanel): the control shows the option's value and every change the
// user makes there goes to the settings. Options without such a control are left alone.
void BindSettingsControls(QWidget* window, TSettings& settings);
