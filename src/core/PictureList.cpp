/*
 * Keeps the scanned picture paths with a current path and its index, and steps through them in
 * order or at random. A scan fills a list of its own, which SetScannedNames then moves in, so
 * scanning needs no access to the object. The current path outlasts the list: when the names are
 * replaced the index is looked up again from the path, and is -1 when it is not listed. Stepping
 * removes vanished files, while looking ahead leaves the list as it is.
 */
#include "PictureList.h"

#include "Clock.h"
#include "Dialogs.h"
#include "DirectoryList.h"
#include "FilesList.h"
#include "IntFromText.h"
#include "Logging.h"
#include "Operation.h"
#include "PathOrder.h"
#include "PictureLabels.h"
#include "Random.h"

#include <QFile>
#include <QFileInfo>

// A symbolic link counts by its target, so a dangling one gives false.
bool PathFileExists(const QString& path) {
    return QFileInfo::exists(path);
}

// The random source is held by plain pointer and not deleted here, so it must outlive the list.
TPictureList::TPictureList() : m_random(&Random), m_fileExists(&PathFileExists) {}

void TPictureList::SetNames(const QStringList& names) {
    m_names.Clear();
    for (const QString& name : names)
        m_names.Append(name);
    m_currentIndex = m_names.IndexOf(m_currentPicture);
}

void TPictureList::LoadPictureFileNames(const TDirectoryList& directories, const QString& filter) {
    SetScannedNames(ScanPictureFileNames(directories.Entries(), filter));
}

TPathList TPictureList::ScanPictureFileNames(const QList<TPictureDirectory>& directories,
                                             const QString& filter, std::stop_token stop) {
    TPathList names;
    TOperation op(__FILE__, "TMainForm::LoadPictureFileNames", __LINE__);
    op.Run(__LINE__, [&] {
        int scanned = 0;
        for (const TPictureDirectory& directory : directories) {
            if (!directory.Active)
                continue;
            ++scanned;
            // Marks where this directory's names begin, so that the sort below moves only them and
            // the directories keep their order.
            const qsizetype group = names.Count();
            LoadFilesList(directory.Path, filter, names, directory.Recursive, stop);
            // An unreadable directory is recorded; the others are still scanned.
            if (FunStatContext.Failed() && !op.Failed())
                op.Adopt();
            // Leaves only the lambda: the names found so far are still returned, those of the
            // interrupted directory unsorted.
            if (stop.stop_requested())
                return;
            // The prefix is measured in encoded bytes, not in QChars; in UTF-8 an "ü" counts as
            // two.
            SortPathList(names, group, QFile::encodeName(DirectoryPrefix(directory.Path)).size());
        }
        qCInfo(lcScan) << names.Count() << "picture files in" << scanned << "active folders";
    });
    op.Report();
    names.Squeeze();
    return names;
}

void TPictureList::SetScannedNames(TPathList names) {
    m_names = std::move(names);
    m_currentIndex = m_names.IndexOf(m_currentPicture);
}

void TPictureList::SelectPicture(qsizetype index, const QString& path) {
    m_lastAutoChangeTime = CurrentDateTime();
    // A valid index wins over path, which is why SelectIndexFromAnswer can pass an empty one.
    if (index >= 0 && index < m_names.Count()) {
        m_currentIndex = index;
        m_currentPicture = m_names.Text(index);
        return;
    }
    if (path.isEmpty())
        ShowErrorBox(QStringLiteral("Empty file title and no picture index."));
    m_currentPicture = path;
    m_currentIndex = m_names.IndexOf(path);
}

void TPictureList::RestoreCurrentPicture(const QString& path) {
    m_currentPicture = path;
    m_currentIndex = m_names.IndexOf(path);
}

void TPictureList::ChooseNextPicture(bool forward, bool random) {
    if (m_names.IsEmpty())
        return;
    m_lastAutoChangeTime = CurrentDateTime();
    // From no picture of the list, the first step lands on its end: the first set of pictures.
    const int steps = random || m_currentIndex < 0 ? 1 : m_stepSize;
    // A step can empty the list by removing vanished files, so this is checked again before each
    // one.
    for (int i = 0; i < steps && !m_names.IsEmpty(); ++i)
        m_currentPicture = StepPicture(forward, random, true);
}

QStringList TPictureList::FollowingPictures(int count, bool random) {
    QStringList pictures;
    const qsizetype n = m_names.Count();
    if (count < 1)
        return pictures;
    if (n == 0) {
        for (int i = 0; i < count; ++i)
            pictures << m_currentPicture;
        return pictures;
    }
    // A local position, so looking ahead does not move the current picture. From -1 the first
    // candidate in order is entry 0.
    qsizetype p = m_currentIndex;
    for (int i = 0; i < count; ++i) {
        QString chosen;
        // Each try moves on; a list of vanished files gives up after one round.
        for (qsizetype tries = 0; tries < n && chosen.isEmpty(); ++tries) {
            QString candidate;
            if (random) {
                // Redraws stop once the pictures drawn and the current one could use up the list:
                // with 3 names and 2 drawn, 3 > 3 is false and the first draw stands.
                candidate = m_names.Text(DrawPosition(n));
                // Another draw while it repeats what shows, as long as there are others.
                for (int again = 0; again < 8 && n > pictures.size() + 1 &&
                                    (candidate == m_currentPicture || pictures.contains(candidate));
                     ++again)
                    candidate = m_names.Text(DrawPosition(n));
            } else {
                p = p + 1 > n - 1 ? 0 : p + 1;
                candidate = m_names.Text(p);
            }
            if (m_fileExists(candidate))
                chosen = candidate;
        }
        // When n tries meet no existing file the current picture fills the place, so the result
        // still has count entries.
        pictures << (chosen.isEmpty() ? m_currentPicture : chosen);
    }
    return pictures;
}

qsizetype TPictureList::DrawPosition(qsizetype n) {
    // The remainder takes the sign of r; its magnitude is the position.
    const qint64 r = m_random->GetRandom();
    // With n = 5, r = -7 leaves -2 and gives position 2. n must not be 0; both callers rule that
    // out first.
    const qint64 c = r % n;
    return static_cast<qsizetype>(c < 0 ? -c : c);
}

// Tries candidates until one exists. Each round either ends the loop or shortens the list by one,
// so it ends even when all files are gone.
QString TPictureList::StepPicture(bool forward, bool random, bool moveCurrent) {
    qsizetype n = m_names.Count();
    if (n == 0)
        return QString();
    qsizetype p = m_currentIndex;
    qsizetype c = 0;
    bool removed = false;
    for (;;) {
        if (random) {
            c = DrawPosition(n);
            if (n > 1 && m_names.Text(c) == m_currentPicture)
                c = DrawPosition(n); // one more draw, kept whatever it gives
        } else if (forward) {
            c = p + 1 > n - 1 ? 0 : p + 1;
        } else {
            // Both index 0 and -1 (no current entry) lead back to the last entry.
            c = p - 1 < 0 ? n - 1 : p - 1;
        }
        if (m_fileExists(m_names.Text(c)))
            break;
        m_names.RemoveAt(c);
        --n;
        // Keeps the index on the same entry when one before it goes. From index 2 backward with
        // entry 1 missing, the index becomes 1 and the next try is entry 0; forward with entry 3
        // missing it stays 2, and the next try is the new entry 3.
        if (m_currentIndex >= c)
            --m_currentIndex;
        p = m_currentIndex;
        removed = true;
        if (n == 0)
            break;
    }
    if (n > 0 && moveCurrent)
        m_currentIndex = c;
    // Called once per step however many files were removed, and after the index is settled.
    if (removed && OnEntriesRemoved)
        OnEntriesRemoved();
    return n > 0 ? m_names.Text(c) : QString();
}

bool TPictureList::SelectIndexFromAnswer(const QString& answer) {
    if (m_names.IsEmpty())
        return false;
    // The number shown counts from 1. With no current entry it is 0, so a number within the range
    // always differs from it.
    const auto current = static_cast<qint32>(m_currentIndex + 1);
    qint32 number = current;
    if (!CheckIntFromText(answer, 1, static_cast<qint32>(m_names.Count()), number, current) ||
        number == current)
        return false;
    SelectPicture(number - 1, QString());
    return true;
}

QString TPictureList::LoadedPicturesCountText() const {
    return ::LoadedPicturesCountText(m_names.Count());
}

QString TPictureList::CurrentPictureLabelText() const {
    return ::CurrentPictureLabelText(m_currentPicture, m_currentIndex);
}

QString TPictureList::ClipText() const {
    QString text;
    for (qsizetype i = 0; i < m_names.Count(); ++i) {
        text += m_names.Text(i);
        text += QStringLiteral("\r\n");
    }
    return text;
}
