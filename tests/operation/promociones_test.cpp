// Promotions: the record's checks and its rules with their groups.
#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "platform/clock/clock.h"
#include "platform/grid/grid.h"
#include "tests/foundation/forms/typing.h"
#include "tests/operation/operation_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

namespace {

// Column numbers of sprDetalle used with escribeCelda, text and eligeCombo. Maximo, Obsequios and
// Descuento follow on as 4, 5 and 6; columns 7 and 9 have no name here and are never written.
enum Columna { Minimo = 3, Maximo, Obsequios, Descuento, GpoProm = 8, GpoObseq = 10, Modif = 11 };

class PromocionesTest : public OperationDb {
protected:
    void SetUp() override
    {
        // A leap day. A new promotion's two dates default to it, as the first test checks, and it
        // is set before the base SetUp runs.
        appclock::setNow(QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
        OperationDb::SetUp();
        // Keys out of name order, some beyond 16 bits.
        db.execute(QStringLiteral("INSERT INTO Grupo_Promocional VALUES (2, 'ALFA'), (40000, 'ZETA'), (3, 'BETA')"));
        // Gift groups, one also with a key beyond 16 bits; by name, POSTRE comes before REFRESCO.
        db.execute(QStringLiteral("INSERT INTO Grupo_Obsequios VALUES (1, 'REFRESCO'), (70000, 'POSTRE')"));
    }
    void TearDown() override
    {
        // The reverse of SetUp's order: the clock is restored only after the base fixture is torn
        // down.
        OperationDb::TearDown();
        appclock::reset();
    }
    bool abreVentana() { return abre(QStringLiteral("mnuOpPromociones"), QStringLiteral("OpPromociones")) != nullptr; }
    QLineEdit* caja(const char* nombre) const { return control<QLineEdit>(QLatin1String(nombre)); }
    DateBox* fecha(const char* nombre) const { return control<DateBox>(QLatin1String(nombre)); }
    QTabWidget* sstFolder() const { return control<QTabWidget>(QStringLiteral("sstFolder")); }
    grid::Grid* sprDetalle() const { return control<grid::Grid>(QStringLiteral("sprDetalle")); }
    // True when focus is on w or inside it, so a control that keeps its focus in a child widget
    // still counts.
    static bool tieneFoco(QWidget* w)
    {
        QWidget* foco = QApplication::focusWidget();
        return foco && (foco == w || w->isAncestorOf(foco));
    }
    // Promotion 1 (2X1, active) has three rules and promotion 2 (HAPPY, inactive) has none. Rule 3
    // has no groups at all, and rule 2 points at gift group 70000.
    void guardaPromocion()
    {
        db.execute(QStringLiteral(
            "INSERT INTO Promocion (ID_Promocion, Nombre_Promocion, Tipo_Promocion, Fecha_Inicio_Promocion, "
            "Fecha_Fin_Promocion, Activo) VALUES (1, '2X1', 'M', '2024-02-01 00:00:00', '2024-12-31 00:00:00', 1), "
            "(2, 'HAPPY', 'P', '2024-02-01 00:00:00', '2024-12-31 00:00:00', 0)"));
        // Rule columns in order: rule key, promotion, minimum, maximum, gifts, discount, promo
        // group, gift group. Rule 1, for example, is minimum 2, maximum 3, 1 gift, 5 off, group
        // ALFA (2) and gift REFRESCO (1).
        db.execute(QStringLiteral("INSERT INTO Detalle_Promocion VALUES (1, 1, 2, 3, 1, 5, 2, 1), "
                                  "(2, 1, 4, NULL, 2, NULL, 3, 70000), (3, 1, 1, NULL, NULL, NULL, NULL, NULL)"));
    }
    QStringList promociones()
    {
        // One line per promotion, as ID|name|type|CantMesa|start|end|Activo. The dates are cast to
        // text, so a case compares the stored strings, in full or short form.
        return filas(QStringLiteral(
            "SELECT ID_Promocion, Nombre_Promocion, Tipo_Promocion, CantMesa, CAST(Fecha_Inicio_Promocion AS TEXT), "
            "CAST(Fecha_Fin_Promocion AS TEXT), Activo FROM Promocion ORDER BY 1"));
    }
    QStringList reglas() { return filas(QStringLiteral("SELECT * FROM Detalle_Promocion ORDER BY 1")); }
    // Text of column c in every grid row from 1 to rowCount, hidden rows included.
    QStringList columna(int c) const
    {
        QStringList out;
        for (int r = 1; r <= sprDetalle()->rowCount(); ++r)
            out << sprDetalle()->text(r, c);
        return out;
    }
};

// The fields are checked in order: name, type, dates, quantity per table. boxes is not cleared
// between saves, so each refusal adds one box and last() is the newest; there are four in all
// before the save that goes through.
TEST_F(PromocionesTest, ANewPromotionIsCheckedFieldByFieldOnItsOwnTab)
{
    ASSERT_TRUE(abreVentana());
    // Starting on the rules tab shows that Insert brings the record's tab back.
    sstFolder()->setCurrentIndex(1);
    pulsa(Qt::Key_Insert);
    EXPECT_EQ(sstFolder()->currentIndex(), 0);
    EXPECT_EQ(fecha("dtpInicio")->date(), QDate(2024, 2, 29));
    EXPECT_EQ(fecha("dtpFinal")->date(), QDate(2024, 2, 29));
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkActivo"))->isChecked());

    // The user looks at the rules, then accepts.
    sstFolder()->setCurrentIndex(1);
    // The refused save goes back to the first tab and puts focus on the field it names.
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Falta el campo de Nombre")});
    EXPECT_EQ(sstFolder()->currentIndex(), 0);
    EXPECT_TRUE(tieneFoco(caja("TxtNombre")));

    teclea(caja("TxtNombre"), QStringLiteral("2x1"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Falta el campo de Tipo"));
    EXPECT_TRUE(tieneFoco(control(QStringLiteral("cmbTipo"))));

    ASSERT_TRUE(elige(control<QComboBox>(QStringLiteral("cmbTipo")), QStringLiteral("Rango")));
    // An end of 2024-02-28 against the default start of 2024-02-29.
    fecha("dtpFinal")->setDate(QDate(2024, 2, 28));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("La fecha final no puede ser menor a la inicial"));
    EXPECT_EQ(boxes.boxes().last().icon(), ui::Exclamation);
    // Focus goes to the start date, not to the end that was just changed.
    EXPECT_TRUE(tieneFoco(fecha("dtpInicio")));

    fecha("dtpFinal")->setDate(QDate(2024, 3, 31));
    // 1.5 is refused as not a whole number; after the three refusals before it, this is the fourth
    // box.
    caja("txtCantidadXMesa")->setText(QStringLiteral("1.5"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("El campo de Cant. X Mesa debe ser un número entero"));
    EXPECT_EQ(boxes.texts().size(), 4);
    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
    EXPECT_EQ(cuenta(QStringLiteral("Promocion")), 0);

    // An empty quantity passes and is stored as NULL; no fifth box is shown.
    reemplaza(caja("txtCantidadXMesa"), QString());
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts().size(), 4);
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
    // The name is stored in capitals, Rango as R, and the unchecked box as 0.
    EXPECT_EQ(promociones(),
              QStringList{QStringLiteral("1|2X1|R|NULL|2024-02-29 00:00:00|2024-03-31 00:00:00|0")});
}

// Typed as on screen: Tab leaves a date box for the next control, so digits typed after it go to
// the next date, never into the month of the date just left.
TEST_F(PromocionesTest, TabWalksTheDatesOneBoxAtATimeAndADateTypedWholeIsStoredAsTyped)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    // Insert leaves focus in the name box, and keys go to whatever holds focus, as a user's would.
    teclea(QApplication::focusWidget(), QStringLiteral("MESA10"));
    pulsa(Qt::Key_Tab);
    // One letter picks the type that starts with it.
    teclea(QApplication::focusWidget(), QStringLiteral("P"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("cmbTipo"))->currentText(), QStringLiteral("Porcentaje"));
    pulsa(Qt::Key_Tab);
    teclea(QApplication::focusWidget(), QStringLiteral("10"));
    pulsa(Qt::Key_Tab);
    EXPECT_TRUE(tieneFoco(fecha("dtpInicio")));
    // One Tab per date box: Tab leaves dtpInicio as a whole, not just one part of it.
    pulsa(Qt::Key_Tab);
    ASSERT_TRUE(tieneFoco(fecha("dtpFinal")));
    // Eight digits with no separators give 2026-12-31.
    teclea(QApplication::focusWidget(), QStringLiteral("31122026"));
    pulsa(Qt::Key_Tab);
    EXPECT_TRUE(tieneFoco(control(QStringLiteral("chkActivo"))));
    // Back to the start: the date entered by Shift+Tab is replaced by the one typed.
    pulsa(Qt::Key_Backtab, Qt::ShiftModifier);
    // Two steps back from chkActivo land on the start date.
    pulsa(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(tieneFoco(fecha("dtpInicio")));
    QCoreApplication::processEvents();
    // Typed with slashes, this replaces the date that was there, giving 2024-03-01, while the end
    // keeps 2026-12-31.
    teclea(QApplication::focusWidget(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(fecha("dtpInicio")->date(), QDate(2024, 3, 1));
    EXPECT_EQ(fecha("dtpFinal")->date(), QDate(2026, 12, 31));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // CantMesa 10 is what was typed in the third box.
    EXPECT_EQ(promociones(),
              QStringList{QStringLiteral("1|MESA10|P|10|2024-03-01 00:00:00|2026-12-31 00:00:00|0")});
}

TEST_F(PromocionesTest, ANewRuleStoresTheGroupsPickedByNameAndNullForEmptyCells)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    teclea(caja("TxtNombre"), QStringLiteral("2x1"));
    ASSERT_TRUE(elige(control<QComboBox>(QStringLiteral("cmbTipo")), QStringLiteral("Minimo")));
    sstFolder()->setCurrentIndex(1);
    teclaEnGrid(sprDetalle(), Qt::Key_Insert);
    escribeCelda(sprDetalle(), 1, Minimo, QStringLiteral("2"));
    escribeCelda(sprDetalle(), 1, Obsequios, QStringLiteral("1"));
    escribeCelda(sprDetalle(), 1, Descuento, QStringLiteral("10"));
    // The combo lists groups by name (ALFA, BETA, ZETA), so index 2 is ZETA, key 40000.
    eligeCombo(sprDetalle(), 1, GpoProm, 2);
    // Gift groups by name are POSTRE then REFRESCO, so index 0 is POSTRE, key 70000.
    eligeCombo(sprDetalle(), 1, GpoObseq, 0);
    // A row added and dropped in the same edit leaves nothing.
    teclaEnGrid(sprDetalle(), Qt::Key_Insert);
    sprDetalle()->setActiveCell(2, Minimo);
    // A row that was never stored goes at once on Delete, unlike a stored row, which is only
    // hidden until the save.
    teclaEnGrid(sprDetalle(), Qt::Key_Delete);
    EXPECT_EQ(sprDetalle()->rowCount(), 1);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('/')).toStdString();
    // Key 1 for the first rule of promotion 1. Maximo, left empty, is NULL, and the groups are
    // stored by key although they were picked by name.
    EXPECT_EQ(reglas(), QStringList{QStringLiteral("1|1|2|NULL|1|10|40000|70000")});
    EXPECT_EQ(columna(GpoProm), QStringList{QStringLiteral("ZETA")});
    EXPECT_EQ(columna(GpoObseq), QStringList{QStringLiteral("POSTRE")});
    // No modifier was picked, so that cell stays empty.
    EXPECT_EQ(columna(Modif), QStringList{QString()});
}

TEST_F(PromocionesTest, RulesLeftEmptyAreNotStored)
{
    guardaPromocion();
    ASSERT_TRUE(abreVentana());
    const QStringList guardadas = reglas();
    // In a change, two rows appended and left empty around one with a discount.
    pulsa(Qt::Key_F6);
    sstFolder()->setCurrentIndex(1);
    teclaEnGrid(sprDetalle(), Qt::Key_Insert);
    teclaEnGrid(sprDetalle(), Qt::Key_Insert);
    escribeCelda(sprDetalle(), 5, Descuento, QStringLiteral("15"));
    teclaEnGrid(sprDetalle(), Qt::Key_Insert);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('/')).toStdString();
    // Only row 5 is stored, as rule 4 with just the discount 15; rows 4 and 6 leave nothing.
    EXPECT_EQ(reglas(), guardadas + QStringList{QStringLiteral("4|1|NULL|NULL|NULL|15|NULL|NULL")});

    // A new promotion with only an empty rule has no rule.
    caja("TxtNombre")->setFocus();
    pulsa(Qt::Key_Insert);
    teclea(caja("TxtNombre"), QStringLiteral("vacia"));
    ASSERT_TRUE(elige(control<QComboBox>(QStringLiteral("cmbTipo")), QStringLiteral("Rango")));
    sstFolder()->setCurrentIndex(1);
    teclaEnGrid(sprDetalle(), Qt::Key_Insert);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('/')).toStdString();
    // Stored as VACIA, in capitals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Promocion WHERE Nombre_Promocion='VACIA'")).toInt(), 1);
    // Still only the one rule added above: the new promotion's empty row gives none.
    EXPECT_EQ(reglas().size(), guardadas.size() + 1);
    // After the save the grid shows no rule for it.
    EXPECT_EQ(sprDetalle()->rowCount(), 0);
}

TEST_F(PromocionesTest, AStoredRuleChangesByItsComboAndGoesOnlyWhenSaved)
{
    guardaPromocion();
    ASSERT_TRUE(abreVentana());
    // A rule without groups shows too.
    EXPECT_EQ(columna(GpoProm), (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA"), QString()}));
    EXPECT_EQ(columna(GpoObseq), (QStringList{QStringLiteral("REFRESCO"), QStringLiteral("POSTRE"), QString()}));
    const QStringList guardadas = reglas();

    pulsa(Qt::Key_F6);
    sstFolder()->setCurrentIndex(1);
    sprDetalle()->setActiveCell(2, Minimo);
    // A stored rule is hidden, not removed, while the edit lasts.
    teclaEnGrid(sprDetalle(), Qt::Key_Delete);
    EXPECT_TRUE(sprDetalle()->isRowHidden(2));
    caja("TxtNombre")->setFocus();
    // Escape undoes the edit: the rule shows again and the table is as it was.
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(sprDetalle()->rowCount(), 3);
    EXPECT_FALSE(sprDetalle()->isRowHidden(2));
    EXPECT_EQ(reglas(), guardadas);

    pulsa(Qt::Key_F6);
    sstFolder()->setCurrentIndex(1);
    // Rule 1's gift group goes from REFRESCO (1) to POSTRE (70000), which is index 0 in name
    // order.
    eligeCombo(sprDetalle(), 1, GpoObseq, 0);
    sprDetalle()->setActiveCell(2, Minimo);
    teclaEnGrid(sprDetalle(), Qt::Key_Delete);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('/')).toStdString();
    // Rule 1 keeps its other values and now has 70000, rule 2 is gone, and rule 3 is untouched.
    EXPECT_EQ(reglas(), (QStringList{QStringLiteral("1|1|2|3|1|5|2|70000"),
                                     QStringLiteral("3|1|1|NULL|NULL|NULL|NULL|NULL")}));
    EXPECT_EQ(sprDetalle()->rowCount(), 2);
}

TEST_F(PromocionesTest, APromotionGoesWithItsRulesAndItsNameIsItsOwn)
{
    guardaPromocion();
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    // The name is stored in capitals, so "happy" clashes with promotion 2, HAPPY.
    teclea(caja("TxtNombre"), QStringLiteral("happy"));
    ASSERT_TRUE(elige(control<QComboBox>(QStringLiteral("cmbTipo")), QStringLiteral("Rango")));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el nombre de la promoción")});
    // The box's caption is the window's title.
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Promociones"));
    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
    pulsa(Qt::Key_Escape);

    boxes.clear();
    // The first record is then deleted; the checks below show it was 2X1, the promotion with
    // rules.
    ventanaAbierta->BotonPrimerRegistro();
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(promociones().size(), 1);
    // All three of its rules go with it.
    EXPECT_EQ(cuenta(QStringLiteral("Detalle_Promocion")), 0);
    // Nothing holds the groups any more.
    db.execute(QStringLiteral("DELETE FROM Grupo_Promocional"));
    db.execute(QStringLiteral("DELETE FROM Grupo_Obsequios"));
    // Both group tables empty out on delete: no rule points at them any more.
    EXPECT_EQ(cuenta(QStringLiteral("Grupo_Promocional")) + cuenta(QStringLiteral("Grupo_Obsequios")), 0);

    // HAPPY is what is left, and its type P shows as Porcentaje.
    EXPECT_EQ(filtra(QStringLiteral("Tipo")), QStringList{QStringLiteral("Porcentaje")});
}

// Another station (the test's own connection) changes the promotion or its rules while this window
// shows them: a save that would write over a column it changed unseen is refused and kept as typed;
// changes to other columns merge.
TEST_F(PromocionesTest, AChangeMeetingAnotherStationsChangeIsRefusedOnlyWhereTheyMeet)
{
    // The one message a refused save must show in these cases.
    const QString kOtroUsuario = QStringLiteral("El registro fue borrado o modificado por otro usuario");
    struct Caso {
        const char* nombre;
        // What is stored before the window opens, and what the other station writes after it
        // opened and once the edit began.
        QString antes;
        QString otraEstacion;
        QString despues;
        // What this window changes, once in edit mode.
        std::function<void()> cambia;
        bool rechazado;
        QStringList promocion;
        QStringList reglas;
    };
    // Helpers for the cases' changes: the name replaced in its box, rule 1's minimum written on
    // the rules tab, and the start date set to 2024-03-01.
    const auto nombre = [this](const char* texto) { reemplaza(caja("TxtNombre"), QLatin1String(texto)); };
    const auto minimo = [this](const char* texto) {
        sstFolder()->setCurrentIndex(1);
        escribeCelda(sprDetalle(), 1, Minimo, QLatin1String(texto));
    };
    const auto inicio = [this] { fecha("dtpInicio")->setDate(QDate(2024, 3, 1)); };
    const QString happy = QStringLiteral("2|HAPPY|P|NULL|2024-02-01 00:00:00|2024-12-31 00:00:00|0");
    // Expected promotions: promotion 1 with the given name, start and Activo, then HAPPY as
    // stored.
    const auto promo = [&](const char* n, const char* desde, const char* activo) {
        return QStringList{QStringLiteral("1|%1|M|NULL|%2|2024-12-31 00:00:00|%3").arg(QLatin1String(n),
                                                                                       QLatin1String(desde),
                                                                                       QLatin1String(activo)),
                           happy};
    };
    // Rule 1 with its minimum and maximum left open, e.g. regla1.arg("9", "8") gives
    // "1|1|9|8|1|5|2|1". otras holds rules 2 and 3 as stored, joined by a comma.
    const QString regla1 = QStringLiteral("1|1|%1|%2|1|5|2|1");
    const QString otras = QStringLiteral("2|1|4|NULL|2|NULL|3|70000,3|1|1|NULL|NULL|NULL|NULL|NULL");
    const auto reglasCon = [&](const QString& primera) { return QStringList{primera} + otras.split(QLatin1Char(',')); };
    // A statement that changes nothing, for the steps a case does not use.
    const QString nada = QStringLiteral("SELECT 1");
    // In "the same name" the other renames to PROMO UNO after the window opened and this types
    // promo tres, so the save is refused and PROMO UNO stays. In "the name and the other's flag"
    // the other only clears Activo, so both changes are stored.
    const QList<Caso> casos{
        {"the same name", nada,
         QStringLiteral("UPDATE Promocion SET Nombre_Promocion='PROMO UNO' WHERE ID_Promocion=1"), nada,
         [&] { nombre("promo tres"); }, true, promo("PROMO UNO", "2024-02-01 00:00:00", "1"),
         reglasCon(regla1.arg("2", "3"))},
        {"the name and the other's flag", nada, QStringLiteral("UPDATE Promocion SET Activo=0 WHERE ID_Promocion=1"),
         nada, [&] { nombre("promo tres"); }, false, promo("PROMO TRES", "2024-02-01 00:00:00", "0"),
         reglasCon(regla1.arg("2", "3"))},
        {"the date the other changed", nada,
         QStringLiteral("UPDATE Promocion SET Fecha_Inicio_Promocion='2024-02-15 00:00:00' WHERE ID_Promocion=1"), nada,
         inicio, true, promo("2X1", "2024-02-15 00:00:00", "1"), reglasCon(regla1.arg("2", "3"))},
        {"a date stored in its short form, changed here",
         QStringLiteral("UPDATE Promocion SET Fecha_Inicio_Promocion='2024-02-01' WHERE ID_Promocion=1"), nada, nada,
         inicio, false, promo("2X1", "2024-03-01 00:00:00", "1"), reglasCon(regla1.arg("2", "3"))},
        {"the promotion deleted", nada,
         QStringLiteral("DELETE FROM Detalle_Promocion; DELETE FROM Promocion WHERE ID_Promocion=1"), nada,
         [&] { nombre("promo tres"); }, true, {happy}, {}},
        {"the same cell of a rule", nada, nada,
         QStringLiteral("UPDATE Detalle_Promocion SET CantMinima=7 WHERE ID_Detalle_Promocion=1"),
         [&] { nombre("promo tres"); minimo("9"); }, true, promo("2X1", "2024-02-01 00:00:00", "1"),
         reglasCon(regla1.arg("7", "3"))},
        {"another cell of the rule", nada, nada,
         QStringLiteral("UPDATE Detalle_Promocion SET CantMaxima=8 WHERE ID_Detalle_Promocion=1"),
         [&] { minimo("9"); }, false, promo("2X1", "2024-02-01 00:00:00", "1"), reglasCon(regla1.arg("9", "8"))},
        {"the rule deleted", nada, nada, QStringLiteral("DELETE FROM Detalle_Promocion WHERE ID_Detalle_Promocion=1"),
         [&] { minimo("9"); }, true, promo("2X1", "2024-02-01 00:00:00", "1"), otras.split(QLatin1Char(','))},
        // The grid shows the other's change as the edit begins, and what is stored then is what
        // later changes are compared with.
        {"a rule changed before the edit began", nada,
         QStringLiteral("UPDATE Detalle_Promocion SET CantMinima=7 WHERE ID_Detalle_Promocion=1"), nada,
         [&] {
             // The grid read as the edit began shows the other's minimum 7, so writing 9 over it
             // is accepted.
             EXPECT_EQ(sprDetalle()->text(1, Minimo), QStringLiteral("7"));
             minimo("9");
         },
         false, promo("2X1", "2024-02-01 00:00:00", "1"), reglasCon(regla1.arg("9", "3"))},
        {"a rule changed before the edit and again during it", nada,
         QStringLiteral("UPDATE Detalle_Promocion SET CantMaxima=8 WHERE ID_Detalle_Promocion=1"),
         QStringLiteral("UPDATE Detalle_Promocion SET CantMinima=7 WHERE ID_Detalle_Promocion=1"),
         [&] { minimo("9"); }, true, promo("2X1", "2024-02-01 00:00:00", "1"), reglasCon(regla1.arg("7", "8"))},
    };
    // Each case resets both tables, writes antes and opens the window. The other station writes,
    // F6 begins the edit, the other writes again, then this window makes its change and saves.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db.execute(QStringLiteral("DELETE FROM Detalle_Promocion; DELETE FROM Promocion"));
        guardaPromocion();
        db.execute(caso.antes);
        ASSERT_TRUE(abreVentana());
        db.execute(caso.otraEstacion);
        pulsa(Qt::Key_F6);
        db.execute(caso.despues);
        caso.cambia();
        // The typed name and the minimum cells are kept, to show that a refused save leaves them
        // as typed.
        const QString nombreTecleado = caja("TxtNombre")->text();
        const QStringList celdas = columna(Minimo);
        boxes.clear();
        pulsa(Qt::Key_F5);

        if (caso.rechazado) {
            EXPECT_EQ(boxes.texts(), QStringList{kOtroUsuario});
            EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
            EXPECT_EQ(caja("TxtNombre")->text(), nombreTecleado);
            EXPECT_EQ(columna(Minimo), celdas);
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('/')).toStdString();
            EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
        }
        // The database is checked whichever way the save went.
        EXPECT_EQ(promociones(), caso.promocion);
        EXPECT_EQ(reglas(), caso.reglas);
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        // Escape only if still editing, then the closed window is destroyed before the next case
        // opens one.
        if (ventanaAbierta->Formas().Edicion())
            pulsa(Qt::Key_Escape);
        ventanaAbierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}



// Two stations on one promotion's dates: each changes one of them, valid against the other as its
// station read it, but stored together the end would come before the start. The save that would leave
// them so is refused with the window's own message once its transaction has been rolled back, and
// keeps its edit; dates merged in order are stored.
TEST_F(PromocionesTest, DatesMergedFromTwoStationsNeverEndBeforeTheyStart)
{
    // In the first case the record runs from 2027-03-15 to 2027-04-30. Here the end becomes 04-10,
    // which is valid against 03-15, while the other moves the start to 04-20. Together they would
    // end before they start, so the save is refused and the stored row keeps the other's start
    // with the old end.
    const struct {
        const char* nombre;
        const char* otraEstacion;
        const char* caja;
        QDate tecleada;
        bool rechazado;
        const char* guardadas;
    } casos[] = {
        {"the start moved past the end typed here", "UPDATE Promocion SET Fecha_Inicio_Promocion='2027-04-20 00:00:00'",
         "dtpFinal", QDate(2027, 4, 10), true, "2027-04-20 00:00:00|2027-04-30 00:00:00"},
        {"the end moved before the start typed here", "UPDATE Promocion SET Fecha_Fin_Promocion='2027-04-10 00:00:00'",
         "dtpInicio", QDate(2027, 4, 20), true, "2027-03-15 00:00:00|2027-04-10 00:00:00"},
        {"the start moved, still before the end typed here",
         "UPDATE Promocion SET Fecha_Inicio_Promocion='2027-04-01 00:00:00'", "dtpFinal", QDate(2027, 4, 10), false,
         "2027-04-01 00:00:00|2027-04-10 00:00:00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db.execute(QStringLiteral("DELETE FROM Promocion; INSERT INTO Promocion (ID_Promocion, Nombre_Promocion, "
                                  "Tipo_Promocion, Fecha_Inicio_Promocion, Fecha_Fin_Promocion, Activo) VALUES "
                                  "(1, 'PASCUA', 'M', '2027-03-15 00:00:00', '2027-04-30 00:00:00', 1)"));
        ASSERT_TRUE(abreVentana());
        pulsa(Qt::Key_F6);
        // The date is changed after F6 and before the other station writes.
        fecha(caso.caja)->setDate(caso.tecleada);
        db.execute(QString::fromUtf8(caso.otraEstacion));
        boxes.clear();
        QList<bool> enTransaccion;
        // Records, as each box is shown, whether a transaction is open; {false} means the
        // refusal's box appears only after the rollback.
        boxes.setWitness([&](const ui::Box&) { enTransaccion << g_ClsAdo().conexion().inTransaction(); });
        pulsa(Qt::Key_F5);
        const QString guardadas = QStringLiteral("SELECT CAST(Fecha_Inicio_Promocion AS TEXT) || '|' || "
                                                 "CAST(Fecha_Fin_Promocion AS TEXT) FROM Promocion");
        EXPECT_EQ(filas(guardadas), QStringList{QString::fromUtf8(caso.guardadas)});
        if (caso.rechazado) {
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("La fecha final no puede ser menor a la inicial")});
            EXPECT_EQ(enTransaccion, QList<bool>{false});
            EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
            // The refused date stays in its box.
            EXPECT_EQ(fecha(caso.caja)->date(), caso.tecleada);
            pulsa(Qt::Key_Escape);
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
        }
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        // The witness captures enTransaccion by reference, and that list ends with this pass of
        // the loop, so the witness is cleared before the next.
        boxes.setWitness(nullptr);
        ventanaAbierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
