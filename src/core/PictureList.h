#pragma once

#include "PathList.h"
#include "PictureDirectory.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <stop_token>

class TDirectoryList;
class TRandomSource;

// The picture file name list with the current picture: what the scan found, and the choice
// of the picture to show next.
class TPictureList {
public:
    using TFileExists = std::function<bool(const QString& path)>;

    TPictureList();

    qsizetype Count() const { return m_names.Count(); }
    bool IsEmpty() const { return m_names.IsEmpty(); }
    QString Name(qsizetype i) const { return m_names.Text(i); }
    // The whole list as strings (made on each call).
    QStringList Names() const { return m_names.ToStringList(); }

    const QString& CurrentPicture() const { return m_currentPicture; }
    qsizetype CurrentPictureIndex() const { return m_currentIndex; }
    // Sets the current picture alone (loaded options, a picture that failed to load);
    // the index follows at the next scan.
    void SetCurrentPicture(const QString& path) { m_currentPicture = path; }
    const QDateTime& LastAutoChangeTime() const { return m_lastAutoChangeTime; }
    void SetLastAutoChangeTime(const QDateTime& time) { m_lastAutoChangeTime = time; }

    // Rebuilds the list from the active directories: grouped by listed directory in list
    // order, each group sorted. The current picture keeps its place by exact path.
    // Reporting operation "TMainForm::LoadPictureFileNames".
    void LoadPictureFileNames(const TDirectoryList& directories, const QString& filter);
    // The same scan for any thread, over a copy of the directories: the picture files of the
    // active ones, each directory's sorted. A stop request ends it early with what it found.
    // Reporting operation.
    static TPathList ScanPictureFileNames(const QList<TPictureDirectory>& directories,
                                          const QString& filter, std::stop_token stop = {});
    // Takes a scan's list; the current picture stays, found in it again or not.
    void SetScannedNames(TPathList names);

    // Makes entry index, or the file path when index < 0, the current picture.
    void SelectPicture(qsizetype index, const QString& path);
    // Makes path the current picture again, at its place in the list, as if it had not moved:
    // no change time is stamped.
    void RestoreCurrentPicture(const QString& path);
    // Moves to the next or previous picture (by StepSize in order), or to one at random.
    void ChooseNextPicture(bool forward, bool random);
    // How far a step in order moves: the monitors that each show a picture of their own, so
    // that every one of them gets a new picture.
    void SetStepSize(int size) { m_stepSize = size < 1 ? 1 : size; }
    int StepSize() const { return m_stepSize; }
    // The pictures shown beside the current one: in order the count of those after it
    // (round the list again when it is shorter), or at random, each other than the current
    // one and those drawn before while the list has enough. Files that vanished are passed
    // over but stay listed; an empty list gives the current picture.
    QStringList FollowingPictures(int count, bool random);
    // The next picture whose file exists, removing the vanished ones met on the way.
    QString StepPicture(bool forward, bool random, bool moveCurrent);
    // "Index": the input box's default text (the current number, 0 when not in list), and
    // the answer's effect; true when the answer made another entry current.
    QString IndexInputDefault() const { return QString::number(m_currentIndex + 1); }
    bool SelectIndexFromAnswer(const QString& answer);

    // Label texts for the current state.
    QString LoadedPicturesCountText() const;
    QString CurrentPictureLabelText() const;
    // Text of the information box after "Reload file names".
    QString ReloadedText() const { return LoadedPicturesCountText() + u'.'; }
    // The whole list as one text for the clipboard, each path followed by CR LF.
    QString ClipText() const;

    // Called after stepping removed vanished files: refresh the count and current labels.
    std::function<void()> OnEntriesRemoved;

    void SetRandomSource(TRandomSource* random) { m_random = random; }
    void SetFileExists(TFileExists exists) { m_fileExists = std::move(exists); }
    // Replaces the list, as a scan does (tests and callers that scan elsewhere).
    void SetNames(const QStringList& names);

private:
    qsizetype DrawPosition(qsizetype n);

    TPathList m_names;
    QString m_currentPicture;
    qsizetype m_currentIndex = -1;
    QDateTime m_lastAutoChangeTime;
    TRandomSource* m_random;
    TFileExists m_fileExists;
    int m_stepSize = 1;
};

// True when something exists at path (a file or a directory).
bool PathFileExists(const QString& path);
