// The ID box renames the shown object: its shots and the unit's last ID
// follow, as the file shows afterwards.
#include "editing_fixture.h"

using namespace Ostrel;

namespace {

// A1-2 gets a third shot, record 8 with suffix 2; A1's last ID is 4.
class IDBox : public EditingScreen {
protected:
    void SetUp() override
    {
        EditingScreen::SetUp();
        addShot(8, "A1", "    2", 2);
    }
    void addShot(int recNo, const char* unit, const char* id, int suffix)
    {
        SiteDB->execute("INSERT INTO points (RecNo, UNIT, ID, SUFFIX, PRISM, X, Y, Z) "
                        "VALUES (?, ?, ?, ?, 1.5, 1003, 2003, 99.3)",
                        {recNo, unit, id, suffix});
        PointsRS->requery();
        frm.UpDatePointNo();
    }
    // The ID typed into the ID box, and Enter.
    void rename(int recNo, const QString& id)
    {
        showRecord(recNo);
        focus(frm.txtID);
        type(id);
        enter();
    }
    QStringList idsAndSuffixes(std::initializer_list<int> recNos) const
    {
        QStringList out;
        for (int r : recNos)
            out << stored(r, "ID").toString() + '/' + stored(r, "SUFFIX").toString();
        return out;
    }
};

TEST_F(IDBox, RenamingAFirstShotTakesItsContinuationShotsAlong)
{
    prompter.answers = {Answer::No};   // no jump of A1's last ID to 7
    rename(2, "7");
    EXPECT_EQ(prompter.messages, QStringList({"Resequencing subsequent shot(s) from A1-2 as continuation shots for A1-7",
                                              "Reset Last ID in Unit A1 to 7?", "1 shot(s) on A1-7 changed",
                                              "3 records changed"}));
    EXPECT_EQ(idsAndSuffixes({2, 3, 8}), QStringList({"    7/0", "    7/1", "    7/2"}));
    EXPECT_EQ(storedUnit("A1", "ID"), "    4");
    EXPECT_EQ(frm.txtID->currentText(), "    7");
    EXPECT_EQ(LastID, "    7");
    EXPECT_TRUE(frm.Picture1->hasFocus());
    EXPECT_GE(announced, 1);
}

// A first shot alone: no resequencing; the numeric ID it gives up goes back
// to its unit when it was the unit's last.
TEST_F(IDBox, RenamingASingleShotGivesItsIDBack)
{
    rename(5, "ABCDE");
    EXPECT_EQ(prompter.messages, QStringList{"1 shot(s) on A1-ABCDE changed"});
    EXPECT_EQ(stored(5, "ID"), "ABCDE");
    EXPECT_EQ(storedUnit("A1", "ID"), "    3");
}

// A shot of a unit that has no row in the units table: renamed, the unit
// gets its row with the new ID, and the unit list offers it at once.
TEST_F(IDBox, RenamingAShotOfAUnitWithoutARowListsTheUnit)
{
    addShot(9, "ZZ", "    3", 0);
    ASSERT_FALSE(items(frm.txtUnit).contains("ZZ"));
    rename(9, "7");
    EXPECT_EQ(stored(9, "ID"), "    7");
    EXPECT_EQ(storedUnit("ZZ", "ID"), "    7");
    EXPECT_TRUE(items(frm.txtUnit).contains("ZZ"));
    EXPECT_EQ(frm.txtUnit->currentText(), "ZZ");
}

struct SeriesCase {
    Answer answer;
    QStringList ids;        // records 2, 3 and 8 afterwards
    QStringList messages;   // after the question
};

void PrintTo(const SeriesCase& c, std::ostream* os)
{
    *os << "answer" << int(c.answer);
}

class RenamingAContinuationShot : public IDBox, public testing::WithParamInterface<SeriesCase> {};

// Record 3 is the second shot of A1-2. Yes renames the series, No makes the
// shot and the later ones a new object, Cancel changes nothing.
TEST_P(RenamingAContinuationShot, AsksWhichShotsTakeTheID)
{
    const SeriesCase& c = GetParam();
    prompter.answers = {c.answer, Answer::No};
    rename(3, "9");
    EXPECT_EQ(prompter.messages.value(0), "Change ID for all points in this series?");
    EXPECT_EQ(prompter.messages.mid(1), c.messages);
    EXPECT_EQ(idsAndSuffixes({2, 3, 8}), c.ids);
    EXPECT_EQ(frm.txtID->currentText(), c.answer == Answer::Cancel ? "    2" : "    9");
    EXPECT_EQ(frm.txtSuffix->text(), c.answer == Answer::No ? "0" : "1");
    EXPECT_EQ(storedUnit("A1", "ID"), "    4");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RenamingAContinuationShot,
    testing::Values(SeriesCase{Answer::Yes,
                               {"    9/0", "    9/1", "    9/2"},
                               {"Reset Last ID in Unit A1 to 9?", "3 shot(s) on A1-9 changed"}},
                    SeriesCase{Answer::No,
                               {"    2/0", "    9/0", "    9/1"},
                               {"Resequencing subsequent shot(s) from A1-2 as continuation shots for A1-9",
                                "Reset Last ID in Unit A1 to 9?", "2 records changed", "1 shot(s) on A1-9 changed"}},
                    SeriesCase{Answer::Cancel, {"    2/0", "    2/1", "    2/2"}, {}}));

TEST_F(IDBox, ASeriesRenamedToLettersGivesItsNumberBack)
{
    addShot(9, "A1", "    4", 1);
    prompter.answers = {Answer::Yes};
    rename(9, "ABCDE");
    EXPECT_EQ(idsAndSuffixes({5, 9}), QStringList({"ABCDE/0", "ABCDE/1"}));
    EXPECT_EQ(storedUnit("A1", "ID"), "    3");
}

// Right-justified to the ID field's five characters the ID would lose its
// first one.
TEST_F(IDBox, AnIDLongerThanTheFieldIsRefused)
{
    rename(5, "123456");
    EXPECT_EQ(prompter.messages, QStringList{"ID 123456 is longer than the ID field (5 characters)."});
    EXPECT_EQ(stored(5, "ID"), "    4");
    EXPECT_EQ(frm.txtID->currentText(), "    4");
    EXPECT_EQ(storedUnit("A1", "ID"), "    4");
}

// A1-3 and A1-4 exist: no rename, of a first shot, a series or the shots
// from a continuation shot on, may make a second A1-3; nothing is asked or
// changed.
TEST_F(IDBox, AnIDInUseInTheUnitIsRefused)
{
    const struct {
        int recNo;
        const char* id;
    } cases[] = {{5, "3"}, {2, "4"}, {3, "3"}};
    for (const auto& c : cases) {
        prompter.messages.clear();
        prompter.answers = {Answer::Yes, Answer::Yes};
        const QString before = stored(c.recNo, "ID").toString();
        rename(c.recNo, c.id);
        EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("A1-%1 already exists.  Choose another ID.").arg(c.id)})
            << c.recNo;
        EXPECT_EQ(stored(c.recNo, "ID"), before);
        EXPECT_EQ(frm.txtID->currentText(), before);
    }
    EXPECT_EQ(idsAndSuffixes({2, 3, 4, 5, 8}), QStringList({"    2/0", "    2/1", "    3/0", "    4/0", "    2/2"}));
    EXPECT_EQ(storedUnit("A1", "ID"), "    4");
}

TEST_F(IDBox, EnterOnTheSameIDChangesNothing)
{
    rename(2, "2");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(idsAndSuffixes({2, 3, 8}), QStringList({"    2/0", "    2/1", "    2/2"}));
    EXPECT_TRUE(frm.Picture1->hasFocus());
    EXPECT_EQ(announced, 0);
}

TEST_F(IDBox, LeavingAChangedIDAsks)
{
    for (Answer answer : {Answer::No, Answer::Yes}) {
        showRecord(5);
        focus(frm.txtID);
        type("ABCDE");
        prompter.answers = {answer};
        leave();
        EXPECT_EQ(prompter.messages.value(0), "Update ID to 'ABCDE'?");
        EXPECT_EQ(stored(5, "ID"), answer == Answer::Yes ? "ABCDE" : "    4");
        EXPECT_EQ(frm.txtID->currentText(), answer == Answer::Yes ? "ABCDE" : "    4");
    }
}

TEST_F(IDBox, WithoutAPointsTableTheIDIsNotChanged)
{
    showRecord(5);
    warning(Warning::Points) = true;
    focus(frm.txtID);
    type("6");
    enter();
    EXPECT_EQ(prompter.messages, QStringList{"Open point table first"});
    EXPECT_EQ(frm.txtID->currentText(), "    4");
    EXPECT_EQ(stored(5, "ID"), "    4");
}

// The list offers the unit's next numeric ID and five letters, as the
// shown ID and suffix call for.
TEST_F(IDBox, TheListOffersTheNextIDOrLetters)
{
    const struct {
        int recNo;
        const char* unit;   // typed over the shown one; "" keeps it
        const char* id;     // typed over the shown one; nullptr keeps it
        QStringList numbers;
        int letterItems;
    } cases[] = {
        {5, "", nullptr, {}, 1},              // a numeric first shot: letters only
        {5, "", "ABCDE", {"    5"}, 0},      // letters: the next number only
        {3, "", nullptr, {"    5"}, 1},       // a continuation shot: both
        {5, "", "", {"    5"}, 1},           // no ID: both
        {5, "ZZ", "ABCDE", {"    1"}, 0},    // a unit without a row starts at 1
    };
    for (const auto& c : cases) {
        showRecord(c.recNo);
        if (c.unit[0])
            frm.txtUnit->setEditText(c.unit);
        if (c.id)
            frm.txtID->setEditText(c.id);
        const QString before = frm.txtID->currentText();
        frm.txtID->showPopup();
        frm.txtID->hidePopup();
        QStringList numbers;
        int letterItems = 0;
        for (const QString& item : items(frm.txtID)) {
            if (item.size() == 5 && std::all_of(item.begin(), item.end(), [](QChar ch) { return ch.isUpper(); }))
                ++letterItems;
            else
                numbers << item;
        }
        EXPECT_EQ(numbers, c.numbers) << c.recNo << " " << (c.id ? c.id : "-");
        EXPECT_EQ(letterItems, c.letterItems) << c.recNo << " " << (c.id ? c.id : "-");
        if (!c.numbers.isEmpty() && c.letterItems)
            EXPECT_EQ(items(frm.txtID).first(), c.numbers.first());   // the number first
        EXPECT_EQ(frm.txtID->currentText(), before);   // the box keeps its text
    }
}

// A pick from the opened list renames at once.
TEST_F(IDBox, APickFromTheListRenames)
{
    SiteDB->execute("UPDATE points SET ID = 'QWERT' WHERE RecNo = 5");
    showRecord(5);
    pick(frm.txtID, "    5");
    EXPECT_EQ(stored(5, "ID"), "    5");
    EXPECT_EQ(storedUnit("A1", "ID"), "    5");
    EXPECT_EQ(prompter.messages, QStringList{"1 shot(s) on A1-5 changed"});
}

} // namespace
