#pragma once

#include "RemoteControl.h"

#include <QString>

class QDBusMessage;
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
    TRemoteAnswer CallRunning(const QString& method) override;
    TRemoteAnswer ReadRunning(const QString& property) override;

private:
    TRemoteAnswer AskRunning(QDBusMessage call);

    TRemoteControlAdaptor* m_adaptor;
    QString m_service;
    bool m_registered = false;
};
