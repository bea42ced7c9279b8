/*
 * Tests ShowValues, which copies the recordset's current row into the recording screen's counters,
 * boxes, Z-box tip, blank-fields label and the last-shot memory (LastUnit, LastID, LastSuffix,
 * LastPoleHeight), and FindBlankField, which empties and focuses the first box without a value.
 * The fixture declares five project fields, sets the ID length, then swaps PointsRS for a
 * FakePoints that each test fills through its rows, current and unreadable members. Each test
 * arranges rows, calls ShowValues and reads the widgets and globals back.
 */
#include "fake_points.h"
#include "points_notice.h"
#include "screen_fixture.h"
#include "suspending_events.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

// The tests reach NOTES, LEVEL, CODE and HEIGHT as TextBox[9], NumberBox[10], MenuBox[11] and
// NumberBox[12], so the field order below must not change.
class ShowValues : public RecordingScreen {
protected:
    // Not owned: PointsRS holds the object after SetUp, and this pointer stays valid only while
    // PointsRS keeps it.
    FakePoints* points = nullptr;

    void SetUp() override
    {
        setProjectFields({{"VANGLE", "INSTRUMENT"}, {"NOTES", "TEXT"}, {"LEVEL", "NUMERIC"},
                          {"CODE", "MENU", "", "BONE,LITHIC"}, {"HEIGHT", "INSTRUMENT"}});
        // With an ID length of 5, IDs show right-justified in five characters: "7" becomes "
        // 7", a null ID five blanks, and "123456" keeps its last five, "23456".
        IDLength = 5;
        frm.FormatVarList();
        auto rs = std::make_unique<FakePoints>();
        points = rs.get();
        PointsRS = std::move(rs);
        PointsTable = QStringLiteral("points");
        warning(Warning::Points) = false;
        // Pole A and Pole C share the height 1.5, so a record's height alone cannot name a prism;
        // the tests expect the prism box to keep the prism already chosen.
        setPrisms({{"Pole A", 1.5}, {"Pole B", 1.2}, {"Pole C", 1.5}});
    }

    // Numbers the prisms from 1 in the given order, so Pole B gets PoleHeights[2] = 1.2; entries
    // past the list are overwritten only, never cleared.
    void setPrisms(std::initializer_list<std::pair<const char*, double>> prisms)
    {
        PrismList.clear();
        int k = 0;
        for (const auto& [name, height] : prisms) {
            PoleHeights[++k] = height;
            PrismList.push_back({QString::fromLatin1(name), k});
        }
        AnnouncePrismsChange();
    }

    // HEIGHT is null in every row built here, so a record shows the blank-fields label unless a
    // test fills it.
    static QVariantMap record(int recNo, const QVariant& unit, const QVariant& id, const QVariant& suffix)
    {
        return {{"RECNO", recNo}, {"UNIT", unit}, {"ID", id}, {"SUFFIX", suffix}, {"PRISM", 1.5},
                {"X", 1000.25}, {"Y", 2000.0}, {"Z", 99.1234}, {"VANGLE", 90.1530}, {"NOTES", "sherd"},
                {"LEVEL", 3.5}, {"CODE", "BONE"}, {"HEIGHT", QVariant()}};
    }
};

} // namespace

// With no rows the counters read 0, and every other box keeps what it held.
TEST_F(ShowValues, AnEmptyTableShowsZeroCountersAndLeavesTheBoxes)
{
    frm.txtUnit->setEditText("A1");
    frm.TextBox[9]->setText("kept");
    frm.txtCurrentRecord->setText("4");
    frm.ShowValues();
    EXPECT_EQ(frm.txtCurrentRecord->text(), "0");
    EXPECT_EQ(frm.txtTotalRecords->text(), "0");
    EXPECT_EQ(frm.txtUnit->currentText(), "A1");
    EXPECT_EQ(frm.TextBox[9]->text(), "kept");
}

// Both guards are checked: the points warning set, and an empty table name with the warning
// cleared.
TEST_F(ShowValues, WithoutAnOpenPointsTableNothingChanges)
{
    points->rows = {record(1, "A1", "7", 0)};
    frm.txtCurrentRecord->setText("4");
    warning(Warning::Points) = true;
    frm.ShowValues();
    EXPECT_EQ(frm.txtCurrentRecord->text(), "4");
    warning(Warning::Points) = false;
    PointsTable.clear();
    frm.ShowValues();
    EXPECT_EQ(frm.txtCurrentRecord->text(), "4");
}

TEST_F(ShowValues, TheRecordFillsCountersBoxesAndMemory)
{
    // current = 1 selects the second row; RecordPosition maps its RecNo 5 to position 2, which the
    // current-record counter shows.
    points->rows = {record(2, "A1", "1", 0), record(5, "A1", "7", 2)};
    points->current = 1;
    RecordPosition[5] = 2;
    frm.ShowValues();
    EXPECT_EQ(frm.txtCurrentRecord->text(), "2");
    EXPECT_EQ(frm.txtTotalRecords->text(), "2");
    EXPECT_EQ(frm.txtUnit->currentText(), "A1");
    EXPECT_EQ(frm.txtID->currentText(), "    7");
    EXPECT_EQ(frm.txtSuffix->text(), "2");
    EXPECT_EQ(frm.txtXYZ[0]->currentText(), "1000.250");
    EXPECT_EQ(frm.txtXYZ[1]->currentText(), "2000.000");
    EXPECT_EQ(frm.txtXYZ[2]->currentText(), "99.123");
    EXPECT_EQ(frm.txtVangle->text(), "90.1530");
    EXPECT_EQ(frm.txtHangle->text(), "");          // hidden: not touched
    EXPECT_EQ(frm.txtPoleHT->text(), "1.5");   // the prism chosen for the next shot
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole A");
    // The tip carries the record's own PRISM value at three decimals, while the height box keeps
    // the next shot's prism.
    EXPECT_EQ(frm.txtXYZ[2]->toolTip(), "Pole height of this record: 1.500");
    EXPECT_EQ(frm.TextBox[9]->text(), "sherd");
    EXPECT_EQ(frm.NumberBox[10]->text(), "3.5");
    EXPECT_EQ(frm.MenuBox[11]->currentText(), "BONE");
    EXPECT_EQ(frm.NumberBox[12]->text(), "");
    EXPECT_EQ(LastUnit, "A1");
    EXPECT_EQ(LastID, "    7");
    EXPECT_EQ(frm.LastSuffix, 2);
    EXPECT_DOUBLE_EQ(LastPoleHeight, 1.5);
    EXPECT_EQ(frm.lblBlankFields->text(), "Record contains blank fields");   // HEIGHT
    EXPECT_FALSE(EventsSuspended());
}

// A column that cannot be read shows an empty box, and the user is told
// which one: the record may hold a value there.
TEST_F(ShowValues, AColumnThatCannotBeReadIsToldByName)
{
    points->rows = {record(1, "A1", "7", 0)};
    points->unreadable = {"NOTES", "CODE"};
    frm.TextBox[9]->setText("from before");
    frm.ShowValues();
    // Both unreadable columns go into one message, joined by a newline, in the order listed.
    EXPECT_EQ(prompter.messages, QStringList{"Error when reading NOTES: The column cannot be read.\n"
                                             "Error when reading CODE: The column cannot be read."});
    EXPECT_EQ(frm.TextBox[9]->text(), "");
    EXPECT_EQ(frm.MenuBox[11]->currentText(), "");
    EXPECT_EQ(frm.NumberBox[10]->text(), "3.5");
    EXPECT_EQ(frm.txtID->currentText(), "    7");
    EXPECT_FALSE(EventsSuspended());
}

// The prism and height boxes show what the next shot will use, whatever
// record is shown; the record's own pole height is in the tip of its Z box.
TEST_F(ShowValues, ARecordShownLeavesThePrismChosenForTheNextShot)
{
    frm.txtPrism->setCurrentIndex(frm.txtPrism->findText("Pole B"));
    // setCurrentIndex alone emits no activated signal, so it is emitted here to count as the
    // user's choice.
    emit frm.txtPrism->activated(frm.txtPrism->currentIndex());   // chosen by the user
    struct Case { QVariant height; const char* tip; };
    const Case cases[] = {
        {1.2, "Pole height of this record: 1.200"},
        {1.5000001, "Pole height of this record: 1.500"},
        {1.75, "Pole height of this record: 1.750"},
        {QVariant(), ""},
    };
    for (const Case& c : cases) {
        QVariantMap r = record(1, "A1", "1", 0);
        r["PRISM"] = c.height;
        points->rows = {r};
        frm.ShowValues();
        EXPECT_EQ(frm.txtPrism->currentText(), "Pole B") << c.tip;
        EXPECT_EQ(frm.txtPoleHT->text(), "1.2") << c.tip;
        EXPECT_EQ(frm.txtXYZ[2]->toolTip(), c.tip);
    }
    EXPECT_DOUBLE_EQ(LastPoleHeight, 1.2);
}

TEST_F(ShowValues, ARecordWithoutUnitIdOrSuffixAndAnOddNumberIsStillShown)
{
    struct Case { int recNo; const char* position; };
    // Only RecNo 0 and MaxRecords have a position set, so those two show 0 and 9 while -3 and
    // 200000 show an empty counter.
    RecordPosition[0] = 0;
    RecordPosition[MaxRecords] = 9;
    for (const Case& c : {Case{-3, ""}, Case{200000, ""}, Case{0, "0"}, Case{MaxRecords, "9"}}) {
        points->rows = {record(c.recNo, QVariant(), QVariant(), QVariant())};
        frm.ShowValues();
        EXPECT_EQ(frm.txtCurrentRecord->text(), c.position) << c.recNo;
        EXPECT_EQ(frm.txtUnit->currentText(), "");
        EXPECT_EQ(frm.txtID->currentText(), "     ");
        EXPECT_EQ(frm.txtSuffix->text(), "");
        EXPECT_EQ(frm.LastSuffix, 0);
        EXPECT_EQ(frm.txtXYZ[0]->currentText(), "1000.250");
        EXPECT_EQ(frm.lblBlankFields->text(), "Unit not entered.");
    }
}

TEST_F(ShowValues, AnIdStoredUnderAnotherLengthShowsRightJustified)
{
    points->rows = {record(1, "A1", "  12", 0)};
    frm.ShowValues();
    EXPECT_EQ(frm.txtID->currentText(), "   12");
    points->rows = {record(1, "A1", "123456", 0)};
    frm.ShowValues();
    EXPECT_EQ(frm.txtID->currentText(), "23456");
}

TEST_F(ShowValues, BlankFieldsAreReportedUnitFirst)
{
    struct Case { const char* unit; const char* notes; const char* label; };
    const Case cases[] = {
        {"", "", "Unit not entered."},
        {"A1", "", "Record contains blank fields"},
        {"A1", "   ", nullptr},     // blanks count as filled
        {"A1", "sherd", nullptr},
    };
    for (const Case& c : cases) {
        QVariantMap r = record(1, c.unit, "1", 0);
        r["NOTES"] = c.notes;
        // HEIGHT is filled so that UNIT and NOTES alone decide the label.
        r["HEIGHT"] = 1.0;
        points->rows = {r};
        frm.ShowValues();
        if (c.label) {
            EXPECT_FALSE(frm.lblBlankFields->isHidden()) << c.unit << "|" << c.notes;
            EXPECT_EQ(frm.lblBlankFields->text(), c.label);
        } else {
            EXPECT_TRUE(frm.lblBlankFields->isHidden()) << c.unit << "|" << c.notes;
        }
    }
}

// The first box without a value, blanks alone, gets the focus, emptied.
TEST_F(ShowValues, FindBlankFieldEmptiesTheFirstBoxWithoutAValue)
{
    QVariantMap r = record(1, "A1", "1", 0);
    // NOTES holds only blanks and LEVEL is null: NOTES comes first, so it takes the focus, and
    // both boxes end empty.
    r["NOTES"] = "   ";
    r["LEVEL"] = QVariant();
    points->rows = {r};
    frm.ShowValues();
    frm.FindBlankField();
    EXPECT_EQ(frm.TextBox[9]->text(), "");
    EXPECT_EQ(frm.focusWidget(), frm.TextBox[9]);
    EXPECT_EQ(frm.NumberBox[10]->text(), "");
}
