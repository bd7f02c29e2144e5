#pragma once

#include "DirectoryRowGeometry.h"

#include <QListView>

class TDirectoryList;

// The owner-drawn list of picture directories: two flag columns ("Active"/"NA",
// "Recurs"/"NR") and the path. A left press on a flag column toggles that flag; the mouse
// never drags the selection and typed characters never move it.
class TDirectoriesListBox final : public QListView {
    Q_OBJECT
public:
    explicit TDirectoriesListBox(QWidget* parent = nullptr);
    ~TDirectoriesListBox() override;

    // The list shown and edited by the flag columns; not owned.
    void SetDirectoryList(TDirectoryList* list);
    // Re-reads the list after entries were added or deleted; the selected index stays.
    void Refresh();

    // The selected entry, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The row height: the font's height plus 4.
    int RowHeight() const;
    // Where the columns of a row in rect go, in the list box's font.
    TDirectoryRowGeometry RowGeometry(const QRect& rect) const;

    // Paints the row of entry index into rect.
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected,
                  bool focused) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void DirectoriesListBoxMouseDown(QMouseEvent* event);
    TFlagTextWidths FlagTextWidths() const;

    class TModel;
    class TDelegate;
    TDirectoryList* m_list = nullptr;
    TModel* m_model;
};
