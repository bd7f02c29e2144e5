/*
 * Builds a popup menu of the favorites and acts on the entry picked. Dialog returns while the menu
 * is still open, so the mode is stored in m_setMode and MenuItemClick reads it when an entry is
 * triggered.
 */
#include "FavoritesDialog.h"

#include "Operation.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

TFavoritesDialog::~TFavoritesDialog() {
    // The QPointer turns null when the label destroys its menu first, so no menu is deleted twice.
    delete m_menu;
}

void TFavoritesDialog::Dialog(QWidget* label, bool setMode) {
    TOperation op(__FILE__, "TFavoritesDialog::Dialog", __LINE__);
    op.Run(__LINE__, [&] {
        m_setMode = setMode;
        delete m_menu;
        m_menu = new QMenu(label);
        m_menu->setObjectName(QStringLiteral("FavoritesPopupMenu"));
        m_menu->setSeparatorsCollapsible(false);

        QAction* title = m_menu->addAction(setMode ? QStringLiteral("Set favorite wallpaper")
                                                   : QStringLiteral("Delete favorite"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        m_menu->setDefaultAction(title);

        const QStringList& titles = m_favorites.Titles();
        // The last favorite comes first in the menu; the tag stays its index in Titles.
        for (qsizetype k = titles.size() - 1; k >= 0; --k) {
            // "&" is shown as it is, never as an accelerator.
            QAction* item = m_menu->addAction(
                QString(titles.at(k)).replace(QStringLiteral("&"), QStringLiteral("&&")));
            item->setData(static_cast<int>(k));
            const int tag = static_cast<int>(k);
            QObject::connect(item, &QAction::triggered, m_menu,
                             [this, tag] { MenuItemClick(tag); });
        }
        // Centred under the pointer, at the label's bottom edge.
        const QPoint below = label->mapToGlobal(QPoint(0, label->height()));
        m_menu->popup(QPoint(QCursor::pos().x() - m_menu->sizeHint().width() / 2, below.y()));
    });
    op.Show(__LINE__, QStringLiteral("Failed to show favorites."));
}

void TFavoritesDialog::MenuItemClick(int tag) {
    // The list may have become shorter since the menu was built.
    if (!m_chosen || tag < 0 || tag >= m_favorites.Count())
        return;
    // A copy, since RemoveFavorite changes the list it came from.
    const QString path = m_favorites.Titles().at(tag);
    if (m_setMode)
        m_chosen(path);
    else
        m_favorites.RemoveFavorite(path);
}
