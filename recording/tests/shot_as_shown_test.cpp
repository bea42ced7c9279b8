// A shot stores what the screen showed when it began: nothing done on the
// screen while the instrument measures reaches it, the prism and height
// boxes show what the next shot will use, a unit's next ID never repeats
// one stored without asking, every question comes before anything is
// written, and a stored shot is never told as not stored.
#include "another_program.h"
#include "earlier_sample.h"
#include "edition.h"
#include "fake_instrument.h"
#include "frm_dup_id.h"
#include "frm_select_prism.h"
#include "frm_select_unit.h"
#include "frm_xshot.h"
#include "helpers.h"
#include "prism_box.h"
#include "serial_link.h"
#include "serial_port.h"
#include "site_database.h"
#include "watching_prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <sqlite3.h>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// The screen shown and active, as a person has it.
template <typename Base>
class TheScreen : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->frm.show();
        this->frm.activateWindow();
        QApplication::processEvents();
        this->frm.Picture1->setFocus();
    }
    // The prism of that name gets that height in the site database, and the
    // prism list is read again, as the prisms editor does when it closes.
    static void setPrismHeight(const char* name, double height)
    {
        SiteDB->execute(QStringLiteral("UPDATE Ostrel_Poles SET Height = ? WHERE %1 = ?").arg(Rules().prismNameColumn),
                        {height, QLatin1String(name)});
        ReloadPrismList();
    }
    // The shots of an object as stored.
    static int shotsOf(const char* unit, const char* id, int suffix)
    {
        return SiteDB
            ->scalar("SELECT count(*) FROM points WHERE UNIT = ? AND ID = ? AND SUFFIX = ?",
                     {QLatin1String(unit), QLatin1String(id), suffix})
            .toInt();
    }
};

using Editions = testing::Types<SampleShots, EarlierSampleShots>;

// A click with the mouse: the box takes the focus, then the press and release.
void click(QWidget* box)
{
    box->setFocus(Qt::MouseFocusReason);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    QApplication::processEvents();
}

// Keys typed into the box that has the focus.
void typeKeys(const QString& text, int lastKey)
{
    for (QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    }
    QKeyEvent e(QEvent::KeyPress, lastKey, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
    QApplication::processEvents();
}

// Shots measured by a Sokkia that takes its time, on a pseudo-terminal.
template <typename Base>
class WhileMeasuring : public TheScreen<Base> {
protected:
    void SetUp() override
    {
        TheScreen<Base>::SetUp();
        Instrument = "Sokkia";
        COMSettings = "1200,E,7,1";
        instrument = std::make_unique<FakeInstrument>(FakeInstrument::Make::Sokkia);
        instrument->measureMs = 1000;
        COMPort = instrument->device();
        ASSERT_FALSE(port().open(COMPort, SerialSettings{}).has_value());
    }
    void TearDown() override { port().close(); }

    // Acts once the instrument has started measuring, in the same event
    // loop as the measurement's own timer: the act comes first on any machine.
    void whenMeasuring(std::function<void()> act)
    {
        QObject::connect(&watcher, &QTimer::timeout, [this, act] {
            if (instrument->measuring()) {
                watcher.stop();
                act();
            }
        });
        watcher.start(10);
    }

    std::unique_ptr<FakeInstrument> instrument;
    QTimer watcher;
};

TYPED_TEST_SUITE(WhileMeasuring, Editions);

// The screen shows B2-2; New Object proposes B2-3. Clicks into the unit box
// and then the X box while the instrument measures (whose leaving handlers
// used to put the shown record's ID back), and into every other box with
// keys typed, or a record chosen in another window, reach neither the shot
// nor the shown record.
TYPED_TEST(WhileMeasuring, ClicksAndKeysWhileItMeasuresChangeNothingOfTheShot)
{
    frmMain& frm = this->frm;
    QStringList during;
    bool shownByOtherWindow = true;
    this->whenMeasuring([&] {
        click(frm.txtUnit);
        click(frm.txtXYZ[0]);
        during << frm.txtUnit->currentText() << frm.txtID->currentText() << frm.txtSuffix->text()
               << frm.txtPrism->currentText();
        for (QWidget* box : std::initializer_list<QWidget*>{frm.txtID, frm.txtSuffix, frm.txtPrism, frm.txtXYZ[2],
                                                            frm.FieldBox(FieldIndexOf("NOTES"))}) {
            click(box);
            typeKeys("9", Qt::Key_Return);
        }
        typeKeys("", Qt::Key_PageUp);
        // A row chosen in the data grid or a point picked in the plot
        // shows no other record meanwhile.
        shownByOtherWindow = frm.ShowRecord(6);
        frm.cmdShoot_Click();   // a second New Object is refused
    });
    frm.cmdShoot_Click();
    EXPECT_EQ(during, QStringList({"B2", "    3", "0", "Pole 1.50"}));
    EXPECT_FALSE(shownByOtherWindow);
    EXPECT_TRUE(this->prompter.messages.isEmpty()) << this->prompter.messages.join('|').toStdString();
    ASSERT_EQ(this->recordCount(), 8);
    EXPECT_EQ(this->shotsOf("B2", "    2", 0), 1);
    EXPECT_EQ(this->shotsOf("B2", "    3", 0), 1);
    EXPECT_EQ(this->lastID("B2"), "    3");
    EXPECT_DOUBLE_EQ(SiteDB->scalar("SELECT PRISM FROM points WHERE ID = '    3' AND UNIT = 'B2'").toDouble(), 1.5);
    EXPECT_EQ(SiteDB->scalar("SELECT NOTES FROM points WHERE ID = '    2' AND UNIT = 'B2'"), "bucket 14");
    EXPECT_EQ(frm.txtID->currentText(), "    3");
    EXPECT_TRUE(frm.cmdShoot->isEnabled());
}

template <typename Base>
using Screen = TheScreen<Base>;
TYPED_TEST_SUITE(Screen, Editions);

// The prism's height changed in the prisms editor: the height box shows the
// new height once the editor closes, after records are shown, and the shot
// stores it; so after another project is opened whose prism of that name
// has another height.
TYPED_TEST(Screen, TheHeightBoxShowsTheHeightTheNextShotStores)
{
    frmMain& frm = this->frm;
    this->setPrismHeight("Pole 1.50", 1.6);
    EXPECT_EQ(frm.txtPoleHT->text(), "1.6");
    for (int recNo : {6, 7})
        ASSERT_TRUE(frm.ShowRecord(recNo));
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole 1.50");
    EXPECT_EQ(frm.txtPoleHT->text(), "1.6");
    frm.cmdShoot_Click();
    EXPECT_DOUBLE_EQ(this->record(8)["PRISM"].toDouble(), 1.6);
    EXPECT_EQ(frm.txtPoleHT->text(), "1.6");

    // Another copy of the project, whose "Pole 1.50" is 1.45 m high.
    QTemporaryDir other;
    const QString cfg = this->copyProject(other);
    ASSERT_FALSE(cfg.isEmpty());
    sqlite3* db = nullptr;
    const QString file = QDir(other.path()).filePath(Edition10() ? "sample10.mdb" : "sample.mdb");
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray update =
        QStringLiteral("UPDATE Ostrel_Poles SET Height = 1.45 WHERE %1 = 'Pole 1.50'").arg(Rules().prismNameColumn).toUtf8();
    EXPECT_EQ(sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    CFGFile = cfg;
    this->prompter.answers = {Answer::Yes};
    OpenCfg();
    this->prompter.messages.clear();
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole 1.50");
    EXPECT_EQ(frm.txtPoleHT->text(), "1.45");
    frm.cmdShoot_Click();
    EXPECT_DOUBLE_EQ(this->record(8)["PRISM"].toDouble(), 1.45);
    EXPECT_EQ(frm.txtPoleHT->text(), "1.45");
}

// B2's row is deleted in the units editor; its records B2-1 and B2-2 stay.
// The next ID of B2 would be 1 again: the user is asked first.
TYPED_TEST(Screen, TheNextIDNeverRepeatsAStoredOneWithoutAsking)
{
    frmMain& frm = this->frm;
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'B2'");
    ReloadUnitList();
    QStringList captions;
    this->dialogs.template then<frmDupID>([&](frmDupID& w) {
        for (int k = 0; k < 3; ++k)
            captions << w.Option1[k]->text();
        w.Option1[1]->setChecked(true);
        w.Command1_Click();
    });
    frm.cmdShoot_Click();
    ASSERT_EQ(captions.size(), 3);
    EXPECT_EQ(captions[1], "New ID of B2-3(0)");
    EXPECT_EQ(this->recordCount(), 8);
    EXPECT_EQ(this->record(8)["ID"], "    3");
    EXPECT_EQ(this->shotsOf("B2", "    1", 0), 1);
    EXPECT_EQ(this->lastID("B2"), "    3");
    // Cancel there takes no shot.
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'B2'");
    ASSERT_TRUE(frm.ShowRecord(6));
    frm.cmdShoot_Click();
    EXPECT_EQ(this->recordCount(), 8);
    EXPECT_EQ(frm.txtID->currentText(), "    1");
    EXPECT_EQ(this->dialogs.shown.size(), 2);
}

// The duplicate-ID question is open while another program writes B2's row:
// the shot continues B2-1, as the user chose, and not the object the next
// ID would now name (B2-2, stored already, or a new B2-7). A last ID moved
// back for it is asked about, and the shot takes the unit's defaults as
// the row holds them then.
TYPED_TEST(Screen, AnotherProgramsWriteWhileTheQuestionIsOpenLeavesTheObjectChosen)
{
    const struct {
        const char* before;   // B2's next ID, 1, is B2-1's: the question is asked
        const char* other;
        QStringList asked;
        const char* b2Last;
        QVariant excavator;   // B2's default, in its row and the shot
    } cases[] = {
        {"DELETE FROM Ostrel_Units WHERE Unit = 'B2'",
         "INSERT INTO Ostrel_Units (Unit, ID, SUFFIX) VALUES ('B2', '    1', 0)", {}, "    1", QVariant()},
        {"DELETE FROM Ostrel_Units WHERE Unit = 'B2'",
         "INSERT INTO Ostrel_Units (Unit, ID, SUFFIX) VALUES ('B2', '    6', 0)", {"Reset Last ID in Unit B2 to 1?"},
         "    6", QVariant()},
        {"UPDATE Ostrel_Units SET ID = '    0' WHERE Unit = 'B2'",
         "UPDATE Ostrel_Units SET ID = '    6' WHERE Unit = 'B2'", {"Reset Last ID in Unit B2 to 1?"}, "    6",
         "JOHN"},
        {"UPDATE Ostrel_Units SET ID = '    0' WHERE Unit = 'B2'",
         "UPDATE Ostrel_Units SET EXCAVATOR = 'MARY' WHERE Unit = 'B2'", {}, "    1", "MARY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        this->SetUp();
        this->dialogs.shown.clear();
        frmMain& frm = this->frm;
        SiteDB->execute(c.before);
        ReloadUnitList();
        this->dialogs.template then<frmDupID>([&](frmDupID& w) {
            AnotherProgram(SiteDBFile).change(c.other);
            w.Option1[0]->setChecked(true);   // Continuation (+ shot) of B2-1(1)
            w.Command1_Click();
        });
        this->prompter.answers = {Answer::No};
        frm.cmdShoot_Click();
        EXPECT_EQ(this->dialogs.shown, QStringList{"Duplicate ID options"});
        EXPECT_EQ(this->prompter.messages, c.asked);
        const QVariantMap r = this->record(8);
        EXPECT_EQ(r["UNIT"], "B2");
        EXPECT_EQ(r["ID"], "    1");
        EXPECT_EQ(r["SUFFIX"], 1);
        EXPECT_EQ(r["EXCAVATOR"], c.excavator);
        EXPECT_EQ(this->unitValue("B2", "EXCAVATOR"), c.excavator);
        EXPECT_EQ(this->recordCount(), 8);
        EXPECT_EQ(this->lastID("B2"), c.b2Last);
    }
}

class Shown : public TheScreen<SampleShots> {};

// With no prism chosen the X-Shot asks for one as New Object does; Cancel
// measures nothing.
TEST_F(Shown, AnXShotWithNoPrismChosenAsksForOne)
{
    SelectPrism(*frm.txtPrism, -1);
    dialogs.then<frmSelectPrism>([](frmSelectPrism& w) { w.Command1_Click(); });
    frm.Command1_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"Select Prism"});
    QString z;
    dialogs.then<frmSelectPrism>([](frmSelectPrism& w) {
        w.txtprism->setCurrentIndex(w.txtprism->findText("Pole 2.00"));
        w.cmdOK_Click();
    });
    dialogs.then<frmXShot>([&](frmXShot& w) {
        z = w.lblvalue[2]->text();
        EXPECT_EQ(w.txtprism->currentText(), "Pole 2.00");
    });
    frm.Command1_Click();
    EXPECT_EQ(dialogs.shown, QStringList({"Select Prism", "Select Prism", "X-Shot"}));
    EXPECT_DOUBLE_EQ(Shot.PoleHeight, 2.0);
    EXPECT_EQ(z, Fixed(Shot.Z, 3));
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole 2.00");
}

// A unit defined from a shot keeps no value for an empty default, and
// neither do its shots, so the unit's next object shows the field empty
// and the screen warns of it.
TEST_F(Shown, AUnitDefinedFromAShotKeepsNoBlankDefault)
{
    stationOffTheUnits();
    LimitChecking = true;
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
    frm.ShowUnitsEditor = [](double x1, double y1, double x2, double y2) {
        SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY) VALUES ('C9', NULL, 0, ?, ?, ?, ?)",
                        {x1 - 10, x2 + 10, y1 - 10, y2 + 10});
        ReloadUnitList();
        return true;
    };
    prompter.answers = {Answer::Yes};   // Define now?
    frm.cmdShoot_Click();
    ASSERT_EQ(record(8)["UNIT"], "C9");
    // No value in the unit's row, nor in the record: not an empty text.
    EXPECT_TRUE(unitValue("C9", "EXCAVATOR").isNull()) << unitValue("C9", "EXCAVATOR").toString().toStdString();
    EXPECT_TRUE(record(8)["EXCAVATOR"].isNull()) << "'" << record(8)["EXCAVATOR"].toString().toStdString() << "'";
    frm.cmdShoot_Click();
    ASSERT_EQ(record(9)["UNIT"], "C9");
    EXPECT_TRUE(record(9)["EXCAVATOR"].isNull()) << "'" << record(9)["EXCAVATOR"].toString().toStdString() << "'";
    EXPECT_EQ(boxText("EXCAVATOR").trimmed(), "");
    EXPECT_FALSE(frm.lblBlankFields->isHidden());
}

// A shot the database refuses is told, and the screen shows the record it
// showed: not the measurement beside that record's fields.
TEST_F(Shown, AShotNotStoredLeavesTheScreenShowingItsRecord)
{
    const auto boxes = [this] {
        return QStringList{frm.txtUnit->currentText(), frm.txtID->currentText(),    frm.txtSuffix->text(),
                           frm.txtXYZ[0]->currentText(), frm.txtXYZ[1]->currentText(), frm.txtXYZ[2]->currentText(),
                           frm.txtVangle->text(),         frm.txtHangle->text(),         frm.txtSlopeD->text()};
    };
    const QStringList before = boxes();
    SiteDB->execute("CREATE TRIGGER refuse BEFORE INSERT ON points BEGIN SELECT RAISE(ABORT, 'locked'); END");
    for (auto shoot : {std::function<void()>([this] { frm.cmdShoot_Click(); }),
                       std::function<void()>([this] { frm.cmdPlusShot_Click(); })}) {
        prompter.messages.clear();
        shoot();
        EXPECT_EQ(prompter.messages, QStringList{"The shot was not stored: Error when writing the record: locked"});
        EXPECT_EQ(boxes(), before);
        EXPECT_EQ(recordCount(), 7);
    }
}

// Whatever fails once the shot is committed is told in its own words: the
// shot is stored, its ID is not given back, the next object takes the next.
TEST_F(Shown, AFailureAfterTheCommitDoesNotUndoTheShot)
{
    bool fail = true;
    QObject::connect(&projectNotice(), &ProjectNotice::pointsChanged, &frm, [&fail] {
        if (std::exchange(fail, false))
            throw Dao::Error("disk I/O error");
    });
    frm.cmdShoot_Click();
    EXPECT_EQ(prompter.messages,
              QStringList{"The shot is stored, but the plot and the data grid could not show it: disk I/O error"});
    EXPECT_EQ(record(8)["ID"], "    3");
    EXPECT_EQ(lastID("B2"), "    3");
    frm.cmdShoot_Click();
    EXPECT_EQ(record(9)["ID"], "    4");
}

// Every question is asked while no transaction is open on the site
// database: another program can write meanwhile.
class NoOpenTransaction : public TheScreen<SampleShots> {
protected:
    void SetUp() override
    {
        TheScreen<SampleShots>::SetUp();
        SiteDB->execute("CREATE TABLE other_program (n INTEGER)");
        // The windows a shot or an edit opens are looked at too.
        if (!scripted)
            scripted = frm.runModal;
        frm.runModal = [this](QDialog& d) {
            look(d.windowTitle());
            return scripted(d);
        };
    }

    // Why the site database is not free for another program now, or "":
    // the program's own connection is inside a transaction, or another
    // connection cannot write and commit at once.
    static QString heldBy()
    {
        if (!sqlite3_get_autocommit(SiteDB->handle()))
            return QStringLiteral("a transaction is open");
        sqlite3* other = nullptr;
        sqlite3_open(SiteDBFile.toUtf8().constData(), &other);
        char* error = nullptr;
        const int rc = sqlite3_exec(other, "INSERT INTO other_program VALUES (1)", nullptr, nullptr, &error);
        const QString why = rc == SQLITE_OK ? QString() : QString::fromUtf8(error ? error : "refused");
        sqlite3_free(error);
        sqlite3_close(other);
        return why;
    }
    void look(const QString& what)
    {
        asked << what;
        if (const QString why = heldBy(); !why.isEmpty())
            held << what + ": " + why;
    }

    // Before each message, tries the database as another program would.
    class Probe : public WatchingPrompter {
    public:
        Probe(ScriptedPrompter& script, NoOpenTransaction& test) : WatchingPrompter(script), test(test) {}

    protected:
        void seen(const QString& text, const QString&) override { test.look(text); }
        NoOpenTransaction& test;
    };

    QStringList asked;   // messages and windows, in order
    QStringList held;    // those shown while the database was held
    ModalRunner scripted;
};

// The questions of shots and edits, each where it comes: the records are
// the sample's (A1-2 has a further shot, B2-2 is the last record).
TEST_F(NoOpenTransaction, NoQuestionOfAShotOrAnEditHoldsTheDatabase)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* firstAsked;
    };
    const Case cases[] = {
        {"the series of a further shot renamed",
         [this] {
             ASSERT_TRUE(frm.ShowRecord(3));
             prompter.answers = {Answer::Yes, Answer::Yes};
             click(frm.txtID);
             frm.txtID->setEditText("7");
             typeKeys("", Qt::Key_Return);
         },
         "Change ID for all points in this series?"},
        {"a further shot of an earlier object",
         [this] {
             ASSERT_TRUE(frm.ShowRecord(5));
             prompter.answers = {Answer::Yes};
             frm.cmdPlusShot_Click();
         },
         "Continue with object A1-4?"},
        {"a shot in no unit: Define now? and the units editor",
         [this] {
             stationOffTheUnits();
             LimitChecking = true;
             SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
             frm.ShowUnitsEditor = [this](double x1, double y1, double x2, double y2) {
                 look("units editor");
                 SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY) "
                                 "VALUES ('C9', NULL, 0, ?, ?, ?, ?)",
                                 {x1 - 10, x2 + 10, y1 - 10, y2 + 10});
                 ReloadUnitList();
                 return true;
             };
             prompter.answers = {Answer::Yes};
             frm.cmdShoot_Click();
         },
         "Object in undefined unit.  Define now?"},
        {"a shot in no unit with limits: the unit without limits picked",
         [this] {
             stationOffTheUnits();
             LimitChecking = true;
             dialogs.then<frmSelectUnit>([](frmSelectUnit& w) { w.Command1_Click(); });
             frm.cmdShoot_Click();
         },
         "Select Unit"},
        {"a next ID already stored: the duplicate-ID choices",
         [this] {
             SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'B2'");
             dialogs.then<frmDupID>([](frmDupID& w) {
                 w.Option1[1]->setChecked(true);
                 w.Command1_Click();
             });
             frm.cmdShoot_Click();
         },
         "Duplicate ID options"},
        {"the prism reminder",
         [this] {
             PrismPrompt = true;
             frm.cmdShoot_Click();
         },
         "Verify Prism.  Currently set to Pole 1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Probe probe(prompter, *this);
        asked.clear();
        held.clear();
        c.act();
        EXPECT_TRUE(asked.value(0).startsWith(QLatin1String(c.firstAsked))) << asked.join('|').toStdString();
        EXPECT_TRUE(held.isEmpty()) << held.join('|').toStdString();
        EXPECT_TRUE(heldBy().isEmpty());
    }
}

TEST_F(NoOpenTransaction, RenamingAFirstShotAsksBeforeTheWrite)
{
    Probe probe(prompter, *this);
    prompter.answers = {Answer::Yes};
    click(frm.txtID);
    frm.txtID->setEditText("9");
    typeKeys("", Qt::Key_Return);
    EXPECT_EQ(prompter.messages.value(0), "Reset Last ID in Unit B2 to 9?");
    EXPECT_TRUE(held.isEmpty()) << held.join('|').toStdString();
    EXPECT_EQ(record(7)["ID"], "    9");
    EXPECT_EQ(lastID("B2"), "    9");
}

TEST_F(NoOpenTransaction, AnIDWrittenAsksBeforeTheWrite)
{
    Probe probe(prompter, *this);
    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(frm.UpdatePointsTable("ID", "30", 0, 0));
    EXPECT_EQ(prompter.messages, QStringList{"Reset Last ID in Unit B2 to 30?"});
    EXPECT_TRUE(held.isEmpty()) << held.join('|').toStdString();
    EXPECT_EQ(record(7)["ID"], "   30");
    EXPECT_EQ(lastID("B2"), "   30");
}

} // namespace
