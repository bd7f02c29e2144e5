/*
 * Translates bus traffic for the control: a method call becomes one of the control's signals, and
 * a property read calls a function stored in it.
 */
#include "RemoteControlAdaptor.h"

#include "RemoteControl.h"

#include <QDBusMetaType>

TRemoteControlAdaptor::TRemoteControlAdaptor(TRemoteControl* control)
    : QDBusAbstractAdaptor(control), m_control(control) {
    // QtDBus can marshal the map of CurrentPictures only once its type is registered.
    qDBusRegisterMetaType<TStringMap>();
}

TStringMap TRemoteControlAdaptor::CurrentPictures() const {
    // Without a function set, the bus gets an empty map.
    return m_control->CurrentPictures ? m_control->CurrentPictures() : TStringMap();
}

QString TRemoteControlAdaptor::CurrentPicture() const {
    return m_control->CurrentPicture ? m_control->CurrentPicture() : QString();
}

void TRemoteControlAdaptor::Activate() {
    emit m_control->ActivationRequested();
}

void TRemoteControlAdaptor::Next() {
    emit m_control->NextRequested();
}

void TRemoteControlAdaptor::Previous() {
    emit m_control->PreviousRequested();
}

void TRemoteControlAdaptor::Random() {
    emit m_control->RandomRequested();
}

void TRemoteControlAdaptor::Redraw() {
    emit m_control->RedrawRequested();
}

void TRemoteControlAdaptor::ShowWindow() {
    emit m_control->ShowWindowRequested();
}
