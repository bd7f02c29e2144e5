// Global hot keys and folders dropped on the window.
#include "MainForm.h"

#include "ComboBoxes.h"
#include "Dialogs.h"
#include "GlobalHotKeys.h"
#include "Logging.h"
#include "Operation.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

#include <utility>

namespace {
// Connects a global hot key service to the wallpaper stepping and adds the folders of dropped
// files to the directories. The two ids tie the hot key half together: SetHotkeys registers one
// letter under both, and HotkeyPressed uses the id that comes back to choose the direction. A
// service must be set before SetHotkeys has any effect, and setting one registers no keys, so a
// letter has to be applied afterwards. A drop passes from dropEvent to ProcessDroppedFiles, which
// reduces each path to a directory and adds it.
constexpr int NextHotkeyId = 100;
constexpr int PreviousHotkeyId = 101;

// The local paths of a drop, in drop order. Reporting operation "DroppedFilesToList".
QStringList DroppedFilesToList(const QMimeData* drop) {
    QStringList list;
    TOperation op(__FILE__, "DroppedFilesToList", __LINE__);
    op.Run(__LINE__, [&] {
        if (!drop || !drop->hasUrls())
            return;
        const QList<QUrl> urls = drop->urls();
        list.reserve(urls.size());
        // Web addresses and other URLs that name no local file are skipped.
        for (const QUrl& url : urls)
            if (url.isLocalFile() && !url.toLocalFile().isEmpty())
                list.append(url.toLocalFile());
    });
    op.Report();
    return list;
}

// The folder that holds a dropped file: the path up to its last separator, without it.
QString ContainingDirectory(const QString& path) {
    const qsizetype separator = path.lastIndexOf(u'/');
    // For "/home/a.jpg" the separator is at 5 and the result is "/home". For "/a.jpg" it is at 0,
    // and keeping one character gives the root "/" instead of an empty path. Without a separator
    // the index is -1 and the result is empty.
    return separator <= 0 ? path.left(separator + 1) : path.left(separator);
}
} // namespace

void TMainForm::SetGlobalHotKeys(std::unique_ptr<TGlobalHotKeys> hotKeys) {
    // Both ids are released while the old service still exists, because the assignment below
    // destroys it.
    if (m_hotKeys) {
        m_hotKeys->Unregister(NextHotkeyId);
        m_hotKeys->Unregister(PreviousHotkeyId);
    }
    m_hotKeys = std::move(hotKeys);
    // A null service is allowed: it turns the hot keys off, and SetHotkeys then returns at once.
    if (m_hotKeys)
        connect(m_hotKeys.get(), &TGlobalHotKeys::Pressed, this, &TMainForm::HotkeyPressed);
}

void TMainForm::SetHotkeys(QChar letter) {
    if (!m_hotKeys)
        return;
    // The two combinations are registered independently, so one can succeed where the other is
    // refused. With the letter G, Ctrl+Shift+G steps forward and Ctrl+Alt+G steps back.
    const bool next =
        m_hotKeys->Register(NextHotkeyId, letter, TGlobalHotKeys::TModifiers::ControlShift);
    const bool previous =
        m_hotKeys->Register(PreviousHotkeyId, letter, TGlobalHotKeys::TModifiers::ControlAlt);
    qCInfo(lcPlatform).noquote() << "Hot keys with" << letter << (next ? "Ctrl+Shift" : "")
                                 << (previous ? "Ctrl+Alt" : "")
                                 << (next || previous ? "taken" : "not available");
}

void TMainForm::HotkeyComboBoxChange() {
    const QString text = ComboBoxDisplayedText(HotkeyComboBox);
    // Only the first character counts as the letter. An empty text has no character to read, so
    // the keys stay as they were.
    if (!text.isEmpty())
        SetHotkeys(text.at(0));
}

void TMainForm::HotkeyPressed(int id) {
    // Steps in list order, never at random, like the labels.
    if (id == NextHotkeyId)
        NextWallpaperLabelClick();
    else if (id == PreviousHotkeyId)
        PreviousWallpaperLabelClick();
}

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
        for (const QString& path : std::as_const(m_droppedPaths)) {
            // Room is checked again before each path, since every addition can use it up.
            // Directories added before the break stay in the list.
            if (!m_directories.CheckRoomToAdd())
                break; // it warned once
            // A path that vanished since the drop counts as a file: its folder is added.
            AddDirectory(QFileInfo(path).isDir() ? path : ContainingDirectory(path), true, false);
        }
    });
    op.Show(__LINE__, QStringLiteral("Failed to drop files."));
}
