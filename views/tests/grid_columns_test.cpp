// The data grid's column rules: the GridFields value read and written, the
// columns listed and checked, their widths and the window's least size.
#include "grid_columns.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Per the cases, blanks after a name and before its comma are kept, but leading blanks and blanks
// at the very end are dropped: " X , y,z" gives "X ", "y", "z". An empty name between two commas
// is kept, while a final empty name after a trailing comma is not.
TEST(GridColumns, GridFieldsIsSplitAtCommasKeepingBlanksBeforeThem)
{
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"", {}},
        {"unit,id,suffix,x,y,z", {"unit", "id", "suffix", "x", "y", "z"}},
        {" X , y,z", {"X ", "y", "z"}},
        {"unit,,id", {"unit", "", "id"}},
        {"unit, id ,  notes  ", {"unit", "id ", "notes"}},
        {"code,", {"code"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseGridFields(QLatin1String(c.text)), c.names) << c.text;
    // No fixed number of names.
    QStringList many;
    // 150 names joined with commas must come back unchanged, in the same order.
    for (int k = 0; k < 150; ++k)
        many << QStringLiteral("f%1").arg(k);
    EXPECT_EQ(ParseGridFields(many.join(u',')), many);
}

TEST(GridColumns, TheListOffersEveryColumnButTheCounterCheckedAsGridFieldsSays)
{
    const QVector<Dao::Field> columns{{"RecNo", Dao::Type::Long}, {"UNIT", Dao::Type::Text, 6},
                                      {"ID", Dao::Type::Text, 5},  {"X", Dao::Type::Double},
                                      {"NOTES", Dao::Type::Text, 60}};
    // RecNo is left out of the list, and the other names are given in lower case.
    EXPECT_EQ(ListedColumns(columns), QStringList({"unit", "id", "x", "notes"}));
    const struct {
        const char* gridFields;
        // The names are space-joined in list order, so an empty string means nothing is checked.
        const char* checked;   // of unit, id, x, notes
    } cases[] = {
        {"", "unit id x"},
        {" X , y,z", ""},
        {"NOTES,Unit", "unit notes"},
        {"recno,x", "x"},
    };
    // With an empty GridFields, unit, id and x are checked. "X " with its kept blank matches no
    // column, so " X , y,z" checks none. Matching ignores case. recno is never listed, so
    // "recno,x" checks x only.
    for (const auto& c : cases) {
        QStringList checked;
        for (const QString& name : ListedColumns(columns))
            if (CheckedAtLoad(name, ParseGridFields(QLatin1String(c.gridFields))))
                checked << name;
        EXPECT_EQ(checked.join(u' '), c.checked) << c.gridFields;
    }
    EXPECT_EQ(GridFieldsValue({"unit", "id"}), "unit,id");
    // An empty choice gives an empty value.
    EXPECT_EQ(GridFieldsValue({}), "");
}

// A text column's width is its size less one of 'W', but never less than one 'W'. Number columns
// are nine '0' wide.
TEST(GridColumns, TextColumnsAreAsWideAsTheirSizeLessOneAndNumbersAsNineDigits)
{
    const QFontMetrics m{QFont()};
    const struct {
        Dao::Field field;
        QString sample;
    } cases[] = {
        {{"NOTES", Dao::Type::Text, 20}, QString(19, u'W')},
        {{"ID", Dao::Type::Text, 5}, QStringLiteral("WWWW")},
        {{"FLAG", Dao::Type::Text, 1}, QStringLiteral("W")},   // still to be seen
        {{"X", Dao::Type::Double}, QStringLiteral("000000000")},
        {{"SUFFIX", Dao::Type::Integer}, QStringLiteral("000000000")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnWidth(c.field, m), m.horizontalAdvance(c.sample)) << c.field.name.toStdString();
}

TEST(GridColumns, TheWindowOpensAtLeast9525By3165)
{
    // Sizes are in twips. Below the least size, the least size is used; a larger size is kept as
    // given.
    EXPECT_EQ(GridOpeningSize(5000, 2000), QSize(9525, 3165));
    EXPECT_EQ(GridOpeningSize(12000, 5000), QSize(12000, 5000));
    EXPECT_EQ(GridOpeningSize(0, 0), QSize(9525, 3165));
}

} // namespace
