#include "platform/grid/cell_store.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

#include <vector>

using grid::CellContent;
using grid::CellStore;

namespace {

// Every kind of value a cell's type leaves comes back as it went in, of the same type.
TEST(CellStore, ValuesComeBackAsTheyWereWritten)
{
    const QList<QVariant> valores{0.0,
                                  -1234567.125,
                                  1e300,
                                  qlonglong(0),
                                  qlonglong(-9007199254740993LL),
                                  qlonglong(9223372036854775807LL),
                                  1,
                                  -7,
                                  QDate(2024, 2, 29),
                                  QDate(),
                                  QTime(0, 0),
                                  QTime(23, 59, 59, 999),
                                  QTime(),
                                  QStringLiteral("AÑO ✓"),
                                  QByteArray("\x01\x02", 2)};
    CellStore store;
    store.resize(int(valores.size()), 1);
    for (int r = 0; r < valores.size(); ++r)
        store.setValue(r, 0, valores.at(r));
    for (int r = 0; r < valores.size(); ++r) {
        EXPECT_EQ(store.content(r, 0), CellContent::Value) << r;
        EXPECT_EQ(store.value(r, 0).typeId(), valores.at(r).typeId()) << r;
        EXPECT_EQ(store.value(r, 0), valores.at(r)) << r;
    }
    // Nothing, an empty text or formula empty the cell.
    store.setValue(0, 0, QVariant());
    store.setRaw(1, 0, QString());
    store.setFormula(2, 0, QString());
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(store.content(r, 0), CellContent::Empty) << r;
}

// A text written on row after row is held once; the store gives each text back with its last
// cell, whichever way the cell goes (overwritten, its row removed, its column dropped, the store
// emptied), and cells keep what they hold as their rows move.
TEST(CellStore, ATextIsHeldOnceAndGoesWithItsLastCell)
{
    CellStore store;
    store.resize(1000, 3);
    for (int r = 0; r < 1000; ++r)
        store.setValue(r, 0, QStringLiteral("PRODUCTO %1").arg(r / 200));
    EXPECT_EQ(store.textsHeld(), 5);
    for (int r = 0; r < 1000; ++r) {
        store.setRaw(r, 1, QString::number(r));
        store.setValue(r, 2, r * 0.5);
    }
    EXPECT_EQ(store.textsHeld(), 5 + 1000);
    store.setRaw(0, 1, QStringLiteral("0"));  // written again: nothing more held
    store.setRaw(1, 1, QStringLiteral("0"));
    EXPECT_LE(store.textsHeld(), 5 + 999);

    store.removeRows(1, 499);  // "PRODUCTO 1" goes with its rows
    EXPECT_EQ(store.rows(), 501);
    EXPECT_EQ(store.textsHeld(), 4 + 501);
    EXPECT_EQ(store.text(1, 1), QStringLiteral("500"));
    store.insertRows(1, 2);
    EXPECT_EQ(store.content(1, 1), CellContent::Empty);
    EXPECT_EQ(store.text(3, 1), QStringLiteral("500"));

    std::vector<int> alReves;
    for (int r = store.rows() - 1; r >= 0; --r)
        alReves.push_back(r);
    store.setSelectionStamp(3, 7);
    store.reorderRows(alReves);
    EXPECT_EQ(store.text(store.rows() - 4, 1), QStringLiteral("500"));
    EXPECT_EQ(store.value(store.rows() - 4, 2), QVariant(250.0));
    EXPECT_EQ(store.selectionStamp(store.rows() - 4), 7u);

    store.resize(store.rows(), 1);  // the raw texts' column goes
    EXPECT_EQ(store.textsHeld(), 4);
    EXPECT_EQ(store.value(0, 0), QVariant(QStringLiteral("PRODUCTO 4")));
    store.resize(0, 1);
    EXPECT_EQ(store.textsHeld(), 0);
}

// A refill empties every cell where it stands: the texts, values and looks the old rows held go,
// no row keeps a stamp, and the rows marked pending read each its own row of the new source.
TEST(CellStore, AResetEmptiesEveryCellAndPendingRowsReadTheirOwnSourceRow)
{
    CellStore store;
    store.resize(4, 2);
    grid::CellLook amarilla;
    amarilla.background = Qt::yellow;
    for (int r = 0; r < 4; ++r) {
        store.setValue(r, 0, QStringLiteral("N%1").arg(r));
        store.setRaw(r, 1, QStringLiteral("x"));
        store.setLook(r, 1, amarilla);
    }
    store.setSelectionStamp(2, 9);
    store.reset(3, 2);
    EXPECT_EQ(store.rows(), 3);
    EXPECT_EQ(store.columns(), 2);
    EXPECT_EQ(store.textsHeld(), 0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(store.selectionStamp(r), 0u) << r;
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(store.content(r, c), CellContent::Empty) << r << c;
            EXPECT_EQ(store.lookId(r, c), CellStore::kPlainLook) << r << c;
        }
    }
    store.setValue(0, 0, QStringLiteral("N0"));  // a text written again is held anew
    EXPECT_EQ(store.textsHeld(), 1);

    // Past the last row is left alone; a pending cell gives up the text it held.
    store.setPendingRows(1, 5);
    store.setPendingRows(0, 1);
    EXPECT_EQ(store.textsHeld(), 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(store.content(r, c), CellContent::Pending) << r << c;
            EXPECT_EQ(store.pendingRow(r, c), r + 1) << r << c;
        }
}

} // namespace
