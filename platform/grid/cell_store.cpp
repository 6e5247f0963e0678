/*
 * Keeps a grid's cells in row-major arrays: a 64-bit payload and a 32-bit word per cell, the word
 * holding a tag for the kind of content above kTagShift and a look id under kLookMask. Numbers,
 * dates and times sit in the payload itself; strings (values, raw texts, formulas) and other
 * variants sit in pooled tables with use counts and free lists, the payload holding the entry.
 * Looks are interned once and shared by id. Every write and every shape change that drops cells
 * passes through release, which keeps the pools' use counts matching the cells that point at them.
 * Per-row selection stamps are allocated only once a nonzero stamp is set.
 */
#include "platform/grid/cell_store.h"

#include <QDate>
#include <QTime>

#include <bit>
#include <cstring>

namespace grid {

namespace {

// The exact bits, so -0.0 and any NaN come back unchanged from value's bit_cast.
quint64 bitsOf(double number)
{
    return std::bit_cast<quint64>(number);
}

// A time's milliseconds, and a mark for the time that is no time.
constexpr qint64 kNoTime = -1;

} // namespace

// The format is compared as a shared pointer, by object: two equal CellFormats in separate objects
// make two looks.
bool CellLook::operator==(const CellLook& other) const
{
    return format == other.format && locked == other.locked && font == other.font && alignment == other.alignment
        && background == other.background && borderEdges == other.borderEdges && borderColor == other.borderColor
        && borderStyle == other.borderStyle;
}

size_t qHash(const CellLook& look, size_t seed)
{
    // Hashed by pointer to agree with operator==, which compares the format object and not its
    // settings.
    size_t h = ::qHash(reinterpret_cast<quintptr>(look.format.get()), seed);
    // An unset lock hashes 0, unlocked 1 and locked 2, so unset and false differ.
    h = ::qHash(look.locked ? (*look.locked ? 2 : 1) : 0, h);
    if (look.font)
        h = ::qHash(*look.font, h);
    h = ::qHash(look.alignment, h);
    h = ::qHash(look.background.isValid() ? look.background.rgba64() : 0u, h);
    h = ::qHash(int(look.borderEdges), h);
    h = ::qHash(look.borderColor.isValid() ? look.borderColor.rgba64() : 0u, h);
    return ::qHash(int(look.borderStyle), h);
}

CellStore::CellStore()
{
    // The default look is stored first and registered under kPlainLook, so cells whose look bits
    // are kPlainLook read it.
    m_looks.emplace_back();
    m_lookIds.insert(m_looks.front(), kPlainLook);
}

// --- Shape -------------------------------------------------------------------------------------

void CellStore::releaseRows(int first, int end)
{
    // Rows are contiguous, so index(end, 0) is one past the last cell of row end - 1.
    for (size_t at = index(first, 0); at < index(end, 0); ++at)
        release(at);
}

void CellStore::resize(int rows, int columns)
{
    rows = qMax(0, rows);
    columns = qMax(0, columns);
    if (columns == m_columns) {
        // With the width kept, cells are row-major and only trailing rows go, so they are released
        // and the vectors cut or extended at their end; new cells are zero: no tag, look id 0.
        if (rows < m_rows)
            releaseRows(rows, m_rows);
        const size_t cells = size_t(rows) * size_t(columns);
        m_payload.resize(cells);
        m_meta.resize(cells);
        // An empty stamp table stands for all stamps zero and stays unallocated.
        if (!m_stamps.empty())
            m_stamps.resize(size_t(rows));
        // A store that lost rows gives back what it holds beyond a quarter more than it needs: a
        // report that grew in steps ends as large as its rows.
        if (rows < m_rows && m_payload.capacity() > cells + cells / 4) {
            m_payload.shrink_to_fit();
            m_meta.shrink_to_fit();
            m_stamps.shrink_to_fit();
        }
        m_rows = rows;
        return;
    }
    std::vector<quint64> payload(size_t(rows) * size_t(columns));
    std::vector<quint32> meta(payload.size());
    const int keptColumns = qMin(columns, m_columns);
    // index still uses the old width here; m_columns changes only after the copy. Example: 3×4 to
    // 2×2 keeps rows 0–1, columns 0–1, and releases the other 8 cells.
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const size_t at = index(r, c);
            if (r < rows && c < keptColumns) {
                const size_t to = size_t(r) * size_t(columns) + size_t(c);
                payload[to] = m_payload[at];
                meta[to] = m_meta[at];
            } else {
                release(at);
            }
        }
    }
    m_payload = std::move(payload);
    m_meta = std::move(meta);
    if (!m_stamps.empty())
        m_stamps.resize(size_t(rows));
    m_rows = rows;
    m_columns = columns;
}

void CellStore::reset(int rows, int columns)
{
    rows = qMax(0, rows);
    columns = qMax(0, columns);
    // Released before the arrays are zeroed so every pooled entry's use count drops; the look
    // table is kept.
    releaseRows(0, m_rows);
    // The room held stays for the rows that come in, unless it is well beyond them.
    const size_t cells = size_t(rows) * size_t(columns);
    m_payload.assign(cells, 0);
    m_meta.assign(cells, 0);
    if (m_payload.capacity() > cells + cells / 4) {
        m_payload.shrink_to_fit();
        m_meta.shrink_to_fit();
    }
    // Swapping with an empty vector frees the stamps' memory, which clear would keep.
    std::vector<quint64>().swap(m_stamps);
    m_rows = rows;
    m_columns = columns;
}

void CellStore::insertRows(int row, int count)
{
    // row may equal m_rows, which appends; the new cells are zero, empty with look id 0.
    if (count <= 0 || row < 0 || row > m_rows)
        return;
    const size_t at = index(row, 0), cells = size_t(count) * size_t(m_columns);
    m_payload.insert(m_payload.begin() + ptrdiff_t(at), cells, 0);
    m_meta.insert(m_meta.begin() + ptrdiff_t(at), cells, 0);
    if (!m_stamps.empty())
        m_stamps.insert(m_stamps.begin() + row, size_t(count), 0);
    m_rows += count;
}

void CellStore::removeRows(int row, int count)
{
    // The count is clipped to the rows from row on: removing 5 rows from row 8 of 10 removes 2.
    count = qMin(count, m_rows - row);
    if (count <= 0 || row < 0)
        return;
    releaseRows(row, row + count);
    const auto first = ptrdiff_t(index(row, 0)), end = ptrdiff_t(index(row + count, 0));
    m_payload.erase(m_payload.begin() + first, m_payload.begin() + end);
    m_meta.erase(m_meta.begin() + first, m_meta.begin() + end);
    if (!m_stamps.empty())
        m_stamps.erase(m_stamps.begin() + row, m_stamps.begin() + row + count);
    m_rows -= count;
}

void CellStore::reorderRows(const std::vector<int>& order)
{
    std::vector<quint64> payload(m_payload.size());
    std::vector<quint32> meta(m_meta.size());
    std::vector<quint64> stamps(m_stamps.size());
    for (int r = 0; r < m_rows; ++r) {
        // order[r] is the old row that becomes row r; it must name each old row once, since
        // payloads move without their pool counts changing.
        const int from = order[size_t(r)];
        std::memcpy(&payload[index(r, 0)], &m_payload[index(from, 0)], sizeof(quint64) * size_t(m_columns));
        std::memcpy(&meta[index(r, 0)], &m_meta[index(from, 0)], sizeof(quint32) * size_t(m_columns));
        if (!m_stamps.empty())
            stamps[size_t(r)] = m_stamps[size_t(from)];
    }
    m_payload = std::move(payload);
    m_meta = std::move(meta);
    m_stamps = std::move(stamps);
}

// --- Contents ----------------------------------------------------------------------------------

CellContent CellStore::content(int row, int column) const
{
    switch (tag(index(row, column))) {
    case Empty: return CellContent::Empty;
    case Raw: return CellContent::Raw;
    case Formula: return CellContent::Formula;
    case Pending: return CellContent::Pending;
    // The inline kinds and pooled Text all count as values.
    default: return CellContent::Value;
    }
}

QVariant CellStore::value(int row, int column) const
{
    const size_t at = index(row, column);
    const quint64 payload = m_payload[at];
    switch (tag(at)) {
    case Real: return std::bit_cast<double>(payload);
    case Whole: return qlonglong(payload);
    case Small: return int(qint64(payload));
    case Day: return QDate::fromJulianDay(qint64(payload));
    // kNoTime marks a null time; real milliseconds of a day are never negative.
    case Moment: return qint64(payload) == kNoTime ? QTime() : QTime::fromMSecsSinceStartOfDay(int(payload));
    case Text: return m_texts[payload].text;
    case Other: return m_others[payload].value;
    // Raw, formula, pending and empty cells give a null variant; raw and formula texts come from
    // text().
    default: return QVariant();
    }
}

QString CellStore::text(int row, int column) const
{
    const size_t at = index(row, column);
    const Tag t = tag(at);
    return t == Raw || t == Formula ? m_texts[m_payload[at]].text : QString();
}

int CellStore::pendingRow(int row, int column) const
{
    const size_t at = index(row, column);
    // setPendingRows stores a row plus one here, so 0 is left to mean "not pending".
    return tag(at) == Pending ? int(m_payload[at]) : 0;
}

void CellStore::put(size_t at, Tag tag, quint64 payload)
{
    release(at);
    m_payload[at] = payload;
    // The new tag replaces the old one while the look bits stay.
    m_meta[at] = (quint32(tag) << kTagShift) | (m_meta[at] & kLookMask);
}

void CellStore::release(size_t at)
{
    switch (tag(at)) {
    case Text: case Raw: case Formula: {
        const quint32 entry = quint32(m_payload[at]);
        // Freed entries drop their text and join the free list; a stale entry in m_recentTexts is
        // caught by its zero use count.
        if (--m_texts[entry].uses == 0) {
            m_texts[entry].text = QString();
            m_freeTexts.push_back(entry);
        }
        break;
    }
    case Other: {
        const quint32 entry = quint32(m_payload[at]);
        if (--m_others[entry].uses == 0) {
            m_others[entry].value = QVariant();
            m_freeOthers.push_back(entry);
        }
        break;
    }
    default:
        break;
    }
    // Only the look survives; the tag bits become zero.
    m_meta[at] &= kLookMask;
    m_payload[at] = 0;
}

void CellStore::setValue(int row, int column, const QVariant& value)
{
    const size_t at = index(row, column);
    if (!value.isValid() || value.isNull()) {
        release(at);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
        put(at, Real, bitsOf(value.toDouble()));
        return;
    case QMetaType::LongLong:
        put(at, Whole, quint64(value.toLongLong()));
        return;
    case QMetaType::Int:
        // Widened through qint64 so a negative int is sign-extended and value's int(qint64())
        // restores it.
        put(at, Small, quint64(qint64(value.toInt())));
        return;
    case QMetaType::QDate:
        put(at, Day, quint64(value.toDate().toJulianDay()));
        return;
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        put(at, Moment, quint64(time.isValid() ? qint64(time.msecsSinceStartOfDay()) : kNoTime));
        return;
    }
    case QMetaType::QString:
        putText(row, column, Text, value.toString());
        return;
    default:
        // Other variants get their own pooled entry each; equal values are not shared.
        const quint32 entry = addOther(value);
        put(at, Other, entry);
        return;
    }
}

void CellStore::putText(int row, int column, Tag tag, const QString& text)
{
    const size_t at = index(row, column);
    if (text.isEmpty()) {
        release(at);
        return;
    }
    // Added before the old one goes: writing a cell's own text again keeps its entry.
    const quint32 entry = addText(text);
    put(at, tag, entry);
}

void CellStore::setRaw(int row, int column, const QString& text)
{
    putText(row, column, Raw, text);
}

void CellStore::setFormula(int row, int column, const QString& formula)
{
    putText(row, column, Formula, formula);
}

void CellStore::setPending(int row, int column, int sourceRow)
{
    put(index(row, column), Pending, quint64(sourceRow));
}

void CellStore::setPendingRows(int first, int end)
{
    for (int r = qMax(0, first); r < qMin(end, m_rows); ++r)
        for (size_t at = index(r, 0); at < index(r + 1, 0); ++at)
            put(at, Pending, quint64(r + 1));
}

void CellStore::clear(int row, int column)
{
    release(index(row, column));
}

quint32 CellStore::addText(const QString& text)
{
    // One slot per hash: only the text last added in that slot is shared, so an equal text pooled
    // earlier in another slot gets a fresh entry. Slots hold entry + 1, leaving 0 for none.
    const size_t slot = ::qHash(text) % kRecent;
    if (const quint32 known = m_recentTexts[slot]) {
        PooledText& entry = m_texts[known - 1];
        // The count check skips a freed entry whose slot was never cleared.
        if (entry.uses > 0 && entry.text == text) {
            ++entry.uses;
            return known - 1;
        }
    }
    quint32 entry;
    if (m_freeTexts.empty()) {
        entry = quint32(m_texts.size());
        m_texts.push_back({text, 1});
    } else {
        entry = m_freeTexts.back();
        m_freeTexts.pop_back();
        m_texts[entry] = {text, 1};
    }
    m_recentTexts[slot] = entry + 1;
    return entry;
}

quint32 CellStore::addOther(const QVariant& value)
{
    if (m_freeOthers.empty()) {
        m_others.push_back({value, 1});
        return quint32(m_others.size() - 1);
    }
    const quint32 entry = m_freeOthers.back();
    m_freeOthers.pop_back();
    m_others[entry] = {value, 1};
    return entry;
}

// --- Looks -------------------------------------------------------------------------------------

quint32 CellStore::internLook(const CellLook& look)
{
    if (const auto known = m_lookIds.constFind(look); known != m_lookIds.cend())
        return *known;
    const auto id = quint32(m_looks.size());
    // Sixteen million looks at once: no window comes near; past them a cell keeps the plain look.
    if (id > kLookMask)
        return kPlainLook;
    m_looks.push_back(look);
    m_lookIds.insert(look, id);
    return id;
}

void CellStore::setLook(int row, int column, const CellLook& look)
{
    const size_t at = index(row, column);
    // Only the look bits change; the content and its tag stay.
    m_meta[at] = (m_meta[at] & ~kLookMask) | internLook(look);
}

void CellStore::setSelectionStamp(int row, quint64 stamp)
{
    if (m_stamps.empty()) {
        // Zero on an absent table changes nothing, since every row already reads as zero.
        if (stamp == 0)
            return;
        m_stamps.assign(size_t(m_rows), 0);
    }
    m_stamps[size_t(row)] = stamp;
}

} // namespace grid
