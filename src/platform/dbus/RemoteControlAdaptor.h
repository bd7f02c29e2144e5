#pragma once

#include <QDBusAbstractAdaptor>
#include <QMap>
#include <QString>

class TRemoteControl;

// a{ss} on the bus.
using TStringMap = QMap<QString, QString>;

// The interface org.tapestrymix.Tapestrymix of the program's object on the session bus.
class TRemoteControlAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tapestrymix.Tapestrymix")
    Q_PROPERTY(QString CurrentPicture READ CurrentPicture)
    Q_PROPERTY(TStringMap CurrentPictures READ CurrentPictures)
public:
    explicit TRemoteControlAdaptor(TRemoteControl* control);

    // The full path of the picture on the wallpaper (the primary monitor's); empty when there
    // is none.
    QString CurrentPicture() const;
    // Each monitor's picture by its output's name.
    TStringMap CurrentPictures() const;

public slots:
    // A later start without a verb: the program shows and raises its window.
    void Activate();
    void Next();
    void Previous();
    void Random();
    void Redraw();
    void ShowWindow();

signals:
    // The path other programs should show; also the value BroadcastWallpaperChange of the
    // settings store, written before.
    void BroadcastWallpaperChange(const QString& path);

private:
    TRemoteControl* m_control;
};
