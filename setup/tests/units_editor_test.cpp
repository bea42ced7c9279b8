// The units editor on the sample project: what it shows, the order and texts
// of its checks, storing, changing and deleting units, the last ID, closing,
// and the unit default fields.
#include "add_units.h"
#include "editor_window.h"
#include "files.h"
#include "grid_editing.h"
#include "ini_section.h"
#include "sample_shots.h"
#include "typing.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace Ostrel;

namespace {

class UnitsEditor : public SampleShots {
protected:
    std::unique_ptr<AddUnits> editor;
    int closings = 0;

    void SetUp() override
    {
        SampleShots::SetUp();
        openEditor();
    }
    void openEditor() { editor = OpenCountingClosings<AddUnits>(&frm, closings); }
    void choose(const char* unit)
    {
        editor->txtUnit->setCurrentIndex(editor->txtUnit->findText(QString::fromLatin1(unit)));
        editor->txtUnit_Click();
    }
    void setCorners(const char* x1, const char* y1, const char* x2, const char* y2)
    {
        const char* const corners[] = {x1, y1, x2, y2};
        for (int i = 0; i < 4; ++i)
            editor->XY[i]->setText(QString::fromLatin1(corners[i]));
    }
    // A unit's row: name, last ID, suffix, MinX, MinY, MaxX, MaxY, CenterX, CenterY, Radius.
    static QString unitRow(const char* unit)
    {
        QString out;
        SiteDB->forEach("SELECT Unit, ID, SUFFIX, MinX, MinY, MaxX, MaxY, CenterX, CenterY, Radius FROM Ostrel_Units "
                        "WHERE Unit = ?",
                        {QString::fromLatin1(unit)}, [&](const Dao::Row& r) {
                            QStringList values;
                            for (int i = 0; i < r.size(); ++i)
                                values << (r.value(i).isValid() ? r.value(i).toString() : QStringLiteral("-"));
                            out = values.join(u'|');
                        });
        return out;
    }
    QStringList checkedShapes() const { return CheckedCaptions(editor->optType); }
    QStringList corners() const
    {
        return {editor->XY[0]->text(), editor->XY[1]->text(), editor->XY[2]->text(), editor->XY[3]->text()};
    }
    // A person at the window: it is shown and active, so that a click or a
    // key moves the focus from box to box as under the user's hands.
    void showEditor()
    {
        editor->show();
        editor->activateWindow();
        Settle();
    }
    // A click at the right end of a box, after its text, as the user gives
    // it: the window gives the box the focus, then the box takes the click.
    static void clickInto(QLineEdit* box)
    {
        box->setFocus(Qt::MouseFocusReason);
        const QPointF at(box->width() - 4, box->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(box, &release);
        Settle();
    }
    static void clickOn(QAbstractButton* button)
    {
        button->setFocus(Qt::MouseFocusReason);
        button->click();
    }
    static void typeOver(QWidget* box, const QString& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->clear();
        typeInto(box, text);
    }
    void typeCorners(const char* x1, const char* y1, const char* x2, const char* y2)
    {
        const char* const typed[] = {x1, y1, x2, y2};
        for (int i = 0; i < 4; ++i)
            typeOver(editor->XY[i], QString::fromLatin1(typed[i]));
    }
    QStringList listed() const { return items(editor->txtUnit); }
    QStringList fieldList(bool tickedOnly) const
    {
        QStringList out;
        for (int k = 0; k < editor->lstUnitFields->count(); ++k)
            if (!tickedOnly || editor->lstUnitFields->item(k)->checkState() == Qt::Checked)
                out << editor->lstUnitFields->item(k)->text();
        return out;
    }
    QStringList valueRows() const
    {
        QStringList out;
        for (int n = 0; n < editor->VarLabel.size(); ++n)
            out << editor->VarLabel[n]->text() + u'=' + editor->TextBox[n]->text();
        return out;
    }
    void tick(const char* field, bool on)
    {
        const auto found = editor->lstUnitFields->findItems(QString::fromLatin1(field), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << field;
        found[0]->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    QString cfgUnitFields() const
    {
        KeyTable keys = Keys({"Unitfields"});
        ReadIniSection(CFGFile, "[OSTREL]", keys);
        return keys[0].value;
    }
    static QStringList unitColumns()
    {
        QStringList out;
        for (const Dao::Field& f : SiteDB->fields("Ostrel_Units"))
            out << f.name;
        return out.mid(10);
    }
};

TEST_F(UnitsEditor, OpensWithNothingChosen)
{
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(editor->windowTitle(), "Add Units");
    EXPECT_EQ(listed(), QStringList({"A1", "B2", "SURF"}));
    EXPECT_EQ(editor->txtUnit->currentText(), "");
    EXPECT_EQ(checkedShapes(), QStringList());
    EXPECT_TRUE(editor->TypeFrame[0]->isHidden());
    EXPECT_TRUE(editor->TypeFrame[1]->isHidden());
    EXPECT_EQ(editor->cmdAddUpdate->text(), "Add");
    EXPECT_FALSE(editor->cmdAddUpdate->isEnabled());
    EXPECT_EQ(editor->txtLastID->text(), "0");
    EXPECT_EQ(editor->txtSize->text(), "1");
    EXPECT_EQ(editor->txtRadius->text(), "1");
    EXPECT_FALSE(editor->Editing);
    // PRISM and the user's fields are offered; the unit's own and the measured ones are not.
    EXPECT_EQ(fieldList(false), QStringList({"prism", "code", "excavator", "level", "notes"}));
    EXPECT_EQ(fieldList(true), QStringList({"excavator"}));
    EXPECT_EQ(valueRows(), QStringList({"excavator="}));
}

TEST_F(UnitsEditor, ChoosingAUnitShowsItsShapeLastIDAndValues)
{
    choose("A1");
    EXPECT_EQ(checkedShapes(), QStringList({"Rectangle"}));
    EXPECT_FALSE(editor->TypeFrame[0]->isHidden());
    EXPECT_EQ(QStringList({editor->XY[0]->text(), editor->XY[1]->text(), editor->XY[2]->text(), editor->XY[3]->text()}),
              QStringList({"1000", "2000", "1005", "2005"}));
    EXPECT_EQ(editor->txtLastID->text(), "    4");
    EXPECT_EQ(editor->cmdAddUpdate->text(), "Update");
    EXPECT_TRUE(editor->cmdAddUpdate->isEnabled());
    EXPECT_EQ(valueRows(), QStringList({"excavator=MARIE"}));
    EXPECT_FALSE(editor->Editing);

    choose("B2");
    EXPECT_EQ(checkedShapes(), QStringList({"Circle"}));
    EXPECT_TRUE(editor->TypeFrame[0]->isHidden());
    EXPECT_FALSE(editor->TypeFrame[1]->isHidden());
    EXPECT_EQ(QStringList({editor->XY[7]->text(), editor->XY[6]->text(), editor->txtRadius->text()}),
              QStringList({"1010", "2010", "2"}));
    // No limits: the coordinate boxes keep what they held.
    choose("SURF");
    EXPECT_EQ(checkedShapes(), QStringList({"No Limits"}));
    EXPECT_TRUE(editor->TypeFrame[0]->isHidden() && editor->TypeFrame[1]->isHidden());
    EXPECT_EQ(editor->XY[2]->text(), "1005");
    EXPECT_EQ(valueRows(), QStringList({"excavator=ANNA"}));
    // Emptying the name clears the shape.
    editor->txtUnit->setEditText("");
    EXPECT_EQ(checkedShapes(), QStringList());

    SiteDBFile.clear();
    choose("A1");
    EXPECT_EQ(prompter.messages, QStringList{"Open or create a site file before adding or editing Units."});
    EXPECT_EQ(prompter.iconOf.value(prompter.messages[0]), Icon::Information);
}

TEST_F(UnitsEditor, TypedKeys)
{
    for (bool upper : {true, false}) {
        UpperCaseEntries = upper;
        openEditor();
        typeInto(editor->txtUnit, "a9");   // the combo box sees the keys first
        EXPECT_EQ(editor->txtUnit->currentText(), upper ? "A9" : "a9");
        EXPECT_EQ(editor->cmdAddUpdate->text(), "Add");
        EXPECT_TRUE(editor->cmdAddUpdate->isEnabled());
        EXPECT_TRUE(editor->Editing);
    }
    // The coordinate boxes take a number's characters; any key marks a change.
    openEditor();
    typeInto(editor->XY[7], "x-1.5e");
    EXPECT_EQ(editor->XY[7]->text(), "-1.5");
    EXPECT_TRUE(editor->Editing);
    openEditor();
    typeInto(editor->txtLastID, "1-2");
    EXPECT_EQ(editor->txtLastID->text(), "012");
    EXPECT_TRUE(editor->Editing);
    openEditor();
    typeInto(editor->txtRadius, "r");
    EXPECT_FALSE(editor->Editing);
}

TEST_F(UnitsEditor, TheOppositeCornerFollowsTypedCornersAndTheSize)
{
    editor->optType[0]->setChecked(true);
    typeInto(editor->XY[0], "105");
    typeInto(editor->XY[1], "-3");
    EXPECT_EQ(editor->XY[2]->text(), "106");
    EXPECT_EQ(editor->XY[3]->text(), "-2");
    // A corner set by the program moves nothing.
    editor->XY[0]->setText("200");
    EXPECT_EQ(editor->XY[2]->text(), "106");
    typeInto(editor->XY[2], "0");
    EXPECT_EQ(editor->XY[0]->text(), "200");
    editor->txtSize->setText("2.5");
    EXPECT_EQ(editor->XY[2]->text(), "202.5");
    EXPECT_EQ(editor->XY[3]->text(), "-0.5");
    editor->txtSize->setText("x");
    EXPECT_EQ(editor->XY[2]->text(), "202.5");

    openEditor();
    editor->Preset(100, 200, 101, 201);
    EXPECT_EQ(checkedShapes(), QStringList({"Rectangle"}));
    EXPECT_FALSE(editor->TypeFrame[0]->isHidden());
    EXPECT_EQ(QStringList({editor->XY[0]->text(), editor->XY[1]->text(), editor->XY[2]->text(), editor->XY[3]->text()}),
              QStringList({"100", "200", "101", "201"}));
    EXPECT_TRUE(editor->Editing);
    EXPECT_FALSE(editor->cmdAddUpdate->isEnabled());
}

// A box the program filled is typed over when the user clicks into it; a
// box the user typed into takes the keys where the click put the cursor.
TEST_F(UnitsEditor, TypingIntoABoxTheProgramFilledReplacesItsText)
{
    showEditor();
    typeInto(editor->txtUnit->lineEdit(), "far");
    editor->optType[0]->setChecked(true);
    clickInto(editor->XY[0]);
    typeInto(editor->XY[0], "999");
    ASSERT_EQ(editor->XY[2]->text(), "1000");
    clickInto(editor->XY[2]);
    typeInto(editor->XY[2], "1003");
    EXPECT_EQ(editor->XY[2]->text(), "1003");
    clickInto(editor->XY[0]);
    typeInto(editor->XY[0], "5");
    EXPECT_EQ(editor->XY[0]->text(), "9995");
    // The size and the last ID the dialog opens with, and a unit chosen.
    for (QLineEdit* box : {editor->txtSize, editor->txtLastID}) {
        clickInto(box);
        typeInto(box, "2");
        EXPECT_EQ(box->text(), "2");
    }
    choose("B2");
    clickInto(editor->XY[1]);
    typeInto(editor->XY[1], "7");
    EXPECT_EQ(editor->XY[1]->text(), "7");
}

TEST_F(UnitsEditor, AnAddedUnitIsStoredAndTheDialogReadyForTheNext)
{
    typeInto(editor->txtUnit->lineEdit(), " c3 ");
    editor->optType[0]->setChecked(true);
    setCorners("1005", "2000", "1006", "2001");   // beside A1, sharing its edge
    editor->txtLastID->setText("7");
    editor->cmdAddUpdate_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(unitRow("C3"), "C3|    7|0|1005|2000|1006|2001|-|-|-");
    EXPECT_TRUE(editor->UnitStored);
    EXPECT_TRUE(listed().contains("C3"));
    EXPECT_EQ(editor->txtUnit->currentText(), "");
    EXPECT_EQ(checkedShapes(), QStringList());
    EXPECT_TRUE(editor->TypeFrame[0]->isHidden());
    EXPECT_EQ(editor->XY[0]->text() + editor->XY[3]->text(), "");
    EXPECT_EQ(editor->txtLastID->text(), "0");
    EXPECT_FALSE(editor->cmdAddUpdate->isEnabled());
    EXPECT_EQ(editor->cmdAddUpdate->text(), "Add");
    EXPECT_FALSE(editor->Editing);

    // A circle and a unit without limits.
    editor->txtUnit->setEditText("C4");
    editor->optType[1]->setChecked(true);
    editor->XY[7]->setText("1003");
    editor->XY[6]->setText("2003");
    editor->txtRadius->setText("0.5");
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(unitRow("C4"), "C4|    0|0|-|-|-|-|1003|2003|0.5");
    editor->txtUnit->setEditText("SPOIL");
    editor->optType[2]->setChecked(true);
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(unitRow("SPOIL"), "SPOIL|    0|0|-99999|-99999|-99999|-99999|-|-|-");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(UnitsEditor, ARefusedStoreChangesNothingAndKeepsTheBoxes)
{
    const struct {
        const char* name;
        int shape;   // -1 none
        const char* corner;
        const char* message;
    } cases[] = {
        {"  ", 0, "1", "Input Unit Name."},
        {"C3", -1, "1", "Select type of unit"},
        {"TOOLONG", 0, "1", "Unit Name too long. Maximum of 6 characters allowed"},
        {"C3", 0, "", "All coordinates must be entered"},
        {"C3", 0, "-", "Enter coordinates as numeric values."},
        {"C3", 0, "1003", "Unit boundaries overlap with another unit.  Re-enter coordinates."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        openEditor();
        prompter.messages.clear();
        editor->txtUnit->setEditText(QString::fromLatin1(c.name));
        if (c.shape >= 0)
            editor->optType[c.shape]->setChecked(true);
        setCorners(c.corner, "2001", "1004.5", "2004");
        editor->cmdAddUpdate_Click();
        EXPECT_EQ(prompter.messages, QStringList{c.message});
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(editor->XY[0]->text(), c.corner);
        EXPECT_EQ(editor->txtUnit->currentText(), QString::fromLatin1(c.name).trimmed());
        EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Units").toInt(), 3);
    }
}

TEST_F(UnitsEditor, AddingAnExistingNameAsksBeforeReplacingIt)
{
    const QString question = "Unit already defined -- overwrite?";
    for (Answer answer : {ScriptedPrompter::Return, Answer::No}) {
        prompter.messages.clear();
        prompter.answers = {answer};
        editor->txtUnit->setEditText("a1");
        editor->optType[0]->setChecked(true);
        setCorners("1001", "2001", "1002", "2002");   // inside A1, which it would replace
        editor->cmdAddUpdate_Click();
        EXPECT_EQ(prompter.messages, QStringList{question});
        EXPECT_EQ(prompter.defaultOf[question], Answer::No);
        EXPECT_EQ(editor->txtUnit->currentText(), "");
        EXPECT_FALSE(CancelFlag);
        EXPECT_EQ(unitRow("A1"), "A1|    4|0|1000|2000|1005|2005|-|-|-");
    }
    prompter.answers = {Answer::Yes};
    editor->txtUnit->setEditText("a1");
    editor->optType[0]->setChecked(true);
    setCorners("1001", "2001", "1002", "2002");
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(unitRow("A1"), "A1|    4|0|1001|2001|1002|2002|-|-|-");
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Units").toInt(), 3);
}

// Whatever the order of the input and the case of the name, a store that
// would replace a stored unit asks first, and the corners the user typed
// are never replaced by the stored ones.
TEST_F(UnitsEditor, AStoredUnitsNameTypedInNeverStoresOverItUnasked)
{
    const QString question = "Unit already defined -- overwrite?";
    const QStringList typed{"1020", "2020", "1021", "2021"};
    const struct {
        const char* situation;
        const char* name;
        bool nameFirst;
        bool pressReturn;   // else a click on the button
    } cases[] = {
        {"the corners, the name last and Return", "a1", false, true},
        {"the corners, the name last and a click", "A1", false, false},
        {"the name, then Rectangle and the corners", "A1", true, false},
        {"the name in other letters first", "a1", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        openEditor();
        showEditor();
        prompter.messages.clear();
        prompter.answers = {Answer::No};
        if (c.nameFirst)
            typeOver(editor->txtUnit, QString::fromLatin1(c.name));
        clickOn(editor->optType[0]);
        typeCorners("1020", "2020", "1021", "2021");
        if (!c.nameFirst)
            typeOver(editor->txtUnit, QString::fromLatin1(c.name));
        if (c.pressReturn)
            pressKey(editor->txtUnit->lineEdit(), Qt::Key_Return);
        else
            clickOn(editor->cmdAddUpdate);
        EXPECT_EQ(prompter.messages, QStringList{question});
        EXPECT_EQ(unitRow("A1"), "A1|    4|0|1000|2000|1005|2005|-|-|-");
        EXPECT_EQ(corners(), typed);
        EXPECT_EQ(editor->cmdAddUpdate->text(), "Add");
    }
    // Yes: the unit as typed takes the stored one's place.
    prompter.answers = {Answer::Yes};
    typeOver(editor->txtUnit, "a1");
    clickOn(editor->optType[0]);
    clickOn(editor->cmdAddUpdate);
    EXPECT_EQ(unitRow("A1"), "A1|    4|0|1020|2020|1021|2021|-|-|-");
}

// A unit replaced under its typed name takes what the user typed (shape,
// corners, a last ID) and keeps the rest as stored: its last ID, so that
// its next object gets a new number, and its unit default values.
TEST_F(UnitsEditor, AUnitReplacedUnderItsTypedNameKeepsWhatWasNotTyped)
{
    const struct {
        const char* situation;
        const char* steps;      // N the name, S the shape (and corners), L the Last ID box, in this order
        const char* name;
        int shape;              // 0 Rectangle, with corners typed; 2 No Limits
        const char* lastID;     // typed into the Last ID box; empty: the box passed through untouched
        const char* stored;
    } cases[] = {
        {"the name, then the corners", "NS", "A1", 0, "", "A1|    4|0|1020|2020|1021|2021|-|-|-"},
        {"the corners, then the name", "SN", "a1", 0, "", "A1|    4|0|1020|2020|1021|2021|-|-|-"},
        {"the Last ID box passed through after the name", "NLS", "a1", 0, "", "A1|    4|0|1020|2020|1021|2021|-|-|-"},
        {"the Last ID box passed through last", "SNL", "A1", 0, "", "A1|    4|0|1020|2020|1021|2021|-|-|-"},
        {"no limits", "NS", "a1", 2, "", "A1|    4|0|-99999|-99999|-99999|-99999|-|-|-"},
        {"a last ID typed after the name", "NLS", "a1", 0, "9", "A1|    9|0|1020|2020|1021|2021|-|-|-"},
        {"a last ID typed last", "SNL", "A1", 0, "12", "A1|   12|0|1020|2020|1021|2021|-|-|-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        SiteDB->execute("UPDATE Ostrel_Units SET ID = '    4' WHERE Unit = 'A1'");
        openEditor();
        showEditor();
        prompter.messages.clear();
        prompter.answers = {Answer::Yes};
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'N') {
                typeOver(editor->txtUnit, QString::fromLatin1(c.name));
            } else if (*step == 'S') {
                clickOn(editor->optType[c.shape]);
                if (c.shape == 0)
                    typeCorners("1020", "2020", "1021", "2021");
            } else if (*c.lastID) {
                typeOver(editor->txtLastID, QString::fromLatin1(c.lastID));
            } else {
                editor->txtLastID->setFocus(Qt::MouseFocusReason);
            }
        }
        clickOn(editor->cmdAddUpdate);
        EXPECT_EQ(prompter.messages, QStringList{"Unit already defined -- overwrite?"});
        EXPECT_EQ(unitRow("A1"), c.stored);
        EXPECT_EQ(SiteDB->scalar("SELECT EXCAVATOR FROM Ostrel_Units WHERE Unit = 'A1'"), "MARIE");
    }
}

// A unit chosen from the list is changed by Update without a question; the
// same button over a name the user has since put into the box asks.
TEST_F(UnitsEditor, OnlyTheUnitChosenIsUpdatedUnasked)
{
    choose("B2");
    editor->optType[0]->setChecked(true);
    setCorners("1020", "2020", "1021", "2021");
    editor->txtUnit->setEditText("a1");   // pasted: no key typed
    prompter.answers = {Answer::No};
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Unit already defined -- overwrite?"});
    EXPECT_EQ(unitRow("A1"), "A1|    4|0|1000|2000|1005|2005|-|-|-");
    EXPECT_EQ(unitRow("B2"), "B2|    2|0|-|-|-|-|1010|2010|2");
}

// A corner at the value that marks a unit without limits is a corner like
// any other; a unit stored without limits by earlier runs reads as before.
TEST_F(UnitsEditor, ARectangleAtTheMarkOfNoLimitsKeepsItsLimits)
{
    editor->txtUnit->setEditText("ZZ");
    editor->optType[0]->setChecked(true);
    setCorners("-99999", "400", "-99998", "401");
    editor->cmdAddUpdate_Click();
    const QString stored = "ZZ|    0|0|-99999|400|-99998|401|-|-|-";
    EXPECT_EQ(unitRow("ZZ"), stored);
    choose("ZZ");
    EXPECT_EQ(checkedShapes(), QStringList({"Rectangle"}));
    EXPECT_EQ(corners(), QStringList({"-99999", "400", "-99998", "401"}));
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(unitRow("ZZ"), stored);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // The unit lookup finds it by its rectangle and offers only SURF as a
    // unit without limits.
    EXPECT_EQ(RectangleUnitAt(-99998.5, 400.5, true).value_or(QVariant()), "ZZ");
    EXPECT_EQ(UnitsWithoutLimits(), QStringList{"SURF"});
    // Another rectangle over it is refused.
    editor->txtUnit->setEditText("ZY");
    editor->optType[0]->setChecked(true);
    setCorners("-99999", "400.5", "-99998.5", "402");
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Unit boundaries overlap with another unit.  Re-enter coordinates."});
    choose("SURF");
    EXPECT_EQ(checkedShapes(), QStringList({"No Limits"}));
}

// Every refusal of a last ID is told in the program's words before the
// database is asked; nothing is stored.
TEST_F(UnitsEditor, ALastIDThatCannotBeStoredIsToldInTheProgramsWords)
{
    const struct {
        const char* situation;
        const char* text;
        const char* message;
    } cases[] = {
        {"emptied", "", "Enter the last ID as a whole number."},
        {"blanks", "   ", "Enter the last ID as a whole number."},
        {"pasted words", "4 or 5", "Enter the last ID as a whole number."},
        {"wider than the ID field", "123456", "Last ID too long. Maximum of 5 digits allowed"},
    };
    choose("A1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        prompter.messages.clear();
        editor->txtLastID->setText(QString::fromLatin1(c.text));
        leave(editor->txtLastID);
        editor->Command4_Click();
        editor->cmdAddUpdate_Click();
        EXPECT_EQ(prompter.messages, QStringList(3, QString::fromLatin1(c.message)));
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(unitRow("A1"), "A1|    4|0|1000|2000|1005|2005|-|-|-");
    }
    // As wide as the field, with the blanks it is shown with: stored.
    prompter.messages.clear();
    editor->txtLastID->setText("12345");
    leave(editor->txtLastID);
    EXPECT_EQ(lastID("A1"), "12345");
    editor->txtLastID->setText("    6");
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(lastID("A1"), "    6");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// A failure of the system is told as what could not be done, with the
// system's text as its cause; the table stays as it was.
TEST_F(UnitsEditor, AFailingWriteIsToldWithItsCause)
{
    for (const char* event : {"INSERT", "UPDATE", "DELETE"})
        SiteDB->execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON Ostrel_Units BEGIN "
                                       "SELECT RAISE(ABORT, 'disk full'); END")
                            .arg(event));
    choose("A1");
    editor->txtLastID->setText("9");
    leave(editor->txtLastID);
    editor->cmdAddUpdate_Click();
    prompter.answers = {Answer::Yes};
    editor->Command2_Click();
    editor->txtUnit->setEditText("C9");
    editor->optType[2]->setChecked(true);
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(prompter.messages, QStringList({"The last ID could not be stored: disk full",
                                              "The unit could not be stored: disk full", "Permanently remove unit A1?",
                                              "The unit could not be deleted: disk full",
                                              "The unit could not be stored: disk full"}));
    EXPECT_EQ(unitRow("A1"), "A1|    4|0|1000|2000|1005|2005|-|-|-");
    EXPECT_TRUE(unitRow("C9").isEmpty());
}

TEST_F(UnitsEditor, AnUpdateChangesTheUnitsShapeAndKeepsItsValues)
{
    choose("B2");
    editor->optType[0]->setChecked(true);
    setCorners("1008", "2008", "1012", "2012");
    editor->cmdAddUpdate_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(unitRow("B2"), "B2|    2|0|1008|2008|1012|2012|-|-|-");
    EXPECT_EQ(SiteDB->scalar("SELECT EXCAVATOR FROM Ostrel_Units WHERE Unit = 'B2'"), "JOHN");
    choose("B2");
    EXPECT_EQ(checkedShapes(), QStringList({"Rectangle"}));
    // Over A1: refused.
    setCorners("1004", "2004", "1012", "2012");
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Unit boundaries overlap with another unit.  Re-enter coordinates."});
    EXPECT_TRUE(CancelFlag);
    // A unit that is gone since it was chosen is added instead.
    prompter.messages.clear();
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'B2'");
    setCorners("1008", "2008", "1012", "2012");
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Unit not found"});
    EXPECT_EQ(editor->cmdAddUpdate->text(), "Add");
    EXPECT_FALSE(CancelFlag);
}

TEST_F(UnitsEditor, DeletingAUnit)
{
    editor->txtUnit->setEditText("NONE");
    editor->Editing = true;
    editor->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Unit not found."});
    EXPECT_FALSE(editor->Editing);

    const QString question = "Permanently remove unit A1?";
    choose("A1");
    prompter.messages.clear();
    prompter.answers = {ScriptedPrompter::Return};
    editor->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList{question});
    EXPECT_EQ(prompter.defaultOf[question], Answer::No);
    EXPECT_FALSE(unitRow("A1").isEmpty());
    prompter.answers = {Answer::Yes};
    editor->Command2_Click();
    EXPECT_TRUE(unitRow("A1").isEmpty());
    EXPECT_EQ(listed(), QStringList({"B2", "SURF"}));
    EXPECT_EQ(editor->txtUnit->currentText(), "");
    EXPECT_EQ(editor->cmdAddUpdate->text(), "Add");
    EXPECT_TRUE(editor->cmdAddUpdate->isEnabled());
    EXPECT_EQ(checkedShapes(), QStringList());
    // The unit's points stay.
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM points WHERE UNIT = 'A1'").toInt(), 5);
}

TEST_F(UnitsEditor, TheLastID)
{
    editor->Command4_Click();
    leave(editor->txtLastID);
    editor->Command3_Click();
    EXPECT_EQ(prompter.messages, QStringList({"Select or Add Unit first", "Select or Add Unit first",
                                              "Select or enter a unit name first."}));
    prompter.messages.clear();

    // Stored as it stands once the box is left.
    choose("A1");
    editor->txtLastID->setText("12");
    leave(editor->txtLastID);
    EXPECT_EQ(lastID("A1"), "12");
    // Looked up in the points: A1's objects go up to 4.
    editor->Command3_Click();
    EXPECT_EQ(editor->txtLastID->text(), "4");
    EXPECT_EQ(lastID("A1"), "4");
    EXPECT_TRUE(editor->Editing);

    // A unit not stored yet keeps the box for its Add, right-justified.
    openEditor();
    editor->txtUnit->setEditText("NEW");
    editor->txtLastID->setText("12");
    editor->Command4_Click();
    EXPECT_TRUE(unitRow("NEW").isEmpty());
    editor->optType[2]->setChecked(true);
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(lastID("NEW"), "   12");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(UnitsEditor, CloseOffersToSaveAndWritesTheUnitFields)
{
    editor->Editing = true;
    prompter.answers = {Answer::Yes};
    editor->Command6_Click();
    EXPECT_EQ(prompter.messages, QStringList({"Save Changes?", "Input Unit Name."}));
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(editor->Editing);
    EXPECT_EQ(cfgUnitFields(), "Unit,ID,SUFFIX,EXCAVATOR");

    prompter.messages.clear();
    prompter.answers = {Answer::No};
    editor->Command6_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Save Changes?"});
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(cfgUnitFields(), "EXCAVATOR");

    // Yes stores what the boxes hold before closing.
    openEditor();
    editor->txtUnit->setEditText("C5");
    editor->optType[2]->setChecked(true);
    editor->Editing = true;
    prompter.answers = {Answer::Yes};
    editor->Command6_Click();
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(unitRow("C5").isEmpty());

    // Cancel writes nothing and leaves the outcome cancelled.
    writeFile(CFGFile, readFile(CFGFile).replace("Unitfields=EXCAVATOR", "Unitfields=OLD"));
    openEditor();
    tick("level", true);
    editor->Command7_Click();
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(cfgUnitFields(), "OLD");
}

TEST_F(UnitsEditor, TheUnitFieldColumnsFollowTheTicks)
{
    choose("A1");
    tick("level", true);
    EXPECT_EQ(unitColumns(), QStringList({"EXCAVATOR", "LEVEL"}));
    EXPECT_EQ(SiteDB->field("Ostrel_Units", "LEVEL").value_or(Dao::Field()).type, Dao::Type::Double);
    EXPECT_EQ(valueRows(), QStringList({"excavator=MARIE", "level="}));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Unticking a field whose column holds values asks first; No keeps the tick.
    const QString question = "Unit fields changed.  Updating the units table deletes this column with the values "
                             "stored in it: EXCAVATOR.  Update now?";
    prompter.answers = {Answer::No};
    tick("excavator", false);
    EXPECT_EQ(prompter.messages, QStringList{question});
    EXPECT_EQ(fieldList(true), QStringList({"excavator", "level"}));
    EXPECT_EQ(unitColumns(), QStringList({"EXCAVATOR", "LEVEL"}));
    prompter.answers = {Answer::Yes};
    tick("excavator", false);
    EXPECT_EQ(unitColumns(), QStringList({"LEVEL"}));
    EXPECT_EQ(valueRows(), QStringList({"level="}));
    editor->Command6_Click();
    EXPECT_EQ(cfgUnitFields(), "LEVEL");

    // No unit fields: Close removes the key.
    openEditor();
    tick("level", false);
    editor->Command6_Click();
    EXPECT_FALSE(readFile(CFGFile).contains("Unitfields"));
}

TEST_F(UnitsEditor, AnUpdateWritesTheUnitFieldValuesItShows)
{
    tick("level", true);
    SiteDB->execute("UPDATE Ostrel_Units SET LEVEL = 2.5 WHERE Unit = 'B2'");
    choose("B2");
    EXPECT_EQ(valueRows(), QStringList({"excavator=JOHN", "level=2.5"}));
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(SiteDB->scalar("SELECT EXCAVATOR || '/' || LEVEL || '/' || ID FROM Ostrel_Units WHERE Unit = 'B2'"),
              "JOHN/2.5/    2");
    // Empty values stay empty, also in a text column that takes no empty text.
    SiteDB->execute("UPDATE Ostrel_Units SET EXCAVATOR = NULL WHERE Unit = 'A1'");
    choose("A1");
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(SiteDB->scalar("SELECT coalesce(EXCAVATOR, '-') || coalesce(LEVEL, '-') FROM Ostrel_Units "
                             "WHERE Unit = 'A1'"),
              "--");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

} // namespace
