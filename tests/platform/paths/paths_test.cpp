#include "platform/paths/paths.h"
#include "tests/support/planted.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

void makeFile(const QString& path, mode_t mode)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void makeFolder(const QString& path, mode_t mode)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

TEST(Paths, SystemPathsNeverLeaveTheirRoot)
{
    TempDataRoot root;
    const QString data = root.path();
    const QString shares = paths::sharesRoot();
    struct Case {
        const char* system;
        QString local;
    };
    const Case cases[] = {
        {"C:\\plimo\\log\\", data + QStringLiteral("/plimo/log/")},
        {"C:\\..\\..\\..\\srv\\x", data + QStringLiteral("/srv/x")},
        {"C:\\plimo\\..\\..\\etc\\passwd", data + QStringLiteral("/etc/passwd")},
        {"D:\\..\\x", data + QStringLiteral("/D/x")},
        {"\\..\\..\\x", data + QStringLiteral("/x")},
        {"..\\..\\x", data + QStringLiteral("/x")},
        {"\\\\CAJA1\\..\\..\\..\\etc", shares + QStringLiteral("/etc")},
        {"\\\\CAJA1\\zorva\\.\\Zorva_Terminal.mdb", shares + QStringLiteral("/CAJA1/zorva/Zorva_Terminal.mdb")},
        {"C:\\..", data},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::toLocal(QString::fromLatin1(c.system)), c.local) << c.system;
}

// ZORVA_DATA=data ZORVA_SHARES=shares, as a user types them: the roots are the folders of the
// working folder at start, and every path the program composes from them (a terminal's share, its
// database named by a folder that was itself composed from the root) lies there once, not twice.
TEST(Paths, RelativeRootsAreTheFoldersOfTheWorkingFolderAtStart)
{
    TempDataRoot root;
    const QString start = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    qputenv("ZORVA_DATA", "data");
    qputenv("ZORVA_SHARES", "./otras/../shares");
    const QString data = root.filePath(QStringLiteral("data"));
    const QString shares = root.filePath(QStringLiteral("shares"));
    EXPECT_EQ(paths::dataRoot(), data);
    EXPECT_EQ(paths::sharesRoot(), shares);
    EXPECT_EQ(paths::appFolder(), data);
    EXPECT_EQ(paths::toLocal(QStringLiteral("C:\\plimo\\log")), data + QStringLiteral("/plimo/log"));
    EXPECT_EQ(paths::toLocal(QStringLiteral("\\\\CAJA1\\zorva\\Zorva_Terminal.mdb")), shares + QStringLiteral("/CAJA1/zorva/Zorva_Terminal.mdb"));
    EXPECT_EQ(paths::toLocal(paths::appFolder()), data);
    EXPECT_TRUE(paths::inDataRoot(QStringLiteral("data/CAJA1")));
    qunsetenv("ZORVA_SHARES");
    EXPECT_EQ(paths::sharesRoot(), data + QStringLiteral("/shares"));

    // Made absolute once at start, they name the same folders wherever the run goes next.
    qputenv("ZORVA_SHARES", "shares");
    paths::anchorRoots();
    EXPECT_EQ(qEnvironmentVariable("ZORVA_DATA"), data);
    EXPECT_EQ(qEnvironmentVariable("ZORVA_SHARES"), shares);
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    EXPECT_EQ(paths::dataRoot(), data);
    EXPECT_EQ(paths::sharesRoot(), shares);
    QDir::setCurrent(start);
}

// The one rule for what the program writes under the data root, at a file's place and at each
// folder on the way: a link, another user's entry or a second name is refused by every way the
// program reaches it (opening a file, opening or making a folder, checking a file another layer
// opens), and nothing outside the root is written or chmod-ed through it.
TEST(Paths, TheRuleRefusesWhatAnotherUserPlantsAtAFileOrAFolder)
{
    using planted::Kind;
    TempDataRoot root;
    QTemporaryDir outside;
    const QString data = root.path();
    makeFile(outside.filePath(QStringLiteral("archivo")), 0644);
    makeFolder(outside.filePath(QStringLiteral("carpeta")), 0755);
    const struct {
        Kind kind;
        const char* at;      // planted at, below the data root
        bool folder;         // a folder is planted (or linked to)
        const char* file;    // the file the program writes, below the data root
        int error;
    } cases[] = {
        {Kind::Link, "fin_dia.lock", false, "fin_dia.lock", ELOOP},
        {Kind::HardLink, "fin_dia.lock", false, "fin_dia.lock", EMLINK},
        {Kind::Foreign, "fin_dia.lock", false, "fin_dia.lock", EPERM},
        {Kind::Link, "CAJA1", true, "CAJA1/Zorva_Terminal.mdb", ELOOP},
        {Kind::Foreign, "CAJA1", true, "CAJA1/Zorva_Terminal.mdb", EPERM},
        {Kind::Link, "tickets", true, "tickets/central/1.pdf", ELOOP},
        {Kind::Foreign, "tickets", true, "tickets/central/1.pdf", EPERM},
    };
    for (const auto& c : cases) {
        if (!planted::canPlant(c.kind))
            continue;
        SCOPED_TRACE(std::string(planted::name(c.kind)) + " at " + c.at);
        QDir(data).removeRecursively();
        makeFolder(data, 0700);
        const QString at = data + QLatin1Char('/') + QLatin1String(c.at);
        const QString file = data + QLatin1Char('/') + QLatin1String(c.file);
        ASSERT_TRUE(planted::plant(c.kind, at, outside.filePath(QLatin1String(c.folder ? "carpeta" : "archivo")), c.folder));
        const QStringList before = planted::snapshot(outside.path());

        EXPECT_EQ(paths::ownFileError(file), c.error);
        errno = 0;
        const int fd = paths::openOwnFile(file, O_WRONLY | O_CREAT | O_APPEND);
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(errno, c.error);
        if (fd >= 0)
            ::close(fd);
        const QString failure = paths::ownFileFailure(file, c.error);
        EXPECT_TRUE(failure.startsWith(file)) << failure.toStdString();
        if (c.folder) {
            for (const bool create : {false, true}) {
                errno = 0;
                EXPECT_EQ(paths::openOwnFolder(QFileInfo(file).absolutePath(), create), -1);
                EXPECT_EQ(errno, c.error);
            }
        }
        paths::keepPrivate();
        EXPECT_EQ(planted::snapshot(outside.path()), before);
    }
    QDir(data).removeRecursively();

    // Nothing planted: the folders are made, private, and the file is written.
    const int folder = paths::openOwnFolder(data + QStringLiteral("/tickets/central"), true);
    ASSERT_GE(folder, 0);
    ::close(folder);
    EXPECT_EQ(modeOf(data + QStringLiteral("/tickets")), 0700u);
    EXPECT_EQ(modeOf(data + QStringLiteral("/tickets/central")), 0700u);
    EXPECT_EQ(paths::ownFileError(data + QStringLiteral("/tickets/central/1.pdf")), 0);
    EXPECT_EQ(paths::ownFileError(data + QStringLiteral("/nada/1.pdf")), 0);
    // A file where a folder goes.
    makeFile(data + QStringLiteral("/plimo"), 0600);
    errno = 0;
    EXPECT_EQ(paths::openOwnFolder(data + QStringLiteral("/plimo/log"), true), -1);
    EXPECT_EQ(errno, ENOTDIR);
    // Outside the data root the installation chose the place: its links are followed.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("carpeta")), outside.filePath(QStringLiteral("elegida"))));
    const int chosen = paths::openOwnFolder(outside.filePath(QStringLiteral("elegida")), false);
    EXPECT_GE(chosen, 0);
    ::close(chosen);
    EXPECT_EQ(paths::ownFileError(outside.filePath(QStringLiteral("elegida/x.db"))), 0);
    EXPECT_FALSE(paths::inDataRoot(outside.filePath(QStringLiteral("elegida"))));
}

// Files made before the umask was set, as an earlier version or another tool left them, in a data
// root reached directly or through a link (another disk): the program's own entries, and the root
// that holds nothing else, are closed to others. Nothing deeper is visited: nobody else can pass
// the program's folders, and the ticket files below them accumulate for ever.
TEST(Paths, KeepPrivateClosesTheProgramsOwnEntriesAndARootOfItsOwn)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "the data root is a link" : "the data root is a folder");
        TempDataRoot root;
        QTemporaryDir outside;
        const QString data = root.path();
        if (linked) {
            ASSERT_TRUE(QFile::link(data, outside.filePath(QStringLiteral("zorva"))));
            qputenv("ZORVA_DATA", QFile::encodeName(outside.filePath(QStringLiteral("zorva"))));
            qunsetenv("ZORVA_SHARES");
        }
        makeFolder(data, 0755);
        makeFile(data + QStringLiteral("/central.db"), 0644);
        makeFile(data + QStringLiteral("/central.db-wal"), 0644);
        makeFile(data + QStringLiteral("/central.db.v3.bak"), 0644);
        makeFile(data + QStringLiteral("/otra.db"), 0644);
        makeFile(data + QStringLiteral("/otra.db.fin_dia.lock"), 0644);
        makeFile(data + QStringLiteral("/claves.ini"), 0666);
        makeFile(data + QStringLiteral("/Plantilla.mdb"), 0644);
        makeFile(data + QStringLiteral("/fin_dia.lock"), 0644);
        makeFolder(data + QStringLiteral("/plimo/log"), 0755);
        makeFile(data + QStringLiteral("/plimo/ZorvaComTra01012024.log"), 0664);
        makeFolder(data + QStringLiteral("/tickets/central"), 0775);
        makeFile(data + QStringLiteral("/tickets/central/1.pdf"), 0644);
        makeFolder(data + QStringLiteral("/CAJA1"), 0755);
        makeFile(data + QStringLiteral("/CAJA1/Zorva_Terminal_31012025.mdb"), 0644);
        makeFolder(data + QStringLiteral("/shares/CAJA1"), 0777);
        makeFile(data + QStringLiteral("/shares/CAJA1/Zorva_Terminal.mdb"), 0666);

        const mode_t oldMask = ::umask(022);
        paths::privateFromNowOn();
        paths::keepPrivate((linked ? outside.filePath(QStringLiteral("zorva")) : data) + QStringLiteral("/central.db"));

        EXPECT_EQ(modeOf(data), 0700u);
        for (const char* own : {"central.db", "central.db-wal", "central.db.v3.bak", "otra.db.fin_dia.lock", "claves.ini",
                                "Plantilla.mdb", "fin_dia.lock"})
            EXPECT_EQ(modeOf(data + QLatin1Char('/') + QLatin1String(own)), 0600u) << own;
        for (const char* own : {"plimo", "tickets", "CAJA1"})
            EXPECT_EQ(modeOf(data + QLatin1Char('/') + QLatin1String(own)), 0700u) << own;
        // Another database is its own run's to close; it does not keep the root open.
        EXPECT_EQ(modeOf(data + QStringLiteral("/otra.db")), 0644u);
        // Not visited.
        EXPECT_EQ(modeOf(data + QStringLiteral("/tickets/central")), 0775u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/tickets/central/1.pdf")), 0644u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/CAJA1/Zorva_Terminal_31012025.mdb")), 0644u);
        // The terminals reach their shares.
        EXPECT_EQ(modeOf(data + QStringLiteral("/shares")), 0755u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/shares/CAJA1/Zorva_Terminal.mdb")), 0666u);

        // What is made from now on is private from the start.
        QFile created(data + QStringLiteral("/tickets/central/2.pdf"));
        ASSERT_TRUE(created.open(QIODevice::WriteOnly));
        created.close();
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/CAJA2")));
        ::umask(oldMask);
        EXPECT_EQ(modeOf(created.fileName()), 0600u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/CAJA2")), 0700u);
    }
}

// A data root that other services share (ZORVA_DATA=/srv): their entries, the root they pass
// through and what a link leads to keep their modes; only the program's own entries are closed.
TEST(Paths, KeepPrivateLeavesWhatIsNotTheProgramsAsItWas)
{
    for (const bool withOwnFiles : {false, true}) {
        SCOPED_TRACE(withOwnFiles ? "beside the program's files" : "with none of the program's files");
        TempDataRoot root;
        QTemporaryDir outside;
        const QString data = root.path();
        makeFolder(data, 0755);
        makeFolder(data + QStringLiteral("/www"), 0755);
        makeFolder(data + QStringLiteral("/samba"), 0775);
        makeFile(data + QStringLiteral("/backup.conf"), 0644);
        // Names the program uses, but not as the program makes them.
        makeFolder(data + QStringLiteral("/CAJA1"), 0755);
        makeFile(data + QStringLiteral("/notas.log"), 0644);
        makeFile(outside.filePath(QStringLiteral("claves.ini")), 0644);
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("claves.ini")), data + QStringLiteral("/Plantilla.mdb")));
        if (withOwnFiles) {
            makeFile(data + QStringLiteral("/zorva.db"), 0644);
            makeFile(data + QStringLiteral("/claves.ini"), 0644);
        }

        paths::keepPrivate(data + QStringLiteral("/zorva.db"));

        EXPECT_EQ(modeOf(data), 0755u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/www")), 0755u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/samba")), 0775u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/backup.conf")), 0644u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/CAJA1")), 0755u);
        EXPECT_EQ(modeOf(data + QStringLiteral("/notas.log")), 0644u);
        EXPECT_EQ(modeOf(outside.filePath(QStringLiteral("claves.ini"))), 0644u);
        if (withOwnFiles) {
            EXPECT_EQ(modeOf(data + QStringLiteral("/zorva.db")), 0600u);
            EXPECT_EQ(modeOf(data + QStringLiteral("/claves.ini")), 0600u);
        }
    }
}

// What the program writes beside its databases (logs, lock files) is opened so that nobody else's
// link or file leads it elsewhere: run as root in a data root another user can write, a link there
// would otherwise have it append to any file, or create the file a dangling link names.
TEST(Paths, OpenOwnFileTakesOnlyAPlainFileOfItsOwn)
{
    TempDataRoot root;
    QTemporaryDir outside;
    const QString data = root.path();
    const QString target = outside.filePath(QStringLiteral("objetivo"));
    makeFile(target, 0644);
    const bool asRoot = ::geteuid() == 0;
    ASSERT_TRUE(QFile::link(target, data + QStringLiteral("/enlace.log")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("nologin")), data + QStringLiteral("/colgante.log")));
    ASSERT_TRUE(QFile::link(outside.path(), data + QStringLiteral("/plimo")));
    makeFile(data + QStringLiteral("/propio.log"), 0600);
    ASSERT_EQ(::link(QFile::encodeName(data + QStringLiteral("/propio.log")).constData(),
                     QFile::encodeName(data + QStringLiteral("/doble.log")).constData()),
              0);
    makeFolder(data + QStringLiteral("/carpeta.log"), 0700);
    makeFolder(data + QStringLiteral("/ajena"), 0777);
    makeFile(data + QStringLiteral("/ajeno.log"), 0666);
    if (asRoot) {
        ASSERT_EQ(::chown(QFile::encodeName(data + QStringLiteral("/ajena")).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chown(QFile::encodeName(data + QStringLiteral("/ajeno.log")).constData(), 65534, 65534), 0);
    }
    const struct {
        const char* name;
        int error;   // 0: opened
        bool needsRoot;
    } cases[] = {
        {"nuevo.log", 0, false},
        {"enlace.log", ELOOP, false},
        {"colgante.log", ELOOP, false},
        {"plimo/ZorvaComTra01012024.log", ELOOP, false},
        {"doble.log", EMLINK, false},
        {"carpeta.log", EISDIR, false},
        {"ajena/ZorvaComTra01012024.log", EPERM, true},
        {"ajeno.log", EPERM, true},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && !asRoot)
            continue;
        SCOPED_TRACE(c.name);
        errno = 0;
        const int fd = paths::openOwnFile(data + QLatin1Char('/') + QLatin1String(c.name), O_WRONLY | O_APPEND | O_CREAT);
        const int error = errno;
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, "x", 1), 1);
            ::close(fd);
        }
        EXPECT_EQ(fd >= 0 ? 0 : error, c.error);
        EXPECT_FALSE(paths::ownFileFailure(QLatin1String(c.name), error).isEmpty());
    }
    EXPECT_EQ(modeOf(data + QStringLiteral("/nuevo.log")), 0600u);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("x"));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"objetivo"}));
    EXPECT_TRUE(QDir(data + QStringLiteral("/ajena")).isEmpty());
}

// Another user's entries in the data root are his, whatever their names: a database of his keeps
// its mode, and the root stays open to him.
TEST(Paths, AnotherUsersEntriesAreForeignWhateverTheirNames)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    TempDataRoot root;
    const QString data = root.path();
    makeFolder(data, 0755);
    makeFile(data + QStringLiteral("/zorva.db"), 0644);
    makeFile(data + QStringLiteral("/claves.ini"), 0644);
    for (const char* his : {"vecino.db", "ZORVA.log"}) {
        makeFile(data + QLatin1Char('/') + QLatin1String(his), 0644);
        ASSERT_EQ(::chown(QFile::encodeName(data + QLatin1Char('/') + QLatin1String(his)).constData(), 65534, 65534), 0);
    }

    paths::keepPrivate(data + QStringLiteral("/zorva.db"));

    EXPECT_EQ(modeOf(data), 0755u);
    EXPECT_EQ(modeOf(data + QStringLiteral("/vecino.db")), 0644u);
    EXPECT_EQ(modeOf(data + QStringLiteral("/ZORVA.log")), 0644u);
    EXPECT_EQ(modeOf(data + QStringLiteral("/zorva.db")), 0600u);
    EXPECT_EQ(modeOf(data + QStringLiteral("/claves.ini")), 0600u);
}
