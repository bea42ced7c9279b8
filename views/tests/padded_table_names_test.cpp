// A site database whose fixed tables are stored under their names with
// blanks after them ("Ostrel_Units "): the check and the opener find them by
// the name trimmed, and so does every statement after them. The sample
// project opened on such a copy lists its units and prisms, draws its units
// and datums and finds the unit of a new object.
#include "db/database.h"
#include "plot_fixture.h"
#include "plot_picture.h"
#include "unit_queries.h"

#include <QComboBox>

using namespace Ostrel;

namespace {

class PaddedTableNames : public PlotOnSample {
protected:
    QString copyProject(const QTemporaryDir& folder) override
    {
        const QString cfg = CopySampleProject(folder);
        auto db = Dao::Database::open(folder.filePath(QStringLiteral("sample.mdb")));
        for (const char* name : {"Ostrel_Units", "Ostrel_Datums", "Ostrel_Poles"})
            db->renameTable(QLatin1String(name), QLatin1String(name) + QStringLiteral(" "));
        return cfg;
    }
};

TEST_F(PaddedTableNames, TheProjectOpensOnThem)
{
    EXPECT_EQ(SiteDB->tableNames().filter("Ostrel_Units").value(0), "Ostrel_Units ");
    EXPECT_TRUE(PointsTableOpen());
    EXPECT_EQ(frm.txtPrism->count(), 3);
    EXPECT_EQ(UnitNames(), QStringList({"A1", "B2", "SURF"}));
}

TEST_F(PaddedTableNames, ThePlotDrawsTheUnitsAndDatums)
{
    open(AllLayers);
    const QImage image = picture();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // A1's outline and B2's circle.
    EXPECT_TRUE(colourNear(image, {1002.5, 2005}, PlotColour::Units, 1));
    EXPECT_TRUE(colourNear(image, {1012, 2010}, PlotColour::Units, 1));
    EXPECT_EQ(plot->PlotArea->datums.size(), 3u);
}

TEST_F(PaddedTableNames, ANewObjectFindsItsUnit)
{
    LimitChecking = true;
    // The sample's simulated shot lands in B2, a circle.
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    ASSERT_EQ(recordCount(), 8);
    EXPECT_EQ(record(8)["UNIT"], "B2");
    EXPECT_EQ(SiteDB->scalar("SELECT ID FROM \"Ostrel_Units \" WHERE Unit = 'B2'").toString(), "    3");
    // A1 is a rectangle.
    EXPECT_EQ(RectangleUnitAt(1001.0, 2001.0, true).value_or(QVariant()).toString(), "A1");
}

} // namespace
