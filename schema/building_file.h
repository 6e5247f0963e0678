#pragma once

#include <QString>

// Files that are built beside their final name and renamed into place. Two programs starting at the
// same moment may build the same file (the upgrade's backup): each builds under a name of its own,
// so that neither removes or overwrites what the other is writing.
namespace schema {

// "<path>.<pid>-<random>.nuevo": unique to this process and this call.
QString buildingName(const QString& path);

// Removes what a process no longer running left while building path, journal included.
void removeAbandonedBuildings(const QString& path);

} // namespace schema
