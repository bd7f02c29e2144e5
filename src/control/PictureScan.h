#pragma once

#include "PathList.h"
#include "PictureDirectory.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <thread>
#include <vector>

// The picture file scan on a thread of its own, so that the window and the tray stay live
// over a large library. A new scan supersedes the one running, which is told to stop and whose
// list is dropped; the object's end stops every scan and waits for it.
class TPictureScan final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TPictureScan() override;

    // Scans a copy of directories. OnFinished gets the list on this object's thread, unless
    // another scan started meanwhile.
    void Start(QList<TPictureDirectory> directories, QString filter);
    bool Running() const { return m_current != 0; }

    std::function<void(TPathList names)> OnFinished;

private:
    void Finish(quint64 id, TPathList names);

    struct TRun {
        quint64 Id;
        std::jthread Thread;
    };
    // Superseded scans stay until they say that they ended, so that nobody waits for them.
    std::vector<TRun> m_runs;
    quint64 m_lastId = 0;
    quint64 m_current = 0;
};
