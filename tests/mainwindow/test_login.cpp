/*
 * Drives the login window through its load and its OK click against the fixture's database. Each
 * test checks the messages taken by the scripted answerer, the recorded program endings, the
 * employee row's count and state, and whether a main window appeared. Several tests swap the key
 * file on disk to imitate another installation's set-up. They check which failures are counted,
 * when the recorded key file check becomes proven, and that a foreign key file lets nobody in and
 * suspends only where every failure counts. Other tests cover refused starts, file modes, typing,
 * the lights, the design, and the splash screen's single hand-off to the login.
 */
#include "mainwindow_fixture.h"

#include "foundation/cipher/contrasena.h"

#include "foundation/database/cls_ado.h"
#include "foundation/log/cls_bitacora.h"
#include "mainwindow/frm_inicio.h"
#include "mainwindow/frm_login.h"
#include "mainwindow/login_state.h"
#include "mainwindow/mdi_principal.h"
#include "platform/keys/clsclaves.h"
#include "schema/key_file_check.h"
#include "schema/upgrade.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace {

// The messages are compared exactly with the boxes' text, accents and punctuation included.
const QString kSinConexion = QStringLiteral("No es posible validar la seguridad, favor de contactar al administrador");
const QString kInvalida = QStringLiteral("¡Contraseña invalida!");
const QString kSuspendido = QStringLiteral("Usuario suspendido, contacte al administrador");

// The key file's bytes as they are on disk, and put back as they were.
QByteArray keyFile()
{
    // An absent or unreadable key file gives an empty array.
    QFile f(ClsClaves::RutaArchivo());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putKeyFile(const QByteArray& contents)
{
    QFile f(ClsClaves::RutaArchivo());
    // Truncate, so shorter contents leave no tail of the previous file behind.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contents);
}

} // namespace

class Login : public MainWindowDb {
protected:
    void TearDown() override
    {
        // The login goes first, while the gateway and the captured globals it may touch are still
        // in place.
        delete login.data();
        MainWindowDb::TearDown();
    }

    // The login window after its load, connected to the fixture's database.
    frmLogin& open(const QStringList& arguments = {QStringLiteral("."), QStringLiteral("central")})
    {
        login = new frmLogin(arguments);
        // The messages of the load are dropped afterwards, so a test sees only those its attempts
        // cause.
        EXPECT_TRUE(login->Form_Load());
        boxes.clear();
        return *login;
    }
    void attempt(const QString& user, const QString& password)
    {
        login->txtUserName->clear();
        login->txtPassword->clear();
        // Typed key by key, so the text passes through the same key handling as a user's typing,
        // where letters become capitals.
        QTest::keyClicks(login->txtUserName, user);
        QTest::keyClicks(login->txtPassword, password);
        // Called directly, so the attempt runs at once and its messages are captured before this
        // returns.
        login->cmdOK_Click();
    }
    QVariant column(const QString& name, const QString& user = QStringLiteral("CAJERO"))
    {
        // Both values are put into the SQL as they are; `user` is quoted and `name` is a column
        // name.
        return scalar(QStringLiteral("SELECT %1 FROM Empleado WHERE Usuario = '%2'").arg(name, user));
    }
    MDIPrincipal* openedMain() const
    {
        // Returns the first main window among the top-level widgets, whether or not it is shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<MDIPrincipal*>(w))
                return m;
        return nullptr;
    }

    QPointer<frmLogin> login;
};

TEST_F(Login, LoadTakesTheArgumentsConfiguresTheLogAndConnects)
{
    // The third argument is not used for the connection, but it is still kept in `g_Argumentos`.
    open({QStringLiteral("."), QStringLiteral("central"), QStringLiteral("ignorada")});
    EXPECT_EQ(g_Argumentos, QStringList({".", "central", "ignorada"}));
    EXPECT_TRUE(g_ClsAdo().conexion().isOpen());
    EXPECT_EQ(g_ClsAdo().CClsBitacora, &g_ClsBitacora());
    const ClsBitacora& log = g_ClsBitacora();
    EXPECT_EQ(log.sArchivoLog, QStringLiteral("C:\\ZORVA.log"));
    EXPECT_EQ(log.sSistema, QStringLiteral("ZORVA"));
    EXPECT_EQ(log.sUsuario, QStringLiteral("Desconocido"));
    EXPECT_FALSE(log.bCrearArchivo || log.bArchivo || log.bMsgBox || log.bDebug);
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(Login, NoDatabaseToConnectToEndsTheProgramWithItsMessage)
{
    // None of these gives a usable database: a missing file, an empty name, a blank name, no name,
    // and no arguments at all.
    const QList<QStringList> argumentLists = {{".", "noexiste"}, {".", ""}, {".", " "}, {"."}, {}};
    for (const QStringList& arguments : argumentLists) {
        SCOPED_TRACE(arguments.join(QLatin1Char('|')).toStdString());
        boxes.clear();
        endings.clear();
        // Reset, so the load has to connect by itself instead of finding the fixture's connection.
        g_ClsAdo_Reinicia();
        frmLogin window(arguments);
        EXPECT_FALSE(window.Form_Load());
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().text, kSinConexion);
        EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
        // A refused start ends with status 1, once.
        EXPECT_EQ(endings, QList<int>({1}));
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(Login, ADatabaseOfTheFirstSetUpIsUpgradedBeforeTheLogin)
{
    // A database in the layout of the first set-up, filled through its own connection. The inner
    // block closes that connection before the login opens the file.
    const QString path = testsupport::createLandedCentralDb(root.path(), QStringLiteral("antigua"));
    {
        adodb::Connection landed;
        landed.openFile(path);
        landed.execute(QStringLiteral("INSERT INTO Departamentos (Nombre) VALUES ('COCINA');"
                                      "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Contraseña, Estado_Empleado, "
                                      "Intentos, Admin_Usuarios) VALUES (7, 'CAJERO', 'CAJERO', '%1', 'A', 0, 0);"
                                      "INSERT INTO EmpleadosXGrupo VALUES (7, 1)")
                           .arg(CifraContrasena(QStringLiteral("SECRETO"))));
    }
    login = new frmLogin({QStringLiteral("."), QStringLiteral("antigua")});
    EXPECT_TRUE(login->Form_Load());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(endings.isEmpty());
    // The upgrade leaves a copy named after the version it started from.
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".v1.bak")));
    // After the load the version is the current one, and the department row written before the
    // upgrade is still there.
    EXPECT_EQ(g_ClsAdo().conexion().execute(QStringLiteral("PRAGMA user_version")).field(0).value().toInt(),
              schema::schemaVersion());
    EXPECT_EQ(g_ClsAdo().conexion().execute(QStringLiteral("SELECT COUNT(*) FROM Departamentos")).field(0).value().toInt(), 1);
    // The employee written in the old layout can log in once the upgrade has run.
    attempt(QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    EXPECT_NE(openedMain(), nullptr);
}

TEST_F(Login, ADatabaseOfANewerProgramIsRefusedUntouched)
{
    const QString kNewer = QStringLiteral("La base de datos es de una versión más nueva que este programa");
    // A version above the program's own; the assertions check that the file keeps it and that no
    // backup is made.
    db.execute(QStringLiteral("PRAGMA user_version = 999"));
    g_ClsAdo_Reinicia();
    frmLogin window({QStringLiteral("."), QStringLiteral("central")});
    EXPECT_FALSE(window.Form_Load());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text, kNewer);
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_EQ(endings, QList<int>({1}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).toInt(), 999);
    EXPECT_TRUE(QDir(root.path()).entryList({QStringLiteral("*.bak")}).isEmpty());

    // The reason stays in the log.
    bool logged = false;
    // Every .log file under the data root is searched, in subfolders too, for the refusal's text.
    for (QDirIterator it(root.path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        logged = logged || (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(kNewer));
    }
    EXPECT_TRUE(logged);
}

// What an earlier version left open to others in the data root is closed by a start that is
// accepted, never by one that is refused; another service's folder beside it keeps its mode.
TEST_F(Login, OnlyAnAcceptedStartClosesTheProgramsEntriesToOthers)
{
    // Returns the permission bits, for example 0644, or 0 when stat fails.
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    const QString database = root.filePath(QStringLiteral("central.db"));
    const QString keys = root.filePath(QStringLiteral("claves.ini"));
    const QString www = root.filePath(QStringLiteral("www"));
    ASSERT_TRUE(QDir().mkpath(www));
    // Opened to group and others the way an earlier version left them, while the web folder gets a
    // mode of its own.
    for (const QString& file : {database, keys})
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(www).constData(), 0755), 0);

    db.execute(QStringLiteral("PRAGMA user_version = 999"));
    g_ClsAdo_Reinicia();
    {
        frmLogin refused({QStringLiteral("."), QStringLiteral("central")});
        // The refused start happens first, so the modes still at 0644 afterwards show that a
        // refusal changes nothing.
        EXPECT_FALSE(refused.Form_Load());
    }
    EXPECT_EQ(modeOf(database), 0644u);
    EXPECT_EQ(modeOf(keys), 0644u);

    // With the current version back the start is accepted, and only the program's own two files
    // drop to 0600.
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(schema::schemaVersion()));
    g_ClsAdo_Reinicia();
    open();
    EXPECT_EQ(modeOf(database), 0600u);
    EXPECT_EQ(modeOf(keys), 0600u);
    EXPECT_EQ(modeOf(www), 0755u);
}

TEST_F(Login, ADatabaseNameWithBlanksOpensAsGiven)
{
    // A second database whose name has a blank, opened under the same data root.
    testsupport::createCentralDb(root.path(), QStringLiteral("mi base"));
    g_ClsAdo_Reinicia();
    open({QStringLiteral("."), QStringLiteral("mi base")});
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(endings.isEmpty());
    EXPECT_EQ(g_ClsAdo().conexion().filePath(), root.filePath(QStringLiteral("mi base.db")));
}

TEST_F(Login, AnEmptyDatabaseFileIsRefusedAsItIs)
{
    // A zero-byte file where the database is expected.
    QFile empty(root.filePath(QStringLiteral("vacia.db")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    g_ClsAdo_Reinicia();
    frmLogin window({QStringLiteral("."), QStringLiteral("vacia")});
    EXPECT_FALSE(window.Form_Load());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes().first().text.contains(QStringLiteral("es un archivo vacío"))) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(endings, QList<int>({1}));
    EXPECT_EQ(QFileInfo(empty.fileName()).size(), 0);
    // "vacia.db?*" matches any file named vacia.db plus at least one more character, so no sidecar
    // file was created beside it.
    EXPECT_TRUE(QDir(root.path()).entryList({QStringLiteral("vacia.db?*")}).isEmpty());
}

// Under another installation's key file no right password would decipher: the start is refused
// before anybody can be counted, let alone suspended.
TEST_F(Login, AKeyFileThatIsNotTheDatabasesEndsTheStartAndCountsNothing)
{
    addEmployee(1, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("A"), 0, true);
    // Recorded again after the administrator is added, so the check value is that of the key file
    // present at this point.
    schema::recordKeyFile(db);
    struct Case {
        const char* what;
        std::function<void()> keyFile;
        QString said;
    };
    // The cases run in order: the first replaces the key file with a new random one, and the
    // second removes whatever file is there.
    const Case cases[] = {
        {"another installation's",
         [] {
             QFile::remove(ClsClaves::RutaArchivo());
             ClsClaves::CreaArchivo();
         },
         schema::keyFileOfAnotherDatabase()},
        {"none", [] { QFile::remove(ClsClaves::RutaArchivo()); },
         QStringLiteral("No existe el archivo de claves ") + ClsClaves::RutaArchivo()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.keyFile();
        boxes.clear();
        endings.clear();
        g_ClsAdo_Reinicia();
        frmLogin window({QStringLiteral("."), QStringLiteral("central")});
        EXPECT_FALSE(window.Form_Load());
        EXPECT_EQ(boxes.texts(), QStringList{c.said});
        EXPECT_EQ(endings, QList<int>({1}));
        // The administrator's row is untouched in both cases, because the start ends before any
        // password is looked at.
        EXPECT_EQ(column(QStringLiteral("Intentos"), QStringLiteral("ADMIN")).toInt(), 0);
        EXPECT_EQ(column(QStringLiteral("Estado_Empleado"), QStringLiteral("ADMIN")).toString(), QStringLiteral("A"));
    }
}

// An older database moved to a machine whose set-up wrote a key file of its own: the upgrade takes
// no key file for the database's, and until a typed password deciphers under one, only an
// administrator's failure counts (his login would prove it), so that nobody else is suspended for
// the key file's sake.
TEST_F(Login, UntilAPasswordProvesTheKeyFileOnlyAnAdministratorsFailureCounts)
{
    // The landed database has no check value recorded, so at first nothing proves which key file
    // belongs to it.
    const QString path = testsupport::createLandedCentralDb(root.path(), QStringLiteral("antigua"));
    adodb::Connection antigua;
    antigua.openFile(path);
    antigua.execute(QStringLiteral("INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Contraseña, Estado_Empleado, "
                                   "Intentos, Admin_Usuarios) VALUES (1, 'ADMIN', 'ADMIN', '%1', 'A', 0, 1), "
                                   "(2, 'MESERO', 'MESERO', '%2', 'A', 0, 0);"
                                   "INSERT INTO EmpleadosXGrupo VALUES (1, 1)")
                        .arg(CifraContrasena(QStringLiteral("ADMIN")), CifraContrasena(QStringLiteral("MESERO"))));
    // Each start deletes the previous login, clears the captures, resets the gateway and loads a
    // new login on this database; it returns the load's result.
    const auto start = [this] {
        delete login.data();
        boxes.clear();
        endings.clear();
        g_ClsAdo_Reinicia();
        login = new frmLogin({QStringLiteral("."), QStringLiteral("antigua")});
        return login->Form_Load();
    };
    // Gives Intentos followed by the state letter; for example "2A" means two counted failures and
    // still active.
    const auto employee = [&](int id) {
        return antigua.execute(QStringLiteral("SELECT Intentos || Estado_Empleado FROM Empleado WHERE ID_Empleado = %1").arg(id))
            .field(0)
            .text();
    };
    // `own` is the key file the passwords were enciphered with. `other` is a fresh one under which
    // they do not decipher to what was typed.
    const QByteArray own = keyFile();
    QFile::remove(ClsClaves::RutaArchivo());
    ASSERT_TRUE(ClsClaves::CreaArchivo());
    const QByteArray other = keyFile();

    // Accepted: with no check value recorded, a foreign key file is not refused at start.
    ASSERT_TRUE(start());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Twelve failures for a non-administrator, with the right password among them. That is more
    // than the five that suspend, so "0A" afterwards shows none was counted.
    for (const QString& password : {QStringLiteral("MESERO"), QStringLiteral("OTRA")}) {
        for (int i = 0; i < 6; ++i) {
            boxes.clear();
            attempt(QStringLiteral("MESERO"), password);
            EXPECT_EQ(boxes.texts(), QStringList{kInvalida + QStringLiteral("\n\n") + schema::keyFileNotProven()});
        }
    }
    EXPECT_EQ(employee(2), QStringLiteral("0A"));
    // The administrator's right and wrong passwords both count, which gives "2A".
    for (const QString& password : {QStringLiteral("ADMIN"), QStringLiteral("OTRA")}) {
        boxes.clear();
        attempt(QStringLiteral("ADMIN"), password);
        EXPECT_EQ(boxes.texts(), QStringList{kInvalida + QStringLiteral("\n\n") + schema::keyFileNotProvenCounted()});
    }
    EXPECT_EQ(employee(1), QStringLiteral("2A"));
    EXPECT_EQ(openedMain(), nullptr);

    // The installation's own key file back: the right password proves it.
    putKeyFile(own);
    ASSERT_TRUE(start());
    attempt(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    EXPECT_NE(openedMain(), nullptr);
    // The successful login records the present key file as the database's and marks it proven.
    EXPECT_EQ(schema::matchKeyFile(antigua), schema::KeyFileMatch::Matches);

    // From then on another key file is refused at start, and a wrong password counts.
    putKeyFile(other);
    // Once a key file is proven, a different one is refused at start with no attempt possible.
    EXPECT_FALSE(start());
    EXPECT_EQ(boxes.texts(), QStringList{schema::keyFileOfAnotherDatabase()});
    putKeyFile(own);
    ASSERT_TRUE(start());
    // The successful login earlier reset the administrator's count to 0.
    EXPECT_EQ(employee(1), QStringLiteral("0A"));
    attempt(QStringLiteral("ADMIN"), QStringLiteral("OTRA"));
    // With the key file proven, a wrong password gets the plain message with no note, and it
    // counts.
    EXPECT_EQ(boxes.texts(), QStringList{kInvalida});
    EXPECT_EQ(employee(1), QStringLiteral("1A"));
}

// Earlier versions kept the check value of whatever key file an upgrade found. One of another key
// file is never replaced: the key file present cannot be proven, so only administrators come in.
TEST_F(Login, ACheckValueOfAnotherKeyFileIsNeverReplaced)
{
    addEmployee(1, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("A"), 0, true);
    join(1, 1);
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    // A check value that matches no key file, left unproven, as an earlier upgrade could have kept
    // it.
    db.execute(QStringLiteral("UPDATE KeyFileCheck SET Digest = 'de otro archivo de claves', Proven = 0"));
    open();
    EXPECT_TRUE(endings.isEmpty());
    attempt(QStringLiteral("ADMIN"), QStringLiteral("OTRA"));
    EXPECT_EQ(boxes.texts(), QStringList{kInvalida + QStringLiteral("\n\n") + schema::keyFileNotProvenCounted()});
    // Counted, since the failure is an administrator's.
    EXPECT_EQ(column(QStringLiteral("Intentos"), QStringLiteral("ADMIN")).toInt(), 1);

    boxes.clear();
    attempt(QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    // The right password of a non-administrator is still refused while the key file is unproven.
    EXPECT_EQ(boxes.texts(), QStringList{schema::keyFileNotProvenAdminsOnly(true)});
    EXPECT_EQ(openedMain(), nullptr);

    boxes.clear();
    attempt(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    EXPECT_NE(openedMain(), nullptr);
    // The administrator's login leaves the foreign check value and its unproven flag as they were.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Digest || '/' || Proven FROM KeyFileCheck")).toString(),
              QStringLiteral("de otro archivo de claves/0"));
    EXPECT_EQ(schema::matchKeyFile(db), schema::KeyFileMatch::RecordedForAnother);
}

// An earlier version's database under the key file that a new machine's set-up wrote: a waiter's
// one-digit PIN deciphers there to some character, which a guesser finds with his failures
// uncounted.
// It lets nobody in and proves nothing, whether or not an earlier upgrade kept the check value of
// the database's own key file; once that key file is back, the administrator proves it.
TEST_F(Login, AShortPasswordGuessedUnderAForeignKeyFileNeitherLogsInNorProvesIt)
{
    const QByteArray own = keyFile();
    // The cipher key of the database's own key file, used to encipher the PIN as the original
    // set-up would have.
    const QString ownKey = g_ClsClaves.ClaveCifrado();
    // A PIN that deciphers under the foreign key file to characters a password box takes. Key
    // files are random: a few are made until one lets some digit through, as most do.
    const auto printable = [](const QString& text) {
        // Accepts only non-empty text made of printable characters with no whitespace.
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() && !c.isSpace(); });
    };
    QByteArray foreign;
    QString digit;
    QString guess;
    // Up to 50 foreign key files. For each, the digits 0 to 9 are tried until one, enciphered
    // under the own key, deciphers under the foreign file now in place to printable text. `guess`
    // is that text, which is what a guesser would type.
    for (int tries = 0; tries < 50 && digit.isEmpty(); ++tries) {
        QFile::remove(ClsClaves::RutaArchivo());
        ASSERT_TRUE(ClsClaves::CreaArchivo());
        foreign = keyFile();
        for (char d = '0'; d <= '9' && digit.isEmpty(); ++d) {
            const QString candidate = DescifraContrasena(CifraContrasena(QString(QLatin1Char(d)), ownKey));
            if (printable(candidate)) {
                digit = QString(QLatin1Char(d));
                guess = candidate;
            }
        }
    }
    // Fails the test if no key file out of the 50 let a digit through.
    ASSERT_FALSE(digit.isEmpty());

    putKeyFile(own);
    for (const bool keptByAnEarlierUpgrade : {false, true}) {
        SCOPED_TRACE(keptByAnEarlierUpgrade ? "own check value kept unproven" : "no check value");
        putKeyFile(own);
        // Each round uses a database of its own, so the rounds cannot affect each other.
        const QString name = keptByAnEarlierUpgrade ? QStringLiteral("conValor") : QStringLiteral("sinValor");
        const QString path = testsupport::createLandedCentralDb(root.path(), name);
        adodb::Connection antigua;
        antigua.openFile(path);
        // Enciphered while the own key file is in place, as the database's set-up stored it.
        const QString pin = CifraContrasena(digit);
        antigua.execute(QStringLiteral("INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Contraseña, "
                                       "Estado_Empleado, Intentos, Admin_Usuarios) VALUES "
                                       "(1, 'ADMIN', 'ADMIN', '%1', 'A', 0, 1), (9, 'MESERO', 'MESERO', '%2', 'A', 0, 0);"
                                       "INSERT INTO EmpleadosXGrupo VALUES (1, 1)")
                            .arg(CifraContrasena(QStringLiteral("ADMIN")), pin));
        // The check value of the own key file, taken before the foreign file replaces it.
        const QString ownDigest = g_ClsClaves.Verificacion();
        putKeyFile(foreign);
        // Confirms that under the foreign key file the stored PIN deciphers to the guess found
        // above.
        ASSERT_EQ(DescifraContrasena(pin), guess);

        delete login.data();
        g_ClsAdo_Reinicia();
        login = new frmLogin({QStringLiteral("."), name});
        ASSERT_TRUE(login->Form_Load());
        if (keptByAnEarlierUpgrade) {
            // In the second round an unproven check value of the own key file is inserted once the
            // load has run.
            antigua.executeBound(QStringLiteral("INSERT INTO KeyFileCheck (Id, Digest, Proven) VALUES (1, ?, 0)"),
                                 {ownDigest});
        }
        // A snapshot of the check table as count, colon, digest/flag; for example "0:" when it has
        // no rows.
        const QString keyFileCheck = antigua.execute(QStringLiteral("SELECT COUNT(*) || ':' || IFNULL(MAX(Digest || '/' || "
                                                                    "Proven), '') FROM KeyFileCheck"))
                                         .field(0)
                                         .text();

        boxes.clear();
        // Set directly rather than typed, so the guess goes in unchanged, whereas typing would
        // turn letters into capitals.
        login->txtUserName->setText(QStringLiteral("MESERO"));
        login->txtPassword->setText(guess);
        login->cmdOK_Click();
        EXPECT_EQ(boxes.texts(), QStringList{schema::keyFileNotProvenAdminsOnly(keptByAnEarlierUpgrade)});
        EXPECT_EQ(openedMain(), nullptr);
        // The guessed login leaves the check table exactly as the snapshot found it.
        EXPECT_EQ(antigua.execute(QStringLiteral("SELECT COUNT(*) || ':' || IFNULL(MAX(Digest || '/' || Proven), '') "
                                                 "FROM KeyFileCheck")).field(0).text(),
                  keyFileCheck);
        EXPECT_NE(schema::matchKeyFile(antigua), schema::KeyFileMatch::Matches);

        // The administrator's right password fails under it, and counts.
        for (int i = 0; i < 2; ++i)
            attempt(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        // Both right-password attempts of the administrator failed under the foreign key file and
        // were counted.
        EXPECT_EQ(antigua.execute(QStringLiteral("SELECT Intentos || Estado_Empleado FROM Empleado WHERE ID_Empleado=1"))
                      .field(0)
                      .text(),
                  QStringLiteral("2A"));

        // The database's own key file back: the administrator proves it, and the waiter comes in.
        putKeyFile(own);
        boxes.clear();
        attempt(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
        EXPECT_EQ(schema::matchKeyFile(antigua), schema::KeyFileMatch::Matches);
        // Deleted, so that `openedMain` below can only find the window the waiter's login opens.
        delete openedMain();
        delete login.data();
        g_ClsAdo_Reinicia();
        login = new frmLogin({QStringLiteral("."), name});
        ASSERT_TRUE(login->Form_Load());
        // The real PIN, typed, now deciphers correctly and lets the waiter in.
        attempt(QStringLiteral("MESERO"), digit);
        EXPECT_NE(openedMain(), nullptr);
        delete openedMain();
        antigua.close();
    }
}

// An administrator's one-character password, under another installation's key file, deciphers to
// one other character that anybody finds by trying. Every failure counts: the fifth suspends him
// before he is guessed, and the foreign key file is never recorded, so the installation's own
// stays good.
TEST_F(Login, AnAdministratorsShortPasswordIsNotGuessedForFreeUnderAForeignKeyFile)
{
    const QByteArray own = keyFile();
    const QString ownKey = g_ClsClaves.ClaveCifrado();
    QByteArray foreign;
    QString guess;
    // Searches for a foreign key file under which the stored "1" deciphers to one ASCII letter or
    // digit, a character anybody could try.
    for (int tries = 0; tries < 50 && guess.isEmpty(); ++tries) {
        QFile::remove(ClsClaves::RutaArchivo());
        ASSERT_TRUE(ClsClaves::CreaArchivo());
        foreign = keyFile();
        const QString candidate = DescifraContrasena(CifraContrasena(QStringLiteral("1"), ownKey));
        if (candidate.size() == 1 && candidate.at(0).isLetterOrNumber() && candidate.at(0).unicode() < 128)
            guess = candidate;
    }
    ASSERT_FALSE(guess.isEmpty());
    putKeyFile(own);
    const QString path = testsupport::createLandedCentralDb(root.path(), QStringLiteral("jefe"));
    adodb::Connection base;
    base.openFile(path);
    // Two administrators, so that one is left to prove the own key file after the other is
    // suspended.
    base.execute(QStringLiteral("INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Contraseña, Estado_Empleado, "
                                "Intentos, Admin_Usuarios) VALUES (1, 'JEFE', 'JEFE', '%1', 'A', 0, 1), "
                                "(2, 'ADMIN', 'ADMIN', '%2', 'A', 0, 1);"
                                "INSERT INTO EmpleadosXGrupo VALUES (1, 1), (2, 1)")
                     .arg(CifraContrasena(QStringLiteral("1")), CifraContrasena(QStringLiteral("ADMIN"))));
    const auto start = [this] {
        delete login.data();
        boxes.clear();
        g_ClsAdo_Reinicia();
        login = new frmLogin({QStringLiteral("."), QStringLiteral("jefe")});
        return login->Form_Load();
    };
    putKeyFile(foreign);
    ASSERT_TRUE(start());
    QStringList wrong;
    // Collects five single characters, starting from '0', that differ from the guess ignoring
    // case. For a guess of "3" they are 0, 1, 2, 4 and 5.
    for (char c = '0'; wrong.size() < 5; ++c)
        if (QString(QLatin1Char(c)).compare(guess, Qt::CaseInsensitive) != 0)
            wrong << QString(QLatin1Char(c));
    for (const QString& password : wrong)
        attempt(QStringLiteral("JEFE"), password);
    boxes.clear();
    // The sixth try is the guess itself, but the fifth failure already suspended the user, so it
    // is refused.
    attempt(QStringLiteral("JEFE"), guess);
    EXPECT_EQ(boxes.texts(), QStringList{kSuspendido});
    EXPECT_EQ(openedMain(), nullptr);
    EXPECT_EQ(base.execute(QStringLiteral("SELECT Intentos || Estado_Empleado FROM Empleado WHERE ID_Empleado=1")).field(0).text(),
              QStringLiteral("5S"));
    // No check value was recorded for the foreign key file.
    EXPECT_EQ(base.execute(QStringLiteral("SELECT COUNT(*) FROM KeyFileCheck")).field(0).value().toInt(), 0);

    // The installation's own key file is still taken, and proven by the other administrator.
    putKeyFile(own);
    ASSERT_TRUE(start());
    attempt(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    EXPECT_NE(openedMain(), nullptr);
    EXPECT_EQ(schema::matchKeyFile(base), schema::KeyFileMatch::Matches);
    delete openedMain();
    base.close();
}

// A start that finds the database held by another process (another copy of the program saving,
// the end of day) says that it waits, with "Cancelar", and the event loop keeps running: the wait
// ends when the lock is given back, or, cancelled, ends the start with nothing more said.
TEST_F(Login, AStartWaitingForAHeldDatabaseSaysSoAndMayBeCancelled)
{
    // Finds the wait window by its object name, and only while it is shown.
    const auto waitWindow = []() -> QProgressDialog* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmEsperaBase") && w->isVisible())
                return qobject_cast<QProgressDialog*>(w);
        return nullptr;
    };
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "given back");
        adodb::Connection holder;
        holder.open(testsupport::centralConnectionString());
        // BEGIN IMMEDIATE takes the write lock and holds it until rollback.
        holder.execute(QStringLiteral("BEGIN IMMEDIATE"));
        QString said;
        bool fixedAndWhole = false;
        // Polls every 50 ms while the load waits in its event loop. At the first sight of the wait
        // window it stops, records the text and the sizing, then either cancels or gives the lock
        // back.
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QProgressDialog* window = waitWindow();
            if (!window)
                return;
            watch.stop();
            said = window->labelText();
            // Not resizable, so the window manager draws no resize handle under "Cancelar"; the
            // whole text and the button fit.
            fixedAndWhole = window->minimumSize() == window->maximumSize()
                            && window->size().expandedTo(window->sizeHint()) == window->size();
            if (cancel)
                window->findChild<QPushButton*>()->click();
            else
                holder.rollbackTrans();
        });
        watch.start();
        boxes.clear();
        endings.clear();
        g_ClsAdo_Reinicia();
        frmLogin window({QStringLiteral("."), QStringLiteral("central")});
        // The load succeeds when the lock is given back and fails when it is cancelled.
        EXPECT_EQ(window.Form_Load(), !cancel);
        EXPECT_TRUE(said.contains(root.filePath(QStringLiteral("central.db")) + QStringLiteral(" está en uso por otro proceso")))
            << qPrintable(said);
        EXPECT_TRUE(fixedAndWhole);
        EXPECT_EQ(waitWindow(), nullptr);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
        // Cancelling ends the program with status 0 and shows no box; giving the lock back ends
        // nothing.
        EXPECT_EQ(endings, cancel ? QList<int>({0}) : QList<int>());
        EXPECT_EQ(g_ClsAdo().conexion().isOpen(), !cancel);
        // After a cancel the holder still holds its transaction, so it is rolled back to free the
        // lock for the next round.
        if (holder.inTransaction())
            holder.rollbackTrans();
    }
}

TEST_F(Login, ADatabaseThatCannotTakeTheCountSaysSoAndLetsNobodyIn)
{
    const QString kSoloLectura = QStringLiteral("La base de datos no se puede escribir: es de solo lectura");
    // The count stands at 4, so one more counted failure would suspend the user.
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"), QStringLiteral("A"), 4);
    open();
    // Set on the login's own connection, so its writes fail while reads still work.
    g_ClsAdo().conexion().execute(QStringLiteral("PRAGMA query_only = 1"));
    attempt(QStringLiteral("CAJERO"), QStringLiteral("MALA"));
    // Not suspended, and not said to be.
    EXPECT_EQ(boxes.texts(), QStringList({kInvalida, kSoloLectura}));
    boxes.clear();
    attempt(QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    // The right password is refused too, because the count could not be reset.
    EXPECT_EQ(boxes.texts(), QStringList({kSoloLectura}));
    EXPECT_EQ(openedMain(), nullptr);
    EXPECT_EQ(column(QStringLiteral("Intentos")).toInt(), 4);
    EXPECT_EQ(column(QStringLiteral("Estado_Empleado")).toString(), QStringLiteral("A"));
}

TEST_F(Login, TypedLettersBecomeCapitalsButPastedTextStaysAsItIs)
{
    open();
    QTest::keyClicks(login->txtUserName, QStringLiteral("pe"));
    // QTest types ASCII only.
    QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
    QApplication::sendEvent(login->txtUserName, &enie);
    QTest::keyClicks(login->txtUserName, QStringLiteral("a 1"));
    // Letters, "ñ" among them, become capitals, while digits and blanks stay as typed.
    EXPECT_EQ(login->txtUserName->text(), QStringLiteral("PEÑA 1"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("abc"));
    EXPECT_EQ(login->txtPassword->text(), QStringLiteral("ABC"));

    login->txtUserName->clear();
    QApplication::clipboard()->setText(QStringLiteral("pegado"));
    // Skips the test where the clipboard does not keep the text.
    if (QApplication::clipboard()->text() != QStringLiteral("pegado"))
        GTEST_SKIP() << "no clipboard on this platform";
    // A paste keeps the lower-case text.
    QTest::keyClick(login->txtUserName, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(login->txtUserName->text(), QStringLiteral("pegado"));
}

TEST_F(Login, RightPasswordInAnyCaseOpensTheMainWindowAndClearsTheCount)
{
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"), QStringLiteral("A"), 3, true);
    open();
    // The user name and password are accepted in any case, and the count of 3 goes back to 0.
    attempt(QStringLiteral("cajero"), QStringLiteral("sEcReTo"));

    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(QStringLiteral("Intentos")).toInt(), 0);
    EXPECT_EQ(g_IdEmpleado, 7);
    EXPECT_TRUE(g_bAdminUsuarios);
    EXPECT_EQ(g_UsuarioActual, QStringLiteral("CAJERO"));
    MDIPrincipal* principal = openedMain();
    ASSERT_NE(principal, nullptr);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Vereduda Zorva"));
    // After the login the window is either deleted or hidden.
    EXPECT_TRUE(login.isNull() || !login->isVisible());
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(Login, FiveWrongPasswordsInARowSuspendTheUser)
{
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    open();
    // What another program reads while each box shows: the attempt is stored before it is said,
    // so ending the program then takes nothing back.
    QStringList whileShown;
    // Runs as each box is shown, recording count and state as they are stored at that moment.
    boxes.setWitness([&](const ui::Box&) {
        whileShown << column(QStringLiteral("Intentos")).toString() + column(QStringLiteral("Estado_Empleado")).toString();
    });
    for (int attemptNo = 1; attemptNo <= 4; ++attemptNo) {
        boxes.clear();
        whileShown.clear();
        attempt(QStringLiteral("CAJERO"), QStringLiteral("MALA"));
        EXPECT_EQ(boxes.texts(), QStringList({kInvalida}));
        // On the third attempt, for example, the box is shown with "3A" already stored.
        EXPECT_EQ(whileShown, QStringList({QString::number(attemptNo) + QLatin1Char('A')}));
        EXPECT_EQ(column(QStringLiteral("Intentos")).toInt(), attemptNo);
        EXPECT_EQ(column(QStringLiteral("Estado_Empleado")).toString(), QStringLiteral("A"));
    }
    // After a wrong password the user name stays and the password is selected for retyping.
    EXPECT_EQ(login->txtUserName->text(), QStringLiteral("CAJERO"));
    EXPECT_EQ(login->txtPassword->selectedText(), QStringLiteral("MALA"));

    boxes.clear();
    whileShown.clear();
    attempt(QStringLiteral("CAJERO"), QStringLiteral("MALA"));
    EXPECT_EQ(boxes.texts(), QStringList({kInvalida, kSuspendido}));
    // Both boxes of the fifth failure see "5S", so the suspension is stored before either is
    // shown.
    EXPECT_EQ(whileShown, QStringList({QStringLiteral("5S"), QStringLiteral("5S")}));
    boxes.setWitness({});
    EXPECT_EQ(boxes.boxes().last().icon(), ui::Critical);
    EXPECT_EQ(boxes.boxes().last().caption, QStringLiteral("Login"));
    EXPECT_EQ(column(QStringLiteral("Intentos")).toInt(), 5);
    EXPECT_EQ(column(QStringLiteral("Estado_Empleado")).toString(), QStringLiteral("S"));

    // Suspended: refused before the password is looked at, and nothing is counted.
    boxes.clear();
    // A suspended user gets the message with the Information icon, while suspension itself showed
    // Critical, and the boxes are emptied.
    attempt(QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    ASSERT_EQ(boxes.texts(), QStringList({kSuspendido}));
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Information);
    EXPECT_EQ(column(QStringLiteral("Intentos")).toInt(), 5);
    EXPECT_TRUE(login->txtUserName->text().isEmpty());
    EXPECT_TRUE(login->txtPassword->text().isEmpty());
    EXPECT_EQ(openedMain(), nullptr);
}

TEST_F(Login, ASuccessfulLoginStartsTheCountAgain)
{
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"), QStringLiteral("A"), 4);
    open();
    attempt(QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    EXPECT_EQ(column(QStringLiteral("Intentos")).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("Estado_Empleado")).toString(), QStringLiteral("A"));
}

TEST_F(Login, ACountNeverWrittenCountsAsNone)
{
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"), QStringLiteral("A"), QVariant());
    open();
    attempt(QStringLiteral("CAJERO"), QStringLiteral("MALA"));
    EXPECT_EQ(column(QStringLiteral("Intentos")).toInt(), 1);
}

TEST_F(Login, AStoredPasswordThatDoesNotDecipherIsAWrongPassword)
{
    // Each value is SQL text placed straight into the UPDATE: two quoted strings, an empty string
    // and NULL. Each is attempted with an empty password.
    for (const QString& stored : {QStringLiteral("'=='"), QStringLiteral("'@@@'"), QStringLiteral("''"), QStringLiteral("NULL")}) {
        SCOPED_TRACE(stored.toStdString());
        db.execute(QStringLiteral("DELETE FROM Empleado"));
        addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("X"));
        db.execute(QStringLiteral("UPDATE Empleado SET Contraseña = %1").arg(stored));
        open();
        attempt(QStringLiteral("CAJERO"), QString());
        EXPECT_EQ(boxes.texts(), QStringList({kInvalida}));
        EXPECT_EQ(column(QStringLiteral("Intentos")).toInt(), 1);
        EXPECT_EQ(openedMain(), nullptr);
        // `open` builds a new login each round, so the previous one is deleted first.
        delete login.data();
    }
}

TEST_F(Login, RefusedUsersGetTheirMessageAndEmptyBoxes)
{
    // State "N" is refused with its own message, and the lower-case "s" is checked at the end.
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"), QStringLiteral("N"));
    addEmployee(8, QStringLiteral("MESERO"), QStringLiteral("SECRETO"), QStringLiteral("s"));
    open();
    struct Case {
        QString user;
        QString message;
    } cases[] = {
        {QStringLiteral("NADIE"), QStringLiteral("El usuario es incorrecto, intente de nuevo")},
        // The apostrophe is doubled in the query: no row, no SQL error.
        {QStringLiteral("O'NADIE"), QStringLiteral("El usuario es incorrecto, intente de nuevo")},
        {QStringLiteral("CAJERO"), QStringLiteral("El usuario ya no labora en la empresa, contacte al administrador")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        boxes.clear();
        attempt(c.user, QStringLiteral("SECRETO"));
        ASSERT_EQ(boxes.texts(), QStringList({c.message}));
        EXPECT_EQ(boxes.boxes().first().icon(), ui::Information);
        EXPECT_TRUE(login->txtUserName->text().isEmpty());
        EXPECT_TRUE(login->txtPassword->text().isEmpty());
        // After a refusal the focus goes back to the user name box.
        EXPECT_EQ(login->focusWidget(), login->txtUserName);
    }
    // The state letters compare exactly: a lower-case "s" is no suspension.
    boxes.clear();
    attempt(QStringLiteral("MESERO"), QStringLiteral("SECRETO"));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(g_IdEmpleado, 8);
}

TEST_F(Login, AQueryThatFailsIsReportedAndTheUserMayTryAgain)
{
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    open();
    // With the table renamed, the login's query fails.
    db.execute(QStringLiteral("ALTER TABLE Empleado RENAME TO EmpleadoAparte"));
    attempt(QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    ASSERT_EQ(boxes.texts(), QStringList({QStringLiteral("¡Usuario inexistente ó contraseña invalida!")}));
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Login"));
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_TRUE(login->txtUserName->text().isEmpty());
    EXPECT_TRUE(endings.isEmpty());
}

TEST_F(Login, AnEmployeeKeyBeyondSixteenBitsIsNotLoggedIn)
{
    // 40000 is above the qint16 maximum of 32767, so this key cannot be held in `g_IdEmpleado`;
    // the login is refused and the value stays 0.
    addEmployee(40000, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    open();
    attempt(QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("¡Usuario inexistente ó contraseña invalida!")}));
    EXPECT_EQ(openedMain(), nullptr);
    EXPECT_EQ(g_IdEmpleado, 0);
    EXPECT_TRUE(login->PicRojo->isVisibleTo(login));
}

TEST_F(Login, TheLightsFollowTheAttempts)
{
    addEmployee(7, QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    open();
    // Gives the letters of the visible lights: R for PicRojo, A for PicAmarillo and V for
    // PicVerde. Red shows at rest, amber after a failure, red again once anything is typed, and
    // green after a success.
    const auto lit = [this] {
        QString colours;
        if (login->PicRojo->isVisibleTo(login)) colours += QLatin1Char('R');
        if (login->PicAmarillo->isVisibleTo(login)) colours += QLatin1Char('A');
        if (login->PicVerde->isVisibleTo(login)) colours += QLatin1Char('V');
        return colours;
    };
    EXPECT_EQ(lit(), QStringLiteral("R"));
    attempt(QStringLiteral("CAJERO"), QStringLiteral("MALA"));
    EXPECT_EQ(lit(), QStringLiteral("A"));
    QTest::keyClicks(login->txtUserName, QStringLiteral("x"));
    EXPECT_EQ(lit(), QStringLiteral("R"));
    attempt(QStringLiteral("CAJERO"), QStringLiteral("MALA"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("x"));
    EXPECT_EQ(lit(), QStringLiteral("R"));
    attempt(QStringLiteral("CAJERO"), QStringLiteral("SECRETO"));
    // A successful login may already have deleted the window, so the green light is checked only
    // when it still exists.
    if (login) {
        EXPECT_EQ(lit(), QStringLiteral("V"));
    }
}

TEST_F(Login, CancelAndEscapeEndTheProgram)
{
    open();
    login->show();
    // The Cancel click and an Escape in the user box each end the program with status 0, and
    // neither shows a box.
    QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(endings, QList<int>({0}));
    QTest::keyClick(login->txtUserName, Qt::Key_Escape);
    EXPECT_EQ(endings, QList<int>({0, 0}));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Login, TheDesignHasItsCaptionTipsAndButtons)
{
    open();
    EXPECT_EQ(login->windowTitle(), QStringLiteral("Ingreso"));
    EXPECT_EQ(login->lblLabels[0]->text(), QStringLiteral("&Usuario:"));
    EXPECT_EQ(login->lblLabels[1]->text(), QStringLiteral("&Contraseña:"));
    EXPECT_EQ(login->txtUserName->toolTip(), QStringLiteral("Nombre de usuario"));
    EXPECT_EQ(login->txtPassword->toolTip(), QStringLiteral("Contraseña sensitiva a mayusculas y minusculas"));
    EXPECT_EQ(login->txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(login->cmdOK->isDefault());
    QWidget* afterUser = login->txtUserName->nextInFocusChain();
    // Skips widgets that take no focus to find the next focus stop after the user name.
    while (afterUser && afterUser->focusPolicy() == Qt::NoFocus)
        afterUser = afterUser->nextInFocusChain();
    EXPECT_EQ(afterUser, login->txtPassword);
}

TEST(Inicio, TheLoginOpensOnceOnAClickAKeyOrTheTimer)
{
    int shown = 0;
    {
        // The splash gets a callback that counts how often the login is shown. A click shows it
        // once and stops the timer, and a later timer tick does nothing. The splash then removes
        // itself through a deferred delete.
        QPointer<frmInicio> splash = new frmInicio([&shown] { ++shown; });
        EXPECT_EQ(splash->TmrInicio()->interval(), 5000);
        EXPECT_TRUE(splash->TmrInicio()->isActive());
        splash->show();
        QTest::mouseClick(splash, Qt::LeftButton);
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(splash->TmrInicio()->isActive());
        splash->TmrInicio_Timer();
        EXPECT_EQ(shown, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull());
    }
    {
        QPointer<frmInicio> splash = new frmInicio([&shown] { ++shown; });
        splash->show();
        // Any key does the same as a click.
        QTest::keyClick(splash, Qt::Key_A);
        EXPECT_EQ(shown, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        QPointer<frmInicio> splash = new frmInicio([&shown] { ++shown; });
        // Without being shown, the timer tick alone shows the login.
        splash->TmrInicio_Timer();
        EXPECT_EQ(shown, 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
