// The import of tables from a second site database into the sample
// project's, through its window.
#include "another_program.h"
#include "config_windows.h"
#include "earlier_edition.h"
#include "fixed_tables.h"
#include "frm_input_tables.h"
#include "frm_pointfiles.h"
#include "open_cfg.h"
#include "points_table.h"
#include "reporting.h"
#include "sample_window.h"
#include "shell_edition.h"
#include "site_database.h"
#include "watching_prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Ostrel;

namespace {

const QString InUse = "the site database is in use by another program; try again when that program has finished "
                      "with it (database is locked)";

// Another program that takes the site database whole, or lets go of it,
// when the program tells a message that begins with the text given; a
// question that begins with retryAt is answered Retry.
class OtherProgramOnMessages : public WatchingPrompter {
public:
    OtherProgramOnMessages(ScriptedPrompter& script, AnotherProgram& other) : WatchingPrompter(script), other(other) {}
    QString holdAt, letGoAt, retryAt;

private:
    void seen(const QString& text, const QString&) override
    {
        const auto at = [&](const QString& start) { return !start.isEmpty() && text.startsWith(start); };
        if (at(holdAt))
            other.holdWhole();
        if (at(letGoAt))
            other.letGo();
        if (at(retryAt))
            script.answers.push_front(Answer::Retry);
    }
    AnotherProgram& other;
};

class ImportTables : public SampleWindow {
protected:
    QString source = dir.filePath("other.mdb");

    // A second site database of the running edition: two prisms of its own,
    // a points table "points" of two records with the sample's fields, and
    // a table "finds".
    void SetUp() override
    {
        SampleWindow::SetUp();
        auto db = Dao::Database::create(source);
        db->createTable("Ostrel_Poles", {{Rules().prismNameColumn, Dao::Type::Text, 20},
                                         {"Height", Dao::Type::Double}, {"Offset", Dao::Type::Double}});
        db->execute("INSERT INTO Ostrel_Poles VALUES ('Tall pole', 2.5, 0), ('Mini', 0.1, 0.02)");
        db->createTable("points", SiteDB->fields("points"));
        for (int r : {1, 2})
            db->execute(QString("INSERT INTO points (%1, UNIT, ID, SUFFIX, X, Y, Z) VALUES (?, 'C3', ?, 0, 5, 6, 7)")
                            .arg(CounterColumn()),
                        {r, QString("%1").arg(r, 5)});
        db->createTable("finds", {{"Name", Dao::Type::Text, 30}});
        db->createTable("Ostrel_CFG", {{"Field", Dao::Type::Text, 40}});
    }
    // A copy of the source whose table has the column made again by another
    // program, declared as given and holding value in every row.
    QString madeWith(const char* name, const char* table, const char* column, const char* declared, const char* value)
    {
        const QString file = dir.filePath(name);
        QFile::copy(source, file);
        const auto db = Dao::Database::open(file);
        db->execute(QString("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
        db->execute(QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, declared));
        db->execute(QString("UPDATE %1 SET %2 = %3").arg(table, column, value));
        return file;
    }
    std::unique_ptr<frmInputTables> open(const QString& path)
    {
        prompter.files = {path};
        return frmInputTables::Open(&frm());
    }
    static QStringList listed(const frmInputTables& w)
    {
        QStringList out;
        for (int k = 0; k < w.lstTables->count(); ++k)
            out << w.lstTables->item(k)->text();
        return out;
    }
    static void check(frmInputTables& w, const QString& table)
    {
        w.lstTables->item(int(listed(w).indexOf(table)))->setCheckState(Qt::Checked);
    }
    static QStringList checked(const frmInputTables& w)
    {
        QStringList out;
        for (int k = 0; k < w.lstTables->count(); ++k)
            if (w.lstTables->item(k)->checkState() == Qt::Checked)
                out << w.lstTables->item(k)->text();
        return out;
    }
    // Import Tables of that one table of file, its overwrite agreed to, when
    // the table is not to be imported: the site database stays byte for
    // byte as it was. What the import told.
    QStringList importRefused(const QString& file, const QString& table)
    {
        const QByteArray before = readFile(SiteDBFile);
        const QStringList told = imported(file, table);
        EXPECT_EQ(readFile(SiteDBFile), before);
        return told;
    }
    // Import Tables of that one table of file, its overwrite agreed to.
    // What the import told.
    QStringList imported(const QString& file, const QString& table)
    {
        const auto w = open(file);
        if (!w) {
            ADD_FAILURE() << "no window on " << file.toStdString();
            return {};
        }
        prompter.answers = {Answer::Yes};
        check(*w, table);
        EXPECT_EQ(checked(*w), QStringList{table});
        prompter.messages.clear();
        w->Command2_Click();
        return prompter.messages;
    }
    // What Import Tables tells after its refusals: the count, where the
    // edition tells it.
    static QStringList afterRefusals(const QStringList& refusals) { return afterImport(refusals, 0); }
    static QStringList afterImport(const QStringList& messages, int copied)
    {
        return Edition10() ? messages : messages + QStringList{QString::number(copied) + " tables imported"};
    }
    QStringList prismsListed() const
    {
        QStringList prisms;
        for (int k = 0; k < frm().txtPrism->count(); ++k)
            prisms << frm().txtPrism->itemText(k);
        return prisms;
    }
    // The sample's points table open as before, with its seven records.
    void expectProjectsPointsOpen()
    {
        EXPECT_EQ(PointsTable, "points");
        ASSERT_TRUE(PointsRS);
        EXPECT_EQ(PointsRS->recordCount(), 7);
        EXPECT_TRUE(frm().lblPointsWarning->isHidden());
        EXPECT_EQ(frm().txtPT->currentText(), "points");
    }

    // A table to replace the project's points table that its opener would
    // refuse (a column that is no field, a field without a column, the
    // other edition's table), or whose column would not hold its field's
    // values as they are typed or measured, is not imported: the message
    // names the source, the table and the column; the site database stays
    // byte for byte as it was and the project goes on with its own points.
    void expectMismatchedPointsTablesRefused()
    {
        const QString extra = dir.filePath("extra.mdb"), lacking = dir.filePath("lacking.mdb");
        QFile::copy(source, extra);
        Dao::Database::open(extra)->execute("ALTER TABLE points ADD COLUMN DEPTH DOUBLE");
        QFile::copy(source, lacking);
        Dao::Database::open(lacking)->execute("ALTER TABLE points DROP COLUMN CODE");
        // A column made again by another program: X declared text, or
        // declared a number but given words all the same, or declared a
        // number that would change a measured X (whole numbers, Yes/No);
        // UNIT declared a number, which no unit named with letters would go
        // into.
        const QString textX = madeWith("text-x.mdb", "points", "X", "TEXT(20)", "'ten metres'");
        const QString wordsX = madeWith("words-x.mdb", "points", "X", "DOUBLE", "'ten metres'");
        const QString wholeX = madeWith("whole-x.mdb", "points", "X", "INTEGER", "1009");
        const QString yesNoX = madeWith("yes-no-x.mdb", "points", "X", "BOOLEAN", "1");
        const QString numberUnit = madeWith("number-unit.mdb", "points", "UNIT", "INTEGER", "3");
        const QString other = dir.filePath("other-edition.mdb");
        QFile::copy(Edition10() ? QStringLiteral(OSTREL_SAMPLE_DIR "/sample.mdb")
                                : QStringLiteral(OSTREL_SAMPLE10_DIR "/sample10.mdb"),
                    other);
        const QString mustMatch = ", and a table that replaces the project's points table points must match the CFG "
                                  "file's fields.";
        struct Case {
            QString file, message;
        };
        const Case cases[] = {
            {extra, "The table points of " + extra + " was not imported: its column DEPTH is no field of the CFG file"
                        + mustMatch},
            {lacking, "The table points of " + lacking + " was not imported: it has no column CODE" + mustMatch},
            {textX, "The table points of " + textX
                        + " was not imported: its column X is no number column, but the CFG file's field X is NUMERIC"
                        + mustMatch},
            {wordsX, "The table points of " + wordsX
                         + " was not imported: its column X holds a value that is no number (ten metres), but the CFG "
                           "file's field X is NUMERIC"
                         + mustMatch},
            {wholeX, "The table points of " + wholeX
                         + " was not imported: its column X is declared INTEGER and would round the numbers of the CFG "
                           "file's field X, which is NUMERIC"
                         + mustMatch},
            {yesNoX, "The table points of " + yesNoX
                         + " was not imported: its column X is declared BOOLEAN and would make Yes or No of the "
                           "numbers of the CFG file's field X, which is NUMERIC"
                         + mustMatch},
            {numberUnit, "The table points of " + numberUnit
                             + " was not imported: its column UNIT is declared INTEGER, but the CFG file's field UNIT "
                               "is UNIT and holds text"
                             + mustMatch},
            {other, "The table points of " + other + " was not imported: it has no column " + CounterColumn()
                        + ", which the program reads in its table points."
                        + (Edition10() ? " It was made by the current edition of the program."
                                       : " It was made by the earlier edition of the program.")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file.toStdString());
            EXPECT_EQ(importRefused(c.file, "points"), afterRefusals({c.message}));
            EXPECT_EQ(prompter.iconOf.value(c.message), Icon::Exclamation);
            expectProjectsPointsOpen();
        }
    }

    // Database > Select/Create Points Table, that name typed; the earlier
    // edition's chooser stays beside the program.
    void chooseTable(const QString& name)
    {
        if (ShellEdition().chooserModal)
            return ChoosePointsTable(*main, name);
        main->mnuNewPointsTB->trigger();
        for (frmPointfiles* c : main->findChildren<frmPointfiles*>())
            if (c->isVisible()) {
                c->tablename->setText(name);
                return c->Command1_Click(0);
            }
        ADD_FAILURE() << "no chooser";
    }

    // The project's points table replaced by one whose X another program
    // declared SINGLE, which keeps the numbers as DOUBLE does: it is
    // imported, and a shot's X is stored as measured.
    void expectASingleColumnTaken()
    {
        const QString singleX = madeWith("single-x.mdb", "points", "X", "SINGLE", "1009.5");
        EXPECT_EQ(imported(singleX, "points"), afterImport({}, 1));
        expectShotStoredAsShown("points");
    }
    // A New Object goes into the points table open, table, its X stored as
    // the screen shows it.
    void expectShotStoredAsShown(const QString& table)
    {
        EXPECT_EQ(PointsTable, table);
        ASSERT_TRUE(PointsRS);
        prompter.messages.clear();
        PickPrismAndANewIDWhenAsked(frm(), "Pole 1.50");
        frm().cmdShoot_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        const QString shown = frm().txtXYZ[0]->currentText();
        EXPECT_NE(shown.toDouble(), std::round(shown.toDouble())) << shown.toStdString();
        EXPECT_EQ(SiteDB->scalar(QString("SELECT X FROM %1 ORDER BY %2 DESC LIMIT 1").arg(table, CounterColumn())),
                  QVariant(shown.toDouble()));
    }

    // A points table under another name than the project's, whose columns
    // are the CFG fields', is one the project may open later: one whose
    // column would not hold its field's values (X whole numbers, UNIT a
    // number) is not imported, naming the source, the table and the column,
    // and the site database stays byte for byte as it was. One of other
    // fields, another project's, is imported as it is. One whose X is
    // declared SINGLE keeps the numbers: it is imported, opens in the
    // chooser, and a shot's X is stored as measured.
    void expectOtherPointsTablesHeldToTheFields()
    {
        const auto renamed = [](const QString& file) {
            Dao::Database::open(file)->execute("ALTER TABLE points RENAME TO season2");
            return file;
        };
        const QString wholeX = renamed(madeWith("whole-x.mdb", "points", "X", "INTEGER", "1009"));
        const QString numberUnit = renamed(madeWith("number-unit.mdb", "points", "UNIT", "INTEGER", "3"));
        const QString notImported = " was not imported: its column ";
        EXPECT_EQ(importRefused(wholeX, "season2"),
                  afterRefusals({"The table season2 of " + wholeX + notImported
                                 + "X is declared INTEGER and would round the numbers of the CFG file's field X, which "
                                   "is NUMERIC."}));
        EXPECT_EQ(importRefused(numberUnit, "season2"),
                  afterRefusals({"The table season2 of " + numberUnit + notImported
                                 + "UNIT is declared INTEGER, but the CFG file's field UNIT is UNIT and holds text."}));
        EXPECT_FALSE(TableExists("season2"));
        expectProjectsPointsOpen();

        const QString otherFields = renamed(madeWith("other-fields.mdb", "points", "X", "INTEGER", "1009"));
        Dao::Database::open(otherFields)->execute("ALTER TABLE season2 ADD COLUMN DEPTH DOUBLE");
        EXPECT_EQ(imported(otherFields, "season2"), afterImport({}, 1));
        EXPECT_TRUE(TableExists("season2"));
        expectProjectsPointsOpen();

        const QString singleX = renamed(madeWith("single-x.mdb", "points", "X", "SINGLE", "1009.5"));
        EXPECT_EQ(imported(singleX, "season2"), afterImport({}, 1));
        prompter.messages.clear();
        chooseTable("season2");
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        expectShotStoredAsShown("season2");
    }

    // A fixed table whose column that the program reads and writes would
    // not hold what the program keeps there (made so by another program) is
    // not imported: the message names the source, the table and the column,
    // and the site database stays byte for byte as it was. A coordinate
    // declared SINGLE keeps its numbers, a unit's name in a LONGTEXT column
    // or a datum's day in a text one is held, and a column the program does
    // not read and write may be of any kind: those are imported.
    void expectFixedTablesOfOtherKindsRefused()
    {
        struct Case {
            const FixedTable& table;
            QString column;
            const char* declared;
            QString why;   // empty: imported
        };
        const auto keeping = [](const char* what, const FixedTable& t) {
            return QString(", but the program keeps %1 in that column of its table %2.").arg(what, t.name);
        };
        const QString rounding = " and would round the numbers that the program keeps in that column of its table ";
        const Case cases[] = {
            {UnitsTable, "Unit", "INTEGER", keeping("text", UnitsTable)},
            {UnitsTable, "ID", "SMALLINT", keeping("text", UnitsTable)},
            {PolesTable, Rules().prismNameColumn, "DOUBLE", keeping("text", PolesTable)},
            {DatumsTable, "X", "INTEGER", rounding + "Ostrel_Datums."},
            {PolesTable, "Height", "BOOLEAN",
             " and would make Yes or No of the numbers that the program keeps in that column of its table "
             "Ostrel_Poles."},
            {PolesTable, "Offset", "TEXT(10)", keeping("numbers", PolesTable)},
            {DatumsTable, Rules().datumDayColumn, "DOUBLE", keeping("dates", DatumsTable)},
            {DatumsTable, "Z", "SINGLE", QString()},
            {UnitsTable, "Unit", "LONGTEXT", QString()},
            {DatumsTable, Rules().datumDayColumn, "TEXT(20)", QString()},
            {UnitsTable, "SUFFIX", "TEXT(5)", QString()},
        };
        int n = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE((c.column + " " + c.declared).toStdString());
            const QString file = dir.filePath(QString("fixed%1.mdb").arg(++n));
            {
                const auto db = Dao::Database::create(file);
                db->createTable(c.table.name, c.table.columns(Rules()));
                const QString column = Dao::quoteName(c.column);
                db->execute(QString("ALTER TABLE %1 DROP COLUMN %2").arg(c.table.name, column));
                db->execute(QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(c.table.name, column, c.declared));
            }
            const QString table = QString(c.table.name).toLower();
            if (c.why.isEmpty()) {
                EXPECT_EQ(imported(file, table), afterImport({}, 1));
                continue;
            }
            const QString message = "The table " + table + " of " + file + " was not imported: its column " + c.column
                + " is declared " + c.declared + c.why;
            EXPECT_EQ(importRefused(file, table), afterRefusals({message}));
            EXPECT_EQ(prompter.iconOf.value(message), Icon::Exclamation);
        }
        EXPECT_TRUE(PolesRS && UnitsRS && DatumsRS && PointsRS);
    }

    // A tick made while another program holds the site database cannot be
    // asked about: it is refused and goes, so that Import Tables, once the
    // other program has let go, replaces nothing unasked; ticked again, the
    // table is asked about.
    void expectTickRefusedWhileHeld()
    {
        const auto w = open(source);
        ASSERT_TRUE(w);
        const QByteArray before = readFile(SiteDBFile);
        {
            AnotherProgram other(SiteDBFile);
            other.holdWhole();
            // As the program's wall behind every command would, a failure
            // that escapes the tick is told and the program goes on.
            try {
                check(*w, "points");
            } catch (const Dao::Error& e) {
                MsgBox(FailureText(CommandNotCompleted, e.cause()));
            }
        }
        EXPECT_EQ(prompter.messages,
                  QStringList{"The table points was not ticked: the site database is in use by another program; try "
                              "again when that program has finished with it (database is locked)"});
        EXPECT_TRUE(checked(*w).isEmpty());
        prompter.messages.clear();
        w->Command2_Click();
        EXPECT_EQ(prompter.messages, afterRefusals({}));
        EXPECT_EQ(readFile(SiteDBFile), before);
        expectProjectsPointsOpen();
        prompter.messages.clear();
        prompter.answers = {Answer::No};
        check(*w, "points");
        EXPECT_EQ(prompter.messages, QStringList{"Overwrite existing table points?"});
        EXPECT_TRUE(checked(*w).isEmpty());
    }

    // Another program holds the site database whole while Import Tables
    // runs: no table is copied, and whenever the other program lets go (as
    // soon as the refusal is told, or only after the import) the project
    // goes on as it was: its records shown, a New Object stored.
    void expectProjectGoesOnAfterAnImportRefusedWhileHeld()
    {
        const QString refused = "The table points was not imported: ";
        for (const QString& lettingGo : {refused, QString()}) {
            SCOPED_TRACE(lettingGo.isEmpty() ? "let go after the import" : "let go at the refusal");
            const auto w = open(source);
            ASSERT_TRUE(w);
            prompter.answers = {Answer::Yes};
            check(*w, "points");
            const QByteArray before = readFile(SiteDBFile);
            const int records = recordCount();
            prompter.messages.clear();
            {
                AnotherProgram other(SiteDBFile);
                other.holdWhole();
                OtherProgramOnMessages watching(prompter, other);
                watching.letGoAt = lettingGo;
                w->Command2_Click();
            }
            EXPECT_EQ(prompter.messages, afterRefusals({refused + InUse}));
            EXPECT_EQ(readFile(SiteDBFile), before);
            EXPECT_EQ(PointsTable, "points");
            ASSERT_TRUE(PointsRS);
            EXPECT_TRUE(frm().lblPointsWarning->isHidden());
            EXPECT_EQ(frm().txtTotalRecords->text(), QString::number(records));
            prompter.messages.clear();
            frm().cmdShoot_Click();
            EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
            EXPECT_EQ(recordCount(), records + 1);
            EXPECT_EQ(frm().txtTotalRecords->text(), QString::number(records + 1));
        }
    }

    // Another program takes the site database whole after a table has
    // been copied, before the database is opened again: the user is asked
    // to try again, and once the other program has let go the project opens
    // on the imported tables and records into its points table.
    void expectProjectOpenedAgainOnceLetGo()
    {
        const QString extra = dir.filePath("extra.mdb");
        QFile::copy(source, extra);
        Dao::Database::open(extra)->execute("ALTER TABLE points ADD COLUMN DEPTH DOUBLE");
        const auto w = open(extra);
        ASSERT_TRUE(w);
        prompter.answers = {Answer::Yes, Answer::Yes};
        check(*w, "ostrel_poles");
        check(*w, "points");
        prompter.messages.clear();
        const QString retry = "The tables were imported, but " + SiteDBFile + " could not be opened again. Retry?";
        {
            AnotherProgram other(SiteDBFile);
            OtherProgramOnMessages watching(prompter, other);
            watching.holdAt = "The table points of " + extra + " was not imported";
            watching.letGoAt = watching.retryAt = retry;
            w->Command2_Click();
        }
        EXPECT_EQ(prompter.messages.mid(1), afterImport({SiteDBFile + " cannot be opened now: " + InUse + ".", retry},
                                                        1));
        EXPECT_EQ(PointsTable, "points");
        ASSERT_TRUE(PointsRS && PolesRS && UnitsRS && DatumsRS);
        EXPECT_TRUE(frm().lblPointsWarning->isHidden());
        EXPECT_EQ(frm().txtTotalRecords->text(), "7");
        EXPECT_EQ(prismsListed(), QStringList({"Mini", "Tall pole"}));
        prompter.messages.clear();
        PickPrismAndANewIDWhenAsked(frm(), "Tall pole");
        frm().cmdShoot_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(recordCount(), 8);
        EXPECT_EQ(frm().txtTotalRecords->text(), "8");
    }

    // Another program takes the site database whole after a table has
    // been copied, and the question to try again is answered Cancel: the
    // user is told that the database stays closed until the window closes.
    // Close opens it again: at once when the other program has let go by
    // then; while it holds on, after Retry once it has let go; and when the
    // user gives up, it tells how to open the project again, which then
    // opens on the imported tables. The project records into its points
    // table again.
    void expectDatabaseBackAfterNoToRetry()
    {
        const QString extra = dir.filePath("extra.mdb");
        QFile::copy(source, extra);
        Dao::Database::open(extra)->execute("ALTER TABLE points ADD COLUMN DEPTH DOUBLE");
        const QString site = SiteDBFile;
        const QString retry = "The tables were imported, but " + site + " could not be opened again. Retry?";
        const QString held = site + " cannot be opened now: " + InUse + ".";
        enum class AtClose { LetGo, Retry, GiveUp };
        for (AtClose atClose : {AtClose::LetGo, AtClose::Retry, AtClose::GiveUp}) {
            SCOPED_TRACE(int(atClose));
            const auto w = open(extra);
            ASSERT_TRUE(w);
            prompter.answers = {Answer::Yes, Answer::Yes};
            check(*w, "ostrel_poles");
            check(*w, "points");
            prompter.messages.clear();
            AnotherProgram other(site);
            {
                OtherProgramOnMessages watching(prompter, other);
                watching.holdAt = "The table points of " + extra + " was not imported";
                // The question to retry is answered Cancel.
                w->Command2_Click();
            }
            EXPECT_EQ(prompter.messages.mid(1),
                      afterImport({held, retry, "The site database " + site
                                                    + " stays closed until Import Tables is closed, which opens it "
                                                      "again."},
                                  1));
            prompter.messages.clear();
            if (atClose == AtClose::LetGo)
                other.letGo();
            {
                OtherProgramOnMessages watching(prompter, other);
                if (atClose == AtClose::Retry)
                    watching.letGoAt = watching.retryAt = retry;
                w->Command1_Click();
            }
            if (atClose == AtClose::LetGo) {
                EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
            } else if (atClose == AtClose::Retry) {
                EXPECT_EQ(prompter.messages, QStringList({held, retry}));
            } else {
                const QString wayBack = "The site database " + site
                    + " stays closed. Open the project again with File > Open CFG once the database can be opened.";
                EXPECT_EQ(prompter.messages, QStringList({held, retry, wayBack}));
                EXPECT_TRUE(SiteDBFile.isEmpty());
                other.letGo();
                prompter.answers = {Answer::Yes};   // continue with the stored station
                OstrelWindows::OpenCfg();
            }
            EXPECT_EQ(SiteDBFile, site);
            EXPECT_EQ(PointsTable, "points");
            ASSERT_TRUE(PointsRS && PolesRS && UnitsRS && DatumsRS);
            EXPECT_TRUE(frm().lblPointsWarning->isHidden());
            EXPECT_EQ(prismsListed(), QStringList({"Mini", "Tall pole"}));
            const int records = recordCount();
            EXPECT_EQ(frm().txtTotalRecords->text(), QString::number(records));
            prompter.messages.clear();
            PickPrismAndANewIDWhenAsked(frm(), "Tall pole");
            frm().cmdShoot_Click();
            EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
            EXPECT_EQ(recordCount(), records + 1);
        }
    }
};

class EarlierImportTables : private EarlierEdition, public ImportTables {};

} // namespace

TEST_F(ImportTables, OpensOnlyOnAnotherSiteDatabase)
{
    const QString same = "You cannot import to/from the same database";
    writeFile(dir.filePath("notes.mdb"), "Standard Jet DB");
    const QString empty = dir.filePath("empty.mdb");
    Dao::Database::create(empty);
    struct Case { QString path; bool window; QString message; };
    const Case cases[] = {
        {QString(), false, QString()},
        {SiteDBFile, false, same},
        {dir.path() + "/./sample.mdb", false, same},
        {dir.filePath("notes.mdb"), false, "notes.mdb"},
        {empty, true, "No tables available for inport"},
        {source, true, QString()},
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        const auto w = open(c.path);
        EXPECT_EQ(bool(w), c.window) << c.path.toStdString();
        if (c.message.isEmpty())
            EXPECT_TRUE(prompter.messages.isEmpty()) << c.path.toStdString();
        else
            EXPECT_TRUE(prompter.messages.size() == 1 && prompter.messages[0].contains(c.message))
                << c.path.toStdString() << ": " << prompter.messages.join('\n').toStdString();
    }
    const auto w = open(source);
    EXPECT_EQ(w->windowTitle(), "Import Tables");
    EXPECT_EQ(w->Label1->text(), source);
    EXPECT_EQ(listed(*w), QStringList({"ostrel_poles", "points", "finds"}));
}

TEST_F(ImportTables, ATableTheSiteHasIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const auto w = open(source);
    prompter.answers = {Answer::No, Answer::Yes};
    check(*w, "ostrel_poles");
    check(*w, "points");
    check(*w, "finds");
    EXPECT_EQ(prompter.messages,
              QStringList({"Overwrite existing table ostrel_poles?", "Overwrite existing table points?"}));
    EXPECT_EQ(checked(*w), QStringList({"points", "finds"}));
    // Unchecking asks nothing.
    w->lstTables->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST_F(ImportTables, TheCheckedTablesAreCopiedAndTheScreenWorksOnThem)
{
    const auto w = open(source);
    prompter.answers = {Answer::Yes, Answer::Yes};
    check(*w, "ostrel_poles");
    check(*w, "points");
    prompter.messages.clear();
    w->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList({"2 tables imported"}));
    EXPECT_TRUE(checked(*w).isEmpty());
    EXPECT_EQ(w->Label2->text(), "");
    // The prism list and the points table are the copies.
    EXPECT_EQ(prismsListed(), QStringList({"Mini", "Tall pole"}));
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(frm().txtTotalRecords->text(), "2");
    EXPECT_EQ(SiteDB->indexes("points")[0].name, "RecordCounter");
    // A shot goes into the copied table; the prism chosen is gone with the
    // table copied over it, so the shot asks for one (and for an ID when the
    // shown unit's next one is in the copy already).
    PickPrismAndANewIDWhenAsked(frm(), "Tall pole");
    frm().cmdShoot_Click();
    EXPECT_EQ(recordCount(), 3);
    EXPECT_EQ(frm().txtPrism->currentText(), "Tall pole");
    EXPECT_EQ(record(3)["SUFFIX"], 0);
    // Nothing checked: still reported.
    prompter.messages.clear();
    w->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList({"0 tables imported"}));
}

TEST_F(ImportTables, ATableThatCannotBeCopiedLeavesTheSitesTableAsItWas)
{
    // The source's points table holds two records of one number.
    {
        auto db = Dao::Database::open(source);
        db->execute("INSERT INTO points (RecNo, UNIT, ID) VALUES (2, 'C3', 'x')");
    }
    const auto w = open(source);
    prompter.answers = {Answer::Yes};
    check(*w, "points");
    check(*w, "finds");
    prompter.messages.clear();
    w->Command2_Click();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[0].startsWith("The table points was not imported: ")) << prompter.messages[0].toStdString();
    EXPECT_EQ(prompter.messages[1], "1 tables imported");
    EXPECT_EQ(recordCount(), 7);
    EXPECT_TRUE(PointsRS);
    EXPECT_TRUE(TableExists("finds"));
}

TEST_F(ImportTables, TheMenuShowsTheWindowAndCloseKeepsTheRecordShown)
{
    main->show();
    main->activateWindow();
    QApplication::processEvents();
    prompter.files = {source};
    ConfigWindows::ShowImportTables(*main);
    frmInputTables* w = nullptr;
    for (QMdiSubWindow* frame : main->mdiArea->subWindowList())
        if (auto* t = qobject_cast<frmInputTables*>(frame->widget()))
            w = t;
    ASSERT_TRUE(w);
    // After an import the window is in front again, for the next one.
    w->Command2_Click();
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget(), w);
    const QString id = frm().txtID->currentText();
    ASSERT_FALSE(id.isEmpty());
    w->Command1_Click();
    EXPECT_EQ(frm().txtID->currentText(), id);
    EXPECT_TRUE(PolesRS && UnitsRS && DatumsRS && PointsRS);
}

// A fixed table of the source that lacks a column the program reads would
// leave the site database one that the program refuses: it is not copied,
// and the site's file stays byte for byte as it was and opens again. The
// message names the source, the table and the column.
TEST_F(ImportTables, AFixedTableWithoutAColumnTheProgramReadsIsNotImported)
{
    struct Case {
        const char* file;
        QVector<Dao::Field> columns;
        QString message;
    };
    const QString bad = dir.filePath("bad.mdb"), earlier = dir.filePath("earlier.mdb");
    const Case cases[] = {
        {"bad.mdb", {{"Name", Dao::Type::Text, 20}, {"Height", Dao::Type::Double}},
         "The table ostrel_poles of " + bad
             + " was not imported: it has no column Offset, which the program reads in its table Ostrel_Poles."},
        {"earlier.mdb",
         {{"Pole", Dao::Type::Text, 20}, {"Height", Dao::Type::Double}, {"Offset", Dao::Type::Double}},
         "The table ostrel_poles of " + earlier
             + " was not imported: it has no column Name, which the program reads in its table Ostrel_Poles. It was "
               "made by the earlier edition of the program."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        {
            auto db = Dao::Database::create(path);
            db->createTable("Ostrel_Poles", c.columns);
            db->execute("INSERT INTO Ostrel_Poles (Height) VALUES (2.5)");
        }
        EXPECT_EQ(importRefused(path, "ostrel_poles"), QStringList({c.message, "0 tables imported"}));
        EXPECT_EQ(prompter.iconOf.value(c.message), Icon::Exclamation);
        // The project goes on with its own prisms, and opens again.
        EXPECT_EQ(frm().txtPrism->count(), 3);
        EXPECT_TRUE(PolesRS && PointsRS);
        prompter.messages.clear();
        prompter.answers = {Answer::Yes};   // continue with the stored station
        OstrelWindows::OpenCfg();
        EXPECT_TRUE(prompter.messages.filter("cannot be used").isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_FALSE(SiteDBFile.isEmpty());
        EXPECT_EQ(frm().txtPrism->count(), 3);
    }
}

TEST_F(ImportTables, APointsTableTheOpenerWouldRefuseDoesNotReplaceTheProjects)
{
    expectMismatchedPointsTablesRefused();
}

TEST_F(EarlierImportTables, APointsTableTheOpenerWouldRefuseDoesNotReplaceTheProjects)
{
    expectMismatchedPointsTablesRefused();
}

TEST_F(ImportTables, ATickRefusedWhileAnotherProgramHoldsTheDatabaseGoes)
{
    expectTickRefusedWhileHeld();
}

TEST_F(EarlierImportTables, ATickRefusedWhileAnotherProgramHoldsTheDatabaseGoes)
{
    expectTickRefusedWhileHeld();
}

TEST_F(ImportTables, TheProjectGoesOnAfterAnImportRefusedWhileAnotherProgramHoldsTheDatabase)
{
    expectProjectGoesOnAfterAnImportRefusedWhileHeld();
}

TEST_F(EarlierImportTables, TheProjectGoesOnAfterAnImportRefusedWhileAnotherProgramHoldsTheDatabase)
{
    expectProjectGoesOnAfterAnImportRefusedWhileHeld();
}

TEST_F(ImportTables, TheProjectOpensAgainOnceAProgramThatTookTheDatabaseDuringTheImportLetsGo)
{
    expectProjectOpenedAgainOnceLetGo();
}

TEST_F(EarlierImportTables, TheProjectOpensAgainOnceAProgramThatTookTheDatabaseDuringTheImportLetsGo)
{
    expectProjectOpenedAgainOnceLetGo();
}

TEST_F(ImportTables, TheDatabaseLeftClosedAfterNoToRetryOpensAgainWhenTheWindowCloses)
{
    expectDatabaseBackAfterNoToRetry();
}

TEST_F(EarlierImportTables, TheDatabaseLeftClosedAfterNoToRetryOpensAgainWhenTheWindowCloses)
{
    expectDatabaseBackAfterNoToRetry();
}

TEST_F(ImportTables, APointsTableWhoseColumnKeepsTheNumbersAsSingleReplacesTheProjects)
{
    expectASingleColumnTaken();
}

TEST_F(EarlierImportTables, APointsTableWhoseColumnKeepsTheNumbersAsSingleReplacesTheProjects)
{
    expectASingleColumnTaken();
}

TEST_F(ImportTables, APointsTableOfTheProjectsFieldsUnderAnotherNameIsHeldToTheirKinds)
{
    expectOtherPointsTablesHeldToTheFields();
}

TEST_F(EarlierImportTables, APointsTableOfTheProjectsFieldsUnderAnotherNameIsHeldToTheirKinds)
{
    expectOtherPointsTablesHeldToTheFields();
}

TEST_F(ImportTables, AFixedTableWhoseColumnWouldNotHoldWhatTheProgramKeepsIsNotImported)
{
    expectFixedTablesOfOtherKindsRefused();
}

TEST_F(EarlierImportTables, AFixedTableWhoseColumnWouldNotHoldWhatTheProgramKeepsIsNotImported)
{
    expectFixedTablesOfOtherKindsRefused();
}
