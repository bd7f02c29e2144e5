/*
 * Draws a picture path, writes it as the payload and announces it, through function members that
 * can be replaced or left empty.
 */
#include "WallpaperBroadcast.h"

#include "Clock.h"
#include "Logging.h"
#include "PictureList.h"
#include "ProgramRegistry.h"

namespace {
const QString PayloadName = QStringLiteral("BroadcastWallpaperChange");
} // namespace

// Announce gets no default here, so Send skips it until one is assigned.
TWallpaperBroadcast::TWallpaperBroadcast(TPictureList& pictures)
    : WritePayload(
          [](const QString& path) { SetProgramRegistryText(QString(), PayloadName, path); }),
      ReadPayload([] { return GetProgramRegistryText(QString(), PayloadName); }),
      m_pictures(pictures) {}

QString TWallpaperBroadcast::Send() {
    // Stamped before the draw, so a broadcast that finds no picture sets the time too.
    m_lastBroadcastTime = CurrentDateTime();
    const QString path = m_pictures.StepPicture(true, true, false);
    qCInfo(lcSchedule).noquote() << "Broadcasting"
                                 << (path.isEmpty() ? QStringLiteral("no picture") : path);
    // A payload that could not be written still leaves the announcement to make.
    if (WritePayload)
        WritePayload(path);
    if (Announce)
        Announce(path);
    return path;
}

// Announce is not called here; the value is just emptied.
void TWallpaperBroadcast::ClearPayload() {
    if (WritePayload)
        WritePayload(QString());
}

QString TWallpaperBroadcast::Payload() const {
    return ReadPayload ? ReadPayload() : QString();
}
