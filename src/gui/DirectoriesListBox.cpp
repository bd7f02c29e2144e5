/*
 * Shows a directory list as rows that it paints and handles the mouse for itself. The model reads
 * the entries straight from the shared list, the delegate sends each row to DrawItem, and a press
 * goes through DirectoriesListBoxMouseDown, which selects the row and may toggle a flag in the
 * list. Painting and hit testing both use RowHeight and FlagTextWidths, so a click lands in the
 * column that is drawn there. The list is not watched: whoever adds or deletes entries has to call
 * Refresh afterwards.
 */
#include "DirectoriesListBox.h"

#include "DirectoryList.h"
#include "Operation.h"

#include <QAbstractListModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

class TDirectoriesListBox::TModel final : public QAbstractListModel {
public:
    explicit TModel(QObject* parent) : QAbstractListModel(parent) {}

    void SetList(const TDirectoryList* list) {
        beginResetModel();
        m_list = list;
        endResetModel();
    }
    // The entries have already changed when this runs; the reset makes the view drop its old
    // indexes and ask for the row count again.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        // A valid parent asks for the children of a row, and a flat list has none.
        return parent.isValid() || !m_list ? 0 : static_cast<int>(m_list->Count());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!m_list || !index.isValid() || index.row() >= m_list->Count() ||
            role != Qt::DisplayRole)
            return QVariant();
        return m_list->At(index.row()).Path;
    }

private:
    const TDirectoryList* m_list = nullptr;
};

class TDirectoriesListBox::TDelegate final : public QStyledItemDelegate {
public:
    explicit TDelegate(TDirectoriesListBox* listBox)
        : QStyledItemDelegate(listBox), m_listBox(listBox) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        m_listBox->DrawItem(*painter, option.rect, index.row(),
                            option.state.testFlag(QStyle::State_Selected),
                            option.state.testFlag(QStyle::State_HasFocus));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The rows take the view's width; the path is clipped, never scrolled.
        return QSize(1, m_listBox->RowHeight());
    }

private:
    TDirectoriesListBox* m_listBox;
};

namespace {
void DrawColumnText(QPainter& painter, const QRect& clip, const QString& text,
                    const QColor& colour) {
    // Save and restore keep the clip and the pen from reaching the next column's drawing.
    painter.save();
    painter.setClipRect(clip);
    painter.setPen(colour);
    painter.drawText(clip, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

// A dotted rectangle that inverts what lies under it, every other pixel of the border.
void DrawFocusRect(QPainter& painter, const QRect& rect) {
    if (rect.width() < 1 || rect.height() < 1)
        return;
    std::vector<QPoint> border;
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();
    // The border is walked clockwise with no pixel twice. A 4 by 3 rectangle gives 4 + 2 + 3 + 1 =
    // 10 points, of which 5 become dots.
    for (int x = left; x <= right; ++x)
        border.emplace_back(x, top);
    for (int y = top + 1; y <= bottom; ++y)
        border.emplace_back(right, y);
    // In a rectangle one pixel high or wide, the way back would run over pixels already listed.
    if (bottom > top)
        for (int x = right - 1; x >= left; --x)
            border.emplace_back(x, bottom);
    if (right > left)
        for (int y = bottom - 1; y > top; --y)
            border.emplace_back(left, y);
    std::vector<QPoint> dots;
    for (std::size_t i = 0; i < border.size(); i += 2)
        dots.push_back(border[i]);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // XOR with white flips each colour channel, so the dots show on light and dark rows alike.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawPoints(dots.data(), static_cast<int>(dots.size()));
    painter.restore();
}
} // namespace

TDirectoriesListBox::TDirectoriesListBox(QWidget* parent)
    : QListView(parent), m_model(new TModel(this)) {
    setObjectName(QStringLiteral("DirectoriesListBox"));
    setModel(m_model);
    setItemDelegate(new TDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

TDirectoriesListBox::~TDirectoriesListBox() = default;

void TDirectoriesListBox::SetDirectoryList(TDirectoryList* list) {
    m_list = list;
    m_model->SetList(list);
}

void TDirectoriesListBox::Refresh() {
    // The reset clears the selection, so the index is read first. With row 2 selected and two rows
    // left, 2 < 2 fails and nothing is selected; -1 passes through and also clears.
    const int index = ItemIndex();
    m_model->Reset();
    SetItemIndex(index < m_model->rowCount(QModelIndex()) ? index : -1);
}

int TDirectoriesListBox::ItemIndex() const {
    const QModelIndex current = currentIndex();
    // A row can be current without being selected, and that counts as none.
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void TDirectoriesListBox::SetItemIndex(int index) {
    const QModelIndex item = m_model->index(index, 0);
    // An index outside the rows, -1 included, gives an invalid item; clear drops both the
    // selection and the current row.
    if (!item.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    scrollTo(item);
}

int TDirectoriesListBox::RowHeight() const {
    return DirectoryRowHeight(fontMetrics().height());
}

TFlagTextWidths TDirectoriesListBox::FlagTextWidths() const {
    const QFontMetrics metrics = fontMetrics();
    // The wider of the two captions counts, so a column keeps its width when its flag is toggled.
    return {std::max(metrics.horizontalAdvance(QStringLiteral("Active")),
                     metrics.horizontalAdvance(QStringLiteral("NA"))),
            std::max(metrics.horizontalAdvance(QStringLiteral("Recurs")),
                     metrics.horizontalAdvance(QStringLiteral("NR")))};
}

TDirectoryRowGeometry TDirectoriesListBox::RowGeometry(const QRect& rect) const {
    return DirectoryRowGeometry(rect, RowHeight(), FlagTextWidths());
}

void TDirectoriesListBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected,
                                   bool focused) const {
    TOperation op(__FILE__, "TMainForm::DirectoriesListBoxDrawItem", __LINE__);
    op.Run(__LINE__, [&] {
        // This leaves the lambda alone; the code after Run still executes.
        if (!m_list || index < 0 || index >= m_list->Count())
            return;
        const TPictureDirectory& entry = m_list->At(index);
        const TDirectoryRowGeometry g = RowGeometry(rect);
        const QPalette& p = palette();
        const QColor window = p.color(QPalette::Base);
        const QColor windowText = p.color(QPalette::Text);

        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(font());
        painter.fillRect(g.ActiveColumn, window);
        DrawColumnText(painter, g.ActiveText,
                       entry.Active ? QStringLiteral("Active") : QStringLiteral("NA"), windowText);
        painter.fillRect(g.RecursiveColumn, window);
        DrawColumnText(painter, g.RecursiveText,
                       entry.Recursive ? QStringLiteral("Recurs") : QStringLiteral("NR"),
                       windowText);

        QColor background = window;
        QColor text = windowText;
        // Only the path column shows the selection: highlighted with focus, in button colours
        // without it.
        if (selected && focused) {
            background = p.color(QPalette::Highlight);
            text = p.color(QPalette::HighlightedText);
        } else if (selected) {
            background = p.color(QPalette::Button);
            text = p.color(QPalette::ButtonText);
        }
        painter.fillRect(g.PathColumn, background);
        DrawColumnText(painter, g.PathText, entry.Path, text);

        // The lines come after the fills, which could otherwise cover them; a pen of width 0 is
        // one pixel wide at every scale.
        painter.setPen(QPen(windowText, 0));
        painter.drawLine(g.BottomLine);
        painter.drawLine(g.ActiveLine);
        painter.drawLine(g.RecursiveLine);
        painter.restore();
    });
    op.Report();
    // This inverts the finished row, so it has to be drawn last.
    if (selected && focused)
        DrawFocusRect(painter, rect);
}

void TDirectoriesListBox::DirectoriesListBoxMouseDown(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const QModelIndex hit = indexAt(point);
    // A press below the last row hits nothing: the selection stays, but the focus may still be
    // taken.
    if (hit.isValid())
        SetItemIndex(hit.row());
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    // Any button selects a row, but just the left one toggles a flag.
    if (!hit.isValid() || event->button() != Qt::LeftButton || !m_list)
        return;
    switch (DirectoryColumnAt(point.x(), RowHeight(), FlagTextWidths())) {
    case TDirectoryColumn::Active:
        m_list->ToggleDirectoryActive(hit.row());
        // The toggle goes past the model, which signals no change, so the repaint is requested
        // here.
        viewport()->update();
        break;
    case TDirectoryColumn::Recursive:
        m_list->ToggleDirectoryRecursive(hit.row());
        viewport()->update();
        break;
    case TDirectoryColumn::Path:
        break;
    }
}

// The view's own press handling would start drag selection: the row is chosen here alone.
void TDirectoriesListBox::mousePressEvent(QMouseEvent* event) {
    DirectoriesListBoxMouseDown(event);
    event->accept();
}

// A double click is a second press, as the list box's owner sees it.
void TDirectoriesListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Two quick clicks on a flag column therefore toggle it twice.
    DirectoriesListBoxMouseDown(event);
    event->accept();
}

// Moving with a button held never moves the selection.
void TDirectoriesListBox::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void TDirectoriesListBox::mouseReleaseEvent(QMouseEvent* event) {
    // The base class never saw the press, so it is not given the release either.
    event->accept();
}

// Typed characters never move the selection; cursor keys still do.
void TDirectoriesListBox::keyboardSearch(const QString&) {}

void TDirectoriesListBox::startDrag(Qt::DropActions) {}
