#pragma once

#include "platform/grid/cell_format.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace grid {

// How a cell looks and behaves where it departs from its column and the grid: a member left empty
// takes theirs.
struct CellLook {
    FormatPtr format;             // the cell's type; null: its column's
    std::optional<bool> locked;   // none: its column's lock
    std::optional<QFont> font;    // none: the grid's font
    int alignment = 0;            // horizontal alignment with Qt::AlignVCenter; 0: by the type
    QColor background;            // invalid: none
    Qt::Edges borderEdges;
    QColor borderColor;
    Qt::PenStyle borderStyle = Qt::NoPen;

    bool operator==(const CellLook& other) const;
};

size_t qHash(const CellLook& look, size_t seed = 0);

// What a cell holds.
enum class CellContent : quint8 {
    Empty,
    Value,    // a value read by the cell's type (a number, a date, a time, a text, 1/0, a position)
    Raw,      // a text kept as written, which the cell's type could not read
    Formula,  // a formula, whose value the grid computes
    Pending,  // a value of a fill not read yet: pendingRow() is its row in the fill's source
};

// The cells of a grid, row after row, each in twelve bytes: what it holds, in place for a number, a
// date or a time, by an entry of a pool for a text (a text written again shares the entry of the
// same text written shortly before, so a column of repeated names holds each name once), and its
// look by an entry of the table of the looks in use. Rows and columns count from 0. The store
// knows nothing of types: it keeps the values it is given as they are.
class CellStore {
public:
    CellStore();

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // Keeps the cells that still fit; new ones are empty, with the plain look.
    void resize(int rows, int columns);
    // Every cell empty, with the plain look, and no row stamped: as resize(0, ...) then resize(rows, columns).
    void reset(int rows, int columns);
    void insertRows(int row, int count);
    void removeRows(int row, int count);
    // Row r takes what row order[r] held; order holds every row once.
    void reorderRows(const std::vector<int>& order);

    CellContent content(int row, int column) const;
    // A Value cell's value; null for any other.
    QVariant value(int row, int column) const;
    // A Raw cell's text or a Formula cell's formula; empty for any other.
    QString text(int row, int column) const;
    int pendingRow(int row, int column) const;

    // A null value empties the cell; so does an empty text or formula. The look stays.
    void setValue(int row, int column, const QVariant& value);
    void setRaw(int row, int column, const QString& text);
    void setFormula(int row, int column, const QString& formula);
    void setPending(int row, int column, int sourceRow);
    // Every cell of rows first to end - 1 pending, each on its own row of the source (row + 1).
    void setPendingRows(int first, int end);
    void clear(int row, int column);

    static constexpr quint32 kPlainLook = 0;
    quint32 lookId(int row, int column) const { return m_meta[index(row, column)] & kLookMask; }
    const CellLook& look(int row, int column) const { return m_looks[lookId(row, column)]; }
    void setLook(int row, int column, const CellLook& look);

    // The order in which the user selected a row, kept with the row as it moves; 0 for none.
    quint64 selectionStamp(int row) const { return m_stamps.empty() ? 0 : m_stamps[size_t(row)]; }
    void setSelectionStamp(int row, quint64 stamp);

    // The texts held now, each once (for the measures of a test).
    int textsHeld() const { return int(m_texts.size() - m_freeTexts.size()); }

private:
    // A cell's tag: what its payload is.
    enum Tag : quint32 { Empty, Real, Whole, Small, Day, Moment, Text, Raw, Formula, Pending, Other };
    static constexpr quint32 kLookMask = 0x00ffffff;
    static constexpr int kTagShift = 24;

    size_t index(int row, int column) const { return size_t(row) * size_t(m_columns) + size_t(column); }
    Tag tag(size_t at) const { return Tag(m_meta[at] >> kTagShift); }
    void put(size_t at, Tag tag, quint64 payload);
    // A text into the pool; an empty one empties the cell.
    void putText(int row, int column, Tag tag, const QString& text);
    // Gives up what the cell's payload holds in a pool.
    void release(size_t at);
    void releaseRows(int first, int end);

    quint32 addText(const QString& text);
    quint32 addOther(const QVariant& value);
    quint32 internLook(const CellLook& look);

    int m_rows = 0;
    int m_columns = 0;
    std::vector<quint64> m_payload;
    std::vector<quint32> m_meta;  // the tag in the top byte, the look below
    std::vector<quint64> m_stamps;  // empty until a row is first stamped

    struct PooledText {
        QString text;
        quint32 uses = 0;
    };
    std::vector<PooledText> m_texts;
    std::vector<quint32> m_freeTexts;
    // The entries of texts added lately, by their hash: a text written again finds its entry here.
    static constexpr size_t kRecent = 4096;
    std::array<quint32, kRecent> m_recentTexts{};  // entry + 1; 0 for none

    struct PooledValue {
        QVariant value;
        quint32 uses = 0;
    };
    std::vector<PooledValue> m_others;
    std::vector<quint32> m_freeOthers;

    std::vector<CellLook> m_looks;
    QHash<CellLook, quint32> m_lookIds;
};

} // namespace grid
