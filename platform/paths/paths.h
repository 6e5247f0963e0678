#pragma once

#include <QString>

// Where the program keeps its files on this machine, and how the Windows paths that the system
// composes ("C:\plimo\log", "\\TERM1\zorva\Zorva_Terminal.mdb") map onto it.
namespace paths {

// $ZORVA_DATA, by default ~/.local/share/zorva; absolute, a relative one taken from the working
// folder.
QString dataRoot();

// $ZORVA_SHARES, by default <data root>/shares: the terminals' network shares; absolute too.
QString sharesRoot();

// Puts the roots back into the environment as absolute paths, so that a relative root typed by
// the user keeps naming the same folder for the whole run, whatever changes the working folder.
// Called once at start.
void anchorRoots();

// The program's own folder: every file the system keeps "beside the executable" lives here.
QString appFolder();

// Maps a path as the system writes it onto the local file system:
//  - "C:\ZORVA.log" -> <data root>/ZORVA.log; another drive letter keeps a folder of its own
//    ("D:\x" -> <data root>/D/x);
//  - "\plimo\x" (the current drive) -> <data root>/plimo/x;
//  - "\\host\share\x" -> <shares root>/host/share/x;
//  - a relative path lies under the program's own folder;
//  - a path that is already absolute on this system is returned as it stands.
// Backslashes become slashes; a trailing separator is kept.
QString toLocal(const QString& systemPath);

// What the program writes under the data root holds every employee's enciphered password and every
// sale, so it is its user's alone. Sets the process's umask so that every file and folder made from
// now on is private (files 0600, folders 0700); changes nothing on disk, so it comes first in every
// way the program runs.
void privateFromNowOn();

// For what was made before, once a run is accepted: takes group and other permissions off the
// program's own entries directly in the data root (the folder it leads to, when the root is a
// link) that this user owns: the key file, the terminal template and copies, the logs, the ticket
// folder, the lock files, the databases' backups and end-of-day locks, and `database` (the central
// database the run works on) with its journal files when it lies in the root. The root itself is
// closed when it holds the program's own entries and nobody else's. Nothing deeper is visited, no
// link is followed, and another service's entries, the terminals' shares and a data root that
// holds the home folder are left as they are.
void keepPrivate(const QString& database = QString());

// The one rule for every file and folder the program writes under the data root (databases and
// their journals, backups, the key file, the template and the terminals' copies, logs, locks,
// tickets): it is the program's own. From the root down no folder on the way is a link, anything
// but a folder, or another user's; the file itself is a plain file of this user's with no second
// name (another user could make either lead anywhere the program may write, or read what it
// writes). The root itself is the installation's choice and may be a link. Outside the data root
// the installation chose the place: links on the way are followed.

// Opens a file under the rule (a log, a lock, the key file). flags as for open(2), O_NOFOLLOW and
// O_CLOEXEC added; new files get mode. Outside the data root the file itself is still checked.
// Returns the descriptor, or -1 with errno set: ELOOP for a link, EPERM for another user's file or
// folder, EMLINK for a file with a second name, EISDIR (or ENXIO) for anything but a plain file,
// ENOTDIR for a level on the way that is no folder.
int openOwnFile(const QString& localPath, int flags, unsigned mode = 0600);

// Opens the folder at localPath under the rule (O_DIRECTORY), making the missing levels (0700)
// when create is set. Returns the descriptor, or -1 with errno as openOwnFile.
int openOwnFolder(const QString& localPath, bool create);

// Whether what stands at localPath may be written by the program, for a file that another layer
// opens (SQLite): 0 when the rule holds or nothing stands there yet, otherwise the errno that
// openOwnFile would set. Always 0 outside the data root.
int ownFileError(const QString& localPath);

// Whether localPath is the data root or lies below it, where the rule holds.
bool inDataRoot(const QString& localPath);

// Why the rule refused localPath, from its errno: a link, another user's, a second name, or the
// system's reason; Spanish, naming the path.
QString ownFileFailure(const QString& localPath, int error);

// The operating system's login name of the current user.
QString loginName();

} // namespace paths
