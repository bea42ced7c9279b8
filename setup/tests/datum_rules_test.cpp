// The datums editor's rules without its window.
#include "datum_rules.h"
#include "site_fixture.h"

using namespace Ostrel;

namespace {

// A fixed creation moment, so that the stored day and time can be compared as text; a day later it
// is written 2024-07-04 with the same time.
const QDateTime Created(QDate(2024, 7, 3), QTime(14, 5, 9));

// The stored row of one datum as "Name|day|time|X|Y|Z". Later expectations find "DATUM A" when
// asked for "Datum A", so the match ignores case.
QString datum(const char* name)
{
    return SiteDatabase::row("SELECT Name, day, time, X, Y, Z FROM Ostrel_Datums WHERE Name = ?",
                             {QString::fromLatin1(name)});
}

} // namespace

TEST(DatumChecks, TheFirstFailingCheckIsTold)
{
    // The message for each entry is the first check it fails. A name that is missing wins over a
    // bad Z, and a missing Y wins over "-". The last case passes with exactly 20 characters, a
    // negative value and a leading point.
    const struct {
        DatumEntry entry;
        const char* message;   // nullptr: stored
    } cases[] = {
        {{"", "", "", ""}, "Enter name for the datum"},
        {{"", "1", "2", "x"}, "Enter name for the datum"},
        {{"D1", "1", "", "3"}, "Record new datum or manually enter coordinates before saving"},
        {{"D1", "1", "2", "-"}, "Enter coordinates as numeric values."},
        {{"D1", "1.2.3", "2", "3"}, "Enter coordinates as numeric values."},
        {{"ABCDEFGHIJKLMNOPQRSTU", "1", "2", "3"}, "Datum name too long. Maximum of 20 characters allowed"},
        {{"ABCDEFGHIJKLMNOPQRST", "-1000.5", ".25", "3"}, nullptr},
    };
    for (const auto& c : cases) {
        // Several cases share a name, so the Z text is added to tell a failing case apart.
        SCOPED_TRACE(c.entry.name.toStdString() + "/" + c.entry.z.toStdString());
        const std::optional<QString> refusal = CheckDatumEntry(c.entry);
        // ASSERT stops this case before an empty refusal would be dereferenced.
        ASSERT_EQ(refusal.has_value(), c.message != nullptr);
        if (refusal) {
            EXPECT_EQ(*refusal, c.message);
        }
    }
}

class Datums : public SiteDatabase {};

TEST_F(Datums, ASavedDatumReplacesOneOfTheSameNameInOneStep)
{
    ReplaceDatum({"Datum A", "1000", "2000", "100.5"}, Created);
    EXPECT_EQ(datum("Datum A"), "Datum A|2024-07-03|14:05:09|1000|2000|100.5");
    // DatumExists ignores case, as "DATUM a" finds "Datum A".
    EXPECT_TRUE(DatumExists("DATUM a"));
    EXPECT_FALSE(DatumExists("Datum B"));
    // Another spelling of the name replaces it under the new spelling.
    ReplaceDatum({"DATUM A", "1", "2", "3"}, Created.addDays(1));
    EXPECT_EQ(scalar("SELECT count(*) FROM Ostrel_Datums").toInt(), 1);
    EXPECT_EQ(datum("Datum A"), "DATUM A|2024-07-04|14:05:09|1|2|3");
    // A refused insert keeps the datum that was there.
    refuseInserts("Ostrel_Datums");
    // The throwing insert leaves the old row in place, so its removal is undone together with the
    // failed insert.
    EXPECT_THROW(ReplaceDatum({"Datum A", "7", "8", "9"}, Created), Dao::Error);
    EXPECT_EQ(datum("Datum A"), "DATUM A|2024-07-04|14:05:09|1|2|3");
}

TEST_F(Datums, TheGridShowsTheDatumsInNameOrder)
{
    // The grid sorts names without regard to case ("a" before "B") and rounds to three decimals
    // (1.0006 shows 1.001).
    ReplaceDatum({"B", "1000", "-2000.25", "0"}, Created);
    ReplaceDatum({"a", "1.0006", "2", "3"}, Created);
    // Left by another program without a day and coordinates.
    execute("INSERT INTO Ostrel_Datums (Name) VALUES ('C')");
    const QList<DatumGridRow> rows = DatumGridRows();
    ASSERT_EQ(rows.size(), 3);
    const auto text = [](const DatumGridRow& r) { return QStringList{r.name, r.creation, r.x, r.y, r.z}.join(u'|'); };
    EXPECT_EQ(text(rows[0]), "a|2024-07-03|1.001|2.000|3.000");
    EXPECT_EQ(text(rows[1]), "B|2024-07-03|1000.000|-2000.250|0.000");
    // A row stored with no day or coordinates shows those cells empty rather than as zero.
    EXPECT_EQ(text(rows[2]), "C||||");
    // DeleteDatum also matches without regard to case, so "b" removes "B".
    DeleteDatum("b");
    EXPECT_EQ(DatumGridRows().size(), 2);
}
