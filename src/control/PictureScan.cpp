#include "PictureScan.h"

#include "PhysicalMemory.h"
#include "PictureList.h"

#include <memory>

TPictureScan::~TPictureScan() {
    for (TRun& run : m_runs)
        run.Thread.request_stop();
    m_runs.clear(); // joins; what they post is dropped with this object
}

void TPictureScan::Start(QList<TPictureDirectory> directories, QString filter) {
    for (TRun& run : m_runs)
        run.Thread.request_stop();
    const quint64 id = ++m_lastId;
    m_current = id;
    m_runs.push_back(
        {id, std::jthread([this, id, directories = std::move(directories),
                           filter = std::move(filter)](std::stop_token stop) {
             auto names = std::make_shared<TPathList>(
                 TPictureList::ScanPictureFileNames(directories, filter, stop));
             // The walk's whole paths and the sort's keys are gone; the list is a fraction.
             ReturnFreeMemory();
             // A superseded scan says that it ended too, so that it is waited for only then.
             QMetaObject::invokeMethod(
                 this, [this, id, names] { Finish(id, std::move(*names)); },
                 Qt::QueuedConnection);
         })});
}

void TPictureScan::Finish(quint64 id, TPathList names) {
    // Its thread has nothing left to do.
    std::erase_if(m_runs, [id](const TRun& run) { return run.Id == id; });
    if (id != m_current)
        return;
    m_current = 0;
    if (OnFinished)
        OnFinished(std::move(names));
}
