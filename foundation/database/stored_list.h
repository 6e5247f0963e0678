#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/adodb/adodb.h"

// The rows that belong to one record in a table of their own (a group's members, an employee's
// groups and costs, a group's rights, a section's products), as a window read them to show as a
// list. A save writes only the rows that differ from what was read, and only over what was read:
// each row it changes or removes must still hold what was read, and a list it adds to must still
// hold the rows that were read; otherwise nothing is written over another station's work unseen.
class StoredList {
public:
    struct Column {
        QString name;
        QVariant value;
    };
    enum class Write { Done, Missed, Refused };

    StoredList() = default;
    // record: the columns naming the record, with its values; keys: the columns telling its rows
    // apart; values: its other columns written; filter: a condition that the rows the window shows
    // also meet (empty: every row of the record).
    StoredList(const QString& table, const QList<Column>& record, const QStringList& keys,
               const QStringList& values = {}, const QString& filter = {});

    // Takes the record's rows as stored now: what the next save compares with. False (the list then
    // counts as read empty, and anything stored makes a save that adds refuse) when they cannot be
    // read.
    bool read();
    bool isRead() const { return m_isRead; }
    // Whether anything was committed to the database since the read, by any station.
    bool storedSince() const;
    // The stored value of the read row of these keys, by its index among the value columns;
    // invalid when no such row was read.
    QVariant readValue(const QVariantList& keys, int valueColumn) const;
    // Whether a row of these keys was read.
    bool wasRead(const QVariantList& keys) const { return m_byKey.contains(keyText(keys)); }

    // Writes the list `rows` (each the key columns' values, then the value columns', in order;
    // a key repeated is written once) in the caller's transaction: deletes the read rows missing
    // from it, updates the columns that differ, inserts the rows not read. Missed, writing nothing
    // more, when a row to change or remove no longer holds what was read, rows are added while
    // the list no longer holds the rows read, or a row written names a row another station deleted
    // (the record, or what a member stands for); Refused when the database refused a statement
    // otherwise (its errors say why).
    Write write(const QList<QVariantList>& rows);

    // "El registro fue borrado o modificado por otro usuario", under the window's title.
    static void sayChangedElsewhere(const QString& title);

    // The rows' keys as one text, to find a row among others.
    static QString keyText(const QVariantList& keys);
    // Whether the rows stored now under `where` (their key columns `keys`) are exactly the rows
    // whose key texts are `read`: the check of a list that a save adds to.
    static bool holdsKeys(const QString& table, const QString& where, const QVariantList& whereValues,
                          const QStringList& keys, const QSet<QString>& read);
    // The key texts of the rows stored now under `where`; false when they cannot be read.
    static bool storedKeys(const QString& table, const QString& where, const QVariantList& whereValues,
                           const QStringList& keys, QSet<QString>* stored);

private:
    QString whereRecord() const;
    QVariantList recordValues() const;
    void log(const QString& what, const QString& text) const;

    QString m_table;
    QList<Column> m_record;
    QStringList m_keys;
    QStringList m_values;
    QString m_filter;
    bool m_isRead = false;
    adodb::ContentStamp m_stamp;
    // The rows read, in their order, and where each is by its key text.
    QList<QVariantList> m_rows;
    QHash<QString, int> m_byKey;
};
