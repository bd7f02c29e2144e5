#pragma once

class QAction;
class QMenu;

// The first entry of the menu, in menu order, whose tag (QAction::data() as an integer) equals
// tag; separators are skipped. Null when there is none.
QAction* FindMenuItemByTag(const QMenu* menu, int tag);
