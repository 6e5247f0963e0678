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

// Opens a file the program writes beside its databases (a log, a lock) as the databases are
// opened: no link is followed in its place, and in the data root no folder on the way is a link or
// another user's, nor is the file itself (another user could make it lead anywhere the program may
// write). flags as for open(2), O_NOFOLLOW and O_CLOEXEC added; new files get mode. Returns the
// descriptor, or -1 with errno set: ELOOP for a link, EPERM for another user's file or folder,
// EMLINK for a file with a second name, EISDIR (or ENXIO) for anything but a plain file.
int openOwnFile(const QString& localPath, int flags, unsigned mode = 0600);

// Why openOwnFile failed, from its errno, naming the file: a link, another user's, or the
// system's reason.
QString ownFileFailure(const QString& localPath, int error);

// The operating system's login name of the current user.
QString loginName();

} // namespace paths
