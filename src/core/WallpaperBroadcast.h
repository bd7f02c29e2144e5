#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class TPictureList;

// Tells other programs which picture they should show: the path goes into the payload (the
// value BroadcastWallpaperChange of the per-user settings store), then it is announced (on the
// session bus). Receivers rely on this order.
class TWallpaperBroadcast {
public:
    using TPublish = std::function<void(const QString& path)>;

    explicit TWallpaperBroadcast(TPictureList& pictures);

    // One broadcast: stamps the time, draws a random existing picture without moving the
    // current one (vanished files are dropped), writes the payload and announces it. The path is
    // empty when the list is or becomes empty.
    QString Send();
    // The payload becomes empty: broadcasting is off, or the program ends.
    void ClearPayload();
    QString Payload() const;

    const QDateTime& LastBroadcastTime() const { return m_lastBroadcastTime; }
    void SetLastBroadcastTime(const QDateTime& time) { m_lastBroadcastTime = time; }

    // Where the payload goes (by default the settings store) and who hears of it.
    TPublish WritePayload;
    std::function<QString()> ReadPayload;
    TPublish Announce;

private:
    TPictureList& m_pictures;
    QDateTime m_lastBroadcastTime;
};
