#pragma once

#include "RemoteControl.h"

#include <QString>

class TRemoteControlAdaptor;

// The program's object /org/tapestrymix/Tapestrymix on the session bus, under the name
// org.tapestrymix.Tapestrymix.
class TDBusRemoteControl final : public TRemoteControl {
public:
    // service: the bus name; tests use one of their own.
    explicit TDBusRemoteControl(QString service = QStringLiteral("org.tapestrymix.Tapestrymix"));
    ~TDBusRemoteControl() override;

    bool Publish() override;
    bool ActivateRunning() override;
    void AnnounceWallpaperChange(const QString& path) override;

private:
    TRemoteControlAdaptor* m_adaptor;
    QString m_service;
    bool m_registered = false;
};
