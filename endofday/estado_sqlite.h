#pragma once

#include <QByteArray>
#include <QString>

// What the bytes of a SQLite database file, and of the journal or WAL beside it, say as SQLite itself
// reads them. They are read as plain bytes: opening the database through SQLite could write into it,
// and closing a second descriptor of it would drop a lock held on it.
namespace findia {

// Why the first bytes of a database file of `tamano` bytes are not a header SQLite reads as it
// stands ("" when they are): no database at all, a format, page size or size in pages that no
// SQLite writes, or a recorded size that SQLite would rewrite at the next write.
QString DanoCabeceraSqlite(const QByteArray& cabecera, qint64 tamano);

// Whether the rollback journal open on fd (of `tamano` bytes) is hot, so that its next opener plays
// it back into the database: it holds something and its header is not zeroed (PERSIST zeroes it,
// TRUNCATE empties it). One that cannot be read counts as hot.
bool DiarioCaliente(int fd, qint64 tamano);

// Whether the WAL open on fd (of `tamano` bytes) holds a change that is not in the database file:
// a frame of its current generation, whole by its checksums, that ends a transaction. One that
// cannot be read, or too large to read, counts as holding one.
bool WalConCambios(int fd, qint64 tamano);

} // namespace findia
