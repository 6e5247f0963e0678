/*
 * Stores or drops the on-demand fill source and its typed-text flag. After clear, isEmpty is true.
 */
#include "platform/grid/loaded_cells.h"

#include <utility>

namespace grid {

void LoadedCells::share(Source source, bool textsAsWritten)
{
    m_source = std::move(source);
    m_textsAsWritten = textsAsWritten;
}

void LoadedCells::clear()
{
    m_source = nullptr;
    m_textsAsWritten = false;
}

} // namespace grid
