// Folders dropped on the window.
#include "MainForm.h"

#include "Operation.h"
#include "ProgramControl.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

namespace {
// The local paths of a drop, in drop order. Reporting operation "DroppedFilesToList".
QStringList DroppedFilesToList(const QMimeData* drop) {
    QStringList list;
    TOperation op(__FILE__, "DroppedFilesToList", __LINE__);
    op.Run(__LINE__, [&] {
        if (!drop || !drop->hasUrls())
            return;
        const QList<QUrl> urls = drop->urls();
        list.reserve(urls.size());
        for (const QUrl& url : urls)
            if (url.isLocalFile() && !url.toLocalFile().isEmpty())
                list.append(url.toLocalFile());
    });
    op.Report();
    return list;
}
} // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    ProcessDroppedFiles(event->mimeData());
}

void TMainForm::ProcessDroppedFiles(const QMimeData* drop) {
    TOperation op(__FILE__, "TMainForm::ProcessDroppedFiles", __LINE__);
    op.Run(__LINE__, [&] {
        m_droppedPaths = DroppedFilesToList(drop);
        if (op.Adopt())
            return;
        if (m_droppedPaths.isEmpty()) {
            op.Fail(__LINE__, QStringLiteral("No files are dropped."));
            return;
        }
        WallpaperPageControl->setCurrentWidget(DirectoriesTabSheet);
        PageControl->setCurrentWidget(WallpaperTabSheet);
        m_control.Catalogue().AddDroppedPaths(m_droppedPaths);
    });
    op.Show(__LINE__, QStringLiteral("Failed to drop files."));
}
