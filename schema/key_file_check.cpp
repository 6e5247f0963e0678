/*
 * Compares the key file's check value from g_ClsClaves.Verificacion() with the single row (Id 1)
 * of KeyFileCheck, records that value as proven, and words the messages shown when the two
 * disagree or nothing is proven yet. matchKeyFile reads the row's Digest and Proven, and
 * recordKeyFile writes the same row. Every message names the file by ClsClaves::RutaArchivo().
 */
#include "schema/key_file_check.h"

#include "platform/keys/clsclaves.h"

namespace schema {

KeyFileMatch matchKeyFile(adodb::Connection& connection)
{
    const QString propia = g_ClsClaves.Verificacion();
    const adodb::Recordset rs = connection.execute(QStringLiteral("SELECT Digest, Proven FROM KeyFileCheck WHERE Id = 1"));
    // No row, or no recordset at all, means no value was ever kept, so there is nothing to compare
    // against.
    if (rs.isNull() || rs.eof())
        return KeyFileMatch::NotRecorded;
    const bool igual = rs.field(0).text() == propia;
    // Any Proven other than 1 (0, or NULL read as 0) is unproven. The same digest gives
    // NotRecorded, since it may still be proven; another digest gives RecordedForAnother.
    if (rs.field(1).value().toInt() != 1)
        return igual ? KeyFileMatch::NotRecorded : KeyFileMatch::RecordedForAnother;
    return igual ? KeyFileMatch::Matches : KeyFileMatch::Differs;
}

void recordKeyFile(adodb::Connection& connection)
{
    // With no row, the value is inserted as proven. With a row, the update runs only while it is
    // unproven and holds this same digest. A proven row, or an unproven one of another digest, is
    // left untouched without an error, and Digest itself is never rewritten.
    connection.executeBound(QStringLiteral("INSERT INTO KeyFileCheck (Id, Digest, Proven) VALUES (1, ?, 1) "
                                           "ON CONFLICT (Id) DO UPDATE SET Proven = 1 "
                                           "WHERE Proven = 0 AND Digest = excluded.Digest"),
                            {g_ClsClaves.Verificacion()});
}

QString keyFileOfAnotherDatabase()
{
    return QStringLiteral("El archivo de claves %1 no pertenece a esta base de datos: con él no se puede comprobar "
                          "ninguna contraseña. Ponga en su lugar el archivo de claves de esta instalación (el de "
                          "sus copias de seguridad); no se modificó nada.")
        .arg(ClsClaves::RutaArchivo());
}

QString keyFileNotProvenAdminsOnly(bool forAnother)
{
    // forAnother picks the text for a kept unproven value of another key file.
    if (forAnother) {
        return QStringLiteral("El archivo de claves %1 no es el que esta base de datos tiene registrado, y no se puede "
                              "comprobar que le pertenezca: mientras tanto sólo entran los administradores. Ponga en su "
                              "lugar el archivo de claves de esta instalación (el de sus copias de seguridad).")
            .arg(ClsClaves::RutaArchivo());
    }
    return QStringLiteral("Todavía no se ha comprobado que el archivo de claves %1 pertenezca a esta base de datos: "
                          "hasta que entre con él un administrador, no entra nadie más. Si no entra ningún "
                          "administrador, ponga en su lugar el archivo de claves de esta instalación (el de sus "
                          "copias de seguridad).")
        .arg(ClsClaves::RutaArchivo());
}

QString keyFileNotProvenCounted()
{
    return QStringLiteral("El intento se contó: el archivo de claves %1 todavía no ha descifrado ninguna contraseña de "
                          "esta base de datos y puede no pertenecerle. Si la contraseña es la correcta, no lo vuelva a "
                          "intentar (a los cinco intentos fallidos se suspende el usuario, o, si es el último que puede "
                          "administrar, tendrá que esperar cada vez más antes de volver a intentarlo): ponga en su "
                          "lugar el archivo de claves de esta instalación (el de sus copias de seguridad).")
        .arg(ClsClaves::RutaArchivo());
}

QString keyFileNotProven()
{
    return QStringLiteral("No se contó este intento: el archivo de claves %1 todavía no ha descifrado ninguna "
                          "contraseña de esta base de datos y puede no pertenecerle. Si la contraseña es la correcta, "
                          "ponga en su lugar el archivo de claves de esta instalación (el de sus copias de seguridad).")
        .arg(ClsClaves::RutaArchivo());
}

} // namespace schema
