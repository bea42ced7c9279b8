// Another program deletes or adds records of the open points table (a second
// connection to the site database, committed at once): the recording
// screen shows the table as it now is, whatever it showed before. The
// record bar counts what the file holds, End and +-Shot go to the records
// that are there, a new object that takes a freed record number is one
// record of the table, and +-Shot or Delete on a record shown that is gone
// say so and change nothing.
#include "another_program.h"
#include "edition.h"
#include "earlier_sample.h"
#include "editing_fixture.h"

#include <QLineEdit>

using namespace Ostrel;

namespace {

// The cases on the sample project of an edition (Base: its editing fixture).
template <typename Base>
class FollowingAnotherProgram : public Base {
protected:
    // The record bar and the object boxes agree with the file: the total is
    // the file's, the current record is the shown one's place in it.
    void expectRecordBarOfTheFile(const QString& unit, const QString& id)
    {
        EXPECT_EQ(this->frm.txtTotalRecords->text(), QString::number(this->file->count("points")));
        EXPECT_EQ(this->frm.txtUnit->currentText(), unit);
        EXPECT_EQ(this->frm.txtID->currentText(), id);
        if (unit.isEmpty()) {
            EXPECT_EQ(this->frm.txtCurrentRecord->text(), "0");
            return;
        }
        const int shown = PointsRS->value(CounterColumn()).toInt();
        const int place =
            this->file->scalar(QStringLiteral("SELECT count(*) FROM points WHERE \"%1\" <= ?").arg(CounterColumn()),
                               {shown})
                .toInt();
        EXPECT_EQ(this->frm.txtCurrentRecord->text(), QString::number(place));
    }

    void followsAnotherProgram();
};

template <typename Base>
void FollowingAnotherProgram<Base>::followsAnotherProgram()
{
    using Fixture = FollowingAnotherProgram<Base>;
    const char* const shownGone = "The record shown is no longer in the points table: another program deleted it.";
    // The table emptied by the other program is shown empty (End); then it
    // adds two records, and the key goes to them.
    const auto refilled = [](int key) {
        return [key](Fixture& f) {
            f.press(Qt::Key_End);
            ASSERT_EQ(f.frm.txtTotalRecords->text(), "0");
            AnotherProgram(SiteDBFile)
                .change(QStringLiteral("INSERT INTO points (\"%1\", UNIT, ID, SUFFIX) "
                                       "VALUES (8, 'SURF', '   98', 0), (9, 'SURF', '   99', 0)")
                            .arg(CounterColumn())
                            .toUtf8()
                            .constData());
            f.press(key);
        };
    };
    const struct {
        const char* what;
        int shown;               // the record on the screen before
        const char* other;       // what the other program does
        std::function<void(Fixture&)> act;
        const char* unit;        // on the screen afterwards; "" no record
        const char* id;
        QStringList told;
    } cases[] = {
        {"the last record deleted, End", 3, "DELETE FROM points WHERE UNIT = 'B2' AND ID = '    2'",
         [](Fixture& f) { f.press(Qt::Key_End); }, "B2", "    1", {}},
        {"the last record deleted while shown, End", 7, "DELETE FROM points WHERE UNIT = 'B2' AND ID = '    2'",
         [](Fixture& f) { f.press(Qt::Key_End); }, "B2", "    1", {}},
        {"a record in the middle deleted, End", 2, "DELETE FROM points WHERE UNIT = 'A1' AND SUFFIX = 1",
         [](Fixture& f) { f.press(Qt::Key_End); }, "B2", "    2", {}},
        {"a record added, End", 3,
         "INSERT INTO points (UNIT, ID, SUFFIX) VALUES ('SURF', '   99', 0)",
         [](Fixture& f) { f.press(Qt::Key_End); }, "SURF", "   99", {}},
        {"every record deleted, End", 7, "DELETE FROM points", [](Fixture& f) { f.press(Qt::Key_End); }, "", "", {}},
        {"the last record deleted, +-Shot on the record before it", 6,
         "DELETE FROM points WHERE UNIT = 'B2' AND ID = '    2'", [](Fixture& f) { f.frm.cmdPlusShot_Click(); }, "B2",
         "    1", {}},
        {"the last record deleted while shown, +-Shot", 7, "DELETE FROM points WHERE UNIT = 'B2' AND ID = '    2'",
         [](Fixture& f) { f.frm.cmdPlusShot_Click(); }, "B2", "    1", {shownGone}},
        {"the last record deleted while shown, Delete", 7, "DELETE FROM points WHERE UNIT = 'B2' AND ID = '    2'",
         [](Fixture& f) { f.press(Qt::Key_Delete); }, "B2", "    1", {shownGone}},
        {"the last record deleted, New Object", 3, "DELETE FROM points WHERE UNIT = 'B2' AND ID = '    2'",
         [](Fixture& f) { f.frm.cmdShoot_Click(); }, "A1", "    5", {}},
        {"every record deleted, New Object", 7, "DELETE FROM points", [](Fixture& f) { f.frm.cmdShoot_Click(); },
         "B2", "    3", {}},
        {"every record deleted, records added, End", 7, "DELETE FROM points", refilled(Qt::Key_End), "SURF", "   99",
         {}},
        {"every record deleted, records added, Home", 7, "DELETE FROM points", refilled(Qt::Key_Home), "SURF",
         "   98", {}},
        {"every record deleted, records added, Page Down", 7, "DELETE FROM points", refilled(Qt::Key_PageDown),
         "SURF", "   99", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        this->SetUp();
        this->showRecord(c.shown);
        // The other program numbers its records as this one does.
        const QString added = QString::fromLatin1(c.other)
                                  .replace("(UNIT,", "(\"" + CounterColumn() + "\", UNIT,")
                                  .replace("VALUES (", "VALUES (8, ");
        AnotherProgram(SiteDBFile).change(added.toUtf8().constData());
        this->prompter.messages.clear();
        c.act(*this);
        EXPECT_EQ(this->prompter.messages, c.told) << this->prompter.messages.join('|').toStdString();
        expectRecordBarOfTheFile(QLatin1String(c.unit), QLatin1String(c.id));
        // No record is counted twice, none that is gone: the keys go
        // through the file's records one by one.
        if (*c.unit) {
            this->press(Qt::Key_Home);
            QStringList seen;
            for (int k = 0; k < this->file->count("points"); ++k) {
                seen << this->frm.txtCurrentRecord->text();
                this->press(Rules().recordBarKeys ? Qt::Key_Down : Qt::Key_PageDown);
            }
            QStringList places;
            for (int k = 1; k <= this->file->count("points"); ++k)
                places << QString::number(k);
            EXPECT_EQ(seen, places);
            EXPECT_TRUE(this->prompter.messages.size() == c.told.size()) << this->prompter.messages.join('|').toStdString();
        } else {
            EXPECT_EQ(this->frm.BoxText(this->fieldBox("NOTES")), "");
        }
    }
}

class RowsOfAnotherProgram : public FollowingAnotherProgram<EditingScreen> {};
class EarlierRowsOfAnotherProgram : public FollowingAnotherProgram<EarlierEditing> {};

TEST_F(RowsOfAnotherProgram, TheScreenShowsTheTableAsItNowIs)
{
    followsAnotherProgram();
}

TEST_F(EarlierRowsOfAnotherProgram, TheScreenShowsTheTableAsItNowIs)
{
    followsAnotherProgram();
}

} // namespace
