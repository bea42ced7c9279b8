// Fields read from another project's CFG file and merged into the project's.
#include "donor_fields.h"
#include "field_names.h"
#include "files.h"
#include "screen_layout.h"
#include "scripted_prompter.h"
#include "state.h"
#include "textfile.h"

#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Each test gets a fresh temporary folder, a donor path inside it and a scripted prompter whose
// recorded messages and queued answers the assertions read.
class DonorFields : public testing::Test {
protected:
    QTemporaryDir dir;
    QString donor = dir.filePath("other.cfg");
    ScriptedPrompter prompter;

    // Returns the field names in list order, so one comparison checks both which fields were kept
    // and the order they came in.
    static QStringList names(const QVector<CfgField>& fields)
    {
        QStringList out;
        for (const CfgField& f : fields)
            out << f.name;
        return out;
    }
    // Four project fields, each given as name, type, prompt, menu, length, carry; COLOUR sits at
    // index 2 and NOTES at 3, and the merge test inspects those places.
    static QVector<CfgField> project()
    {
        return {{"UNIT", "UNIT", "unit", "", 6, false}, {"ID", "TEXT", "id", "", 5, false},
                {"COLOUR", "TEXT", "colour", "", 12, false}, {"NOTES", "TEXT", "notes", "", 40, true}};
    }
};

} // namespace

TEST_F(DonorFields, OnlyTheFieldsAProjectLacksAreOffered)
{
    // Only DATE, the blank-padded Colour and the lowercase button7 come through, uppercased and in
    // file order; OSTREL, BUTTON1, UNIT, ID, VANGLE and x are not offered, and the second COLOUR
    // section is passed over because Colour came first.
    writeFile(donor, crlf({"[OSTREL]", "Database=x.mdb", "[BUTTON1]", "Title=B", "[UNIT]", "Type=UNIT", "[ID]",
                           "[DATE]", "Type=text", "Length=12", " [Colour] ", "Type=Menu", "Prompt=Colour",
                           "Menu=RED,BLUE", "Length= 8", "Carry=YES", "[VANGLE]", "[x]", "[button7]",
                           "Carry=true", "[COLOUR]", "Type=TEXT"}));
    const QVector<CfgField> fields = ReadDonorFields(donor).value();
    EXPECT_EQ(names(fields), QStringList({"DATE", "COLOUR", "BUTTON7"}));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].type, "TEXT");
    EXPECT_EQ(fields[0].length, 12);
    EXPECT_FALSE(fields[0].carry);
    // The first of two sections of one name.
    EXPECT_EQ(fields[1].type, "MENU");
    EXPECT_EQ(fields[1].prompt, "Colour");
    EXPECT_EQ(fields[1].menu, "RED,BLUE");
    // "Length= 8" has a blank after the equals sign and still reads as 8.
    EXPECT_EQ(fields[1].length, 8);
    EXPECT_TRUE(fields[1].carry);
    EXPECT_TRUE(fields[2].carry);
    EXPECT_EQ(fields[2].length, 0);   // no Length key
    // A donor with nothing wrong in it raises no message at all.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(DonorFields, CarryIsOnForYesOrTrueInAnyCase)
{
    struct Case { const char* line; bool carry; };
    // Only yes or true, in any letter case, turn Carry on; 1, No or a missing Carry key leave it
    // off.
    for (const Case& c : {Case{"Carry=Yes", true}, Case{"Carry=TRUE", true}, Case{"Carry=yes", true},
                          Case{"Carry=No", false}, Case{"Carry=1", false}, Case{"Type=TEXT", false}}) {
        // A lone FIND section after the settings section gives exactly one field to check in each
        // case.
        writeFile(donor, crlf({"[OSTREL]", "[FIND]", c.line}));
        const QVector<CfgField> fields = ReadDonorFields(donor).value();
        ASSERT_EQ(fields.size(), 1) << c.line;
        EXPECT_EQ(fields[0].carry, c.carry) << c.line;
    }
}

TEST_F(DonorFields, AFieldWhoseLengthIsNoNumberIsNotOfferedAndTheListEndsAtItsLimit)
{
    // BAD comes before GOOD and the numbered F sections, so it takes one of the limited places
    // before it is dropped.
    QByteArray text = crlf({"[OSTREL]", "[BAD]", "Length=twelve", "[GOOD]", "Length=12"});
    for (int i = 1; i <= MaxDonorFields; ++i)
        text += QStringLiteral("[F%1]\r\n").arg(i).toUtf8();
    writeFile(donor, text);
    const QVector<CfgField> fields = ReadDonorFields(donor).value();
    // With the limit of 51 from the message, the first 51 sections are BAD, GOOD and F1 to F49;
    // dropping BAD leaves 50, ending at F49.
    ASSERT_EQ(fields.size(), MaxDonorFields - 1);   // BAD counted, then left out
    EXPECT_EQ(fields[0].name, "GOOD");
    EXPECT_EQ(fields.last().name, QString("F%1").arg(MaxDonorFields - 2));
    // The limit message comes before the Length message, and each problem is told only once.
    EXPECT_EQ(prompter.messages,
              QStringList({donor + " defines more than 51 fields; only the first 51 are listed.",
                           "The Length of BAD in " + donor + " is not a number; these fields are not offered."}));
}

// What the field editor would refuse as a name is not offered either.
TEST_F(DonorFields, AFieldWhoseNameCouldNotBeAFieldsIsNotOffered)
{
    // Refused are x=y for its equals sign, a"b for its quote, RecNo as a name the points table
    // uses, " padded " for its inner blanks and [open for its bracket; the semicolon, blank and
    // percent sign in Fund;ort 50% are allowed.
    writeFile(donor, crlf({"[OSTREL]", "[x=y]", "[a\"b]", "[RecNo]", "[ padded ]", "[[open]", "[Fund;ort 50%]"}));
    const QVector<CfgField> fields = ReadDonorFields(donor).value();
    EXPECT_EQ(names(fields), QStringList({"FUND;ORT 50%"}));
    // Every refused name goes into one message, uppercased, in file order and with its blanks
    // kept.
    EXPECT_EQ(prompter.messages,
              QStringList({"X=Y, A\"B, RECNO,  PADDED , [OPEN in " + donor
                               + " cannot name a field: a field name holds no [, ], =, double quote or control "
                                 "character, does not begin or end with a blank and is none of the names the CFG file "
                                 "or the points table uses itself.  These fields are not offered."}));
}

// A prompt, type or menu with a control character (a tab, or the
// character that joins the values of a key given twice) would be written
// into the project's CFG file: its field is not offered.
TEST_F(DonorFields, AFieldWhoseTextsHoldAControlCharacterIsNotOffered)
{
    // TWICE gives Menu twice, so its two values are joined by a control character, and DEL ends
    // its type with the delete character; GOOD shows that a blank or a comma causes no trouble.
    writeFile(donor, crlf({"[OSTREL]", "[TAB]", "Prompt=a\tb", "[TWICE]", "Type=MENU", "Menu=A,B", "Menu=C",
                           "[DEL]", "Type=TEXT\x7f", "[GOOD]", "Prompt=Good one", "Menu=A,B"}));
    const QVector<CfgField> fields = ReadDonorFields(donor).value();
    EXPECT_EQ(names(fields), QStringList({"GOOD"}));
    EXPECT_EQ(prompter.messages, QStringList({"The prompt, type or menu of TAB, TWICE, DEL in " + donor
                                              + " holds a tab or another control character; these fields are not "
                                                "offered."}));
}

// A name is held to the length the recording screen lays out with the
// prefix the import gives it; the longer ones are told in one message.
TEST_F(DonorFields, ANameTooLongForTheScreenIsNotOffered)
{
    // The limit is read from the code, so these cases hold whatever that limit is.
    const int limit = MaxFieldNameLength();
    const QString longest(limit, u'L'), longer(limit + 1, u'M'), shorter(limit - 3, u'S');
    writeFile(donor, ("[" + longer + "]\r\n[" + longest + "]\r\n[" + shorter + "]\r\n[MUNSELL]\r\n").toUtf8());
    // "Copy of " adds eight characters, so even the name three short of the limit is too long with
    // it; MUNSELL, seven long, must still fit, which needs a limit of at least 15.
    const struct {
        const char* prefix;
        QStringList offered, tooLong;
    } cases[] = {
        {"", {longest, shorter, "MUNSELL"}, {longer}},
        {"Copy of ", {"MUNSELL"}, {longer, longest, shorter}},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        EXPECT_EQ(names(ReadDonorFields(donor, c.prefix).value()), c.offered) << c.prefix;
        // The too-long names, in file order, share one message that ends with the length rule.
        EXPECT_EQ(prompter.messages, QStringList{c.tooLong.join(", ") + " in " + donor + ": " + FieldNameLengthRule()
                                                 + "  These fields are not offered."})
            << c.prefix;
    }
}

TEST_F(DonorFields, AnUnreadableDonorIsAFileError)
{
    // A donor that cannot be read throws instead of returning an empty list.
    EXPECT_THROW(ReadDonorFields(dir.filePath("missing.cfg")), FileError);
}

TEST_F(DonorFields, ANameTheProjectHasIsAskedAbout)
{
    const CfgField colour{"COLOUR", "MENU", "Colour", "RED,BLUE", 8, true};
    const CfgField notes{"NOTES", "TEXT", "Notes", "", 80, false};
    const CfgField level{"LEVEL", "NUMERIC", "Level", "", 10, false};
    // The question separates its lines with a carriage return.
    const QString question = " already exists in current CFG file.\rClick Yes to overwrite, No to add anyway, and "
                             "Cancel to skip";
    struct Case {
        Answer answer;
        QStringList names;
        bool replaced;
    };
    for (const Case& c : {Case{Answer::Yes, {"UNIT", "ID", "COLOUR", "NOTES", "LEVEL"}, true},
                          Case{Answer::No, {"UNIT", "ID", "COLOUR", "NOTES", "LEVEL"}, false},
                          Case{Answer::Cancel, {"UNIT", "ID", "COLOUR", "NOTES", "LEVEL"}, false}}) {
        prompter.messages.clear();
        // The case's answer goes to COLOUR, and the queued Cancel goes to NOTES, which is why
        // NOTES keeps its length of 40 in every case.
        prompter.answers = {c.answer, Answer::Cancel};
        QVector<CfgField> fields = project();
        // LEVEL is new to the project and is appended without a question; the name list is the
        // same for every answer because No does not add a duplicate either.
        ASSERT_TRUE(MergeDonorFields(fields, {colour, level, notes}));
        EXPECT_EQ(names(fields), c.names);
        // Replaced where it stands; NOTES skipped.
        EXPECT_EQ(fields[2].type, c.replaced ? "MENU" : "TEXT");
        EXPECT_EQ(fields[2].menu, c.replaced ? "RED,BLUE" : "");
        EXPECT_EQ(fields[2].carry, c.replaced);
        EXPECT_EQ(fields[3].length, 40);
        ASSERT_GE(prompter.messages.size(), 2);
        EXPECT_EQ(prompter.messages[0], "COLOUR" + question);
        EXPECT_EQ(prompter.messages.last(), "NOTES" + question);
        // After No there is a second message saying the field is not added twice, so the last
        // message is still the NOTES question.
        if (c.answer == Answer::No) {
            EXPECT_EQ(prompter.messages[1], "COLOUR is not added a second time: a CFG file holds each field once.");
        }
    }
}

TEST_F(DonorFields, AMergePastTheLimitChangesNothing)
{
    QVector<CfgField> fields;
    // With the limit of 100 from the message this builds 99 fields, so one more fits exactly and
    // two do not.
    for (int i = 1; i < MaxFields; ++i)
        fields.append({QString("F%1").arg(i), "TEXT", "f", "", 5, false});
    const QVector<CfgField> before = fields;
    QVector<CfgField> one{{"A", "TEXT", "a", "", 5, false}};
    ASSERT_TRUE(MergeDonorFields(fields, one));
    EXPECT_EQ(fields.size(), MaxFields);
    fields = before;
    // A merge that would pass the limit returns false, leaves the list as it was and names the
    // first field that would not fit.
    EXPECT_FALSE(MergeDonorFields(fields, {{"A", "TEXT", "a", "", 5, false}, {"B", "TEXT", "b", "", 5, false}}));
    EXPECT_EQ(fields.size(), MaxFields - 1);
    EXPECT_EQ(prompter.messages.last(), "A CFG file holds at most 100 fields; B would be one more.  No field was imported.");
}
