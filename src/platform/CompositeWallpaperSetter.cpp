/*
 * Passes one wallpaper request to several setters and merges their answers into a single Finished.
 * SetWallpaper resets the failure list and the counter, and OneFinished counts down to the last
 * answer.
 */
#include "CompositeWallpaperSetter.h"

TCompositeWallpaperSetter::TCompositeWallpaperSetter(
    std::vector<std::unique_ptr<TWallpaperSetter>> setters)
    : m_setters(std::move(setters)) {
    // The index is captured so that an answer finds its own slot in m_failures, whatever order the
    // answers come in.
    for (size_t i = 0; i < m_setters.size(); ++i)
        connect(m_setters[i].get(), &TWallpaperSetter::Finished, this,
                [this, i](bool ok, const QString& error) { OneFinished(i, ok, error); });
}

QString TCompositeWallpaperSetter::Name() const {
    QStringList names;
    for (const auto& setter : m_setters)
        names << setter->Name();
    return names.join(QLatin1String(" + "));
}

bool TCompositeWallpaperSetter::NeedsWholeDesktop() const {
    for (const auto& setter : m_setters)
        if (setter->NeedsWholeDesktop())
            return true;
    return false;
}

void TCompositeWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    m_failures = QStringList(qsizetype(m_setters.size()), QString());
    // Set in full before the first setter starts: one that answers from within SetWallpaper must
    // not bring the count to zero early.
    m_waiting = m_setters.size();
    for (const auto& setter : m_setters)
        setter->SetWallpaper(wallpapers);
}

void TCompositeWallpaperSetter::OneFinished(size_t index, bool ok, const QString& error) {
    if (!ok)
        m_failures[qsizetype(index)] =
            QStringLiteral("%1: %2").arg(m_setters[index]->Name(), error);
    if (--m_waiting > 0)
        return;
    // Successes are dropped only now, as removing them sooner would shift the slots of setters
    // still running.
    m_failures.removeAll(QString());
    emit Finished(m_failures.isEmpty(), m_failures.join(QLatin1Char(' ')));
}
