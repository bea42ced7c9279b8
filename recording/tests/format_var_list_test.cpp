/*
 * Checks how FormatVarList lays out the recording screen from the shared field arrays (FieldName,
 * FieldType, FieldPrompt, FieldMenu and FieldCount), which each test fills before calling it.
 * Built-in fields get their fixed boxes and labels, and optional fields get a created label plus a
 * box chosen by type. Labels show the prompt lower-cased, or the name when there is no prompt.
 * Places are compared in twips. A later call must undo the earlier layout, so several tests lay
 * out twice and check what was removed and what returned to the design.
 */
#include "screen_fixture.h"
#include "screen_layout.h"
#include "screen_text.h"
#include "suspending_events.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace Ostrel;

using FormatVarList = RecordingScreen;

TEST_F(FormatVarList, BuiltInFieldsShowTheirFixedBoxesWithThePrompts)
{
    setFields({{"UNIT", "UNIT", " Trench "}, {"ID", "TEXT", ""}, {"SUFFIX", "NUMERIC", "Suffix"},
               {"PRISM", "NUMERIC", "Prism"}, {"X", "NUMERIC", "East"}, {"Y", "NUMERIC", "North"},
               {"Z", "NUMERIC", "Elevation"}});
    frm.txtSuffix->setText("3");
    frm.FormatVarList();
    // The prompt " Trench " comes out trimmed and lower-cased; ID has an empty prompt and shows
    // its name instead, and FieldPrompt is rewritten to the shown text.
    EXPECT_EQ(frm.lblUnit->text(), "trench");
    EXPECT_EQ(frm.lblID->text(), "id");
    EXPECT_EQ(frm.lblX->text(), "east");
    EXPECT_EQ(FieldPrompt[1], "trench");
    EXPECT_EQ(FieldPrompt[2], "id");
    for (QWidget* w : std::initializer_list<QWidget*>{frm.txtUnit, frm.txtID, frm.txtSuffix, frm.txtPrism,
                                                      frm.txtPoleHT, frm.txtXYZ[0], frm.txtXYZ[1], frm.txtXYZ[2]})
        EXPECT_FALSE(w->isHidden()) << w->metaObject()->className();
    // The layout empties the suffix box even though "3" was typed into it just before.
    EXPECT_EQ(frm.txtSuffix->text(), "");
    // Built-in fields use their fixed labels, so no VarLabel slot is created anywhere from 1 to
    // MaxFields.
    for (int i = 1; i <= MaxFields; ++i)
        EXPECT_EQ(frm.VarLabel[i], nullptr);
    // The help text stays at its design place; the form ends 100 below it.
    EXPECT_EQ(twips(frm.Label8).top, 4020);
    EXPECT_EQ(frm.FormHeight(), 4020 + 390 + 100);
    EXPECT_FALSE(EventsSuspended());
}

TEST_F(FormatVarList, OptionalFieldsGetALabelAndTheBoxOfTheirType)
{
    // Optional fields start at slot 8 here: NOTES 8, LEVEL 9, CODE 10, HEIGHT 11, SQID 12.
    // INSTRUMENT gets a number box, and the unknown type "6" gets a label only.
    setProjectFields({{"NOTES", "TEXT"}, {"LEVEL", "NUMERIC", "Level"}, {"CODE", "MENU", "", "A,B"},
                      {"HEIGHT", "INSTRUMENT"}, {"SQID", "6"}});
    frm.FormatVarList();
    EXPECT_NE(frm.TextBox[8], nullptr);
    EXPECT_NE(frm.NumberBox[9], nullptr);
    EXPECT_NE(frm.MenuBox[10], nullptr);
    EXPECT_NE(frm.NumberBox[11], nullptr);
    EXPECT_EQ(frm.FieldBox(12), nullptr);
    ASSERT_NE(frm.VarLabel[12], nullptr);
    EXPECT_EQ(frm.VarLabel[12]->text(), "sqid");
    EXPECT_EQ(frm.VarLabel[8]->text(), "notes");
    EXPECT_EQ(items(frm.MenuBox[10]), QStringList({"A", "B"}));
    EXPECT_EQ(frm.MenuBox[10]->currentText(), "");
    // Places in twips, to the pixel.
    // A label is as high as its box, so that its text stands level with the box's.
    // The first column's labels (at -45) keep their right edge and start at the form's edge.
    EXPECT_EQ(twips(frm.VarLabel[8]), (Rect{0, 3030, 1155, 285}));
    EXPECT_EQ(twips(frm.TextBox[8]), (Rect{1200, 3030, 2055, 285}));
    EXPECT_EQ(twips(frm.VarLabel[10]), (Rect{0, 3345, 1155, 315}));
    // SQID has no box, so its label takes 195 rather than a box's height.
    EXPECT_EQ(twips(frm.VarLabel[12]).height, 195);
    EXPECT_EQ(twips(frm.MenuBox[10]).top, 3345);
    EXPECT_EQ(twips(frm.MenuBox[10]).height, 315);
    // Fields alternate between two columns, with boxes at 1200 and 4560. Rows step by 315 here: 8
    // and 9 at 3030, 10 and 11 at 3345, and 12 at 3660.
    EXPECT_EQ(twips(frm.NumberBox[11]).left, 4560);
    EXPECT_EQ(twips(frm.VarLabel[12]).top, 3660);
    EXPECT_FALSE(EventsSuspended());
}

TEST_F(FormatVarList, MenuListsAreSplitAtEveryCommaAndUpperCasedForTheScreenOnly)
{
    struct Case { const char* menu; bool upper; QStringList items; };
    // An empty list yields one empty item, and spaces around items are kept. FieldMenu keeps the
    // text as given while only the combo items are upper-cased.
    const Case cases[] = {
        {"a,b", true, {"A", "B"}},        {"a,b", false, {"a", "b"}},
        {"", false, {""}},                {"x,,y", false, {"x", "", "y"}},
        {" p , q", false, {" p ", " q"}},
    };
    for (const Case& c : cases) {
        UpperCaseEntries = c.upper;
        setProjectFields({{"CODE", "MENU", "", c.menu}});
        frm.FormatVarList();
        EXPECT_EQ(items(frm.MenuBox[8]), c.items) << c.menu;
        EXPECT_EQ(FieldMenu[8], c.menu);
    }
}

TEST_F(FormatVarList, DateAndTimeTextFieldsShowTheDateAndTimeAtOnce)
{
    // Only the names DATE and TIME are filled in; NOTES and date2 stay empty.
    setProjectFields({{"DATE", "TEXT"}, {"TIME", "TEXT"}, {"NOTES", "TEXT"}, {"date2", "TEXT"}});
    frm.FormatVarList();
    EXPECT_EQ(frm.TextBox[8]->text(), DateText());
    EXPECT_FALSE(frm.TextBox[9]->text().isEmpty());
    EXPECT_EQ(frm.TextBox[10]->text(), "");
    EXPECT_EQ(frm.TextBox[11]->text(), "");
}

TEST_F(FormatVarList, ASecondLayoutReplacesTheOptionalPartAndKeepsTheLowerHelpText)
{
    // Five text fields plus VANGLE push the help text and Command2 down to 4055 twips.
    setProjectFields({{"A", "TEXT"}, {"B", "TEXT"}, {"C", "TEXT"}, {"D", "TEXT"}, {"E", "TEXT"},
                      {"VANGLE", "INSTRUMENT"}});
    frm.FormatVarList();
    EXPECT_EQ(twips(frm.Label8).top, 4050);     // 4055 to the pixel
    EXPECT_EQ(twips(frm.Command2).top, 4050);
    EXPECT_FALSE(frm.txtVangle->isHidden());
    EXPECT_FALSE(frm.lblVangle->isHidden());

    // Relaid with one field, slots 9 to 13 are removed and VANGLE is hidden, while the help text
    // stays where the first layout put it.
    setProjectFields({{"A", "TEXT"}});
    frm.FormatVarList();
    EXPECT_NE(frm.TextBox[8], nullptr);
    for (int i = 9; i <= 13; ++i) {
        EXPECT_EQ(frm.VarLabel[i], nullptr) << i;
        EXPECT_EQ(frm.FieldBox(i), nullptr) << i;
    }
    EXPECT_EQ(twips(frm.Label8).top, 4050);
    EXPECT_EQ(twips(frm.Command2).top, 4050);
    EXPECT_TRUE(frm.txtVangle->isHidden());
    EXPECT_TRUE(frm.lblVangle->isHidden());
    EXPECT_EQ(frm.FormHeight(), 4055 + 490);
}

TEST_F(FormatVarList, FieldsBeyondFiftyAreLaidOutAndRemovedToo)
{
    // All MaxFields slots are filled with numeric fields without prompts, so each label shows its
    // lower-cased name.
    FieldCount = 0;
    for (int i = 1; i <= MaxFields; ++i) {
        FieldName[i] = QStringLiteral("F%1").arg(i);
        FieldType[i] = QStringLiteral("NUMERIC");
        FieldPrompt[i].clear();
        FieldCount = i;
    }
    frm.FormatVarList();
    ASSERT_NE(frm.NumberBox[100], nullptr);
    EXPECT_EQ(frm.VarLabel[100]->text(), "f100");
    // With FieldCount at zero the next layout removes every created box, the one at slot 100
    // included.
    FieldCount = 0;
    frm.FormatVarList();
    EXPECT_EQ(frm.NumberBox[100], nullptr);
    EXPECT_EQ(frm.NumberBox[51], nullptr);
}

TEST_F(FormatVarList, LongPromptsGetRoomAndAnotherLayoutStartsAgainFromTheDesign)
{
    // The design size and the unit box place are kept to check that a second layout returns to
    // them.
    const QSize design = frm.size();
    const QRect unitBox = frm.txtUnit->geometry();
    setFields({{"UNIT", "UNIT", "Stratigraphic context number"}, {"NOTES", "TEXT", "Palaeoenvironmental"},
               {"CODE", "MENU", "Stratigraphic context in which the find was made", "A,B"}});
    frm.FormatVarList();
    EXPECT_GT(frm.width(), design.width());
    EXPECT_GT(frm.txtUnit->x(), unitBox.x());
    EXPECT_GE(frm.lblUnit->width(), frm.lblUnit->sizeHint().width());
    // A prompt in more lines than one makes its row higher.
    ASSERT_NE(frm.VarLabel[3], nullptr);
    EXPECT_GT(frm.VarLabel[3]->height(), frm.MenuBox[3]->height());
    // Long prompts widen the form to 8205 twips.
    EXPECT_EQ(frm.FormWidth(), 8205);

    setFields({{"UNIT", "UNIT", "Unit"}, {"NOTES", "TEXT", "Notes"}});
    frm.FormatVarList();
    EXPECT_EQ(frm.width(), design.width());
    EXPECT_EQ(frm.txtUnit->geometry(), unitBox);
    EXPECT_EQ(twips(frm.VarLabel[2]), (Rect{0, 3030, 1155, 285}));
}

// A field without a prompt is labelled with its name, a word that cannot
// wrap. Two of the longest names the field editor takes, one in each column
// and in the widest letters, keep the recording screen and its frame on a
// laptop's 1366 pixels, in either edition's design.
TEST_F(FormatVarList, TheLongestFieldNamesKeepTheScreenOnALaptop)
{
    for (const Edition edition : {Edition::V11, Edition::V10}) {
        CurrentEdition = edition;
        // Both editions must report the same limit of 43 letters for a name.
        const int limit = MaxFieldNameLength();
        EXPECT_EQ(limit, 43);
        for (const QChar letter : {QChar(0xe6), QChar(u'm'), QChar(u'w'), QChar(u'W')}) {
            // Each name is one letter repeated up to the limit and upper-cased. The second name
            // ends in '2' so that the two names differ.
            const QString name = QString(limit, letter).toUpper();
            QMdiArea area;
            auto* screen = new frmMain;
            QMdiSubWindow* frame = area.addSubWindow(screen);
            setProjectFields({});
            // setProjectFields({}) leaves FieldCount where optional fields begin, so the two names
            // land in slots 8 and 9.
            for (const QString& n : {name, name.left(limit - 1) + u'2'}) {
                const int i = ++FieldCount;
                FieldName[i] = n;
                FieldType[i] = "TEXT";
                FieldPrompt[i].clear();
            }
            screen->FormatVarList();
            EXPECT_GT(screen->VarLabel[9]->x(), screen->VarLabel[8]->x());   // one in each column
            // The framed screen's width hint must fit in 1366 pixels, and the frame may add no
            // more than ScreenFrameWidth.
            EXPECT_LE(frame->sizeHint().width(), 1366) << int(edition) << " " << int(letter.unicode());
            EXPECT_LE(frame->sizeHint().width() - screen->width(), Pixels(ScreenFrameWidth));
        }
    }
    // CurrentEdition is shared, so it is set back to V11 for the tests that follow.
    CurrentEdition = Edition::V11;
}

// A CFG file may hold longer names: they are laid out all the same, on a
// wider screen.
TEST_F(FormatVarList, ALongerNameFromTheFileIsStillLaidOut)
{
    // 300 letters is far past the 43 the field editor allows, and the name still gets its label
    // and box.
    const QString name(300, u'M');
    setProjectFields({});
    FieldName[++FieldCount] = name;
    FieldType[FieldCount] = "TEXT";
    frm.FormatVarList();
    ASSERT_TRUE(frm.VarLabel[8]);
    EXPECT_EQ(frm.VarLabel[8]->text(), name.toLower());
    EXPECT_TRUE(frm.TextBox[8]);
    EXPECT_GT(frm.width(), 1366);
}
