#pragma once

#include <QString>

namespace findia {

// What the end of day needs to finish, looked at before it stops any terminal or writes anything
// (a run that lacked one would stop the terminals, collect, advance the date and then fail at the
// push): the key file (the terminal databases' user and password), the template Plantilla.mdb with
// every table and column of the terminal database, when a terminal takes part the shares' folder,
// active terminals' numbers that can head item keys, and room in the server's folder for the
// copies of their databases (on the shares under dirTermBD) and of the template. "" when
// everything is there, otherwise what is missing, in one or two sentences.
QString FaltaParaElFinDia(const QString& dirTermBD);

} // namespace findia
