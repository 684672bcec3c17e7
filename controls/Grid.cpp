/*
 * Shows rows of QVariant cells in a table view and turns Qt's 0-based selection and edit events
 * into signals with 1-based numbers, where 0 means none. The model holds the cells; the view reads
 * them through data, callers through Cell and SetCell. During an edit the delegate writes the
 * typing straight into the model and raises CellEdit. Leaving the cell commits the text and posts
 * EndEdit, whose handler may cancel and so bring the old value back. A click on the cell that is
 * already current waits on a timer, so that a double click or a key can take over.
 */
#include "Grid.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace mm {

// Rows may be shorter than the column list: At reads a missing cell as empty, and Put widens the
// row before it writes. Cells are reached through Line, which also fills rows that are still
// pending.
class TGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<TtsGrid::Column> columns;
    bool editable = false;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(cells.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    bool IsCheckBox(int col) const { return columns[static_cast<size_t>(col)].checkBox; }

    const QVariant& At(int row, int col) const {
        // Gives the returned reference something to point at when the row has no such cell.
        static const QVariant empty;
        const auto& line = Line(row);
        return static_cast<size_t>(col) < line.size() ? line[static_cast<size_t>(col)] : empty;
    }

    // Raises no dataChanged. The typing path relies on that, because the view answers dataChanged
    // by refilling the open editor, which would move the cursor. Other callers follow it with a
    // signal of their own.
    void Put(int row, int col, const QVariant& value) {
        auto& line = Line(row);
        if (line.size() < columns.size())
            line.resize(columns.size());
        line[static_cast<size_t>(col)] = value;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const QVariant& value = At(index.row(), index.column());
        // A check-box column answers only the check state, so its "1" or "0" is not drawn as text
        // beside the box. An integer 1 counts as checked too; an empty cell is unchecked.
        if (IsCheckBox(index.column())) {
            if (role == Qt::CheckStateRole)
                return value.toString() == "1" ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return value;
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid())
            return false;
        if (role == Qt::CheckStateRole && IsCheckBox(index.column()))
            Put(index.row(), index.column(),
                value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
        else if (role == Qt::EditRole)
            Put(index.row(), index.column(), value);
        else
            return false;
        emit dataChanged(index, index);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Check-box cells are never made editable, so no line editor opens on them. In list mode
        // neither flag is given, and the boxes cannot be toggled.
        if (editable && index.isValid())
            f |= IsCheckBox(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section < static_cast<int>(columns.size())) {
            if (role == Qt::DisplayRole)
                return columns[static_cast<size_t>(section)].heading;
            if (role == Qt::TextAlignmentRole &&
                columns[static_cast<size_t>(section)].centredHeading)
                return Qt::AlignCenter;
        }
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return QString(); // a plain row-selector bar
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    void Reset(std::vector<std::vector<QVariant>> rows) {
        beginResetModel();
        cells = std::move(rows);
        // With no row pending, Line never calls the source, so it can be let go.
        pending.clear();
        source = {};
        endResetModel();
    }

    // Calls the source for no row yet: each row starts empty and pending, and Line makes its cells
    // on first use.
    void Reset(int count, TtsGrid::TRowCells rowCells) {
        beginResetModel();
        cells.assign(static_cast<size_t>(count), {});
        pending.assign(static_cast<size_t>(count), true);
        source = std::move(rowCells);
        endResetModel();
    }

    void SetColumnList(const std::vector<TtsGrid::Column>& list) {
        beginResetModel();
        columns = list;
        endResetModel();
    }

    // The begin and end calls keep persistent indexes right, among them the cell being edited.
    // Going from 3 rows to 5 inserts 3 to 4, going from 5 to 3 removes 3 to 4, and indexes on
    // removed rows become invalid.
    void Resize(int rows) {
        const int before = rowCount();
        if (rows > before) {
            beginInsertRows({}, before, rows - 1);
            Cut(rows);
            endInsertRows();
        } else if (rows < before) {
            beginRemoveRows({}, rows, before - 1);
            Cut(rows);
            endRemoveRows();
        }
    }

    void Changed(int row, int col) {
        const QModelIndex at = index(row, col);
        emit dataChanged(at, at);
    }

private:
    // A row's cells, asked of the source the first time they are read or changed.
    std::vector<QVariant>& Line(int row) const {
        const auto at = static_cast<size_t>(row);
        if (at < pending.size() && pending[at]) {
            // Cleared before the source is called, so a source that reads its own row back finds
            // it empty instead of calling itself without end.
            pending[at] = false;
            cells[at] = source(row);
        }
        return cells[at];
    }

    // Rows added are empty; none of them comes from the source.
    void Cut(int rows) {
        cells.resize(static_cast<size_t>(rows));
        // pending only shrinks. After 10 pending rows are cut to 4 and grown to 8, it still has 4
        // entries, so Line takes rows 4 to 7 as made and leaves them empty.
        if (pending.size() > static_cast<size_t>(rows))
            pending.resize(static_cast<size_t>(rows));
    }

    // Mutable because a plain read through data may have to make the row first.
    mutable std::vector<std::vector<QVariant>> cells;
    mutable std::vector<bool> pending; // rows whose cells the source has not yet made
    TtsGrid::TRowCells source;
};

// Line editor that reports every change of its text to the grid as it is typed, and the end of
// the edit, after the editor has closed, with the chance to cancel it.
class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TtsGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {
        // The cell follows the typing, so an edit given up with Escape puts the old text back.
        connect(this, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, EndEditHint hint) {
                    // RevertModelCache is the hint Escape gives; an edit that ends by committing
                    // goes through setModelData instead.
                    if (hint != RevertModelCache || !editing_.isValid())
                        return;
                    // Compared before the old value goes back, since afterwards the two would
                    // always be equal.
                    const bool typed = editing_.data(Qt::EditRole) != original_;
                    grid_->model_->setData(editing_, original_, Qt::EditRole);
                    if (typed) // whoever followed the typing follows its end too
                        emit grid_->CellEdit(editing_.column() + 1, editing_.row() + 1);
                });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // Kept as a QVariant, so giving up or cancelling brings back an integer as an integer, not
        // as its text. There is one such record, replaced when the next editor opens.
        original_ = index.data(Qt::EditRole);
        editing_ = index;
        // The cell is followed as rows come and go; once its row is gone (another model shown,
        // an undo) the view has let go of the editor, and what is still typed into it is dropped.
        connect(editor, &QLineEdit::textEdited, grid_,
                [this, cell = QPersistentModelIndex(index)](const QString& text) {
                    if (!cell.isValid())
                        return;
                    grid_->model_->Put(cell.row(), cell.column(), text);
                    emit grid_->CellEdit(cell.column() + 1, cell.row() + 1);
                });
        return editor;
    }

    // A check box clicked or toggled with Space is the user's change of that cell.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        // The base class also reports presses as handled when they toggle nothing, so the state
        // before and after decides whether the user changed the cell.
        const QVariant before = index.data(Qt::CheckStateRole);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        if (handled && index.data(Qt::CheckStateRole) != before)
            emit grid_->CellEdit(index.column() + 1, index.row() + 1);
        return handled;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // setText does not raise textEdited, so filling the editor is not reported as typing.
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
        // The editor is being closed inside its own key or focus event: the handler may show a
        // message, which must wait until that event has returned.
        QMetaObject::invokeMethod(
            grid_,
            [grid = grid_, cell = QPersistentModelIndex(index), original = original_] {
                grid->EndEdit(cell, original);
            },
            Qt::QueuedConnection);
    }

private:
    TtsGrid* grid_;
    mutable QVariant original_;
    mutable QPersistentModelIndex editing_;
};

TtsGrid::TtsGrid(QWidget* parent) : QTableView(parent), model_(new TGridModel(this)) {
    setModel(model_);
    setItemDelegate(new TGridDelegate(this));
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    // Must come after setModel, which creates the selection model connected here.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TtsGrid::OnCurrentChanged);
    clickEdit_.setSingleShot(true);
    connect(&clickEdit_, &QTimer::timeout, this, [this] {
        // The current cell may have changed, its row may have gone or an editor may have opened
        // while the timer ran.
        if (clickEditCell_.isValid() && clickEditCell_ == currentIndex() && state() != EditingState)
            edit(clickEditCell_);
    });
    SetEditMode(false);
}

void TtsGrid::SetColumns(const std::vector<Column>& columns) {
    model_->SetColumnList(columns);
    ApplyColumnWidths();
}

void TtsGrid::ApplyColumnWidths() {
    const auto& columns = model_->columns;
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        // A width of 20 under a heading that needs 35 gives 35. The hint depends on font and
        // style, so changeEvent calls this again when either changes.
        setColumnWidth(col, std::max(columns[c].width, horizontalHeader()->sectionSizeHint(col)));
    }
}

void TtsGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ApplyColumnWidths();
}

void TtsGrid::EndEdit(const QPersistentModelIndex& cell, const QVariant& original) {
    if (!cell.isValid()) // the rows were rebuilt meanwhile
        return;
    bool cancel = false;
    // EditOriginal has a value only while the handlers of this signal run.
    endingOriginal_ = original;
    emit EndCellEdit(cell.column() + 1, cell.row() + 1, cancel);
    endingOriginal_ = QVariant();
    // Checked again, as the handler may have removed the row. The old value goes back through
    // setData, which repaints the cell and raises no CellEdit.
    if (cancel && cell.isValid())
        model_->setData(cell, original, Qt::EditRole);
}

void TtsGrid::mousePressEvent(QMouseEvent* event) {
    clickEdit_.stop();
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // Decided before the base class handles the press, which makes the pressed cell current. With
    // row 2 current, a press on row 4 gives false and only selects; the next press there gives
    // true. Check boxes are left out because a click toggles them.
    pressedOnCurrent_ = editMode_ && pressed.isValid() && pressed == currentIndex() &&
                        state() != EditingState && !model_->IsCheckBox(pressed.column());
    QTableView::mousePressEvent(event);
}

void TtsGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex released = indexAt(event->position().toPoint());
    // Letting go over another cell starts no edit.
    if (pressedOnCurrent_ && event->button() == Qt::LeftButton && released == currentIndex()) {
        clickEditCell_ = released;
        clickEdit_.start(QApplication::doubleClickInterval());
    }
    pressedOnCurrent_ = false;
}

void TtsGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    clickEdit_.stop();
    // A double click ends with one more release; with the flag cleared, that release does not
    // start the timer again.
    pressedOnCurrent_ = false;
    QTableView::mouseDoubleClickEvent(event);
}

void TtsGrid::keyPressEvent(QKeyEvent* event) {
    clickEdit_.stop();
    QTableView::keyPressEvent(event);
}

int TtsGrid::ColCount() const {
    return static_cast<int>(model_->columns.size());
}

int TtsGrid::Rows() const {
    return model_->rowCount();
}

void TtsGrid::SetRows(int rows) {
    model_->Resize(std::max(0, rows));
}

void TtsGrid::SetAllRows(std::vector<std::vector<QVariant>> rows) {
    // Read before the reset, which drops the current index. The selection model is then kept
    // silent, so listeners get at most one RowChanged, sent by KeepCurrentRowAfterReset, and no
    // CellChanged.
    const int rowBefore = CurrentRow();
    const QSignalBlocker quiet(selectionModel());
    model_->Reset(std::move(rows));
    KeepCurrentRowAfterReset(rowBefore);
}

void TtsGrid::SetAllRows(int count, TRowCells rowCells) {
    const int rowBefore = CurrentRow();
    const QSignalBlocker quiet(selectionModel());
    model_->Reset(std::max(0, count), std::move(rowCells));
    KeepCurrentRowAfterReset(rowBefore);
}

// The list keeps its place: the same row, or the nearest one that still exists.
void TtsGrid::KeepCurrentRowAfterReset(int rowBefore) {
    // Row 7 with 3 rows left becomes 3, no current row becomes 1 if there are any rows, and an
    // empty grid gives 0. RowChanged follows only if the number differs, so a refill that keeps
    // row 2 raises nothing even though its cells may be new.
    const int row = Rows() == 0 ? 0 : std::clamp(rowBefore, 1, Rows());
    if (row != 0)
        selectionModel()->setCurrentIndex(
            model_->index(row - 1, 0),
            QItemSelectionModel::ClearAndSelect |
                (editMode_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
    if (row != rowBefore)
        emit RowChanged(rowBefore, row);
}

QVariant TtsGrid::Cell(int col, int row) const {
    if (row < 1 || row > Rows() || col < 1 || col > ColCount())
        return {};
    return model_->At(row - 1, col - 1);
}

// Numbers out of range are ignored. A change made here repaints the cell but does not raise
// CellEdit, so a handler of that signal may set cells without calling itself.
void TtsGrid::SetCell(int col, int row, const QVariant& value) {
    if (row < 1 || row > Rows() || col < 1 || col > ColCount())
        return;
    model_->Put(row - 1, col - 1, value);
    model_->Changed(row - 1, col - 1);
}

int TtsGrid::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int TtsGrid::CurrentCol() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 0;
}

void TtsGrid::SetCurrentRow(int row) {
    if (row < 1 || row > Rows()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    // Keeps the current column: column 3 gives index 2, and no current cell gives the first
    // column.
    const int col = std::max(0, CurrentCol() - 1);
    selectionModel()->setCurrentIndex(
        model_->index(row - 1, col),
        QItemSelectionModel::ClearAndSelect |
            (editMode_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
}

void TtsGrid::SetTopRow(int row) {
    if (row >= 1 && row <= Rows())
        scrollTo(model_->index(row - 1, 0), QAbstractItemView::PositionAtTop);
}

void TtsGrid::SetEditMode(bool edit) {
    // A click still waiting must not open an editor after the mode has changed.
    clickEdit_.stop();
    editMode_ = edit;
    // The model's flags read this, so it has to change together with editMode_.
    model_->editable = edit;
    setSelectionBehavior(edit ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the current cell is handled by the grid itself (clickEdit_).
    setEditTriggers(edit ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed
                         : QAbstractItemView::NoEditTriggers);
    viewport()->update();
}

// A move from column 1 to 3 within row 2 raises only CellChanged(1, 3, 2, 2). When the row changes
// as well, CellChanged comes before RowChanged.
void TtsGrid::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    const int oldRow = previous.isValid() ? previous.row() + 1 : 0;
    const int newRow = current.isValid() ? current.row() + 1 : 0;
    const int oldCol = previous.isValid() ? previous.column() + 1 : 0;
    const int newCol = current.isValid() ? current.column() + 1 : 0;
    if (oldCol != newCol || oldRow != newRow)
        emit CellChanged(oldCol, newCol, oldRow, newRow);
    if (oldRow != newRow)
        emit RowChanged(oldRow, newRow);
}

} // namespace mm
