#include "controls/Grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace mm {
namespace {

class Grid : public testing::Test {
protected:
    TtsGrid grid;
    void SetUp() override {
        grid.SetColumns({{"Name", 80}, {"No", 40}, {"Check", 40, true}});
        grid.resize(300, 200);
        grid.show();
    }
};

TEST_F(Grid, CellsAreOneBasedAndKeptWhenTheRowCountChanges) {
    grid.SetRows(3);
    grid.SetCell(1, 3, "c");
    grid.SetCell(2, 3, 7);
    EXPECT_EQ(grid.CellText(1, 3), "c");
    EXPECT_EQ(grid.Cell(2, 3).toInt(), 7);
    grid.SetRows(5);
    EXPECT_EQ(grid.CellText(1, 3), "c");
    EXPECT_EQ(grid.CellText(1, 5), "");
    grid.SetRows(2);
    grid.SetRows(3);
    EXPECT_EQ(grid.CellText(1, 3), ""); // a dropped row takes its cells along
    EXPECT_FALSE(grid.Cell(9, 1).isValid());
    EXPECT_FALSE(grid.Cell(1, 0).isValid());
    EXPECT_EQ(grid.ColCount(), 3);
}

TEST_F(Grid, CheckBoxCellsHoldOneOrZero) {
    grid.SetRows(1);
    grid.SetEditMode(true);
    const QModelIndex check = grid.model()->index(0, 2);
    grid.model()->setData(check, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(grid.CellText(3, 1), "1");
    grid.model()->setData(check, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(grid.CellText(3, 1), "0");
    grid.SetCell(3, 1, "1");
    EXPECT_EQ(grid.model()->data(check, Qt::CheckStateRole).toInt(), Qt::Checked);
    grid.SetEditMode(false);
    EXPECT_FALSE(grid.model()->flags(check) & Qt::ItemIsUserCheckable);
}

TEST_F(Grid, SettingTheCurrentRowRaisesRowChanged) {
    grid.SetAllRows({{"a"}, {"b"}, {"c"}});
    EXPECT_EQ(grid.CurrentRow(), 1);
    QSignalSpy rows(&grid, &TtsGrid::RowChanged);
    grid.SetCurrentRow(3);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[0][1].toInt(), 3);
    grid.SetAllRows({{"a"}, {"b"}}); // the list keeps the nearest row that still exists
    EXPECT_EQ(grid.CurrentRow(), 2);
    grid.SetAllRows({});
    EXPECT_EQ(grid.CurrentRow(), 0);
}

// A long list whose rows are made when shown: only the rows in sight are asked for, a row
// keeps what was changed in it, and rows added later are empty rather than taken from the maker.
TEST_F(Grid, RowsMadeOnDemandAreAskedForOnlyWhenNeeded) {
    std::vector<int> asked;
    grid.SetAllRows(10000, [&](int row) -> std::vector<QVariant> {
        asked.push_back(row);
        return {QStringLiteral("model %1").arg(row), row};
    });
    QApplication::processEvents(); // painted: the visible rows are made
    EXPECT_EQ(grid.Rows(), 10000);
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_FALSE(asked.empty());
    EXPECT_LT(asked.size(), 100u);
    EXPECT_EQ(grid.CellText(1, 9000), "model 8999");
    grid.SetCell(2, 9001, 42);
    EXPECT_EQ(grid.CellText(1, 9001), "model 9000"); // the other cells of the row stay
    const size_t before = asked.size();
    EXPECT_EQ(grid.Cell(2, 9001).toInt(), 42);
    EXPECT_EQ(grid.CellText(1, 9000), "model 8999");
    EXPECT_EQ(asked.size(), before); // each row is made once
    grid.SetRows(3);
    grid.SetRows(5);
    EXPECT_EQ(grid.CellText(1, 3), "model 2");
    EXPECT_EQ(grid.CellText(1, 4), ""); // added after the list was filled
    grid.SetAllRows({{"plain"}});
    EXPECT_EQ(grid.CellText(1, 1), "plain");
}

// Types into the current cell's editor and ends the edit with the key, as a user would.
void TypeIntoCell(TtsGrid& grid, const QString& text, Qt::Key end) {
    grid.edit(grid.currentIndex());
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, end);
    // The view ends the edit on its next turn, and the end is reported after that.
    for (int turn = 0; turn < 2; ++turn) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Grid, TypingRaisesCellEditAndEndingCanCancel) {
    grid.SetAllRows({{"old", "1"}});
    grid.SetEditMode(true);
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QStringList typed;
    QObject::connect(&grid, &TtsGrid::CellEdit,
                     [&](int col, int row) { typed << grid.CellText(col, row); });
    bool cancelNext = true;
    int ended = 0;
    QObject::connect(&grid, &TtsGrid::EndCellEdit, [&](int, int, bool& cancel) {
        cancel = cancelNext;
        ++ended;
    });

    TypeIntoCell(grid, "ab", Qt::Key_Return);
    EXPECT_EQ(typed, (QStringList{"a", "ab"}));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(grid.CellText(1, 1), "old");

    cancelNext = false;
    TypeIntoCell(grid, "new", Qt::Key_Return);
    EXPECT_EQ(grid.CellText(1, 1), "new");

    TypeIntoCell(grid, "zz", Qt::Key_Escape); // given up: the typed text goes
    EXPECT_EQ(grid.CellText(1, 1), "new");
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(typed.last(), "new"); // and whoever followed the typing is told
}

// A handler may show other rows while the user types (an undo, another model): the editor the view
// lets go of takes the rest of the typing without writing into rows that are no longer there.
TEST_F(Grid, TypingOnIntoAnEditorWhoseRowWentAwayChangesNothing) {
    const auto otherRows = [&] { grid.SetAllRows({{"x", "9"}}); };
    const auto fewerRows = [&] { grid.SetRows(1); };
    const std::vector<std::function<void()>> pullAways = {otherRows, fewerRows};
    for (size_t way = 0; way < pullAways.size(); ++way) {
        SCOPED_TRACE(way);
        grid.SetAllRows({{"a", "1"}, {"b", "2"}, {"c", "3"}});
        grid.SetEditMode(true);
        grid.setCurrentIndex(grid.model()->index(2, 0));
        grid.edit(grid.currentIndex());
        const QPointer<QLineEdit> editor = grid.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        int told = 0;
        const auto connection = QObject::connect(&grid, &TtsGrid::CellEdit, [&](int, int) {
            if (++told == 1)
                pullAways[way]();
        });
        QTest::keyClicks(editor, "pq");
        QObject::disconnect(connection);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(grid.Rows(), 1);
        EXPECT_NE(grid.CellText(1, 1), "pq");
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A check box clicked is the user's change of its cell, told like typing.
TEST_F(Grid, ACheckBoxClickedRaisesCellEdit) {
    grid.SetAllRows({{"a", "1", "0"}});
    grid.SetEditMode(true);
    QStringList edited;
    QObject::connect(&grid, &TtsGrid::CellEdit, [&](int col, int row) {
        edited << QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(grid.CellText(col, row));
    });
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.rect = grid.visualRect(grid.model()->index(0, 2));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box = grid.style()
                           ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &grid)
                           .center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(edited, QStringList{"3,1=1"});
    grid.SetCell(3, 1, "0"); // the program's own change tells nothing
    EXPECT_EQ(edited.size(), 1);
}

TEST_F(Grid, TheEndOfAnEditIsReportedAfterTheEditorHasClosed) {
    grid.SetAllRows({{"old", "1"}});
    grid.SetEditMode(true);
    grid.setCurrentIndex(grid.model()->index(0, 0));
    bool editorOpen = true;
    QString original;
    QObject::connect(&grid, &TtsGrid::EndCellEdit, [&](int, int, bool&) {
        editorOpen = grid.indexWidget(grid.currentIndex()) != nullptr ||
                     grid.viewport()->findChild<QLineEdit*>() != nullptr;
        original = grid.EditOriginal().toString();
    });
    TypeIntoCell(grid, "new", Qt::Key_Return);
    EXPECT_FALSE(editorOpen); // a handler may show a message without pulling the editor away
    EXPECT_EQ(original, "old");
    EXPECT_FALSE(grid.EditOriginal().isValid());
}

TEST_F(Grid, ColumnsAreNeverNarrowerThanTheirHeadings) {
    TtsGrid narrow;
    narrow.SetColumns({{"A rather long heading", 10}, {"No", 40}});
    EXPECT_GE(narrow.columnWidth(0), narrow.horizontalHeader()->sectionSizeHint(0));
    EXPECT_EQ(narrow.columnWidth(1), 40);
    QFont larger = narrow.font();
    larger.setPointSize(larger.pointSize() * 2);
    narrow.setFont(larger); // a font set later widens them again
    EXPECT_GE(narrow.columnWidth(0), narrow.horizontalHeader()->sectionSizeHint(0));
}

TEST_F(Grid, ListModeSelectsRowsAndEditsNothing) {
    grid.SetAllRows({{"a", "1"}});
    EXPECT_FALSE(grid.EditMode());
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    grid.SetEditMode(true);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
}

} // namespace
} // namespace mm
