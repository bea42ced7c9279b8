// The fields with fixed roles as the field editor opens them.
#include "built_in_fields.h"
#include "scripted_prompter.h"
#include "state.h"

#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// One field as FieldsToEdit is expected to return it; the menu of a CfgField is not among what is
// compared.
struct Expected {
    const char* name;
    const char* type;
    const char* prompt;
    int length;
    bool carry;
};

// Compares the fields in order with the expected ones. The size is checked with ASSERT first, so a
// list of another length stops the test before fields[i] could read past its end. Each of the
// other checks names the field it failed on.
void expectFields(const QVector<CfgField>& fields, std::initializer_list<Expected> expected)
{
    ASSERT_EQ(fields.size(), qsizetype(expected.size()));
    int i = 0;
    for (const Expected& e : expected) {
        const CfgField& f = fields[i++];
        EXPECT_EQ(f.name, e.name);
        EXPECT_EQ(f.type, e.type) << e.name;
        EXPECT_EQ(f.prompt, e.prompt) << e.name;
        EXPECT_EQ(f.length, e.length) << e.name;
        EXPECT_EQ(f.carry, e.carry) << e.name;
    }
}

} // namespace

// Fields with fixed roles keep their place and prompt, and UNIT and ID keep their length, but each
// takes its role's type and loses carry: ID, 7 long, stays 7 and becomes TEXT, and X turns NUMERIC
// and 10 long. DATE and TIME become TEXT, 12 long, with their own carry. COLOR and VANGLE, with no
// fixed role, stay as they were, and the missing SUFFIX, PRISM, Y and Z are appended in that
// order.
TEST(BuiltInFields, FixedRolesAreSetAndTheMissingOnesAppended)
{
    const QVector<CfgField> model{
        {"UNIT", "TEXT", "unit", "", 8, true},   {"ID", "NUMERIC", "id", "", 7, true},
        {"COLOR", "MENU", "color", "RED,BLUE", 6, true}, {"X", "TEXT", "east", "", 14, true},
        {"DATE", "MENU", "date", "A", 20, true},  {"TIME", "TEXT", "time", "", 10, false},
        {"VANGLE", "INSTRUMENT", "v", "", 8, true},
    };
    expectFields(FieldsToEdit(model), {
                                          {"UNIT", "UNIT", "unit", 8, false},
                                          {"ID", "TEXT", "id", 7, false},
                                          {"COLOR", "MENU", "color", 6, true},
                                          {"X", "NUMERIC", "east", 10, false},
                                          {"DATE", "TEXT", "date", 12, true},
                                          {"TIME", "TEXT", "time", 12, false},
                                          {"VANGLE", "INSTRUMENT", "v", 8, true},
                                          {"SUFFIX", "NUMERIC", "Suffix", 10, false},
                                          {"PRISM", "NUMERIC", "Prism", 10, false},
                                          {"Y", "NUMERIC", "Y", 10, false},
                                          {"Z", "NUMERIC", "Z", 10, false},
                                      });
    // With no model, all seven fixed fields come in this order, each prompted by its name: UNIT 6
    // long, ID 5 long, the rest 10.
    expectFields(FieldsToEdit({}), {
                                       {"UNIT", "UNIT", "Unit", 6, false},
                                       {"ID", "TEXT", "ID", 5, false},
                                       {"SUFFIX", "NUMERIC", "Suffix", 10, false},
                                       {"PRISM", "NUMERIC", "Prism", 10, false},
                                       {"X", "NUMERIC", "X", 10, false},
                                       {"Y", "NUMERIC", "Y", 10, false},
                                       {"Z", "NUMERIC", "Z", 10, false},
                                   });
}

TEST(BuiltInFields, WhatTheEditorLetsTheUserChange)
{
    struct Case { const char* name; bool deletable, typeAndCarry, length; };
    // RoleOf matches names in any case ("id", "time", "Prism"). UNIT and ID may change only their
    // length, SUFFIX, PRISM and Z nothing, DATE and TIME may only be deleted, and fields such as
    // VANGLE or NOTES allow every change.
    for (const Case& c : {Case{"UNIT", false, false, true}, Case{"id", false, false, true},
                          Case{"SUFFIX", false, false, false}, Case{"Prism", false, false, false},
                          Case{"Z", false, false, false}, Case{"DATE", true, false, false},
                          Case{"time", true, false, false}, Case{"VANGLE", true, true, true},
                          Case{"NOTES", true, true, true}}) {
        const FieldRole r = RoleOf(c.name);
        EXPECT_EQ(r.deletable, c.deletable) << c.name;
        EXPECT_EQ(r.typeAndCarry, c.typeAndCarry) << c.name;
        EXPECT_EQ(r.length, c.length) << c.name;
    }
}

TEST(BuiltInFields, NoneIsAppendedPastTheLimit)
{
    ScriptedPrompter prompter;
    QVector<CfgField> model{{"UNIT", "UNIT", "unit", "", 6, false}};
    // UNIT plus F2 up to F(MaxFields-2) make MaxFields-2 fields, so only two fixed fields fit.
    // With MaxFields at 100, as the messages say, 98 fields leave room for ID and SUFFIX, and
    // PRISM, X, Y and Z are each refused with a message.
    for (int i = 2; i <= MaxFields - 2; ++i)
        model.append({QString("F%1").arg(i), "TEXT", "f", "", 5, false});
    const QVector<CfgField> fields = FieldsToEdit(model);
    ASSERT_EQ(fields.size(), MaxFields);
    EXPECT_EQ(fields[MaxFields - 2].name, "ID");
    EXPECT_EQ(fields[MaxFields - 1].name, "SUFFIX");
    EXPECT_EQ(prompter.messages, QStringList({"A CFG file holds at most 100 fields; PRISM is not added.",
                                              "A CFG file holds at most 100 fields; X is not added.",
                                              "A CFG file holds at most 100 fields; Y is not added.",
                                              "A CFG file holds at most 100 fields; Z is not added."}));
}
