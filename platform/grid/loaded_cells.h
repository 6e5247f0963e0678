#pragma once

#include <QVariant>

#include <functional>

namespace grid {

// The source of a fill that reads its cells when they are asked for (Grid::loadRowsOnDemand): the
// cells it filled hold the source's row until they are written. Rows and columns from 1.
class LoadedCells {
public:
    using Source = std::function<QVariant(int row, int column)>;

    void share(Source source, bool textsAsWritten);
    void clear();
    bool isEmpty() const { return !m_source; }
    // Whether the value is to be read as typed text rather than as a value.
    bool textsAsWritten() const { return m_textsAsWritten; }
    QVariant value(int sourceRow, int column) const { return m_source(sourceRow, column); }

private:
    Source m_source;
    bool m_textsAsWritten = false;
};

} // namespace grid
