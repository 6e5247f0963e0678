#pragma once

namespace findia {

class CopiaTerminal;
struct Miembro;

// A terminal's copy is read only once it is known whole: every sales table with every column the
// collection reads, every row of them readable and every page of the file where it belongs
// (quick_check). A lost or stale page write can leave a file that SELECT reads without an error,
// one page twice and another never: only the pages' check tells. Measuring, collecting and trying a
// kept copy again each check the copy first. Every failure is the copy's damage (FallaPaso::danada),
// named. A copy found whole is not checked again while it stays the same file, unchanged (its
// collection right after its measures), until OlvidaCopiasComprobadas; every run begins and ends
// with that.
void CompruebaCopiaVentas(const CopiaTerminal& copia);
void OlvidaCopiasComprobadas();

// The columns of one sales table: every layout of the terminal database this program has written
// holds each column the collection reads, so a copy without one was written by another layout and
// its values cannot be told (an amount read as missing would be stored as none).
void CompruebaColumnasVentas(const CopiaTerminal& copia, const Miembro& m);

} // namespace findia
