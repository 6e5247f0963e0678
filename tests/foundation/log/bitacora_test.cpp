/*
 * Runs two daily-log writers side by side, a free routine and a ClsBitacora method, through the
 * Twin list, and checks that they give the same results. Each test resets the folder, sets the
 * fake clock and calls every twin. It then compares file text, the folders made and the boxes the
 * fixture captures. Some cases plant a symbolic link or a folder owned by another user and check
 * that neither writer creates or writes anything through it. The directory-walk cases map
 * backslash paths, including server shares, to local folders.
 */
#include "foundation/log/bitacora.h"
#include "foundation/log/cls_bitacora.h"
#include "log_fixture.h"

#include "platform/clock/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <functional>

namespace {

using Writer = std::function<bool(const QString&)>;

// The module's routine and the class's twin write the same files from different folder names.
class DailyLogTest : public LogFixture {
protected:
    // One entry per writer: a label for SCOPED_TRACE, a call that returns whether the line was
    // stored, and the exact box text that writer shows when its folder cannot be made. The two
    // texts differ only in the drive prefix.
    struct Twin {
        const char* name;
        Writer write;
        QString folderError;
    };

    QList<Twin> twins()
    {
        // The second lambda captures this, so every twin list in a test writes through the same
        // fixture member.
        return {
            {"EscribeBitacora", [](const QString& m) { return EscribeBitacora(m); },
             "Error en bitacora al crear el directorio C:\\plimo\\log !"},
            {"Mandar_Log", [this](const QString& m) { return log.Mandar_Log(m); },
             "Error en bitacora al crear el directorio \\plimo\\log !"},
        };
    }

    // A single instance per test, so the first test can read its sArchivo afterwards.
    ClsBitacora log;
};

TEST_F(DailyLogTest, MessagesOfOneDayShareAFileAndMidnightStartsTheNext)
{
    for (const Twin& twin : twins()) {
        SCOPED_TRACE(twin.name);
        // The folder is cleared before each twin so the second twin does not append after the
        // first twin's lines, which would break the exact-content checks.
        QDir(local("plimo")).removeRecursively();
        // Two seconds before midnight, so both lines below carry this stamp and land in the same
        // file.
        appclock::setNow(QDateTime(QDate(2021, 12, 10), QTime(23, 59, 58)));
        EXPECT_TRUE(twin.write("Imprimir ticket 5 uno"));
        EXPECT_TRUE(twin.write("Imprimir ticket 5 dos"));
        // Crossing midnight must switch to the next day's file name and leave the earlier file as
        // it was.
        appclock::setNow(QDateTime(QDate(2021, 12, 11), QTime(0, 0, 1)));
        EXPECT_TRUE(twin.write("Imprimir ticket 5 tres"));

        // Each line is day/month/year and 24-hour time, " - ", the message and CRLF. The file name
        // is the stem followed by the day's digits.
        EXPECT_EQ(content("plimo/ZorvaComTra10122021.log"),
                  "10/12/2021 23:59:58 - Imprimir ticket 5 uno\r\n"
                  "10/12/2021 23:59:58 - Imprimir ticket 5 dos\r\n");
        EXPECT_EQ(content("plimo/ZorvaComTra11122021.log"),
                  "11/12/2021 00:00:01 - Imprimir ticket 5 tres\r\n");
        // A log subfolder is made as well, but nothing is written into it.
        EXPECT_TRUE(QFileInfo(local("plimo/log")).isDir());
        EXPECT_TRUE(QDir(local("plimo/log")).isEmpty());
    }
    // The class's default stem, with its leading slash, gives the same file prefix the routine
    // uses.
    EXPECT_EQ(log.sArchivo, "/ZorvaComTra");
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DailyLogTest, FolderThatCannotBeMadeIsReportedOnEveryWrite)
{
    // A plain file where the folder should be makes every attempt to make the folder fail.
    write("plimo", "un archivo, no una carpeta");
    for (const Twin& twin : twins()) {
        SCOPED_TRACE(twin.name);
        // Clearing per twin makes the texts compare only this twin's messages.
        boxes.clear();
        EXPECT_FALSE(twin.write("uno"));
        EXPECT_FALSE(twin.write("dos"));
        // The failure is not remembered: each failing write shows its own box, so two writes give
        // two identical texts.
        EXPECT_EQ(boxes.texts(), QStringList({twin.folderError, twin.folderError}));
        EXPECT_EQ(boxes.boxes().first().style, ui::Critical);
        EXPECT_EQ(boxes.boxes().first().caption, ui::applicationTitle());
    }
}

// In a data root another user can write, his link in the day's file's place, or his plimo folder
// (a link or his own), would take the program's lines wherever he likes: nothing is written or made
// through either, and the line is dropped.
TEST_F(DailyLogTest, NoLineGoesThroughALinkOrIntoAnotherUsersFolder)
{
    // The planted links point here, so any entry that appears here means a write went through a
    // link.
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("objetivo"));
    // needsRoot marks the case that uses chown, which an ordinary user cannot do to hand a folder
    // to another owner.
    const struct {
        const char* name;
        std::function<void()> plant;
        bool needsRoot;
    } cases[] = {
        {"the day's file is a link", [&] {
             QDir().mkpath(local("plimo"));
             QFile::link(target, local("plimo/ZorvaComTra05032021.log"));
         }, false},
        {"plimo is a link", [&] { QFile::link(outside.path(), local("plimo")); }, false},
        {"plimo is another user's", [&] {
             QDir().mkpath(local("plimo"));
             QFile(local("plimo")).setPermissions(QFileDevice::Permissions(0x7777));
             (void)!::chown(QFile::encodeName(local("plimo")).constData(), 65534, 65534);
         }, true},
    };
    // The root-only case is skipped when not running as root.
    for (const auto& c : cases) {
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        for (const Twin& twin : twins()) {
            SCOPED_TRACE(std::string(c.name) + " " + twin.name);
            // Both removals are needed: remove clears a link or file in the folder's place, and
            // removeRecursively clears a real folder. Either may be left over from the previous
            // case.
            QFile::remove(local("plimo"));
            QDir(local("plimo")).removeRecursively();
            QDir(outside.path()).removeRecursively();
            QDir().mkpath(outside.path());
            c.plant();
            EXPECT_FALSE(twin.write("uno"));
            // An empty outside folder shows that the link was neither followed as a file nor used
            // as a folder.
            EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
            if (c.needsRoot) {
                // The other user's folder also stays empty, so no day file and no log subfolder
                // were made inside it.
                EXPECT_TRUE(QDir(local("plimo")).isEmpty());
            }
        }
    }
}

// The folders a log asks for are made under the same rule: none through a link or inside another
// user's folder.
TEST_F(DailyLogTest, NoFolderIsMadeThroughALinkOrInsideAnotherUsersFolder)
{
    QTemporaryDir outside;
    // The free walk and the member walk run over the same backslash path.
    const QList<Writer> walks{[](const QString& p) { return Crea_Directorio(p); },
                              [this](const QString& p) { return log.CrearDirectorio(p); }};
    for (const bool link : {true, false}) {
        if (!link && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(link ? "plimo is a link" : "plimo is another user's");
        QDir(local("plimo")).removeRecursively();
        QFile::remove(local("plimo"));
        if (link) {
            ASSERT_TRUE(QFile::link(outside.path(), local("plimo")));
        } else {
            ASSERT_TRUE(QDir().mkpath(local("plimo")));
            ASSERT_EQ(::chown(QFile::encodeName(local("plimo")).constData(), 65534, 65534), 0);
        }
        for (const Writer& walk : walks) {
            // The walk is refused at the first level, so neither the log level nor the dia level
            // is made, whether through the link or inside the foreign folder.
            EXPECT_FALSE(walk(QStringLiteral("C:\\plimo\\log\\dia")));
            EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
            EXPECT_TRUE(QDir(local("plimo")).isEmpty());
        }
    }
}

TEST_F(DailyLogTest, ClassStemNamesItsFile)
{
    // Changing the public stem changes only the file name prefix. The fixture's clock still
    // supplies the day's digits and the line stamp.
    log.sArchivo = "/Caja";
    EXPECT_TRUE(log.Mandar_Log("uno"));
    EXPECT_EQ(content("plimo/Caja05032021.log"), "05/03/2021 14:03:09 - uno\r\n");
}

TEST_F(DailyLogTest, DirectoryWalkCreatesEveryMissingLevel)
{
    // Setup for the cases: a real folder a, a file a/archivo that blocks a walk, and an existing
    // server and share folder under shares.
    QDir().mkpath(local("a"));
    write("a/archivo", "x");
    QDir().mkpath(local("shares/caja1/zorva"));
    // Cases: a drive path whose missing levels are all made, a rootless path with a trailing
    // backslash, a path blocked by a file, a server path whose server and share exist, a server or
    // share that does not exist, and the empty path.
    const struct {
        QString path;
        bool made;
        QString folder;
    } cases[] = {
        {"C:\\a\\b\\c", true, "a/b/c"},
        {"\\x\\y\\", true, "x/y"},
        {"C:\\a\\archivo\\d", false, ""},
        {"\\\\caja1\\zorva\\sub\\dir", true, "shares/caja1/zorva/sub/dir"},
        {"\\\\caja2\\zorva\\sub", false, ""},
        {"\\\\caja1\\otra\\sub", false, ""},
        {"", false, ""},
    };
    const QList<Writer> walks{[](const QString& p) { return Crea_Directorio(p); },
                              [this](const QString& p) { return log.CrearDirectorio(p); }};
    for (const auto& c : cases) {
        // Both walks run per case. The second finds the folders the first made and must still
        // report true.
        for (const Writer& walk : walks) {
            SCOPED_TRACE(c.path.toStdString());
            EXPECT_EQ(walk(c.path), c.made);
            if (c.made) {
                EXPECT_TRUE(QFileInfo(local(c.folder)).isDir());
            }
        }
    }
    // A refused server path creates nothing, not even the missing server or share folder.
    EXPECT_FALSE(QFileInfo::exists(local("shares/caja2")));
    EXPECT_FALSE(QFileInfo::exists(local("shares/caja1/otra")));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace
