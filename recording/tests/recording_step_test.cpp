// The recording step decides a shot or an edit without a screen: what the
// screen showed goes in as one value, the plan and the questions still to be
// asked come out as data. The sample project is open; no window is made.
#include "another_program.h"
#include "db/database.h"
#include "open_cfg.h"
#include "points_table.h"
#include "recording_step.h"
#include "sample_fixture.h"
#include "screen_layout.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class Step : public testing::Test {
public:
    // Decides with the replies in order; each question asked is kept as its
    // text (for a message) or its choices.
    template <typename Plan, typename D>
    std::optional<Plan> settle(D decide, std::deque<Reply> replies)
    {
        return Settle<Plan>(decide, [&](const Question& q) {
            asked << (q.kind == Question::Kind::Message ? q.text : q.choices.join(u'|'));
            // What another program does while the question is open.
            if (meanwhile)
                std::exchange(meanwhile, nullptr)();
            if (replies.empty()) {
                ADD_FAILURE() << "no reply for " << asked.last().toStdString();
                return Reply{Answer::Cancel};
            }
            const Reply r = replies.front();
            replies.pop_front();
            return r;
        });
    }

protected:
    ScriptedPrompter prompter;
    std::unique_ptr<QTemporaryDir> dir;

    // The sample project: units A1 (a rectangle, last ID 4), B2 (a circle,
    // last ID 2) and SURF (no limits, last ID 1); prisms; seven points, the
    // last B2-2.
    void SetUp() override
    {
        ResetState();
        dir = std::make_unique<QTemporaryDir>();
        CFGFile = CopySampleProject(*dir);
        prompter.answers = {Answer::Yes};   // continue with the stored station
        OstrelWindows::OpenCfg();
        prompter.messages.clear();
        PointsRS->moveLast();
    }

    static int prism(const char* name)
    {
        for (const PrismItem& p : PrismList)
            if (p.name == QLatin1String(name))
                return p.k;
        return 0;
    }

    // What the screen shows with record recNo current: its object, its
    // optional fields in their boxes (every TEXT, NUMERIC and MENU field that
    // is not built in), the prism "Pole 1.50" chosen.
    static ScreenValue shownRecord(int recNo)
    {
        PointsRS->seek({recNo});
        ScreenValue v;
        v.unit = PointsRS->value("UNIT").toString();
        v.id = PointsRS->value("ID").toString();
        v.suffix = QString::number(PointsRS->value("SUFFIX").toInt());
        v.prism = prism("Pole 1.50");
        v.poleHeight = 1.5;
        v.xyz = {PointsRS->value("X").toString(), PointsRS->value("Y").toString(), PointsRS->value("Z").toString()};
        for (int i = 1; i <= FieldCount; ++i) {
            const QString type = FieldType[i].toUpper();
            if (FixedControlOf(FieldName[i]) == FixedControl::None
                && (type == "TEXT" || type == "NUMERIC" || type == "MENU")) {
                const QVariant value = PointsRS->value(FieldName[i]);
                v.fields.insert(i, value.isNull() ? QString() : value.toString());
            }
        }
        v.shownUnit = v.unit;
        v.shownID = v.id;
        v.shownSuffix = v.suffix.toInt();
        return v;
    }

    // A measurement of a point at (x, y) with the 1.5 m pole.
    static ShotData at(double x, double y)
    {
        ShotData m;
        m.X = x;
        m.Y = y;
        m.Z = 99.5;
        m.SlopeD = 25;
        m.Hangle = 45;
        m.Vangle = 90;
        m.PoleHeight = 1.5;
        return m;
    }

    // The values a unit's row takes in the plan.
    static QVariantMap unitRow(const ShotPlan& plan, const QString& unit)
    {
        QVariantMap row;
        for (const UnitRowChange& c : plan.toStore().unitRows)
            if (c.unit == unit)
                for (const auto& [column, value] : c.values)
                    row[column.toUpper()] = value;
        return row;
    }
    static QVariant column(const ShotPlan& plan, const char* name)
    {
        for (const auto& [column, value] : plan.toStore().record)
            if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }

    QStringList asked;
    std::function<void()> meanwhile;
};

Reply option(int n)
{
    Reply r;
    r.option = n;
    return r;
}

Reply unitPicked(const char* unit)
{
    Reply r;
    r.unit = QLatin1String(unit);
    return r;
}

// New Object from the screen showing B2-2: the object's ID, then the shot
// measured at a point, with Auto-Find Unit as the case says.
struct ShotCase {
    const char* what;
    std::function<void()> project;   // the project before the shot
    double x, y;
    std::deque<Reply> replies;
    QStringList questions;
    QVariantMap record;                 // columns of the new record
    QMap<QString, QVariantMap> units;   // columns of units' rows the shot changes (to other values)
};

TEST_F(Step, ANewObjectFromWhatTheScreenShowed)
{
    const QString dup = "Continuation (+ shot) of B2-1(1)|New ID of B2-3(0)|Convert to alpha ID: B2-";
    const ShotCase cases[] = {
        {"in the unit shown", [] {}, 1010.5, 2009.5, {}, {},
         {{"UNIT", "B2"}, {"ID", "    3"}, {"SUFFIX", "0"}, {"EXCAVATOR", "JOHN"}, {"X", "1010.500"}},
         {{"B2", {{"ID", "    3"}}}}},
        {"Auto-Find Unit: the point lies in A1", [] { LimitChecking = true; }, 1002, 2002, {}, {},
         {{"UNIT", "A1"}, {"ID", "    5"}, {"EXCAVATOR", "MARIE"}},
         {{"A1", {{"ID", "    5"}}}}},
        {"Auto-Find Unit: outside every unit, the unit without limits picked", [] { LimitChecking = true; }, 5000,
         5000, {unitPicked("SURF")}, {"SURF"},
         {{"UNIT", "SURF"}, {"ID", "    2"}, {"EXCAVATOR", "ANNA"}},
         {{"SURF", {{"ID", "    2"}}}}},
        {"Auto-Find Unit: outside every unit and none without limits, No keeps B2",
         [] {
             LimitChecking = true;
             SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
         },
         5000, 5000, {Reply{Answer::No}}, {"Object in undefined unit.  Define now?"},
         {{"UNIT", "B2"}, {"ID", "    3"}}, {{"B2", {{"ID", "    3"}}}}},
        {"the unit's row deleted: the next ID would repeat B2-1, the user takes a new one",
         [] { SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'B2'"); }, 1010.5, 2009.5, {option(1)}, {dup},
         {{"UNIT", "B2"}, {"ID", "    3"}, {"SUFFIX", "0"}},
         {{"B2", {{"UNIT", "B2"}, {"ID", "    3"}, {"SUFFIX", "0"}}}}},
        {"the unit's row deleted: the user continues B2-1", [] { SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'B2'"); },
         1010.5, 2009.5, {option(0)}, {dup}, {{"UNIT", "B2"}, {"ID", "    1"}, {"SUFFIX", "1"}},
         {{"B2", {{"UNIT", "B2"}, {"ID", "    1"}, {"SUFFIX", "1"}}}}},
        {"Auto-Find Unit: a unit with an empty default keeps no value for it",
         [] {
             LimitChecking = true;
             SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY) "
                             "VALUES ('C9', NULL, 0, 3000, 3001, 3000, 3001)");
         },
         3000.5, 3000.5, {}, {}, {{"UNIT", "C9"}, {"ID", "    1"}, {"EXCAVATOR", QVariant()}},
         {{"C9", {{"ID", "    1"}, {"EXCAVATOR", QVariant()}}}}},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        asked.clear();
        c.project();
        RecordingStep step(RecordingProject::Open(QString()), shownRecord(7));
        std::deque<Reply> replies = c.replies;
        std::deque<Reply> objectReplies, shotReplies;
        // The duplicate-ID question comes with the object, the others with the shot.
        if (!c.questions.isEmpty() && c.questions[0] == dup)
            objectReplies.push_back(replies.front()), replies.pop_front();
        const std::optional<ShotObject> object =
            settle<ShotObject>([&](const Replies& r) { return step.newObject(r); }, objectReplies);
        ASSERT_TRUE(object);
        const std::optional<ShotPlan> plan = settle<ShotPlan>(
            [&](const Replies& r) { return step.shot(*object, true, at(c.x, c.y), 0, r); }, replies);
        ASSERT_TRUE(plan);
        ASSERT_EQ(asked.size(), c.questions.size()) << asked.join('/').toStdString();
        for (qsizetype q = 0; q < asked.size(); ++q)
            EXPECT_TRUE(asked[q].startsWith(c.questions[q])) << asked[q].toStdString();
        for (auto it = c.record.begin(); it != c.record.end(); ++it) {
            const QVariant value = column(*plan, it.key().toLatin1());
            // No value: the column gets none, not even an empty text.
            if (it.value().isNull())
                EXPECT_TRUE(value.isNull()) << it.key().toStdString() << " '" << value.toString().toStdString() << "'";
            else
                EXPECT_EQ(value.toString(), it.value().toString()) << it.key().toStdString();
        }
        for (auto u = c.units.begin(); u != c.units.end(); ++u) {
            const QVariantMap row = unitRow(*plan, u.key());
            for (auto it = u.value().begin(); it != u.value().end(); ++it) {
                // No value: the row keeps none (it had none, or gets Null).
                if (it.value().isNull()) {
                    EXPECT_TRUE(!row.contains(it.key()) || row[it.key()].isNull())
                        << it.key().toStdString() << " '" << row[it.key()].toString().toStdString() << "'";
                    continue;
                }
                ASSERT_TRUE(row.contains(it.key())) << u.key().toStdString() << " " << it.key().toStdString();
                EXPECT_EQ(row[it.key()].toString(), it.value().toString()) << it.key().toStdString();
            }
        }
        // Nothing was written while deciding.
        EXPECT_EQ(PointsRS->recordCount(), 7);
    }
}

// A shot button's presets come last, over the unit found and its defaults.
TEST_F(Step, AShotButtonsPresetsAreTheShotsLastStep)
{
    ButtonField[3][1] = {FieldIndexOf("CODE"), "CHARCOAL"};
    ButtonField[3][2] = {FieldIndexOf("ID"), "alpha"};
    ButtonField[3][3] = {FieldIndexOf("PRISM"), "Pole 2.00"};
    ButtonField[3][4] = {FieldIndexOf("PRISM"), "Tripod"};
    ButtonFieldCount[3] = 4;
    RecordingStep step(RecordingProject::Open(QString()), shownRecord(7));
    const std::optional<ShotPlan> plan = settle<ShotPlan>(
        [&](const Replies& r) { return step.shot({"B2", "    3", "0"}, true, at(1010.5, 2009.5), 3, r); },
        {Reply{}});
    ASSERT_TRUE(plan);
    EXPECT_EQ(asked, QStringList{"Prism name not found in current prism list"});
    EXPECT_EQ(column(*plan, "CODE"), "CHARCOAL");
    EXPECT_TRUE(QRegularExpression("^[A-Z]{5}$").match(column(*plan, "ID").toString()).hasMatch());
    EXPECT_EQ(column(*plan, "PRISM").toString(), "2");
    EXPECT_EQ(column(*plan, "Z").toString(), "99.000");   // 99.5 measured with the 1.5 m pole
    // B2 keeps the last ID it had: the numeric ID went back.
    const QVariantMap b2 = unitRow(*plan, "B2");
    EXPECT_TRUE(!b2.contains("ID") || b2["ID"] == "    2") << b2["ID"].toString().toStdString();
}

// Edits of the shown record B2-2: what is written where, with the units'
// rows, and what is asked first.
struct EditCase {
    const char* what;
    std::function<void()> project;
    std::function<std::optional<RecordEdit>(RecordingStep&, Step&)> edit;
    QStringList questions;
    QList<int> records;
    QVariantMap b2;   // B2's row as the edit leaves it
};

TEST_F(Step, EditsOfTheShownRecord)
{
    const EditCase cases[] = {
        {"a note for the object", [] {},
         [](RecordingStep& s, Step& t) {
             return t.settle<RecordEdit>([&](const Replies& r) { return s.write({{"NOTES", "sieved"}}, 1, false, r); }, {});
         },
         {}, {7}, {}},
        {"a unit field of the unit's newest object becomes its default",
         [] { SiteDB->execute("UPDATE Ostrel_Units SET ID = '    1' WHERE Unit = 'B2'"); },
         [](RecordingStep& s, Step& t) {
             return t.settle<RecordEdit>([&](const Replies& r) { return s.write({{"EXCAVATOR", "KIM"}}, 1, false, r); },
                                         {});
         },
         {}, {7}, {{"EXCAVATOR", "KIM"}}},
        {"an ID far ahead is asked about",
         [] {},
         [](RecordingStep& s, Step& t) {
             return t.settle<RecordEdit>([&](const Replies& r) { return s.write({{"ID", "30"}}, 0, false, r); },
                                         {Reply{Answer::Yes}});
         },
         {"Reset Last ID in Unit B2 to 30?"}, {7}, {{"ID", "   30"}}},
        {"a unit field emptied in its box: the unit's row keeps no value, not an empty text",
         [] {},
         [](RecordingStep& s, Step& t) {
             return t.settle<RecordEdit>([&](const Replies& r) { return s.write({{"EXCAVATOR", ""}}, 1, true, r); },
                                         {});
         },
         {}, {7}, {{"EXCAVATOR", QVariant()}}},
        {"an ID in use is refused",
         [] {},
         [](RecordingStep& s, Step& t) {
             return t.settle<RecordEdit>([&](const Replies& r) { return s.renameID("1", r); }, {Reply{}});
         },
         {"B2-1 already exists.  Choose another ID."}, {}, {}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        asked.clear();
        c.project();
        RecordingStep step(RecordingProject::Open(QString()), shownRecord(7));
        const std::optional<RecordEdit> edit = c.edit(step, *this);
        EXPECT_EQ(asked, c.questions);
        if (c.records.isEmpty()) {
            EXPECT_FALSE(edit);
            continue;
        }
        ASSERT_TRUE(edit);
        ASSERT_FALSE(edit->store.writes.isEmpty());
        EXPECT_EQ(edit->store.writes[0].recNos, c.records);
        QVariantMap b2;
        for (const UnitRowChange& row : edit->store.unitRows)
            if (row.unit == "B2")
                for (const auto& [column, value] : row.values)
                    b2[column.toUpper()] = value;
        EXPECT_EQ(b2, c.b2);
    }
}

// The first shot B2-2 moves to A1: A1's next ID, A1's defaults, and B2's
// last ID back to 1 (2 was B2's last).
TEST_F(Step, AFirstShotMovedToAnotherUnit)
{
    RecordingStep step(RecordingProject::Open(QString()), shownRecord(7));
    const std::optional<ShotPlan> plan =
        settle<ShotPlan>([&](const Replies& r) { return step.moveToUnit("A1", r); }, {});
    ASSERT_TRUE(plan);
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_EQ(plan->toStore().recNo, 7);
    EXPECT_EQ(column(*plan, "UNIT"), "A1");
    EXPECT_EQ(column(*plan, "ID"), "    5");
    EXPECT_EQ(column(*plan, "EXCAVATOR"), "MARIE");
    EXPECT_EQ(unitRow(*plan, "A1")["ID"], "    5");
    EXPECT_EQ(unitRow(*plan, "B2")["ID"], "    1");
}

TEST_F(Step, CancelledQuestionsLeaveNothingToStore)
{
    LimitChecking = true;
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
    RecordingStep step(RecordingProject::Open(QString()), shownRecord(7));
    const ShotObject object{"B2", "    3", "0"};
    EXPECT_FALSE(settle<ShotPlan>([&](const Replies& r) { return step.shot(object, true, at(5000, 5000), 0, r); },
                                  {Reply{Answer::Cancel}}));
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'B2'");
    EXPECT_FALSE(settle<ShotObject>([&](const Replies& r) { return step.newObject(r); }, {Reply{Answer::Cancel}}));
    EXPECT_EQ(asked.size(), 2);
}

// The units editor between two rounds of the lookup: the next round finds
// the unit it defined, and the questions before it are not asked again.
TEST_F(Step, AUnitDefinedFromTheShotIsFoundWhenTheEditorCloses)
{
    LimitChecking = true;
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
    RecordingStep step(RecordingProject::Open(QString()), shownRecord(7));
    int editors = 0;
    const std::optional<ShotPlan> plan = Settle<ShotPlan>(
        [&](const Replies& r) { return step.shot({"B2", "    3", "0"}, true, at(4000.4, 4000.6), 0, r); },
        [&](const Question& q) {
            if (q.kind == Question::Kind::DefineUnit) {
                ++editors;
                EXPECT_EQ(q.x1, 4000);
                EXPECT_EQ(q.y2, 4001);
                SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY) "
                                "VALUES ('D4', '    6', 0, 4000, 4001, 4000, 4001)");
                // The editor opens the units table anew, as it does when the
                // unit fields change: the step reads the table now open.
                UnitsRS = SiteDB->openTable(QStringLiteral("Ostrel_Units"));
                return Reply{Answer::Yes};
            }
            asked << q.text;
            return Reply{Answer::Yes};   // Define now? Yes
        });
    ASSERT_TRUE(plan);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(asked, QStringList{"Object in undefined unit.  Define now?"});
    EXPECT_EQ(column(*plan, "UNIT"), "D4");
    EXPECT_EQ(column(*plan, "ID"), "    7");
}

// A new object takes its unit's next numeric ID: one more than the last,
// or 1 when the last ID is no number or the unit has no row.
TEST_F(Step, ANewObjectTakesItsUnitsNextID)
{
    const struct {
        const char* unit;
        QVariant last;   // SURF's
        const char* next;
    } cases[] = {
        {"SURF", "    7", "    8"},
        {"SURF", "ABCDE", "    1"},
        {"SURF", QVariant(), "    1"},
        {"NEW", "    7", "    1"},
    };
    for (const auto& c : cases) {
        SiteDB->execute("UPDATE Ostrel_Units SET ID = ? WHERE Unit = 'SURF'", {c.last});
        ScreenValue shown = shownRecord(7);
        shown.unit = c.unit;
        RecordingStep step(RecordingProject::Open(QString()), shown);
        const std::optional<ShotObject> object =
            settle<ShotObject>([&](const Replies& r) { return step.newObject(r); }, {});
        ASSERT_TRUE(object);
        EXPECT_EQ(object->unit, c.unit);
        EXPECT_EQ(object->id, c.next) << c.unit << " " << c.last.toString().toStdString();
        EXPECT_EQ(object->suffix, "0");
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join('/').toStdString();
}

// A unit without a row gets one from its first object: its name, the
// object's ID and suffix, and nothing else. A unit without a name gets none.
TEST_F(Step, AUnitWithoutARowGetsOneFromItsFirstObject)
{
    for (const char* unit : {"C9", "  "}) {
        RecordingStep step(RecordingProject::Open(QString()), shownRecord(7));
        const std::optional<ShotPlan> plan = settle<ShotPlan>(
            [&](const Replies& r) { return step.shot({unit, "    5", "0"}, true, at(1010.5, 2009.5), 0, r); }, {});
        ASSERT_TRUE(plan);
        const QList<UnitRowChange>& rows = plan->toStore().unitRows;
        if (QString(unit).trimmed().isEmpty()) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows[0].addRow);
        QVariantMap row;
        for (const auto& [column, value] : rows[0].values)
            row[column.toUpper()] = value.toString();
        EXPECT_EQ(row, QVariantMap({{"UNIT", "C9"}, {"ID", "    5"}, {"SUFFIX", "0"}}));
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join('/').toStdString();
}

// A first shot renamed: its unit's last ID, 7, moves on to the next ID
// without a word; a jump forward, or more than one step back, is asked; the
// last or the last but one object, or an ID of letters, leave it. The
// unit's row takes no unit field from a rename.
TEST_F(Step, ARenameMovesTheUnitsLastIDForwardAndAsksElse)
{
    const struct {
        const char* id;
        Answer answer;
        const char* question;   // "" when none is asked
        const char* lastAfter;
    } cases[] = {
        {"8", Answer::OK, "", "    8"},
        {"12", Answer::No, "Reset Last ID in Unit A1 to 12?", "    7"},
        {"12", Answer::Yes, "Reset Last ID in Unit A1 to 12?", "   12"},
        {"6", Answer::OK, "", "    7"},
        {"7", Answer::OK, "", "    7"},
        {"5", Answer::No, "Reset Last ID in Unit A1 to 5?", "    7"},
        {"ABCDE", Answer::OK, "", "    7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        asked.clear();
        SiteDB->execute("UPDATE Ostrel_Units SET ID = '    7' WHERE Unit = 'A1'");
        ScreenValue shown = shownRecord(5);   // A1-4, a first shot
        shown.id = QString(c.id).rightJustified(5);
        RecordingStep step(RecordingProject::Open(QString()), shown);
        std::deque<Reply> replies;
        if (*c.question)
            replies.push_back(Reply{c.answer});
        const std::optional<RecordEdit> edit =
            settle<RecordEdit>([&](const Replies& r) { return step.renameID(c.id, r); }, replies);
        ASSERT_TRUE(edit);
        EXPECT_EQ(asked, *c.question ? QStringList{c.question} : QStringList());
        QVariantMap a1{{"ID", "    7"}};   // A1's row as the rename leaves it
        for (const UnitRowChange& row : edit->store.unitRows)
            if (row.unit == "A1")
                for (const auto& [column, value] : row.values)
                    a1[column.toUpper()] = value;
        EXPECT_EQ(a1["ID"], c.lastAfter);
        EXPECT_FALSE(a1.contains("EXCAVATOR"));
    }
}

// B2 has no row, so its next ID, 1, is B2-1's, stored already: New Object
// asks which way to go on. Meanwhile another program changes the site
// database. The reply holds only for the question it answered: the object
// asked about stays the one asked about, and a question that changed is
// asked again, unless it offers the choice made in the same words.
TEST_F(Step, AReplyHoldsOnlyForTheQuestionItAnswered)
{
    const QString first = "Continuation (+ shot) of B2-1(1)|New ID of B2-3(0)|Convert to alpha ID: B2-";
    const struct {
        const char* what;
        const char* meanwhile;   // what the other program writes while the first question is open
        std::deque<Reply> replies;
        QStringList questions;
        const char* id;
        const char* suffix;
    } cases[] = {
        {"B2's row written with the last ID 1: the next ID, 2, is B2-2's",
         "INSERT INTO Ostrel_Units (Unit, ID, SUFFIX) VALUES ('B2', '    1', 0)", {option(0)}, {first}, "    1", "1"},
        {"B2's row written with the last ID 6: the next ID, 7, is free",
         "INSERT INTO Ostrel_Units (Unit, ID, SUFFIX) VALUES ('B2', '    6', 0)", {option(0)}, {first}, "    1", "1"},
        {"B2-3 stored: the new ID offered is another one, which is asked about",
         "INSERT INTO points (RecNo, UNIT, ID, SUFFIX) VALUES (8, 'B2', '    3', 0)", {option(1), option(1)},
         {first, "Continuation (+ shot) of B2-1(1)|New ID of B2-4(0)|Convert to alpha ID: B2-"}, "    4", "0"},
        {"a shot of B2-1 stored: the new ID chosen is offered again in the same words",
         "INSERT INTO points (RecNo, UNIT, ID, SUFFIX) VALUES (8, 'B2', '    1', 1)", {option(1)}, {first}, "    3",
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        asked.clear();
        SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'B2'");
        meanwhile = [&c] { AnotherProgram(SiteDBFile).change(c.meanwhile); };
        RecordingStep step(RecordingProject::Open(QString()), shownRecord(7));
        const std::optional<ShotObject> object =
            settle<ShotObject>([&](const Replies& r) { return step.newObject(r); }, c.replies);
        ASSERT_TRUE(object);
        ASSERT_EQ(asked.size(), c.questions.size()) << asked.join('/').toStdString();
        for (qsizetype q = 0; q < asked.size(); ++q)
            EXPECT_TRUE(asked[q].startsWith(c.questions[q])) << asked[q].toStdString();
        EXPECT_EQ(object->unit, "B2");
        EXPECT_EQ(object->id, QString(c.id));
        EXPECT_EQ(object->suffix, QString(c.suffix));
    }
}

TEST_F(Step, AContinuationOfAnEarlierRecordAsksWhichObject)
{
    const ScreenValue shown = shownRecord(6);   // B2-1; the last record is B2-2
    PointsRS->seek({6});
    for (const auto& [reply, unit, id, suffix, last] :
         {std::tuple{Answer::Yes, "B2", "    1", "1", false}, std::tuple{Answer::No, "B2", "    2", "1", true}}) {
        asked.clear();
        RecordingStep step(RecordingProject::Open(QString()), shown);
        const std::optional<ShotObject> object =
            settle<ShotObject>([&](const Replies& r) { return step.continuation(r); }, {Reply{reply}});
        ASSERT_TRUE(object);
        EXPECT_EQ(asked, QStringList{"Continue with object B2-1?\n(Press No to continue with B2-    2)"});
        EXPECT_EQ(object->unit, unit);
        EXPECT_EQ(object->id, id);
        EXPECT_EQ(object->suffix, suffix);
        EXPECT_EQ(object->lastRecord, last);
        EXPECT_EQ(PointsRS->value(CounterColumn()).toInt(), 6);   // the shown record stays current
    }
}

// Renaming B2-2 (B2's last ID) to 9: B2 steps back to 1, then 9 is a jump
// forward, which is asked; the plan writes the record and the unit's row.
TEST_F(Step, ARenameAsksBeforeItIsWritten)
{
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        asked.clear();
        ScreenValue shown = shownRecord(7);
        shown.id = "    9";
        RecordingStep step(RecordingProject::Open(QString()), shown);
        const std::optional<RecordEdit> edit =
            settle<RecordEdit>([&](const Replies& r) { return step.renameID("9", r); }, {Reply{answer}});
        ASSERT_TRUE(edit);
        EXPECT_EQ(asked, QStringList{"Reset Last ID in Unit B2 to 9?"});
        ASSERT_EQ(edit->store.writes.size(), 1);
        EXPECT_EQ(edit->store.writes[0].recNos, QList<int>{7});
        ASSERT_EQ(edit->store.unitRows.size(), 1);
        QString lastID;   // the row's ID as the plan leaves it
        for (const auto& [column, value] : edit->store.unitRows[0].values)
            if (column == "ID")
                lastID = value.toString();
        EXPECT_EQ(lastID, answer == Answer::Yes ? "    9" : "    1");
        EXPECT_EQ(SiteDB->scalar("SELECT ID FROM Ostrel_Units WHERE Unit = 'B2'"), "    2");   // nothing written
    }
}

} // namespace
