// The login never suspends the last employee able to administer: from his fifth failure in a row he
// waits before each next try instead, longer each time, at every station and after a restart.
#include "mainwindow_fixture.h"

#include "foundation/database/cls_ado.h"
#include "mainwindow/frm_login.h"
#include "mainwindow/mdi_principal.h"
#include "platform/clock/clock.h"
#include "platform/keys/clsclaves.h"
#include "schema/key_file_check.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

const QString kInvalida = QStringLiteral("¡Contraseña invalida!");
const QString kSuspendido = QStringLiteral("Usuario suspendido, contacte al administrador");
const QString kAdministradores[] = {QStringLiteral("ADMIN"), QStringLiteral("JEFE"), QStringLiteral("GERENTE")};

QString waitText(const QString& user, const QString& left)
{
    return QStringLiteral("Demasiados intentos fallidos de %1: espere %2 para volver a intentarlo.").arg(user, left);
}

} // namespace

class LoginEspera : public MainWindowDb {
protected:
    // One login window on a connection of its own, as a program at another station has it.
    struct Station {
        QPointer<frmLogin> window;
        adodb::Connection connection;
    };

    void SetUp() override
    {
        MainWindowDb::SetUp();
        appclock::setNow(QDateTime(QDate(2027, 4, 12), QTime(9, 0)));
    }
    void TearDown() override
    {
        closeStations();
        MainWindowDb::TearDown();
    }

    // Employees 1.. as the administrators named, each a user administrator in ADMINISTRADORES
    // (every right), their password their name; CAJERO (9) in a group without rights.
    void staff(int administrators)
    {
        db.execute(QStringLiteral("DELETE FROM EmpleadosXGrupo; DELETE FROM Empleado"));
        for (int i = 0; i < administrators; ++i) {
            addEmployee(i + 1, kAdministradores[i], kAdministradores[i], QStringLiteral("A"), 0, true);
            join(i + 1, 1);
        }
        addEmployee(9, QStringLiteral("CAJERO"), QStringLiteral("CAJERO"));
    }

    Station& station()
    {
        // A fresh connection object: the one the gateway holds now stays with its station.
        g_ClsAdo().setConexion(adodb::Connection());
        auto s = std::make_unique<Station>();
        s->window = new frmLogin({QStringLiteral("."), QStringLiteral("central")});
        EXPECT_TRUE(s->window->Form_Load());
        s->connection = g_ClsAdo().conexion();
        stations.push_back(std::move(s));
        return *stations.back();
    }
    void closeStations()
    {
        for (const auto& s : stations) {
            delete s->window.data();
            s->connection.close();
        }
        stations.clear();
        delete openedMain();
    }
    void attempt(Station& s, const QString& user, const QString& password)
    {
        g_ClsAdo().setConexion(s.connection);
        boxes.clear();
        s.window->txtUserName->setText(user);
        s.window->txtPassword->setText(password);
        s.window->cmdOK_Click();
    }
    QString state(const QString& user)
    {
        return scalar(QStringLiteral("SELECT IFNULL(Intentos, 0) || Estado_Empleado FROM Empleado WHERE Usuario = '%1'")
                          .arg(user))
            .toString();
    }
    // What the station's window says of the wait, empty when it says nothing; "Aceptar" is
    // disabled exactly while it says it.
    QString said(const Station& s)
    {
        const bool shown = s.window->lblEspera->isVisibleTo(s.window);
        EXPECT_EQ(s.window->cmdOK->isEnabled(), !shown);
        return shown ? s.window->lblEspera->text() : QString();
    }
    void passSeconds(int seconds) { appclock::setNow(appclock::now().addSecs(seconds)); }
    MDIPrincipal* openedMain() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<MDIPrincipal*>(w))
                return m;
        return nullptr;
    }
    QString dayLog() const
    {
        QString text;
        for (QDirIterator it(root.path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

    std::vector<std::unique_ptr<Station>> stations;
};

// One, two and three administrators, their fifth failures in every order, each user's tries taking
// turns at two stations: all but the last are suspended, the last waits and comes in after it.
TEST_F(LoginEspera, TheLastWhoCanAdministerIsNeverSuspendedInAnyOrderFromAnyStation)
{
    for (int administrators = 1; administrators <= 3; ++administrators) {
        QList<int> order;
        for (int i = 0; i < administrators; ++i)
            order << i;
        do {
            QStringList names;
            for (int i : order)
                names << kAdministradores[i];
            SCOPED_TRACE(names.join(QLatin1Char(',')).toStdString());
            closeStations();
            staff(administrators);
            Station* at[] = {&station(), &station()};
            for (int n = 0; n < administrators; ++n) {
                const QString user = names.at(n);
                const bool last = n == administrators - 1;
                for (int i = 1; i <= 5; ++i)
                    attempt(*at[i % 2], user, QStringLiteral("MALA"));
                EXPECT_EQ(boxes.texts(), last ? QStringList{kInvalida} : QStringList({kInvalida, kSuspendido}));
                EXPECT_EQ(state(user), last ? QStringLiteral("5A") : QStringLiteral("5S"));
                EXPECT_EQ(said(*at[1]), last ? waitText(user, QStringLiteral("0:30")) : QString());
            }
            // Anybody else is suspended as always.
            for (int i = 1; i <= 5; ++i)
                attempt(*at[0], QStringLiteral("CAJERO"), QStringLiteral("MALA"));
            EXPECT_EQ(state(QStringLiteral("CAJERO")), QStringLiteral("5S"));

            const QString last = names.last();
            attempt(*at[0], last, last);
            EXPECT_EQ(openedMain(), nullptr);
            EXPECT_EQ(state(last), QStringLiteral("5A"));
            passSeconds(30);
            attempt(*at[0], last, last);
            EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
            EXPECT_NE(openedMain(), nullptr);
            EXPECT_EQ(state(last), QStringLiteral("0A"));
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// The wait doubles with each further failure up to an hour; while it runs the password is not
// looked at and nothing is counted, at this station, at another, and after a restart. A count put
// back to 0 (the employee's save, or the statement of the README) lifts it at once.
TEST_F(LoginEspera, TheWaitGrowsHoldsEverywhereAndIsLogged)
{
    staff(1);
    Station& here = station();
    for (int i = 1; i <= 4; ++i)
        attempt(here, QStringLiteral("ADMIN"), QStringLiteral("MALA"));
    EXPECT_EQ(said(here), QString());

    const struct {
        int attempt;
        const char* wait;
        int seconds;
    } waits[] = {{5, "0:30", 30},    {6, "1:00", 60},     {7, "2:00", 120},    {8, "4:00", 240},   {9, "8:00", 480},
                 {10, "16:00", 960}, {11, "32:00", 1920}, {12, "60:00", 3600}, {13, "60:00", 3600}};
    for (const auto& w : waits) {
        SCOPED_TRACE(w.attempt);
        attempt(here, QStringLiteral("ADMIN"), QStringLiteral("MALA"));
        EXPECT_EQ(state(QStringLiteral("ADMIN")), QString::number(w.attempt) + QLatin1Char('A'));
        EXPECT_EQ(said(here), waitText(QStringLiteral("ADMIN"), QLatin1String(w.wait)));
        passSeconds(w.seconds);
        here.window->TmrEspera_Timer();
        EXPECT_EQ(said(here), QString());
    }

    attempt(here, QStringLiteral("ADMIN"), QStringLiteral("MALA"));
    passSeconds(600);
    here.window->TmrEspera_Timer();
    EXPECT_EQ(said(here), waitText(QStringLiteral("ADMIN"), QStringLiteral("50:00")));
    // The right password, here, at another station and after a restart: refused unread.
    Station& there = station();
    for (Station* s : {&here, &there, &station()}) {
        attempt(*s, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
        EXPECT_EQ(said(*s), waitText(QStringLiteral("ADMIN"), QStringLiteral("50:00")));
        EXPECT_EQ(openedMain(), nullptr);
        EXPECT_EQ(state(QStringLiteral("ADMIN")), QStringLiteral("14A"));
    }
    const QString log = dayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Contraseña invalida de ADMIN (intento 14); no se suspende, es el último que "
                                            "puede administrar: debe esperar 3600 segundos.")))
        << qPrintable(log);
    EXPECT_EQ(log.count(QStringLiteral("Ingreso de ADMIN rechazado sin revisar la contraseña: debe esperar hasta "
                                       "2027-04-12 ")),
              3);

    // A clock put back never makes the wait longer than the count asks.
    passSeconds(-86400);
    attempt(there, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
    EXPECT_EQ(said(there), waitText(QStringLiteral("ADMIN"), QStringLiteral("60:00")));
    passSeconds(86400);

    db.execute(QStringLiteral("UPDATE Empleado SET Estado_Empleado = 'A', Intentos = 0 WHERE Usuario = 'ADMIN'"));
    attempt(there, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    EXPECT_NE(openedMain(), nullptr);
}

// The wait is shown by a timer: the window keeps taking keys and clicks, another user may come in
// meanwhile, and the window lets the user try again once the clock has passed the wait.
TEST_F(LoginEspera, TheWindowStaysResponsiveWhileAUserWaits)
{
    staff(1);
    Station& here = station();
    frmLogin* window = here.window;
    window->show();
    for (int i = 1; i <= 5; ++i)
        attempt(here, QStringLiteral("ADMIN"), QStringLiteral("MALA"));
    EXPECT_TRUE(window->TmrEspera()->isActive());
    EXPECT_EQ(window->TmrEspera()->interval(), 1000);
    EXPECT_EQ(said(here), waitText(QStringLiteral("ADMIN"), QStringLiteral("0:30")));

    // Another user in the box: "Aceptar" is his; the wait shows again with the name back.
    window->txtUserName->clear();
    QTest::keyClicks(window->txtUserName, QStringLiteral("cajero"));
    EXPECT_EQ(said(here), QString());
    window->txtUserName->clear();
    QTest::keyClicks(window->txtUserName, QStringLiteral("admin"));
    EXPECT_EQ(said(here), waitText(QStringLiteral("ADMIN"), QStringLiteral("0:30")));
    // Enter presses no disabled "Aceptar": not even a refused try.
    boxes.clear();
    QTest::keyClick(window->txtPassword, Qt::Key_Return);
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    EXPECT_EQ(state(QStringLiteral("ADMIN")), QStringLiteral("5A"));
    EXPECT_FALSE(dayLog().contains(QStringLiteral("Ingreso de ADMIN rechazado")));

    // The event loop's own tick ends the wait once the clock has passed it.
    passSeconds(30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->cmdOK->isEnabled(); }, 3000));
    EXPECT_FALSE(window->lblEspera->isVisible());
    EXPECT_FALSE(window->TmrEspera()->isActive());

    attempt(here, QStringLiteral("ADMIN"), QStringLiteral("MALA"));
    EXPECT_EQ(said(here), waitText(QStringLiteral("ADMIN"), QStringLiteral("1:00")));
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(endings, QList<int>({0}));
    endings.clear();
    attempt(here, QStringLiteral("CAJERO"), QStringLiteral("CAJERO"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    EXPECT_NE(openedMain(), nullptr);
}

// Under a key file that no password has proven yet, an administrator's right password fails and
// counts. With one administrator he waits instead of being suspended, and comes in once his own
// key file is back; with two the first is suspended and the other waits.
TEST_F(LoginEspera, UnderAnUnprovenKeyFileTheLastAdministratorWaitsAndComesInWithHisKeyFileBack)
{
    const auto keyFile = [] {
        QFile f(ClsClaves::RutaArchivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto putKeyFile = [](const QByteArray& contents) {
        QFile f(ClsClaves::RutaArchivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    };
    const QByteArray own = keyFile();
    for (int administrators = 1; administrators <= 2; ++administrators) {
        SCOPED_TRACE(administrators);
        closeStations();
        staff(administrators);
        db.execute(QStringLiteral("DELETE FROM KeyFileCheck"));
        QFile::remove(ClsClaves::RutaArchivo());
        ASSERT_TRUE(ClsClaves::CreaArchivo());
        Station& here = station();
        const QString last = kAdministradores[administrators - 1];
        for (int n = 0; n < administrators; ++n) {
            for (int i = 1; i <= 5; ++i)
                attempt(here, kAdministradores[n], kAdministradores[n]);
        }
        if (administrators == 2) {
            EXPECT_EQ(state(QStringLiteral("ADMIN")), QStringLiteral("5S"));
        }
        EXPECT_EQ(state(last), QStringLiteral("5A"));
        EXPECT_EQ(said(here), waitText(last, QStringLiteral("0:30")));

        putKeyFile(own);
        attempt(here, last, last);
        EXPECT_EQ(openedMain(), nullptr);
        passSeconds(30);
        attempt(here, last, last);
        EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
        EXPECT_NE(openedMain(), nullptr);
        EXPECT_EQ(schema::matchKeyFile(db), schema::KeyFileMatch::Matches);
    }
}
