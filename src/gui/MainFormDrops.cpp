// Folders dropped on the window.
#include "MainForm.h"

#include "Dialogs.h"
#include "DroppedPath.h"
#include "Logging.h"
#include "Operation.h"
#include "ProgramControl.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

namespace {
// The local paths of a drop, in drop order; names the program cannot hold go to notUtf8.
// Reporting operation "DroppedFilesToList".
QStringList DroppedFilesToList(const QMimeData* drop, QStringList& notUtf8) {
    QStringList list;
    TOperation op(__FILE__, "DroppedFilesToList", __LINE__);
    op.Run(__LINE__, [&] {
        // A null drop or one without URLs leaves the list empty, which ProcessDroppedFiles turns
        // into its "No files are dropped." failure.
        if (!drop || !drop->hasUrls())
            return;
        const QList<QUrl> urls = drop->urls();
        list.reserve(urls.size());
        for (const QUrl& url : urls) {
            const TDroppedPath dropped = LocalPathOfDrop(url);
            // This test comes first so that a path the program cannot hold never reaches the list.
            // A URL that gives an empty path and no such mark is passed over silently.
            if (dropped.NotUtf8)
                notUtf8.append(dropped.Path);
            else if (!dropped.Path.isEmpty())
                list.append(dropped.Path);
        }
    });
    op.Report();
    return list;
}
} // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted on entry, so a drag of plain text without
    // URLs ends here.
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
        QStringList notUtf8;
        m_droppedPaths = DroppedFilesToList(drop, notUtf8);
        // A true result ends the drop before the checks below, so an empty list is not reported a
        // second time as "No files are dropped."
        if (op.Adopt())
            return;
        if (!notUtf8.isEmpty()) {
            qCWarning(lcScan).noquote() << "Left out" << notUtf8.size()
                                        << "dropped names that are not UTF-8:" << notUtf8;
            ShowWarningBox(QStringLiteral("Names that are not UTF-8 cannot be listed. Left out:\n") +
                           notUtf8.join(u'\n'));
            // The warning has already explained a drop of nothing but unusable names. With three
            // names of which one is unusable, the other two go on.
            if (m_droppedPaths.isEmpty())
                return;
        }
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
