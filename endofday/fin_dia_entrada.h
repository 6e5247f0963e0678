#pragma once

#include <QStringList>

#include <cstdio>

// The ways into the end of day: the menu item "&Fin día" and the command line
// "zorva_servidor --fin-dia SERVIDOR BASE".

// For the command line, before the application exists: the daily log's own failures are said once
// on stderr and Qt's notes go to the log, so that no box can open before the run or without a
// screen.
void PreparaFinDiaSinPantalla();

// Registers "&Fin día" with the main window, when the run's steps are complete.
void registraFinDia();

// The exit statuses of the unattended run. Only kNoCerrado asks for another run: after any other
// status a rerun would close the next day.
enum EstadoSalidaFinDia : int {
    kCerradoLimpio = 0,      // the day closed with nothing to report
    kNoCerrado = 1,          // the day is not closed (not started, or stopped half way): run it again
    kArgumentosMalos = 2,    // wrong arguments
    kCerradoConAvisos = 3,   // the day closed, and the closing box had something to say
};

// The run with no screen, login or confirmation: every box is printed (errors on stderr) and
// logged, a communication failure is answered Ignore. argumentos: the program's whole command
// line. Returns an EstadoSalidaFinDia.
int FinDiaSinPantalla(const QStringList& argumentos);

// The same run once the arguments are known: the boxes go to salida and errores, and so does, once,
// a daily log that cannot be written.
int CorreFinDiaSinPantalla(const QString& servidor, const QString& base, std::FILE* salida, std::FILE* errores);
