#pragma once

#include <QString>
#include <QStringList>

// What another user of the machine can leave, in a data root he can write, at a path where the
// program writes: the program must neither follow it nor write or chmod anything outside the root
// through it. Tests run as root in CI; another user's entry needs root to be made.
namespace planted {

enum class Kind {
    Link,      // a symbolic link to `outside` (a file or a folder)
    HardLink,  // a second name of the file `outside` (same disk)
    Foreign,   // a file, or a folder, of uid 65534
};

const char* name(Kind kind);

// The words the program gives for kind when it refuses what stands at a path.
const char* reason(Kind kind);

// The three kinds, in that order.
inline constexpr Kind kKinds[] = {Kind::Link, Kind::HardLink, Kind::Foreign};

// Whether this process can plant kind: another user's entry needs root.
bool canPlant(Kind kind);

// Plants kind at path: leading to outside, or (Foreign) standing there as a file or folder.
// False when it could not be made.
bool plant(Kind kind, const QString& path, const QString& outside, bool folder = false);
// The same for a file, another user's (Foreign) holding a copy of outside's bytes.
bool plantCopy(Kind kind, const QString& path, const QString& outside);

// Every entry below folder with its mode and bytes, links shown as links: what a run must leave as
// it was outside the data root.
QStringList snapshot(const QString& folder);

} // namespace planted
