// How a column's type and properties live in its SQLite declaration, and how
// values are checked and converted on their way into and out of a column.
//
// A column is declared as its type word, an optional ZEROLENGTH word (a Text
// or Memo column that accepts an empty text) and, for Text, its size:
//   "TEXT(20)", "TEXT ZEROLENGTH(40)", "SMALLINT", "INTEGER", "SINGLE",
//   "DOUBLE", "DATETIME", "BOOLEAN", "LONGTEXT".
// Required is NOT NULL; an auto-numbered Long is the table's INTEGER PRIMARY
// KEY. Named CHECK constraints make the engine itself refuse what the layer
// refuses, also for changes made by SQL statements.
#pragma once

#include "database.h"

namespace Dao::detail {

// The declaration of a column in CREATE TABLE / ADD COLUMN.
QString columnDefinition(const Field& field);
// The field described by a declared type as PRAGMA table_info gives it.
Field fieldFromDeclaration(const QString& name, const QString& declaredType, bool notNull,
                           bool integerPrimaryKey);

// The value as the column stores it, or an Error that names the field.
// Null stays Null; an empty or blank text for a number column is Null.
QVariant storedValue(const Field& field, const QVariant& value);
// The value read from the column, converted to the field's type.
QVariant readValue(const Field& field, const QVariant& stored);

bool isText(Type type);

// A readable text for a CHECK constraint named by columnDefinition.
QString constraintText(const QString& engineMessage);

} // namespace Dao::detail
