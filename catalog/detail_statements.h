#pragma once

#include "platform/adodb/adodb.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

// A column of a detail table as a grid's save writes it.
struct DetailColumn {
    QString name;
    // Part of what tells the record's rows apart.
    bool key = false;
    // Written by a change of a stored row.
    bool updatable = true;
};

// The statements of one save of a detail grid on its table: each prepared on its first use and
// bound per row, on the shared gateway's connection, and each row written to the activity log as
// the gateway logs its own. A refused row gives false with the connection's errors saying why.
class DetailStatements {
public:
    DetailStatements(const QString& table, const QString& recordKeyField, const QList<DetailColumn>& columns);
    ~DetailStatements();
    DetailStatements(const DetailStatements&) = delete;
    DetailStatements& operator=(const DetailStatements&) = delete;

    // values: one per column, in order.
    bool insert(qlonglong recordKey, const QVariantList& values);
    enum class Write { Done, Refused, Missed };
    // Writes the updatable columns marked changed, with their values (one per column, in order);
    // keys: the key columns' values as loaded, in order. With `read` (every column as stored when
    // the row was read), only while each changed column still holds it: Missed when no row was
    // written (gone, or changed meanwhile), Refused when the database refused it.
    Write update(qlonglong recordKey, const QList<bool>& changed, const QVariantList& values, const QVariantList& keys,
                 const QVariantList* read = nullptr);
    // With `read` (every column as stored when the row was read), only while the row still holds
    // all of it: Missed when no row was deleted.
    Write remove(qlonglong recordKey, const QVariantList& keys, const QVariantList* read = nullptr);
    // The stored values of every column of the row; empty when there is no such row or it cannot
    // be read.
    QVariantList stored(qlonglong recordKey, const QVariantList& keys);
    // Every stored row of the record, each column as stored; false when they cannot be read.
    bool forEachStored(qlonglong recordKey, const std::function<void(const QVariantList& row)>& row);

private:
    QString whereText() const;
    // The record's key column, then every column, as the insert and its log line name them.
    QString columnList() const;
    QString keyConditionText(qlonglong recordKey, const QVariantList& keys) const;
    // sql gives the statement's text, needed only the first time.
    bool run(std::unique_ptr<adodb::PreparedStatement>& statement, const std::function<QString()>& sql,
             const QVariantList& values);

    QString m_table;
    QString m_recordKeyField;
    QList<DetailColumn> m_columns;
    std::unique_ptr<adodb::PreparedStatement> m_insert;
    // By the columns each writes (a bit each) and whether it compares them with what was read.
    QHash<quint64, std::shared_ptr<adodb::PreparedStatement>> m_updates;
    std::unique_ptr<adodb::PreparedStatement> m_delete;
    std::unique_ptr<adodb::PreparedStatement> m_deleteAsRead;
    std::unique_ptr<adodb::PreparedStatement> m_select;
    std::unique_ptr<adodb::PreparedStatement> m_selectAll;
    // What the row written binds: kept from row to row, so that its room is taken once a save.
    QVariantList m_bindings;
};
