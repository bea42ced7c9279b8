// The tables Context and XYZ of the outside plotting program's layout.
#include "db_fixture.h"
#include "plotting_tables.h"
#include "site_database.h"

using namespace Ostrel;

namespace {

// One expected column: its name, its Dao type and its size, where the tests give 0 for every
// column that is not text.
struct Column {
    const char* name;
    Dao::Type type;
    int size;
};

// Each test gets a new site database in the temporary folder. UnitLength 10 and IDLength 6 are the
// sizes the Context and XYZ tables' Unit and ID text columns are expected to take.
class PlottingTables : public TempFolder {
protected:
    void SetUp() override
    {
        SiteDB = CreateSiteDatabase(path("site.mdb"));
        UnitLength = 10;
        IDLength = 6;
    }

    // Columns are compared in order. The count is checked first with ASSERT, so a shorter table
    // stops the test before columns[i] runs past its end. SCOPED_TRACE puts the column's name on
    // any failure of its name, type or size.
    void expectColumns(const char* table, std::initializer_list<Column> expected)
    {
        const QVector<Dao::Field> columns = SiteDB->fields(table);
        ASSERT_EQ(columns.size(), int(expected.size())) << table;
        int i = 0;
        for (const Column& c : expected) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(columns[i].name, c.name);
            EXPECT_EQ(columns[i].type, c.type);
            EXPECT_EQ(columns[i].size, c.size);
            ++i;
        }
    }
};

const Dao::Type Text = Dao::Type::Text;
const Dao::Type Single = Dao::Type::Single;

} // namespace

// Beyond Unit and ID, XYZ is expected to get Suffix, X, Y, Z, the auto-incrementing RecordCounter
// and PRISM. Its text columns accept empty strings.
TEST_F(PlottingTables, TheFieldsOfANewCfg)
{
    setNewCfgFields();
    CreateContextTable();
    CreateXYZTable();
    expectColumns("Context", {{"Unit", Text, 10}, {"ID", Text, 6}});
    expectColumns("XYZ", {{"Unit", Text, 10}, {"ID", Text, 6}, {"Suffix", Dao::Type::Integer, 0}, {"X", Single, 0},
                          {"Y", Single, 0}, {"Z", Single, 0}, {"RecordCounter", Dao::Type::Long, 0}, {"PRISM", Single, 0}});
    EXPECT_TRUE(fieldOf("Context", "Unit").allowZeroLength);
    EXPECT_TRUE(fieldOf("XYZ", "ID").allowZeroLength);
    EXPECT_TRUE(fieldOf("XYZ", "RecordCounter").autoIncrement);
}

// The expectations place UNIT, ID, the NUMERIC LEVEL, the text Date and TIME fields and the menu
// KIND in Context. The INSTRUMENT fields SLOPED and vangle and the NUMERIC PRISM go to XYZ.
// DEPTHMETER and OWNER appear in neither table, and names keep the case they were given.
TEST_F(PlottingTables, DescriptiveFieldsGoToContextAndRawFieldsToXyz)
{
    setFields({{"UNIT", "UNIT", 10}, {"ID", "TEXT", 6}, {"LEVEL", "NUMERIC", 0}, {"SLOPED", "INSTRUMENT", 0},
               {"DEPTHMETER", "INSTRUMENT", 0}, {"Date", "TEXT", 10}, {"TIME", "TEXT", 8}, {"KIND", "menu", 0},
               {"PRISM", "NUMERIC", 0}, {"OWNER", "UNIT", 10}, {"vangle", "INSTRUMENT", 0}});
    CreateContextTable();
    CreateXYZTable();
    // KIND, a menu field with length 0, becomes a 20-character text column in Context.
    expectColumns("Context", {{"Unit", Text, 10}, {"ID", Text, 6}, {"LEVEL", Single, 0}, {"Date", Text, 10},
                              {"TIME", Text, 8}, {"KIND", Text, 20}});
    expectColumns("XYZ", {{"Unit", Text, 10}, {"ID", Text, 6}, {"Suffix", Dao::Type::Integer, 0}, {"X", Single, 0},
                          {"Y", Single, 0}, {"Z", Single, 0}, {"RecordCounter", Dao::Type::Long, 0},
                          {"SLOPED", Single, 0}, {"PRISM", Single, 0}, {"vangle", Single, 0}});
    // Counted from 1, slot 8 is KIND, so the 20 given to its column is not written back into the
    // field model.
    EXPECT_EQ(FieldLength[8], 0);   // the field model keeps its length
}

TEST_F(PlottingTables, Indexes)
{
    setNewCfgFields();
    CreateContextTable();
    CreateXYZTable();
    struct Case {
        const char* table;
        const char* index;
        QStringList fields;
    };
    // Each index is looked up by name and its fields are compared in order.
    const Case cases[] = {
        {"Context", "SqidIndex", {"Unit", "ID"}},
        {"XYZ", "SqidIndex", {"Unit", "ID"}},
        {"XYZ", "SqidSuffixIndex", {"Unit", "ID", "Suffix"}},
        {"XYZ", "RecordCounter", {"RecordCounter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.index);
        const QVector<Dao::Index> indexes = SiteDB->indexes(c.table);
        const auto it = std::find_if(indexes.begin(), indexes.end(), [&](const Dao::Index& i) { return i.name == c.index; });
        ASSERT_NE(it, indexes.end());
        EXPECT_EQ(it->fields, c.fields);
        // None of the four may be unique, primary or required, so duplicate keys are allowed.
        EXPECT_FALSE(it->unique || it->primary || it->required);
    }
    // Not unique: two shots of one object.
    SiteDB->execute("INSERT INTO XYZ (Unit, ID, Suffix) VALUES ('A', '1', 0), ('A', '1', 0)");
    // The two identical rows still get distinct RecordCounter values, 1 and 2, from the
    // auto-increment.
    EXPECT_EQ(SiteDB->scalar("SELECT group_concat(RecordCounter) FROM XYZ").toString(), "1,2");
}

TEST_F(PlottingTables, AnExistingTableIsAnError)
{
    setNewCfgFields();
    CreateContextTable();
    // A second create of an existing table throws Dao::Error instead of replacing it.
    EXPECT_THROW(CreateContextTable(), Dao::Error);
    // The lower-case names still find Context, so the lookup ignores case; XYZ was never created.
    EXPECT_TRUE(TableExists("context"));
    EXPECT_FALSE(TableExists("xyz"));
}
