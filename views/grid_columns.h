// Which columns of the points table the data grid shows, and how wide: the
// rules of the column list and of the CFG key GridFields, apart from any
// window. No fixed number of names or columns limits them.
#pragma once

#include "db/database.h"

#include <QFontMetrics>
#include <QSize>
#include <QStringList>
#include <QVector>

namespace Ostrel {

// The columns shown when GridFields is absent or empty.
QStringList DefaultGridFields();

// The names of a GridFields value: the text trimmed, then split at each
// comma, each name taken as it stands before its comma (blanks kept) and
// the text after it trimmed; the rest is a name unless it is empty.
QStringList ParseGridFields(const QString& text);

// The columns the list offers: every column but the record counter, lower-
// cased, in table order.
QStringList ListedColumns(const QVector<Dao::Field>& columns);

// A listed column is checked when the window loads: named in GridFields
// (any case), or one of the default columns when GridFields names none.
bool CheckedAtLoad(const QString& column, const QStringList& gridFields);

// The GridFields value that keeps the shown columns: their names joined by
// commas; "" (the key removed) when none shows.
QString GridFieldsValue(const QStringList& shown);

// The width of a shown column: a text column as wide as its size less one
// of "W" (at least one, at most the longest field's), any other as
// "000000000".
int ColumnWidth(const Dao::Field& column, const QFontMetrics& font);

// The window's size at opening, in twips: the stored size, but at least
// 9525 by 3165; and the least size it can be given, 4000 by 3000.
QSize GridOpeningSize(int widthTwips, int heightTwips);
constexpr int GridLeastWidth = 4000, GridLeastHeight = 3000;

} // namespace Ostrel
