// The end of day's files in the data root: found from the roots as a user types them, and the
// program's own whatever another user of the machine plants there.
#include "fin_dia_fixture.h"

#include "../support/planted.h"
#include "endofday/archivo_terminal.h"
#include "endofday/copia_archivo.h"
#include "endofday/falla_paso.h"
#include "endofday/fin_dia_entrada.h"
#include "foundation/database/cls_ado.h"
#include "platform/paths/paths.h"
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

using planted::Kind;

namespace {

struct Salida {
    int estado = -1;
    QString errores;
};

// The working folder as it was, back on every way out.
class CarpetaDeTrabajo {
public:
    explicit CarpetaDeTrabajo(const QString& carpeta) : m_antes(QDir::currentPath()) { QDir::setCurrent(carpeta); }
    ~CarpetaDeTrabajo() { QDir::setCurrent(m_antes); }
    CarpetaDeTrabajo(const CarpetaDeTrabajo&) = delete;
    CarpetaDeTrabajo& operator=(const CarpetaDeTrabajo&) = delete;

private:
    QString m_antes;
};

} // namespace

class FinDiaArchivos : public SoldTerminalsTest {
protected:
    Salida corre()
    {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        Salida s;
        s.estado = CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), out, err);
        s.errores = readAll(err);
        std::fclose(out);
        std::fclose(err);
        return s;
    }
    int ordenesCentrales()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE ID_Comanda IN (418, 419, 420)")).toInt();
    }
};

// ZORVA_DATA=data ZORVA_SHARES=data/shares, typed from the folder above the data root: the day
// closes from the menu and unattended, every terminal collected and sent its database, and nothing
// is looked for or made in a data root inside the data root.
TEST_F(FinDiaArchivos, ARelativeDataRootClosesTheDayFromTheMenuAndUnattended)
{
    const QFileInfo raiz(root.path());
    const CarpetaDeTrabajo arriba(raiz.absolutePath());
    qputenv("ZORVA_DATA", QFile::encodeName(raiz.fileName()));
    qputenv("ZORVA_SHARES", QFile::encodeName(raiz.fileName() + QStringLiteral("/shares")));
    g_ClsAdo().Cerrar();
    ASSERT_TRUE(g_ClsAdo().Conectar(QStringLiteral("."), QStringLiteral("central"), QStringLiteral("vypjv_ok"),
                                    QStringLiteral("quorma3048")));

    answers.answer(ui::Yes);
    mnuUtlProcFin_Click();
    ASSERT_FALSE(answers.boxes().isEmpty());
    EXPECT_EQ(answers.boxes().last().text, QStringLiteral("Proceso terminado"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    EXPECT_EQ(ordenesCentrales(), 2);
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));

    sellOnShare(QStringLiteral("CAJA1"), 420, 1003, 80);
    const Salida s = corre();
    EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("17032024"));
    EXPECT_EQ(ordenesCentrales(), 3);
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(raiz.fileName())));
}

namespace {

// Something another user planted where the end of day writes in the data root.
struct Plantado {
    const char* caso;
    Kind tipo;
    const char* en;      // below the data root
    bool carpeta;        // a folder is planted, or linked to
    const char* motivo;  // what the refusal says of it
};

const char* const kEnlace = "es un enlace simbólico y no se sigue";
const char* const kAjeno = "es de otro usuario";
const char* const kOtroNombre = "tiene otro nombre (un enlace)";

const Plantado kPlantados[] = {
    {"carpeta_de_la_terminal_enlace", Kind::Link, "CAJA1", true, kEnlace},
    {"carpeta_de_la_terminal_ajena", Kind::Foreign, "CAJA1", true, kAjeno},
    {"copia_traida_enlace", Kind::Link, "CAJA1/Zorva_Terminal.mdb", false, kEnlace},
    {"copia_traida_enlace_duro", Kind::HardLink, "CAJA1/Zorva_Terminal.mdb", false, kOtroNombre},
    {"copia_de_la_plantilla_enlace", Kind::Link, "Zorva_Terminal.mdb", false, kEnlace},
    {"copia_de_la_plantilla_enlace_duro", Kind::HardLink, "Zorva_Terminal.mdb", false, kOtroNombre},
    {"copia_de_la_plantilla_ajena", Kind::Foreign, "Zorva_Terminal.mdb", false, kAjeno},
    {"diario_de_la_copia_ajeno", Kind::Foreign, "Zorva_Terminal.mdb-journal", false, kAjeno},
    {"plantilla_enlace", Kind::Link, "Plantilla.mdb", false, kEnlace},
    {"plantilla_ajena", Kind::Foreign, "Plantilla.mdb", false, kAjeno},
    {"carpeta_compartida_enlace", Kind::Link, "shares", true, kEnlace},
    {"carpeta_compartida_ajena", Kind::Foreign, "shares", true, kAjeno},
    {"candado_enlace_duro", Kind::HardLink, "fin_dia.lock", false, kOtroNombre},
    {"candado_ajeno", Kind::Foreign, "fin_dia.lock", false, kAjeno},
};

} // namespace

class FinDiaPlantado : public FinDiaArchivos, public ::testing::WithParamInterface<const Plantado*> {};

// Run as root in a data root another user can write: what he planted is never followed, written
// or chmod-ed, from the menu or unattended; the run says what and where before it stops any
// terminal or changes anything, and the terminals' sales wait on their shares.
TEST_P(FinDiaPlantado, IsRefusedBeforeAnythingChangesAndNothingOutsideIsWritten)
{
    const Plantado& p = *GetParam();
    if (!planted::canPlant(p.tipo))
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir fuera;
    const QString en = root.filePath(QLatin1String(p.en));
    const QString destino = fuera.filePath(QLatin1String(p.carpeta ? "carpeta" : "archivo"));
    QDir().mkpath(QFileInfo(en).absolutePath());
    if (QFileInfo(en).isDir()) {
        // The shares, moved out with what the terminals sold, and reached through the link.
        ASSERT_TRUE(QDir().rename(en, destino));
    } else if (p.carpeta) {
        ASSERT_TRUE(QDir().mkpath(destino));
    } else {
        // A database of the program's, which the run would take as its own.
        ASSERT_TRUE(QFile::copy(templateFile(), destino));
        ASSERT_TRUE(QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                       | QFileDevice::ReadOther));
        QFile::remove(en);
    }
    ASSERT_TRUE(planted::plant(p.tipo, en, destino, p.carpeta));
    const QStringList antes = planted::snapshot(fuera.path());
    const QByteArray caja1 = bytes(shareFile(QStringLiteral("CAJA1")));

    EXPECT_EQ(run(true).desenlace, findia::DesenlaceFinDia::NoIniciado);
    ASSERT_EQ(answers.boxes().size(), 1);
    EXPECT_EQ(answers.boxes().at(0).icon(), ui::Critical);
    EXPECT_TRUE(answers.boxes().at(0).text.contains(en) && answers.boxes().at(0).text.contains(QString::fromUtf8(p.motivo)))
        << answers.boxes().at(0).text.toStdString();
    const Salida s = corre();
    EXPECT_EQ(s.estado, kNoCerrado);
    EXPECT_TRUE(s.errores.contains(en) && s.errores.contains(QString::fromUtf8(p.motivo))) << s.errores.toStdString();

    EXPECT_EQ(planted::snapshot(fuera.path()), antes);
    EXPECT_EQ(commands(), QStringList());
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")).toInt(), 0);
    EXPECT_EQ(ordenesCentrales(), 0);
    if (p.en != std::string("shares")) {
        EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA1"))), caja1);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, FinDiaPlantado, ::testing::ValuesIn([] {
                             std::vector<const Plantado*> v;
                             for (const Plantado& p : kPlantados)
                                 v.push_back(&p);
                             return v;
                         }()),
                         [](const ::testing::TestParamInfo<const Plantado*>& info) { return std::string(info.param->caso); });

// Where each file is written, the same rule holds for what is planted after the run's checks: the
// fetch into the terminal's folder, the template's copy and a kept copy beside it, and the new
// database read to be sent are refused, and nothing outside is written.
TEST_F(FinDiaArchivos, EachWriteRefusesWhatIsPlantedInItsPlace)
{
    QTemporaryDir fuera;
    const QString archivo = fuera.filePath(QStringLiteral("archivo"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ajeno");
    }
    const QString carpeta = fuera.filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString share = shareFile(QStringLiteral("CAJA1"));
    const struct {
        const char* caso;
        Kind tipo;
        const char* en;
        bool carpeta;
        std::function<void()> escribe;
    } casos[] = {
        {"fetch into a linked folder", Kind::Link, "CAJA1", true,
         [&] { findia::TraeBaseTerminal(share, root.filePath(QStringLiteral("CAJA1"))); }},
        {"fetch into another user's folder", Kind::Foreign, "CAJA1", true,
         [&] { findia::TraeBaseTerminal(share, root.filePath(QStringLiteral("CAJA1"))); }},
        {"fetch over a second name", Kind::HardLink, "CAJA1/Zorva_Terminal.mdb", false,
         [&] { findia::TraeBaseTerminal(share, root.filePath(QStringLiteral("CAJA1"))); }},
        {"template copy over a second name", Kind::HardLink, "Zorva_Terminal.mdb", false, [] { findia::CopiaPlantilla(); }},
        {"template copy over another user's file", Kind::Foreign, "Zorva_Terminal.mdb", false, [] { findia::CopiaPlantilla(); }},
        {"kept copy over a link", Kind::Link, "CAJA1/Zorva_Terminal_15032024.mdb", false,
         [&] { findia::CopiaArchivoLocal(share, root.filePath(QStringLiteral("CAJA1/Zorva_Terminal_15032024.mdb"))); }},
        {"the database sent, read through a link", Kind::Link, "Zorva_Terminal.mdb", false,
         [&] { findia::EnviaArchivoTerminal(root.filePath(QStringLiteral("Zorva_Terminal.mdb")), share, findia::HuellaCompartida(share)); }},
    };
    for (const auto& c : casos) {
        if (!planted::canPlant(c.tipo))
            continue;
        SCOPED_TRACE(c.caso);
        QDir(root.filePath(QStringLiteral("CAJA1"))).removeRecursively();
        QFile::remove(root.filePath(QStringLiteral("CAJA1")));
        QFile::remove(root.filePath(QStringLiteral("Zorva_Terminal.mdb")));
        const QString en = root.filePath(QLatin1String(c.en));
        QDir().mkpath(QFileInfo(en).absolutePath());
        ASSERT_TRUE(planted::plant(c.tipo, en, c.carpeta ? carpeta : archivo, c.carpeta));
        const QStringList antes = planted::snapshot(fuera.path());
        const QByteArray vendido = bytes(share);
        try {
            c.escribe();
            ADD_FAILURE() << "written";
        } catch (const FallaPaso& f) {
            EXPECT_EQ(f.numero(), FallaPaso::ErrorAcceso);
            EXPECT_TRUE(f.descripcion().contains(en)) << f.descripcion().toStdString();
        }
        EXPECT_EQ(planted::snapshot(fuera.path()), antes);
        EXPECT_EQ(bytes(share), vendido);
    }
}
