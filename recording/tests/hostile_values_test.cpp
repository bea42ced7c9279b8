// Names and values that trip up careless code (quotes, brackets,
// semicolons, percent signs, blanks at the ends, letters beyond ASCII) go
// through the shots and the edits of the recording screen and are stored as
// they were given.
#include "cfg_file.h"
#include "editing_fixture.h"

#include <QPushButton>

using namespace Ostrel;

namespace {

// Units fit the sample's six characters.
const QStringList Units{"O'B\"1", "[B2]", "a;b--", "50%_", " A1", "A1 ", "\u00c6r\u00f8\u00df"};
// IDs fit its five; blanks at an ID's ends are its padding, so none here.
const QStringList IDs{"O'1\"", "[2]", "a;b-", "5%_", "x y", "Z", "\u00c6r\u00f8"};
// Values fit its NOTES and EXCAVATOR fields.
const QStringList Values{"O'Brien \"Bert\"", "[x] ]]", "a; DROP TABLE points; --", "100% _a_",
                                "  two blanks before", "two blanks after  ", "Fouill\u00e9 \u00e9t\u00e9 \u00c6r\u00f8"};

class HostileValues : public EditingScreen {
protected:
    // A unit of that name whose new objects take the excavator given.
    void defineUnit(const QString& unit, const QVariant& excavator = QVariant())
    {
        SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, EXCAVATOR) VALUES (?, '    4', 0, ?)",
                        {unit, excavator});
    }
    QVariant storedLast(const char* column) const
    {
        return file->scalar(QStringLiteral("SELECT %1 FROM points ORDER BY RecNo DESC LIMIT 1").arg(QLatin1String(column)));
    }
};

TEST_F(HostileValues, ANewObjectOfAUnitStoresItsNameAndDefaultsAsGiven)
{
    for (qsizetype k = 0; k < Units.size(); ++k) {
        const QString unit = Units[k], excavator = Values[k].left(20);
        defineUnit(unit, excavator);
        frm.txtUnit->setEditText(unit);
        frm.cmdShoot_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        prompter.messages.clear();
        EXPECT_EQ(storedLast("UNIT"), unit);
        EXPECT_EQ(storedLast("ID"), "    5") << unit.toStdString();
        EXPECT_EQ(storedLast("EXCAVATOR"), excavator) << unit.toStdString();
        EXPECT_EQ(file->scalar("SELECT ID FROM Ostrel_Units WHERE Unit = ?", {unit}), "    5") << unit.toStdString();
        EXPECT_EQ(frm.txtUnit->currentText(), unit);
    }
}

TEST_F(HostileValues, AContinuationStoresWhatTheBoxesHoldAsGiven)
{
    for (const QString& value : Values) {
        setBox("NOTES", value);
        setBox("EXCAVATOR", value.left(20));
        frm.cmdPlusShot_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        prompter.messages.clear();
        EXPECT_EQ(storedLast("NOTES"), value);
        EXPECT_EQ(storedLast("EXCAVATOR"), value.left(20));
    }
}

// Typed into the NOTES box and then the ID box of an object of a hostile
// unit: every shot of the object gets them.
TEST_F(HostileValues, EditsReachEveryShotOfTheObjectAsTyped)
{
    for (qsizetype k = 0; k < Units.size(); ++k) {
        defineUnit(Units[k]);
        frm.txtUnit->setEditText(Units[k]);
        frm.cmdShoot_Click();
        frm.cmdPlusShot_Click();
        prompter.messages.clear();
        const int last = storedLast("RecNo").toInt();
        QWidget* notes = fieldBox("NOTES");
        focus(notes);
        frmMain::SetBoxText(notes, QString());
        type(Values[k]);
        enter();
        EXPECT_EQ(stored(last, "NOTES"), Values[k]) << Units[k].toStdString();
        EXPECT_EQ(stored(last - 1, "NOTES"), Values[k]) << Units[k].toStdString();
        prompter.answers = {Answer::Yes};   // the whole series
        focus(frm.txtID);
        type(IDs[k]);
        enter();
        const QString id = IDs[k].rightJustified(5);
        EXPECT_EQ(stored(last, "ID"), id) << Units[k].toStdString() << prompter.messages.join('|').toStdString();
        EXPECT_EQ(stored(last - 1, "ID"), id) << Units[k].toStdString();
        EXPECT_EQ(frm.txtID->currentText(), id);
        prompter.messages.clear();
        frm.Picture1->setFocus();
    }
}

} // namespace

namespace {

// A term typed into a menu box joins the field's menu in the CFG file and
// is stored; read again from the file, the menu holds it as typed.
TEST_F(HostileValues, ANewMenuTermJoinsTheMenuAsTyped)
{
    NoUpdateAlert = true;   // no question before a new term joins
    const int code = FieldIndexOf("CODE");
    for (const char* text : {"O'B \"x\"", "[T] ]", "a;b--", "50%_t_", "C\u00e9r \u00c6r\u00f8"}) {
        const QString term = QString::fromUtf8(text);
        showRecord(7);
        focus(frm.MenuBox[code]);
        frmMain::SetBoxText(frm.MenuBox[code], QString());
        type(term);
        enter();
        EXPECT_EQ(stored(7, "CODE"), term);
        EXPECT_TRUE(FieldMenu[code].endsWith(u',' + term)) << FieldMenu[code].toStdString();
        const QString menu = FieldMenu[code];
        ReadCfgFields();
        EXPECT_EQ(FieldMenu[code], menu) << prompter.messages.join('|').toStdString();
        frm.Picture1->setFocus();
        prompter.messages.clear();
    }
}

// The file keeps no blanks at the ends of a menu, which a term at either
// end would lose: such a term is refused like one with a comma.
TEST_F(HostileValues, ANewMenuTermWithBlanksAtItsEndsIsRefused)
{
    NoUpdateAlert = true;
    const int code = FieldIndexOf("CODE");
    const QString menu = FieldMenu[code];
    for (const char* term : {" lead", "trail "}) {
        showRecord(7);
        focus(frm.MenuBox[code]);
        frmMain::SetBoxText(frm.MenuBox[code], QString());
        type(QString::fromLatin1(term));
        enter();
        EXPECT_EQ(prompter.messages, QStringList{"A term of CODE cannot begin or end with a blank: the CFG file "
                                                 "would not keep them."});
        EXPECT_EQ(stored(7, "CODE"), "SEDIMENT");
        EXPECT_EQ(FieldMenu[code], menu);
        frm.Picture1->setFocus();
        prompter.messages.clear();
    }
    ReadCfgFields();
    EXPECT_EQ(FieldMenu[code], menu);
}

} // namespace
