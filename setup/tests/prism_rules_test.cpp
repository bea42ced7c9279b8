// The prisms editor's rules without its window.
#include "prism_rules.h"
#include "site_fixture.h"

using namespace Ostrel;

// Each text goes through both range checks, which are independent: "0.51" passes the height range
// of -10 to 10 but fails the offset range of -.5 to .5, while "10.01" fails both.
TEST(PrismRanges, HeightsAndOffsetsOnLeavingTheirBoxes)
{
    const QString height = "Prism heights must be between -10 and 10 meters (tip: use negative numbers for measuring "
                           "ceilings";
    const QString offset = "Prism heights must be between -.5 and .5 meters (tip: use negative numbers for measuring "
                           "ceilings";
    // heightIn and offsetIn say whether the text passes each check. An empty text and a lone "-"
    // pass both, so these checks leave missing or malformed numbers to other checks.
    const struct {
        const char* text;
        bool heightIn, offsetIn;
    } cases[] = {{"", true, true},      {"10", true, false},  {"-10", true, false}, {"10.01", false, false},
                 {"-10.01", false, false}, {"0.5", true, true}, {"-.5", true, true},  {"0.51", true, false},
                 {"-", true, true},    {"2 m", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each check yields nullopt for an accepted text, or else its one fixed message, so the
        // comparison covers both the verdict and the wording.
        EXPECT_EQ(HeightOutOfRange(c.text), c.heightIn ? std::nullopt : std::optional<QString>(height));
        EXPECT_EQ(OffsetOutOfRange(c.text), c.offsetIn ? std::nullopt : std::optional<QString>(offset));
    }
}

// The fixture starts every test with two poles, P1 and BIG, in the site database.
class Prisms : public SiteDatabase {
protected:
    void SetUp() override
    {
        SiteDatabase::SetUp();
        execute("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('P1', 1.5, 0), ('BIG', 2, -0.03)");
        // The rows are inserted with SQL behind PolesRS, so the recordset is requeried before the
        // rules read it.
        PolesRS->requery();
    }
    // Every prism as name/height/offset, space-separated, in the order PrismRows gives; the
    // expectations below show that order is by name.
    static QString rows()
    {
        QStringList out;
        for (const PrismRow& r : PrismRows())
            out << r.name + u'/' + r.height + u'/' + r.offset;
        return out.join(u' ');
    }
};

// The cases are ordered so that each one fails only at the check it names, and only the first
// failing check is reported.
TEST_F(Prisms, TheFirstFailingCheckOfAddIsTold)
{
    const struct {
        PrismEntry entry;
        // A row with a focus but a null message is refused by a range check, whose message is not
        // compared here.
        const char* message;   // nullptr: added
        PrismFocus focus = PrismFocus::Stay;
    } cases[] = {
        {{"", "", ""}, "Enter Name for prism (15 chars or less)", PrismFocus::Name},
        {{"P2", "", "x"}, "Enter Pole Height", PrismFocus::Height},
        {{"P2", "1", ""}, "Enter offset for prism (in millimeters)", PrismFocus::Offset},
        {{"ABCDEFGHIJKLMNOPQRSTU", "1", "0"}, "Prism name too long. Maximum of 20 characters allowed", PrismFocus::Name},
        {{"P2", "-", "0"}, "Pole Height must be a number", PrismFocus::Height},
        {{"P2", "1", "1..2"}, "Prism offset must be a number", PrismFocus::Offset},
        {{"P2", "10.5", "0"}, nullptr, PrismFocus::Height},
        {{"P2", "1", "-0.6"}, nullptr, PrismFocus::Offset},
        {{"p1", "1", "0"}, "Duplicate prism name.", PrismFocus::Name},
        {{"P2", "-10", ".5"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name.toStdString() + "/" + c.entry.height.toStdString() + "/" + c.entry.offset.toStdString());
        const std::optional<PrismRefusal> refusal = CheckPrismEntry(c.entry);
        // A refusal is expected whenever a message or a focus other than Stay is given; a row with
        // neither must be accepted.
        if (c.focus != PrismFocus::Stay || c.message) {
            ASSERT_TRUE(refusal);
            if (c.message) {
                EXPECT_EQ(refusal->message, c.message);
            }
            EXPECT_EQ(refusal->focus, c.focus);
        } else {
            EXPECT_FALSE(refusal);
        }
    }
}

TEST_F(Prisms, AddingChangingAndDeletingPrisms)
{
    AddPrism({"MINI", "0.25", "-.018"});
    EXPECT_EQ(rows(), "BIG/2/-0.03 MINI/0.25/-0.018 P1/1.5/0");
    // Sorted by name, r[1] is MINI and r[0] is BIG. The same r[1].row still reaches the record
    // after its rename to SMALL.
    const QList<PrismRow> r = PrismRows();
    SetPrismValue(r[1].row, "Height", "0.3");
    SetPrismValue(r[1].row, "Name", "SMALL");
    EXPECT_EQ(scalar("SELECT Height FROM Ostrel_Poles WHERE Name = 'SMALL'").toDouble(), 0.3);
    // What the table refuses changes nothing.
    const struct {
        const char* column;
        const char* text;
    } refused[] = {{"Name", "p1"}, {"Name", "ABCDEFGHIJKLMNOPQRSTU"}, {"Height", "1.2.3"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW(SetPrismValue(r[1].row, c.column, c.text), Dao::Error);
        // After each refusal the rows still read as they did before it, including the earlier
        // rename.
        EXPECT_EQ(rows(), "BIG/2/-0.03 P1/1.5/0 SMALL/0.3/-0.018");
    }
    // r[0] is BIG.
    DeletePrism(r[0].row);
    EXPECT_EQ(PolesRS->value("Name"), "P1");   // the first prism left is current
    EXPECT_EQ(rows(), "P1/1.5/0 SMALL/0.3/-0.018");
}
