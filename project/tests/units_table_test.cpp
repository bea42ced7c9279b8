// The units table kept in step with the CFG's unit fields.
#include "db_fixture.h"
#include "files.h"
#include "ini_section.h"
#include "site_database.h"
#include "suspending_events.h"
#include "units_table.h"

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// The question asked when the columns differ from the list and dropping them loses no stored
// value.
const QString Question = "Units table does not match list of required fields in CFG file.  Update now?";

// The question asked instead when dropping columns would delete stored values; what names those
// columns, as CheckUnitsTable words them.
QString losingQuestion(const QString& what)
{
    return "Units table does not match list of required fields in CFG file.  Updating it deletes " + what
        + ".  Update now?";
}

// UnitFields is read from index 1 up to UnitFieldCount, so a count of 0 gives an empty list
// whatever the array still holds.
QStringList unitFields()
{
    QStringList names;
    for (int i = 1; i <= UnitFieldCount; ++i)
        names << UnitFields[i];
    return names;
}

// Each test gets a new site database marked open and a CFG whose Unitfields is "old", so any
// rewrite of the key shows; NOTE has length 0 and KIND is a MENU of length 12.
class UnitsTable : public TempFolder {
protected:
    void SetUp() override
    {
        SiteDB = CreateSiteDatabase(path("site.mdb"));
        DatabaseOpen = true;
        CFGFile = path("dig.cfg");
        writeFile(CFGFile, crlf({"[OSTREL]", "Unitfields=old"}));
        setFields({{"UNIT", "UNIT", 10}, {"ID", "TEXT", 8}, {"SUFFIX", "NUMERIC", 0}, {"DEPTH", "NUMERIC", 0},
                   {"NOTE", "TEXT", 0}, {"KIND", "MENU", 12}, {"SQID", "6", 0}});
    }

    // Columns in table order, so comparisons with fixed plus extras also check that added columns
    // come last.
    QStringList columns() const
    {
        QStringList names;
        for (const Dao::Field& f : SiteDB->fields("Ostrel_Units"))
            names << f.name;
        return names;
    }

    // Reads the Unitfields key back from the file itself, not from memory, to show what was
    // written.
    QString cfgUnitFields() const
    {
        KeyTable keys = Keys({"Unitfields"});
        ReadIniSection(CFGFile, "[OSTREL]", keys);
        return keys[0].value;
    }

    // The columns every units table has; no test expects any of them to be dropped or reordered.
    const QStringList fixed{"Unit", "ID", "SUFFIX", "MinX", "MaxX", "MinY", "MaxY", "CenterX", "CenterY", "Radius"};
    ScriptedPrompter prompter;
};

} // namespace

// With no database open, CheckUnitsTable only splits the text, so the table and prompter stay
// untouched.
TEST_F(UnitsTable, TheListIsSplitAtCommas)
{
    DatabaseOpen = false;
    struct Case {
        const char* text;
        QStringList fields;
    };
    // Leading blanks go and trailing blanks only on the last item; an empty middle item stays, a
    // trailing empty one is dropped.
    const Case cases[] = {
        {"", {}},
        {"  DEPTH ", {"DEPTH"}},
        {"Unit,ID, DEPTH", {"Unit", "ID", "DEPTH"}},
        {" LEVEL , NOTE ", {"LEVEL ", "NOTE"}},   // a blank before a comma stays
        {"A,,B", {"A", "", "B"}},
        {"A,", {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UnitFieldsText = c.text;
        CheckUnitsTable();
        EXPECT_EQ(unitFields(), c.fields);
    }
    EXPECT_EQ(columns(), fixed);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// NOSUCH has no field and SQID's type gets no column, so neither is added and both leave the
// rewritten list; note matches NOTE in any case and takes its field's spelling.
TEST_F(UnitsTable, MissingUnitFieldColumnsAreAddedByType)
{
    UnitFieldsText = "DEPTH,note,KIND,SQID,NOSUCH";
    CheckUnitsTable();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(columns(), fixed + QStringList({"DEPTH", "NOTE", "KIND"}));
    EXPECT_EQ(fieldOf("Ostrel_Units", "DEPTH").type, Dao::Type::Double);
    const Dao::Field note = fieldOf("Ostrel_Units", "NOTE");
    EXPECT_EQ(note.type, Dao::Type::Text);
    // NOTE's length 0 becomes 20 in the column and also in FieldLength[5], NOTE being the fifth
    // field set up.
    EXPECT_EQ(note.size, 20);
    EXPECT_FALSE(note.allowZeroLength);
    EXPECT_EQ(FieldLength[5], 20);
    EXPECT_EQ(fieldOf("Ostrel_Units", "KIND").size, 12);
    EXPECT_EQ(unitFields(), QStringList({"Unit", "ID", "SUFFIX", "DEPTH", "NOTE", "KIND"}));
    EXPECT_EQ(cfgUnitFields(), "Unit,ID,SUFFIX,DEPTH,NOTE,KIND");
    ASSERT_TRUE(UnitsRS);
    // The recordset is reopened after the change, with no index set.
    EXPECT_EQ(UnitsRS->index(), "");
}

// DEPTH already has a column, so nothing is asked; the blank-ended item and the empty last one are
// rewritten as the column names them.
TEST_F(UnitsTable, AnItemEndingInABlankIsRewrittenFromTheColumns)
{
    SiteDB->appendField("Ostrel_Units", Dao::Field{"DEPTH", Dao::Type::Double});
    UnitFieldsText = "Unit,ID,SUFFIX,DEPTH ,";
    CheckUnitsTable();
    EXPECT_EQ(unitFields(), QStringList({"Unit", "ID", "SUFFIX", "DEPTH"}));
    EXPECT_EQ(cfgUnitFields(), "Unit,ID,SUFFIX,DEPTH");
    // In step now: the next check finds nothing to do.
    UnitsRS.reset();
    // With the list read back from the CFG, a second check must leave UnitsRS null, proving it
    // reopens nothing when in step.
    UnitFieldsText = cfgUnitFields();
    CheckUnitsTable();
    EXPECT_FALSE(UnitsRS);
}

TEST_F(UnitsTable, UnitIdSuffixAndLimitsAreNeverDropped)
{
    // ID and SUFFIX are no fields here, yet their columns and the stored "   12" and 3 survive the
    // check.
    setFields({{"UNIT", "UNIT", 10}, {"DEPTH", "NUMERIC", 0}});
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX) VALUES ('A1', '   12', 3, 10)");
    UnitFieldsText = "Unit,ID,SUFFIX,DEPTH";
    CheckUnitsTable();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(columns(), fixed + QStringList{"DEPTH"});
    EXPECT_EQ(SiteDB->scalar("SELECT ID || '/' || SUFFIX FROM Ostrel_Units").toString(), "   12/3");
}

// A CFG cut off before some fields lacks them: their columns hold every
// unit's defaults, which go only when the user says so knowingly; Return keeps them.
TEST_F(UnitsTable, DroppingColumnsThatHoldValuesIsAskedNamingThemWithNoAsDefault)
{
    // EMPTY holds no value, so the question names only OLDFIELD and EXCAVATOR, yet Yes drops all
    // three.
    for (const char* name : {"OLDFIELD", "EXCAVATOR", "EMPTY"})
        SiteDB->appendField("Ostrel_Units", Dao::Field{name, Dao::Type::Text, 10});
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, OLDFIELD, EXCAVATOR) VALUES ('A1', 'kept', 'PAT')");
    UnitFieldsText = "Unit,ID,SUFFIX,OLDFIELD,EXCAVATOR,DEPTH";
    const QString question =
        losingQuestion("these columns with the values stored in them: OLDFIELD, EXCAVATOR");

    // Return takes the default, which must be No; whether a screen fill is going on or not, the
    // question is asked and refusing changes neither the columns, the list nor the CFG.
    for (Answer answer : {ScriptedPrompter::Return, Answer::No}) {
        for (bool suspended : {false, true}) {
            prompter.messages.clear();
            prompter.answers = {answer};
            std::optional<SuspendingEvents> filling;
            if (suspended)
                filling.emplace();
            CheckUnitsTable();
            EXPECT_EQ(prompter.messages, QStringList{question});
            EXPECT_EQ(prompter.defaultOf[question], Answer::No);
            EXPECT_EQ(columns(), fixed + QStringList({"OLDFIELD", "EXCAVATOR", "EMPTY"}));
            EXPECT_EQ(SiteDB->scalar("SELECT EXCAVATOR FROM Ostrel_Units").toString(), "PAT");
            EXPECT_EQ(unitFields(), QStringList({"Unit", "ID", "SUFFIX", "OLDFIELD", "EXCAVATOR", "DEPTH"}));
            EXPECT_EQ(cfgUnitFields(), "old");
        }
    }

    prompter.messages.clear();
    // Yes drops the three stray columns, adds DEPTH, and writes the list without the names that
    // are no fields.
    prompter.answers = {Answer::Yes};
    CheckUnitsTable();
    EXPECT_EQ(prompter.messages, QStringList{question});
    EXPECT_EQ(columns(), fixed + QStringList{"DEPTH"});
    EXPECT_EQ(cfgUnitFields(), "Unit,ID,SUFFIX,DEPTH");
}

// Each case answers Yes, so STRAY is gone afterwards and is added again before the next case.
TEST_F(UnitsTable, WhenToAsk)
{
    struct Case {
        const char* situation;
        bool suspend;
        const char* value;   // in the stray column
        QString question;    // "" when nothing is asked
        Answer defaultButton;
    };
    const QString losing = losingQuestion("this column with the values stored in it: STRAY");
    // An empty or blank column goes silently unless a fill is suspending events, when the plain
    // question defaults to Yes; any value asks the losing question with No as default.
    const Case cases[] = {
        {"empty stray column, no screen fill", false, nullptr, "", Answer::Yes},
        {"blank stray column, no screen fill", false, " ", "", Answer::Yes},
        {"empty stray column while the screen fills", true, nullptr, Question, Answer::Yes},
        {"stray column with a value", false, "x", losing, Answer::No},
        {"stray column with a value while the screen fills", true, "x", losing, Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        if (!SiteDB->field("Ostrel_Units", "STRAY"))
            SiteDB->appendField("Ostrel_Units", Dao::Field{"STRAY", Dao::Type::Text, 10});
        SiteDB->execute("DELETE FROM Ostrel_Units");
        SiteDB->execute("INSERT INTO Ostrel_Units (Unit, STRAY) VALUES ('A1', ?)", {c.value ? QVariant(c.value) : QVariant()});
        UnitFieldsText = "Unit,ID,SUFFIX";
        std::optional<SuspendingEvents> filling;
        if (c.suspend)
            filling.emplace();
        prompter.messages.clear();
        prompter.answers = {Answer::Yes};
        CheckUnitsTable();
        EXPECT_EQ(prompter.messages, c.question.isEmpty() ? QStringList() : QStringList{c.question});
        if (!c.question.isEmpty()) {
            EXPECT_EQ(prompter.defaultOf[c.question], c.defaultButton);
        }
        EXPECT_FALSE(SiteDB->field("Ostrel_Units", "STRAY"));
    }
}

// The index on STRAY makes dropping that column fail; the one message is that failure, not a
// question, and DEPTH is not added either, so the change is all or nothing.
TEST_F(UnitsTable, AFailingAlterationLeavesTheTableAsItWas)
{
    SiteDB->appendField("Ostrel_Units", Dao::Field{"STRAY", Dao::Type::Text, 10});
    SiteDB->createIndex("Ostrel_Units", {"ByStray", {"STRAY"}, false, false, false});
    UnitFieldsText = "Unit,ID,SUFFIX,DEPTH";
    CheckUnitsTable();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_NE(prompter.messages[0], Question);
    EXPECT_EQ(columns(), fixed + QStringList{"STRAY"});
    EXPECT_EQ(cfgUnitFields(), "old");
    EXPECT_TRUE(UnitsRS);
}

// The units editor's ticks: the columns follow them at once.
TEST_F(UnitsTable, TickedFieldsGetColumnsByTypeAndBecomeTheUnitFields)
{
    // Ticks start from an empty list so every column added comes from this call.
    UnitFieldCount = 0;
    EXPECT_TRUE(SetUnitDefaultFields({"DEPTH", "NOTE", "KIND", "SQID", "NOSUCH"}));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(columns(), fixed + QStringList({"DEPTH", "NOTE", "KIND"}));
    EXPECT_EQ(fieldOf("Ostrel_Units", "DEPTH").type, Dao::Type::Double);
    const Dao::Field note = fieldOf("Ostrel_Units", "NOTE");
    EXPECT_EQ(note.size, 20);
    // Unlike CheckUnitsTable, the editor's path makes NOTE accept empty text.
    EXPECT_TRUE(note.allowZeroLength);
    EXPECT_EQ(FieldLength[5], 20);
    // Ticked names without a column still become unit fields here, while CheckUnitsTable drops
    // them from the list.
    EXPECT_EQ(unitFields(), QStringList({"DEPTH", "NOTE", "KIND", "SQID", "NOSUCH"}));
    ASSERT_TRUE(UnitsRS);
    EXPECT_TRUE(UnitsRS->hasField("KIND"));
    // The CFG file learns of the choice only when the editor closes.
    EXPECT_EQ(cfgUnitFields(), "old");
}

TEST_F(UnitsTable, UntickingDropsColumnsAskingFirstWhenTheyHoldValues)
{
    // The fourth argument matches allowZeroLength in the earlier checks; DEPTH is made a text
    // column so the empty-text case can be stored.
    SiteDB->appendField("Ostrel_Units", Dao::Field{"NOTE", Dao::Type::Text, 10, true});
    const QString one = "Unit fields changed.  Updating the units table deletes this column with the values "
                        "stored in it: DEPTH.  Update now?";
    struct Case {
        const char* situation;
        const char* depth;   // the unit's DEPTH value
        Answer answer;
        QStringList asked;
        bool dropped;
    };
    // A null or empty DEPTH is dropped without asking; a real value asks, and only Yes drops it,
    // which is also what the call returns.
    const Case cases[] = {
        {"no values", nullptr, Answer::Yes, {}, true},
        {"an empty text", "", Answer::Yes, {}, true},
        {"a value, Return", "1.5", ScriptedPrompter::Return, {one}, false},
        {"a value, No", "1.5", Answer::No, {one}, false},
        {"a value, Yes", "1.5", Answer::Yes, {one}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        if (!SiteDB->field("Ostrel_Units", "DEPTH"))
            SiteDB->appendField("Ostrel_Units", Dao::Field{"DEPTH", Dao::Type::Text, 10, true});
        SiteDB->execute("DELETE FROM Ostrel_Units");
        SiteDB->execute("INSERT INTO Ostrel_Units (Unit, DEPTH) VALUES ('A1', ?)",
                        {c.depth ? QVariant(c.depth) : QVariant()});
        // The list is reset each case because a Yes case leaves only NOTE.
        UnitFieldCount = 2;
        UnitFields[1] = "DEPTH";
        UnitFields[2] = "NOTE";
        prompter.messages.clear();
        prompter.answers = {c.answer};
        EXPECT_EQ(SetUnitDefaultFields({"NOTE"}), c.dropped);
        EXPECT_EQ(prompter.messages, c.asked);
        if (!c.asked.isEmpty()) {
            EXPECT_EQ(prompter.defaultOf[one], Answer::No);
        }
        EXPECT_EQ(columns(), fixed + (c.dropped ? QStringList{"NOTE"} : QStringList{"NOTE", "DEPTH"}));
        EXPECT_EQ(unitFields(), c.dropped ? QStringList{"NOTE"} : QStringList({"DEPTH", "NOTE"}));
    }
}

TEST_F(UnitsTable, TheFixedColumnsStayWhateverIsTicked)
{
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, CenterX, CenterY, Radius) VALUES "
                    "('C1', '    4', 2, 1, 2, 3)");
    EXPECT_TRUE(SetUnitDefaultFields({}));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(columns(), fixed);
    EXPECT_EQ(unitFields(), QStringList());
    // Radius was stored as a number, so it reads back as "3.0" in the concatenation.
    EXPECT_EQ(SiteDB->scalar("SELECT ID || '/' || SUFFIX || '/' || Radius FROM Ostrel_Units").toString(), "    4/2/3.0");
}

TEST_F(UnitsTable, ATickThatTheDatabaseRefusesChangesNothing)
{
    // As in the alteration test, the index on STRAY makes the database refuse the change; the call
    // returns false and keeps the old list, columns and recordset.
    SiteDB->appendField("Ostrel_Units", Dao::Field{"STRAY", Dao::Type::Text, 10});
    SiteDB->createIndex("Ostrel_Units", {"ByStray", {"STRAY"}, false, false, false});
    UnitFieldCount = 1;
    UnitFields[1] = "STRAY";
    EXPECT_FALSE(SetUnitDefaultFields({"DEPTH"}));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("The units table could not be changed: "));
    EXPECT_EQ(columns(), fixed + QStringList{"STRAY"});
    EXPECT_EQ(unitFields(), QStringList{"STRAY"});
    EXPECT_TRUE(UnitsRS);
}
