#pragma once

#include "platform/adodb/adodb.h"

#include <QString>

// The database keeps the check value of the key file whose cipher key enciphered its passwords
// (table KeyFileCheck), so that another installation's key file is told apart before anybody logs
// in: under it no right password would decipher, and every one would count as a failure. A value
// is kept only once that key file has been shown to decipher the database's passwords: by the
// set-up, which enciphers the first administrator's password with it, or by a password typed at
// the login. A key file merely present when the database was upgraded proves nothing, and a value
// kept that way by earlier versions is not taken for one (Proven = 0); but a key file other than
// the one such a value names is never proven at all: the database was most likely moved away from
// the key file it names, and under another one a stored password deciphers to whatever it
// happens to, which a guesser soon finds when it is short.
namespace schema {

enum class KeyFileMatch {
    Matches,
    Differs,
    NotRecorded,  // no key file has been shown to belong to the database yet
    // Nor has any: an unproven value of another key file is kept, and this one can never be proven.
    RecordedForAnother,
};

// Compares the key file's check value with the database's proven one. Raises KeyFileError when the
// key file cannot give its key, adodb::ComError when the database cannot be read.
KeyFileMatch matchKeyFile(adodb::Connection& connection);

// Keeps the present key file's check value as proven, in a database that has no proven one and no
// unproven one of another key file: call it only once the key file has deciphered an
// administrator's password (while it is unproven only administrators' failures count, and a
// waiter's short one is soon guessed). A kept value is never replaced. Raises as matchKeyFile does, or
// adodb::ComError when the row cannot be written.
void recordKeyFile(adodb::Connection& connection);

// What the user is told when the key file belongs to another database.
QString keyFileOfAnotherDatabase();

// What a user who is no administrator is told when a password fails under a key file never shown
// to belong to the database: the failure is not counted, as the key file may be the reason (and he
// could not come in under it anyway).
QString keyFileNotProven();

// What an administrator is told when his password fails under a key file not yet proven: the
// failure counts as any other (a guesser would otherwise try every short password for free until
// one deciphers), so a right password that fails is a sign to put the key file back, not to try
// again.
QString keyFileNotProvenCounted();

// What a user who is no administrator is told when the key file is not proven: nobody else comes
// in until an administrator's login proves it, or ever, when another key file's value is kept
// (`forAnother`).
QString keyFileNotProvenAdminsOnly(bool forAnother);

} // namespace schema
