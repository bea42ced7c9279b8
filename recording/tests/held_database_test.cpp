// The site database open in another program at the same time, as a viewer,
// a GIS or a backup tool has it. A change that cannot be committed meanwhile
// is refused and told in the program's words, and leaves nothing behind: the
// next shots, once the other program has let go, are in the file before the
// program ends, and the other program can read them at once.
#include "another_program.h"
#include "earlier_sample.h"
#include "editing_fixture.h"
#include "short_write.h"

#include <QFile>

using namespace Ostrel;

namespace {

const QString InUse = QStringLiteral(
    "the site database is in use by another program; try again when that program has finished with it (database is "
    "locked)");

// The shots after one that another program's read kept from being committed.
template <typename Fixture> class ReaderAcrossAShot : public Fixture {
protected:
    // The first change, refused while the other program reads.
    void refusedWhileRead(const std::function<void()>& change, const QString& told)
    {
        const int before = this->file->count("points");
        {
            AnotherProgram other(SiteDBFile);
            other.holdReading();
            change();
            EXPECT_EQ(this->prompter.messages, QStringList{told});
        }
        this->prompter.messages.clear();
        EXPECT_EQ(this->file->count("points"), before);
        EXPECT_FALSE(QFile::exists(SiteDBFile + "-journal"));
    }
    // Two new objects, in the file as the screen shows them.
    void nextShotsAreOnDisk()
    {
        const int before = this->file->count("points");
        for (int shot = 1; shot <= 2; ++shot) {
            this->frm.cmdShoot_Click();
            EXPECT_TRUE(this->prompter.messages.isEmpty()) << this->prompter.messages.join('|').toStdString();
            const int recNo = this->currentRecNo();
            EXPECT_EQ(this->file->count("points"), before + shot);
            EXPECT_EQ(this->stored(recNo, "UNIT"), this->frm.txtUnit->currentText());
            EXPECT_EQ(this->stored(recNo, "ID"), this->frm.txtID->currentText());
            EXPECT_EQ(this->storedUnit(this->frm.txtUnit->currentText().toLatin1().constData(), "ID"),
                      this->frm.txtID->currentText());
        }
        EXPECT_FALSE(QFile::exists(SiteDBFile + "-journal"));
    }
};

using HeldDatabase = ReaderAcrossAShot<EditingScreen>;
using EarlierHeldDatabase = ReaderAcrossAShot<EarlierEditing>;

// The screen shows again the record it showed, with its coordinates and
// measurement: nothing of the shot that was not stored stays beside it.
TEST_F(HeldDatabase, ShotsAfterOneRefusedWhileAnotherProgramReadsAreOnDisk)
{
    const QString shown = frm.txtCurrentRecord->text();
    const QStringList boxes{frm.txtXYZ[0]->currentText(), frm.txtXYZ[1]->currentText(), frm.txtXYZ[2]->currentText(),
                            frm.txtHangle->text(), frm.txtVangle->text(), frm.txtSlopeD->text()};
    refusedWhileRead([this] { frm.cmdShoot_Click(); }, "The shot was not stored: " + InUse);
    EXPECT_EQ(frm.txtCurrentRecord->text(), shown);
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_EQ(QStringList({frm.txtXYZ[0]->currentText(), frm.txtXYZ[1]->currentText(), frm.txtXYZ[2]->currentText(),
                           frm.txtHangle->text(), frm.txtVangle->text(), frm.txtSlopeD->text()}),
              boxes);
    nextShotsAreOnDisk();
}

TEST_F(EarlierHeldDatabase, ShotsAfterOneRefusedWhileAnotherProgramReadsAreOnDisk)
{
    refusedWhileRead([this] { frm.cmdShoot_Click(); }, "The shot was not stored: " + InUse);
    nextShotsAreOnDisk();
}

// The first refused write an edit of a stored record (the box shows again
// what the record holds).
TEST_F(HeldDatabase, ShotsAfterAFieldEditRefusedWhileAnotherProgramReadsAreOnDisk)
{
    showRecord(3);
    const QVariant before = stored(3, "NOTES");
    QWidget* notes = fieldBox("NOTES");
    refusedWhileRead(
        [&] {
            focus(notes);
            type("flake");
            enter();
            EXPECT_EQ(frmMain::BoxText(notes), before.toString());
            escape();
        },
        "The change was not stored: " + InUse);
    EXPECT_EQ(stored(3, "NOTES"), before);
    nextShotsAreOnDisk();
}

// Another program writing for a short while when a shot or an edit is to be
// stored: the program waits for it, as for any other write, and stores; the
// other program's change is kept too.
TEST_F(HeldDatabase, ShotsAndEditsWaitOutAnotherProgramsShortWrite)
{
    // The record stored last, as the file holds it.
    auto last = [this](const char* column) {
        return file->scalar(QStringLiteral("SELECT %1 FROM points ORDER BY RecNo DESC LIMIT 1").arg(QLatin1String(column)));
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int added;
        std::function<void()> check;
        QStringList told;
    } cases[] = {
        {"New Object", [this] { frm.cmdShoot_Click(); }, 1,
         [&] {
             EXPECT_EQ(last("ID"), "    3");
             EXPECT_EQ(storedUnit("B2", "ID"), "    3");
         },
         {}},
        {"+-Shot", [this] { frm.cmdPlusShot_Click(); }, 1, [&] { EXPECT_EQ(last("SUFFIX"), 1); }, {}},
        {"a shot button", [this] { frm.Button_Click(1); }, 1, [&] { EXPECT_EQ(last("CODE"), "BONE"); }, {}},
        {"a field edited and entered",
         [this] {
             showRecord(7);
             focus(fieldBox("NOTES"));
             type("flake");
             enter();
         },
         0, [this] { EXPECT_EQ(stored(7, "NOTES"), "flake"); }, {"1 shot(s) on B2-2 changed"}},
    };
    int notes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.messages.clear();
        const int before = file->count("points");
        {
            ShortWrite other(SiteDBFile, "INSERT INTO Ostrel_CFG (Field, Value) VALUES ('viewer', 'saved')");
            c.act();
            EXPECT_TRUE(other.waitedFor());
        }
        EXPECT_EQ(prompter.messages, c.told);
        EXPECT_EQ(file->count("points"), before + c.added);
        c.check();
        EXPECT_EQ(file->scalar("SELECT count(*) FROM Ostrel_CFG WHERE Field = 'viewer'").toInt(), ++notes);
        EXPECT_FALSE(QFile::exists(SiteDBFile + "-journal"));
    }
}

// Another program holding the file whole: nothing can be read or written.
// Each refusal says what was not done, that nothing was stored, and why.
TEST_F(HeldDatabase, RefusalsWhileAnotherProgramHoldsTheFileSayWhatWasNotDone)
{
    showRecord(7);
    const struct {
        const char* what;
        std::function<void()> act;
        QString told;
    } cases[] = {
        {"New Object", [this] { frm.cmdShoot_Click(); }, "No shot was taken; nothing was stored: " + InUse},
        {"a field edited and entered",
         [this] {
             focus(fieldBox("NOTES"));
             type("flake");
             enter();
         },
         "The change was not stored: " + InUse},
        {"a unit typed in the unit box",
         [this] {
             frm.txtUnit->setFocus();
             frm.txtUnit->setEditText("A1");
             frm.txtUnit_Enter();
         },
         "The record cannot go to unit A1: " + InUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            AnotherProgram other(SiteDBFile);
            other.holdWhole();
            prompter.messages.clear();
            c.act();
        }
        EXPECT_EQ(prompter.messages, QStringList{c.told});
        EXPECT_EQ(file->count("points"), 7);
        EXPECT_EQ(stored(7, "UNIT"), "B2");
        EXPECT_EQ(stored(7, "NOTES"), "bucket 14");
        showRecord(7);
    }
    nextShotsAreOnDisk();
}

} // namespace
