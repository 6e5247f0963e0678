#include "../support/central_db.h"
#include "schema/central_checks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum Outcome { Usable = 0, ReadOnly = 1, OtherRefusal = 2, NoOrdinaryUser = 3 };

// Runs `check` as an ordinary user who owns `folder` and what is in it. The superuser may write
// any file, so when the tests run as root the check runs in a child process that has given up
// those rights. Returns what `check` returned.
int asOwnerOf(const QString& folder, const std::function<int()>& check)
{
    if (::geteuid() != 0)
        return check();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return NoOrdinaryUser;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(::chown(QFile::encodeName(QDir(folder).filePath(name)).constData(), uid, gid), 0);
    EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), uid, gid), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(NoOrdinaryUser);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : OtherRefusal;
}

int startChecks()
{
    adodb::Connection db;
    db.open(testsupport::centralConnectionString());
    const QString said = schema::centralUnusable(db);
    db.close();
    if (said.isEmpty())
        return Usable;
    return said.contains(QStringLiteral("es de solo lectura para este usuario")) ? ReadOnly : OtherRefusal;
}

bool exists(const QString& path)
{
    return QFile::exists(path);
}

} // namespace

// A database in WAL mode that this user may only read is refused before anything reads it: a read
// would make its journal files, read-only like the database, and they would keep it refused after
// its mode is mended.
TEST(CentralChecks, AReadOnlyDatabaseIsRefusedUnreadAndWorksOnceWritable)
{
    TempDataRoot root;
    const QString path = testsupport::createCentralDb(root.path());
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chmod(native.constData(), 0400), 0);

    EXPECT_EQ(asOwnerOf(root.path(), startChecks), ReadOnly);
    EXPECT_FALSE(exists(path + QStringLiteral("-shm")));
    EXPECT_FALSE(exists(path + QStringLiteral("-wal")));
    ASSERT_EQ(::chmod(native.constData(), 0600), 0);
    EXPECT_EQ(asOwnerOf(root.path(), startChecks), Usable);

    // As an earlier version left it: its read made the journal files while the database was
    // read-only; they take the database's mode again.
    ASSERT_EQ(::chmod(native.constData(), 0400), 0);
    ASSERT_EQ(asOwnerOf(root.path(),
                        [&] {
                            sqlite3* raw = nullptr;
                            sqlite3_open_v2(native.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
                            const int rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                            sqlite3_close(raw);
                            return rc == SQLITE_OK ? Usable : OtherRefusal;
                        }),
              Usable);
    ASSERT_TRUE(exists(path + QStringLiteral("-shm")));
    ASSERT_EQ(::chmod(native.constData(), 0600), 0);
    EXPECT_EQ(asOwnerOf(root.path(), startChecks), Usable);
}

// A database this user may write, in a folder this user may not: refused before anything reads it,
// naming the folder, since SQLite could make no journal file there.
TEST(CentralChecks, ADatabaseInAFolderThatCannotBeWrittenNamesTheFolder)
{
    TempDataRoot root;
    const QString path = testsupport::createCentralDb(root.path());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0500), 0);
    const int outcome = asOwnerOf(root.path(), [&] {
        adodb::Connection db;
        db.open(testsupport::centralConnectionString());
        const QString motivo = schema::centralUnusable(db);
        db.close();
        if (motivo == QStringLiteral("No se puede escribir en la carpeta %1, donde está la base de datos %2: el programa "
                                     "necesita crear en ella los archivos de diario de la base de datos; no se modificó.")
                          .arg(root.path(), QFileInfo(path).fileName()))
            return ReadOnly;
        return motivo.isEmpty() ? Usable : OtherRefusal;
    });
    ASSERT_NE(outcome, NoOrdinaryUser);
    EXPECT_EQ(outcome, ReadOnly);
    EXPECT_FALSE(exists(path + QStringLiteral("-shm")));
    EXPECT_FALSE(exists(path + QStringLiteral("-wal")));
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0700), 0);
    EXPECT_EQ(asOwnerOf(root.path(), startChecks), Usable);
}
