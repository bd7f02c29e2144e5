/*
 * Finds a menu action by its integer tag; an untagged action never matches, not even 0.
 */
#include "MenuItems.h"

#include <QAction>
#include <QMenu>

QAction* FindMenuItemByTag(const QMenu* menu, int tag) {
    for (QAction* action : menu->actions()) {
        bool isNumber = false;
        if (!action->isSeparator() && action->data().toInt(&isNumber) == tag && isNumber)
            return action;
    }
    return nullptr;
}
