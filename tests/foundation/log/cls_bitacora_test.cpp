/*
 * Tests ClsBitacora, which formats one tab-separated line per call and, depending on its switches,
 * appends it to a file, shows it in a box, or does both. inciar_log sets the names and switches
 * and saves a copy that Restaura brings back. Manda_Log builds the line from a time stamp, the
 * program, the version, the user, the app user and then each value followed by a tab. copia_log,
 * renombrar_log and Despliega act on the current file and report failures in boxes, which the
 * fixture captures. The error cases check that the log is never opened through a link.
 */
#include "foundation/log/cls_bitacora.h"
#include "log_fixture.h"

#include "platform/paths/paths.h"
#include "zorva_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// The line head for the settings that configure() gives.
const QString kHead = QStringLiteral("05-03-21 14:03:09\tzorva_servidor\tV1.2.3\tDesconocido\tcaja\t");

class ClsBitacoraTest : public LogFixture {
protected:
    // Writes to "C:\ZORVA.log" with known names, as the switches say.
    void configure(ClsBitacora& log, bool archivo, bool msgBox, bool crearArchivo = false)
    {
        // crearArchivo defaults to false so configure keeps an existing file. PSistema is left out
        // and takes its default.
        log.inciar_log({.PArchivoLog = "C:\\ZORVA.log",
                        .PPrograma = "zorva_servidor",
                        .PVersion = "1.2.3",
                        .PUsuario = "Desconocido",
                        .PCrearArchivo = crearArchivo,
                        .Parchivo = archivo,
                        .PMsgBox = msgBox,
                        .PUsuarioApp = "caja"});
    }
};

TEST_F(ClsBitacoraTest, LoginSettingsNeitherWriteNorShowNorTouchTheFile)
{
    // Every output switch is off, so no call below may write, show or create anything.
    const LogStartArgs login{.PArchivoLog = "C:\\ZORVA.log",
                             .PSistema = "ZORVA",
                             .PPrograma = "zorva_servidor",
                             .PVersion = ZORVA_VERSION_TEXT,
                             .PUsuario = "Desconocido",
                             .PCrearArchivo = false,
                             .Parchivo = false,
                             .PMsgBox = false,
                             .PDebug = false};
    ClsBitacora log;
    log.inciar_log(login);
    EXPECT_EQ(log.sUsuario, "Desconocido");
    // With no PUsuarioApp given, the app user falls back to "Desconocido".
    EXPECT_EQ(log.sUsuarioApp, "Desconocido");
    EXPECT_FALSE(log.bArchivo || log.bMsgBox || log.bCrearArchivo || log.bDebug);

    // Two calling forms: variadic mixed types and one QVariantList. With Parchivo false, neither
    // creates the file.
    log.Manda_Log("Valor insertado en ", QStringLiteral("Categoria"), " campos: ", "ID, Nombre",
                  " valores: ", "1, 'Bebidas'");
    log.Manda_Log(QVariantList{"Valor borrado en ", "Categoria"});
    EXPECT_FALSE(QFileInfo::exists(local("ZORVA.log")));

    // A second object with the same settings must leave an existing file untouched, since
    // PCrearArchivo is false.
    write("ZORVA.log", "previo\r\n");
    ClsBitacora again;
    again.inciar_log(login);
    again.Manda_Log("x");
    EXPECT_EQ(content("ZORVA.log"), "previo\r\n");
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ClsBitacoraTest, FileLineIsAppendedWithTabAfterEveryField)
{
    write("ZORVA.log", "previo\r\n");
    ClsBitacora log;
    configure(log, true, false);
    // Every value, the last included, is followed by a tab before CRLF, giving "A\t5\t\r\n" after
    // the head.
    log.Manda_Log("A", 5);
    EXPECT_EQ(content("ZORVA.log"), "previo\r\n" + kHead + "A\t5\t\r\n");
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ClsBitacoraTest, ValuesBecomeOneFieldEach)
{
    // Cases: an empty list gives the head alone; a null QVariant gives an empty field; numbers
    // print in short form, such as 2.5 and -7; a tab inside a value is written as it is.
    const struct {
        QVariantList values;
        QString tail;
    } cases[] = {
        {{}, ""},
        {{"A", 5}, "A\t5\t"},
        {{QVariant(), "x", QVariant()}, "\tx\t\t"},
        {{2.5, qlonglong(-7), 1234567}, "2.5\t-7\t1234567\t"},
        {{"con\ttab"}, "con\ttab\t"},
    };
    ClsBitacora log;
    configure(log, true, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail.toStdString());
        // The file is removed before each case so the comparison sees only this call's line. The
        // call recreates the file.
        QFile::remove(local("ZORVA.log"));
        log.Manda_Log(c.values);
        EXPECT_EQ(content("ZORVA.log"), kHead + c.tail + "\r\n");
    }

    QFile::remove(local("ZORVA.log"));
    // nullptr becomes an empty field, 3.0 prints as 3 and an unsigned 48 as 48.
    log.Manda_Log("a", nullptr, 3.0, 48u);
    EXPECT_EQ(content("ZORVA.log"), kHead + "a\t\t3\t48\t\r\n");

    QFile::remove(local("ZORVA.log"));
    // With no arguments, only the head is written.
    log.Manda_Log();
    EXPECT_EQ(content("ZORVA.log"), kHead + "\r\n");
}

TEST_F(ClsBitacoraTest, FreshObjectShowsTheLineInAPlainBox)
{
    // The object is used without inciar_log: it shows the line in a box and does not write the
    // file.
    ClsBitacora log;
    log.Manda_Log("A");
    ASSERT_EQ(boxes.boxes().size(), 1);
    const ui::Box& box = boxes.boxes().first();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The head comes from the executable's base name, "V" plus the build version and the login
    // name. The app user is empty, so two tabs come before A.
    EXPECT_EQ(box.text, "05-03-21 14:03:09\t" + program + "\tV" ZORVA_VERSION_TEXT "\t"
                            + paths::loginName() + "\t\tA\t");
    EXPECT_EQ(box.style, ui::OkOnly);
    EXPECT_EQ(box.caption, ui::applicationTitle());
    // sArchivoLog is a backslash path and must be mapped with paths::toLocal before it is checked
    // on disk.
    EXPECT_FALSE(QFileInfo::exists(paths::toLocal(log.sArchivoLog)));
}

TEST_F(ClsBitacoraTest, CrearArchivoStartsTheFileAgain)
{
    write("ZORVA.log", "viejo\r\nviejo\r\n");
    ClsBitacora log;
    configure(log, true, false, true);
    // PCrearArchivo replaces the old content with a single start line, written at inciar_log time.
    EXPECT_EQ(content("ZORVA.log"), kHead + "Iniciando\t...Log Iniciado...\t\r\n");
}

TEST_F(ClsBitacoraTest, OmittedArgumentsTakeTheirDefaults)
{
    ClsBitacora log;
    // Only PPrograma is given. The file goes in appFolder under that name plus ".log", sSistema
    // copies it, and every switch is on.
    log.inciar_log({.PPrograma = "caja"});
    EXPECT_EQ(log.sArchivoLog, paths::appFolder() + "/caja.log");
    EXPECT_EQ(log.sSistema, "caja");
    EXPECT_EQ(log.sVersion, ZORVA_VERSION_TEXT);
    EXPECT_EQ(log.sUsuario, paths::loginName());
    EXPECT_EQ(log.sUsuarioApp, "Desconocido");
    EXPECT_TRUE(log.bCrearArchivo && log.bArchivo && log.bMsgBox && log.bDebug);

    const QString line = "05-03-21 14:03:09\tcaja\tV" ZORVA_VERSION_TEXT "\t" + paths::loginName()
        + "\tDesconocido\tIniciando\t...Log Iniciado...\t";
    // With both file and box on, the start line is written with CRLF and shown without it.
    EXPECT_EQ(content("caja.log"), line + "\r\n");
    EXPECT_EQ(boxes.texts(), QStringList{line});

    // With no arguments, the program name comes from the executable's base name.
    log.inciar_log();
    EXPECT_EQ(log.sPrograma, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

TEST_F(ClsBitacoraTest, RestauraBringsBackTheEightSavedSettings)
{
    ClsBitacora log;
    // The path set at construction, which Restaura must bring back.
    const QString created = log.sArchivoLog;
    log.sArchivo = "/Otro";
    log.sArchivoLog = "C:\\otro.log";
    log.sSistema = log.sPrograma = log.sVersion = log.sUsuario = log.sUsuarioApp = "x";
    log.bCrearArchivo = log.bArchivo = true;
    log.bMsgBox = log.bDebug = false;

    // Restaura brings back the copy saved at construction. sArchivo, sUsuarioApp and bArchivo are
    // not part of that copy and keep their changed values.
    log.Restaura();
    EXPECT_EQ(log.sArchivoLog, created);
    EXPECT_EQ(log.sPrograma, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_EQ(log.sSistema, log.sPrograma);
    EXPECT_EQ(log.sVersion, ZORVA_VERSION_TEXT);
    EXPECT_EQ(log.sUsuario, paths::loginName());
    EXPECT_FALSE(log.bCrearArchivo);
    EXPECT_TRUE(log.bMsgBox && log.bDebug);
    // Not part of the saved copy.
    EXPECT_EQ(log.sArchivo, "/Otro");
    EXPECT_EQ(log.sUsuarioApp, "x");
    EXPECT_TRUE(log.bArchivo);

    // configure saves a new copy, so the next Restaura returns its user and path instead of the
    // constructor's.
    configure(log, false, false);
    log.sUsuario = "otro";
    log.Restaura();
    EXPECT_EQ(log.sUsuario, "Desconocido");
    EXPECT_EQ(log.sArchivoLog, "C:\\ZORVA.log");
}

TEST_F(ClsBitacoraTest, FileErrorLosesTheLineAndSaysWhy)
{
    // A folder used as the log name, giving the case where the name is a directory.
    QDir().mkpath(local("carpeta"));
    // A link in the log's place is never followed, to a file or to where none is yet.
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("passwd"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("root\n");
    }
    // One link to an existing file and one to a file that does not exist. Neither may be written
    // or created through.
    ASSERT_TRUE(QFile::link(target, local("enlace.log")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("nologin")), local("colgante.log")));
    // A missing folder gets the path message. A directory, an empty name, a link and a dangling
    // link all get the name message.
    const struct {
        QString file;
        QString text;
    } cases[] = {
        {"C:\\falta\\ZORVA.log", "Ruta del archivo log incorrecta"},
        {"C:\\carpeta", "Nombre del archivo log incorrecto"},
        {"", "Nombre del archivo log incorrecto"},
        {"C:\\enlace.log", "Nombre del archivo log incorrecto"},
        {"C:\\colgante.log", "Nombre del archivo log incorrecto"},
    };
    ClsBitacora log;
    configure(log, true, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        boxes.clear();
        log.sArchivoLog = c.file;
        log.Manda_Log("A");
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().text, c.text);
        EXPECT_EQ(boxes.boxes().first().style, ui::Critical);
        EXPECT_EQ(boxes.boxes().first().caption, "Error_Log");
    }
    // A missing folder is not created for the log.
    EXPECT_FALSE(QFileInfo::exists(local("falta")));
    QFile after(target);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The link's target keeps its content and the dangling target is still absent.
    EXPECT_EQ(after.readAll(), QByteArray("root\n"));
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("nologin"))));
}

TEST_F(ClsBitacoraTest, FileThatCannotBeOpenedDropsTheLineSilently)
{
    // Root can open read-only files, so the open would succeed and the test could not show the
    // failure.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens read-only files";
    write("ZORVA.log", "previo\r\n");
    // The file is read-only, so opening it fails. Even with PMsgBox on, no box is shown, unlike
    // the name and path errors.
    QFile::setPermissions(local("ZORVA.log"), QFile::ReadOwner);
    ClsBitacora log;
    configure(log, true, true);
    log.Manda_Log("A");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(content("ZORVA.log"), "previo\r\n");
}

TEST_F(ClsBitacoraTest, CopyRenameAndShowNeedTheLogFile)
{
    ClsBitacora log;
    configure(log, false, false);
    // With the file switch off, no file exists. Each of the three calls fails and shows one
    // critical box, in this order.
    EXPECT_FALSE(log.copia_log("C:\\copia.log"));
    EXPECT_FALSE(log.renombrar_log("C:\\nuevo.log"));
    EXPECT_EQ(log.Despliega(), "");
    ASSERT_EQ(boxes.boxes().size(), 3);
    const QStringList texts{"No existe el archivo log a copiar", "No existe el archivo log a renombrar",
                            "No se encontro el archivo log"};
    // copia_log uses a different caption from the other two.
    const QStringList captions{"Error Bitácora", "Error_Log", "Error_Log"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.boxes().at(i).text, texts.at(i));
        EXPECT_EQ(boxes.boxes().at(i).style, ui::Critical);
        EXPECT_EQ(boxes.boxes().at(i).caption, captions.at(i));
    }
    EXPECT_FALSE(QFileInfo::exists(local("copia.log")));
}

TEST_F(ClsBitacoraTest, CopyRenameAndShowWorkOnTheLogFile)
{
    ClsBitacora log;
    configure(log, true, false);
    log.Manda_Log("A");
    const QString text = content("ZORVA.log");
    // Despliega returns the whole file text.
    EXPECT_EQ(log.Despliega(), text);

    write("copia.log", "se reemplaza");
    // An existing destination is overwritten by the copy.
    EXPECT_TRUE(log.copia_log("C:\\copia.log"));
    EXPECT_EQ(content("copia.log"), text);

    write("ocupado.log", "no se toca");
    // An existing destination is refused and left as it was, with one box.
    EXPECT_FALSE(log.renombrar_log("C:\\ocupado.log"));
    ASSERT_EQ(boxes.texts(), QStringList{"El archivo destino ya existe"});
    EXPECT_EQ(boxes.boxes().first().caption, "Error_Log");
    EXPECT_EQ(content("ocupado.log"), "no se toca");

    // The file moves to the new name, but sArchivoLog keeps the old path.
    EXPECT_TRUE(log.renombrar_log("C:\\nuevo.log"));
    EXPECT_EQ(content("nuevo.log"), text);
    EXPECT_FALSE(QFileInfo::exists(local("ZORVA.log")));
    EXPECT_EQ(log.sArchivoLog, "C:\\ZORVA.log");
}

} // namespace
