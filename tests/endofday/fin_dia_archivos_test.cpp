// The end of day's files in the data root, found from the roots as a user types them.
#include "fin_dia_fixture.h"

#include "endofday/fin_dia_entrada.h"
#include "foundation/database/cls_ado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
