// GIO first: its headers use the word "signals", which Qt's headers turn into a keyword.
#include <gio/gio.h>

#include "GSettingsWallpaperSetter.h"

#include "FailWith.h"
#include "LocalFileUri.h"
#include "Logging.h"

#include <QByteArray>
#include <QThread>

#include <memory>

namespace {
// Deleters for unique_ptr, so that each early return of Write() still releases what GIO handed
// over.
struct TGObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct TSchemaUnref {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
struct TGFree {
    void operator()(gpointer memory) const { g_free(memory); }
};

// The in-memory backend, GIO's fallback when dconf is missing, forgets everything on exit.
bool IsMemoryBackend(GSettings* settings) {
    GSettingsBackend* backend = nullptr;
    // g_object_get() hands out a reference of its own to the backend, hence the unref below.
    g_object_get(settings, "backend", &backend, nullptr);
    if (!backend)
        return false;
    const bool memory = qstrcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
    g_object_unref(backend);
    return memory;
}

const char* const SpanKey = "picture-options";
const char* const SpannedStyle = "spanned";

// The caller of g_settings_get_string() owns the text, so it is copied into the QByteArray and
// then freed.
QByteArray ReadString(GSettings* settings, const char* key) {
    std::unique_ptr<gchar, TGFree> value(g_settings_get_string(settings, key));
    return QByteArray(value.get());
}
} // namespace

QString TGSettingsWallpaperSetter::Name() const {
    switch (m_flavour) {
    case TFlavour::Gnome:
        return QStringLiteral("GNOME");
    case TFlavour::Cinnamon:
        return QStringLiteral("Cinnamon");
    case TFlavour::Mate:
        return QStringLiteral("MATE");
    }
    return QString();
}

const char* TGSettingsWallpaperSetter::SchemaId(TFlavour flavour) {
    // Without a default label, compilers can warn about a flavour added to the enum but not here.
    switch (flavour) {
    case TFlavour::Gnome:
        return "org.gnome.desktop.background";
    case TFlavour::Cinnamon:
        return "org.cinnamon.desktop.background";
    case TFlavour::Mate:
        return "org.mate.background";
    }
    return "";
}

// The flags after each name are Uri and Optional. For /tmp/a b.bmp, GNOME and Cinnamon are given a
// file URI, while MATE's key takes the plain path.
QList<TGSettingsWallpaperSetter::TKey> TGSettingsWallpaperSetter::Keys(TFlavour flavour) {
    switch (flavour) {
    case TFlavour::Gnome:
        return {{"picture-uri", true, false}, {"picture-uri-dark", true, true}};
    case TFlavour::Cinnamon:
        return {{"picture-uri", true, false}};
    case TFlavour::Mate:
        return {{"picture-filename", false, false}};
    }
    return {};
}

TGSettingsWallpaperSetter::TGSettingsWallpaperSetter(TFlavour flavour, int timeoutMs)
    : m_flavour(flavour), m_timeoutMs(timeoutMs) {
    // Once fired, a single-shot timer is no longer active; the worker's finished handler relies on
    // that to tell a late result.
    m_timeLimit.setSingleShot(true);
    m_timeLimit.setTimerType(Qt::PreciseTimer);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        // m_worker stays set here, since the thread may still be waiting for dconf. SetWallpaper()
        // therefore refuses new changes until the thread ends. A limit of 1500 ms is reported as
        // 1.5 seconds.
        qCWarning(lcWallpaper).noquote()
            << "GSettings did not store the wallpaper within" << m_timeoutMs << "ms";
        emit Finished(false, QStringLiteral("dconf did not store the setting within %1 seconds.")
                                 .arg(QString::number(m_timeoutMs / 1000.0)));
    });
}

void TGSettingsWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    // Two writers at once could finish in either order and leave the older picture in the
    // settings, so a second change is refused, not queued.
    if (m_worker) {
        emit Finished(false, QStringLiteral("dconf has not yet stored the previous setting."));
        return;
    }
    struct TAnswer {
        bool Ok = false;
        QString Error;
    };
    // Shared by both lambdas, so the worker can still write its answer after this setter is gone.
    // No lock is needed: the worker writes before finished() is emitted, and the handler reads
    // after it.
    auto answer = std::make_shared<TAnswer>();
    // The thread gets copies of all it needs and calls a static method, so it never touches this
    // setter's members.
    m_worker =
        QThread::create([flavour = m_flavour, path = WholeDesktopWallpaper(wallpapers).BmpPath,
                         spanned = MonitorWallpapers(wallpapers).size() > 1,
                         answer] { answer->Ok = Write(flavour, path, &answer->Error, spanned); });
    // The thread object goes once the thread has ended, whether this setter still exists or not.
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    // With this as context the handler runs in the setter's own thread, like the time limit's, so
    // the two cannot overlap and a change is answered once. Qt drops the connection if the setter
    // is destroyed first.
    connect(m_worker, &QThread::finished, this, [this, answer] {
        m_worker = nullptr;
        if (!m_timeLimit.isActive())
            return; // answered already: too late
        m_timeLimit.stop();
        emit Finished(answer->Ok, answer->Error);
    });
    m_timeLimit.start(m_timeoutMs);
    m_worker->start();
}

bool TGSettingsWallpaperSetter::Write(TFlavour flavour, const QString& bmpPath, QString* error,
                                      bool spanned) {
    const QString schemaId = QString::fromLatin1(SchemaId(flavour));
    // g_settings_new() aborts the process on a missing schema: look it up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // TRUE searches the parent sources as well. A null default source ends in the same failure as
    // a schema that was not found.
    std::unique_ptr<GSettingsSchema, TSchemaUnref> schema(
        source ? g_settings_schema_source_lookup(source, SchemaId(flavour), TRUE) : nullptr);
    if (!schema)
        return FailWith(error,
                        QStringLiteral("The GSettings schema %1 is not installed.").arg(schemaId));
    // The null arguments select the default backend and the schema's own path.
    std::unique_ptr<GSettings, TGObjectUnref> settings(
        g_settings_new_full(schema.get(), nullptr, nullptr));
    if (IsMemoryBackend(settings.get()))
        return FailWith(error,
                        QStringLiteral("GSettings has no lasting store here (dconf is missing)."));

    // Holds each value as it was sent, for the comparison after g_settings_sync().
    QList<QPair<const char*, QByteArray>> written;
    for (const TKey& key : Keys(flavour)) {
        const QString keyName = QString::fromLatin1(key.Name);
        // GIO treats writing an unknown key as a programming error and aborts, so the schema is
        // asked first.
        if (!g_settings_schema_has_key(schema.get(), key.Name)) {
            if (key.Optional)
                continue;
            return FailWith(
                error,
                QStringLiteral("The GSettings schema %1 has no key %2.").arg(schemaId, keyName));
        }
        const QByteArray value = (key.Uri ? LocalFileUri(bmpPath) : bmpPath).toUtf8();
        // Success here means only that the key is writable; whether the value was stored shows
        // when it is read back below.
        if (!g_settings_set_string(settings.get(), key.Name, value.constData()))
            return FailWith(error,
                            QStringLiteral("The setting %1 %2 is locked.").arg(schemaId, keyName));
        written.append({key.Name, value});
    }
    // One picture of the whole desktop goes across the monitors only while there are several;
    // with one monitor, the style it had before ("spanned" was this program's).
    if (g_settings_schema_has_key(schema.get(), SpanKey)) {
        // For example, "zoom" becomes "spanned" with two monitors, but stays untouched with one,
        // so a style the user chose for a single monitor survives.
        const bool isSpanned = ReadString(settings.get(), SpanKey) == SpannedStyle;
        if (spanned && !isSpanned) {
            if (!g_settings_set_string(settings.get(), SpanKey, SpannedStyle))
                return FailWith(error, QStringLiteral("The setting %1 %2 is locked.")
                                           .arg(schemaId, QLatin1String(SpanKey)));
            written.append({SpanKey, QByteArray(SpannedStyle)});
        } else if (!spanned && isSpanned) {
            // Not added to written: the default comes from the schema, so there is no sent value
            // to compare.
            g_settings_reset(settings.get(), SpanKey);
        }
    }
    // Waits until dconf has the values; a write it refused is taken back and reads as before.
    g_settings_sync();
    for (const auto& [key, value] : written)
        if (ReadString(settings.get(), key) != value)
            return FailWith(error,
                            QStringLiteral("The setting %1 %2 was not stored (is dconf-service "
                                           "reachable on the session bus?).")
                                .arg(schemaId, QString::fromLatin1(key)));
    // Clears a reason left by an earlier attempt in the same string.
    if (error)
        error->clear();
    return true;
}
