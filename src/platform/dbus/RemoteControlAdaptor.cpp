#include "RemoteControlAdaptor.h"

#include "RemoteControl.h"

TRemoteControlAdaptor::TRemoteControlAdaptor(TRemoteControl* control)
    : QDBusAbstractAdaptor(control), m_control(control) {}

void TRemoteControlAdaptor::Activate() {
    emit m_control->ActivationRequested();
}
