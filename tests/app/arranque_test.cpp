// The program as a user or a scheduler calls it: its own usage, and what a run leaves of the modes
// of a data root it shares with other services.
#include "platform/adodb/adodb.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program headless on the data root `data`; a run that opens a window never ends, and
// fails here after the wait. change adjusts the environment; folder is the working folder.
Outcome run(const QString& data, const QStringList& arguments,
            const std::function<void(QProcessEnvironment&)>& change = {}, const QString& folder = QString())
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORVA_DATA"), data);
    env.remove(QStringLiteral("ZORVA_SHARES"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (change)
        change(env);
    program.setProcessEnvironment(env);
    if (!folder.isEmpty())
        program.setWorkingDirectory(folder);
    program.start(QStringLiteral(ZORVA_SERVIDOR), arguments);
    Outcome result;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "still running: " << arguments.join(QLatin1Char(' ')).toStdString();
        return result;
    }
    result.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    result.out = QString::fromUtf8(program.readAllStandardOutput());
    result.err = QString::fromUtf8(program.readAllStandardError());
    return result;
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

} // namespace

TEST(Arranque, HelpPrintsTheUsageAndEndsWithoutAWindow)
{
    TempDataRoot root;
    for (const char* ayuda : {"--help", "-h"}) {
        const Outcome r = run(root.path(), {QLatin1String(ayuda)});
        EXPECT_EQ(r.status, 0) << ayuda;
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        for (const char* parte : {"Uso:", "zorva_servidor SERVIDOR BASE", "--crear-base SERVIDOR BASE USUARIO CONTRASEÑA",
                                  "--fin-dia SERVIDOR BASE", "ZORVA_DATA", "ZORVA_SHARES", "Estado de salida",
                                  "no\n      hay pantalla"})
            EXPECT_TRUE(r.out.contains(QString::fromUtf8(parte))) << ayuda << ": " << parte;
    }
    // Nothing was made for it.
    EXPECT_TRUE(QDir(root.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    const Outcome desconocida = run(root.path(), {QStringLiteral("--ayuda")});
    EXPECT_EQ(desconocida.status, 2);
    EXPECT_TRUE(desconocida.err.contains(QStringLiteral("--ayuda")));
    EXPECT_TRUE(desconocida.err.contains(QStringLiteral("Uso:")));
}

// ZORVA_DATA=/srv: the other services' entries keep their modes through a refused run, a usage
// error and a run that works; the program's own entries are closed only by a run that works.
TEST(Arranque, RunsLeaveTheModesOfOtherServicesInTheDataRoot)
{
    TempDataRoot root;
    const QString data = root.path();
    setMode(data, 0755);
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("www")));
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("samba")));
    {
        QFile conf(data + QStringLiteral("/backup.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    }
    setMode(data + QStringLiteral("/www"), 0755);
    setMode(data + QStringLiteral("/samba"), 0775);
    setMode(data + QStringLiteral("/backup.conf"), 0644);
    // The log folder as an earlier version left it.
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("plimo")));
    setMode(data + QStringLiteral("/plimo"), 0755);
    auto foreignUntouched = [&](const char* after) {
        EXPECT_EQ(modeOf(data), 0755u) << after;
        EXPECT_EQ(modeOf(data + QStringLiteral("/www")), 0755u) << after;
        EXPECT_EQ(modeOf(data + QStringLiteral("/samba")), 0775u) << after;
        EXPECT_EQ(modeOf(data + QStringLiteral("/backup.conf")), 0644u) << after;
    };

    struct Case {
        QStringList arguments;
        int status;
    };
    const Case refused[] = {
        {{QStringLiteral("--fin-dia"), QStringLiteral("."), QStringLiteral("zorva")}, 1},  // no such database
        {{QStringLiteral("--fin-dia"), QStringLiteral(".")}, 2},
        {{QStringLiteral("--crear-base"), QStringLiteral("."), QStringLiteral("zorva")}, 2},
        {{QStringLiteral("--dia")}, 2},
    };
    for (const Case& c : refused) {
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run(data, c.arguments).status, c.status) << what;
        foreignUntouched(what.c_str());
        EXPECT_EQ(modeOf(data + QStringLiteral("/plimo")), 0755u) << what;
    }

    const Outcome creada = run(data, {QStringLiteral("--crear-base"), QStringLiteral("."), QStringLiteral("zorva"),
                                  QStringLiteral("admin"), QStringLiteral("secreto")});
    ASSERT_EQ(creada.status, 0) << creada.err.toStdString();
    foreignUntouched("--crear-base");
    const Outcome cierre = run(data, {QStringLiteral("--fin-dia"), QStringLiteral("."), QStringLiteral("zorva")});
    EXPECT_EQ(cierre.status, 0) << cierre.err.toStdString();
    foreignUntouched("--fin-dia");
    EXPECT_EQ(modeOf(data + QStringLiteral("/plimo")), 0700u);
    for (const char* own : {"zorva.db", "claves.ini", "Plantilla.mdb"})
        EXPECT_EQ(modeOf(data + QLatin1Char('/') + QLatin1String(own)), 0600u) << own;
}

// With no display to open its windows on (none set, one that does not answer, or a platform asked
// for that cannot start) the program says so in Spanish, without Qt's English lines, and ends with
// the status --help gives for a start that failed, not an abort.
TEST(Arranque, WithoutADisplayItSaysSoInSpanishAndEndsWithAListedStatus)
{
    TempDataRoot root;
    const auto sinPantalla = [](const char* display, const char* plataforma) {
        return [display, plataforma](QProcessEnvironment& env) {
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            if (*display)
                env.insert(QStringLiteral("DISPLAY"), QLatin1String(display));
            if (*plataforma)
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(plataforma));
        };
    };
    const struct {
        const char* caso;
        const char* display;
        const char* plataforma;
        QStringList arguments;
        const char* sentence;
    } cases[] = {
        {"no display", "", "", {QStringLiteral("."), QStringLiteral("zorva")}, "No se pudo abrir la pantalla"},
        {"a display that does not answer", ":987", "", {QStringLiteral("."), QStringLiteral("zorva")},
         "No se pudo abrir la pantalla"},
        {"the end of day on a platform that cannot start", "", "xcb",
         {QStringLiteral("--fin-dia"), QStringLiteral("."), QStringLiteral("zorva")},
         "No se pudo abrir la plataforma de ventanas \"xcb\" que pide QT_QPA_PLATFORM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        const Outcome r = run(root.path(), c.arguments, sinPantalla(c.display, c.plataforma));
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.sentence))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    }
}

// ZORVA_DATA=data ZORVA_SHARES=shares, as a user types them: the set-up, then the unattended end
// of day twice (the terminal sent its first database, then collected and sent the next), all in
// the folders of the working folder, none of them inside the data root again.
TEST(Arranque, ARelativeDataRootClosesTheDayUnattended)
{
    QTemporaryDir folder;
    const auto relative = [](QProcessEnvironment& env) {
        env.insert(QStringLiteral("ZORVA_DATA"), QStringLiteral("data"));
        env.insert(QStringLiteral("ZORVA_SHARES"), QStringLiteral("shares"));
    };
    const Outcome creada = run(QString(), {QStringLiteral("--crear-base"), QStringLiteral("."), QStringLiteral("zorva"),
                                           QStringLiteral("admin"), QStringLiteral("secreto")},
                               relative, folder.path());
    ASSERT_EQ(creada.status, 0) << creada.err.toStdString();
    const QString central = folder.filePath(QStringLiteral("data/zorva.db"));
    {
        adodb::Connection db;
        db.openFile(central, false, true);
        db.execute(QStringLiteral("INSERT INTO Terminal (Nombre_Terminal, Estado_Terminal) VALUES ('CAJA1', 'A')"));
    }
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("shares/CAJA1/zorva")));
    const QString share = folder.filePath(QStringLiteral("shares/CAJA1/zorva/Zorva_Terminal.mdb"));
    const auto date = [&] {
        adodb::Connection db;
        db.openFile(central, false, true);
        return db.execute(QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='FECHA_TRABAJO'")).field(0).text();
    };
    QString before = date();
    for (const int night : {1, 2}) {
        SCOPED_TRACE(night);
        const Outcome cierre = run(QString(), {QStringLiteral("--fin-dia"), QStringLiteral("."), QStringLiteral("zorva")}, relative,
                                   folder.path());
        EXPECT_EQ(cierre.status, 0) << cierre.err.toStdString() << cierre.out.toStdString();
        EXPECT_NE(date(), before);
        before = date();
        EXPECT_TRUE(QFileInfo(share).isFile());
    }
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("data/CAJA1/Zorva_Terminal.mdb"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("data/data"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("data/shares"))));
}
