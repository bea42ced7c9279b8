/*
 * Checks ComputeLayout, which turns a list of fields (name, type, prompt) into places in twips on
 * an entry form. Fields with fixed names get a fixed control. Every other field gets a label and a
 * box chosen by its type, two to a row from top 3030, with rows 315 apart. From where the fields
 * end, the layout derives the help text's top (label8Top), the earlier edition's second text top
 * (label10Top) and the form height. Pixels turns twips into screen pixels.
 */
#include "screen_layout.h"

#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// The seven built-in fields, each typed NUMERIC with no prompt. Each of them gets a fixed control,
// so none of them takes a place in the two-column grid.
std::vector<LayoutField> builtIn()
{
    std::vector<LayoutField> f;
    for (const char* n : {"UNIT", "ID", "SUFFIX", "PRISM", "X", "Y", "Z"})
        f.push_back({QString::fromLatin1(n), QStringLiteral("NUMERIC"), QString()});
    return f;
}

// Appends count fields F1, F2, … of one type after the built-ins, so the first of them is always
// at index 7 of the result.
std::vector<LayoutField> withOptional(int count, const QString& type = QStringLiteral("TEXT"))
{
    std::vector<LayoutField> f = builtIn();
    for (int i = 1; i <= count; ++i)
        f.push_back({QStringLiteral("F%1").arg(i), type, QString()});
    return f;
}

} // namespace

TEST(ScreenLayout, BuiltInFieldsOnlyGiveNoDynamicControl)
{
    // The design's own top is passed as the text's top before layout. With nothing but built-ins
    // it comes back unchanged, at 4020.
    const ScreenLayout l = ComputeLayout(builtIn(), Label8Design.top);
    ASSERT_EQ(l.fields.size(), 7u);
    for (const FieldPlace& p : l.fields) {
        EXPECT_NE(p.fixed, FixedControl::None);
        EXPECT_EQ(p.box, BoxKind::None);
    }
    // The computed top (3030 + 195 + 200) lies above the help text, which stays.
    EXPECT_EQ(l.label8Top, 4020);
    // The form height is the text's top plus 490 (390 + 100), the same margin that the later
    // current-edition cases check.
    EXPECT_EQ(l.formHeight, 4020 + 390 + 100);
    // Lower than needed, it also stays where it is.
    EXPECT_EQ(ComputeLayout(builtIn(), 5000).label8Top, 5000);
}

TEST(ScreenLayout, ThreeFieldsMakeTwoRowsAndAFourthSitsToTheRightOfTheThird)
{
    const ScreenLayout l = ComputeLayout(withOptional(4), Label8Design.top);
    // f[0] is F1, the first field after the seven built-ins.
    const FieldPlace* f = &l.fields[7];
    // Column one has its label at -45, 1200 wide, and its box at 1200, 2055 wide. Column two
    // starts its label at 3310 and its box 50 past the label's end: 3310 + 1200 + 50 = 4560. The
    // third field wraps to the next row, 3030 + 315 = 3345.
    EXPECT_EQ(f[0].label, (Rect{-45, 3030, 1200, 195}));
    EXPECT_EQ(f[0].boxRect, (Rect{1200, 3030, 2055, 285}));
    EXPECT_EQ(f[1].label, (Rect{3310, 3030, 1200, 195}));
    EXPECT_EQ(f[1].boxRect, (Rect{4560, 3030, 2055, 285}));
    EXPECT_EQ(f[2].label, (Rect{-45, 3345, 1200, 195}));
    EXPECT_EQ(f[2].boxRect, (Rect{1205, 3345, 2055, 285}));
    EXPECT_EQ(f[3].label, (Rect{3310, 3345, 1200, 195}));
    EXPECT_EQ(f[3].boxRect, (Rect{4560, 3345, 2055, 285}));
}

TEST(ScreenLayout, BoxFollowsTheType)
{
    struct Case { const char* type; BoxKind box; int height; };
    // TEXT gets a text box, and NUMERIC and INSTRUMENT get a number box. MENU gets a menu box 315
    // high, against 285 for the others. Any other type gets no box and a height of 0. Lower-case
    // numeric still finds a number box, while lower-case text finds none.
    const Case cases[] = {
        {"TEXT", BoxKind::Text, 285},       {"NUMERIC", BoxKind::Number, 285},
        {"MENU", BoxKind::Menu, 315},       {"INSTRUMENT", BoxKind::Number, 285},
        {"UNIT", BoxKind::None, 0},         {"6", BoxKind::None, 0},
        {"text", BoxKind::None, 0},         {"numeric", BoxKind::Number, 285},
    };
    for (const Case& c : cases) {
        // Two optional fields of the case's type, so index 7 is the first and index 8 sits beside
        // it.
        const ScreenLayout l = ComputeLayout(withOptional(2, QString::fromLatin1(c.type)), Label8Design.top);
        const FieldPlace& p = l.fields[7];
        EXPECT_EQ(p.fixed, FixedControl::None) << c.type;
        EXPECT_EQ(p.box, c.box) << c.type;
        EXPECT_EQ(p.boxRect.height, c.height) << c.type;
        // A field without a box still takes its place: the next one sits beside it.
        EXPECT_EQ(l.fields[8].label.left, 3310) << c.type;
    }
}

TEST(ScreenLayout, FixedNamesAreMatchedInAnyCase)
{
    // vangle, Hangle and SlopeD become their fixed controls whatever their case. HEIGHT is no
    // fixed name, so its INSTRUMENT type gives it a number box. As the first field without a fixed
    // control, it opens the grid at -45, though it is fourth in the list.
    const ScreenLayout l = ComputeLayout({{"vangle", "INSTRUMENT", ""}, {"Hangle", "INSTRUMENT", ""},
                                          {"SlopeD", "INSTRUMENT", ""}, {"HEIGHT", "INSTRUMENT", ""}},
                                         Label8Design.top);
    EXPECT_EQ(l.fields[0].fixed, FixedControl::Vangle);
    EXPECT_EQ(l.fields[1].fixed, FixedControl::Hangle);
    EXPECT_EQ(l.fields[2].fixed, FixedControl::SlopeD);
    EXPECT_EQ(l.fields[3].fixed, FixedControl::None);
    EXPECT_EQ(l.fields[3].box, BoxKind::Number);
    EXPECT_EQ(l.fields[3].label.left, -45);
}

TEST(ScreenLayout, PromptsAreTrimmedAndLowerCasedOrTheName)
{
    // Each prompt is trimmed and lower-cased. When it is empty or only blanks, the field's name
    // lower-cased stands in, as for NOTES and X.
    const ScreenLayout l = ComputeLayout({{"NOTES", "TEXT", ""}, {"BAG", "TEXT", "  Bag Number "},
                                          {"UNIT", "UNIT", " Trench Unit"}, {"X", "NUMERIC", "   "}},
                                         Label8Design.top);
    EXPECT_EQ(l.fields[0].prompt, "notes");
    EXPECT_EQ(l.fields[1].prompt, "bag number");
    EXPECT_EQ(l.fields[2].prompt, "trench unit");
    EXPECT_EQ(l.fields[3].prompt, "x");
}

TEST(ScreenLayout, ManyFieldsPushTheHelpTextDownAndTheFormGrows)
{
    // Three optional fields leave row 3345 half full, so the text would sit at 3345 + 395 = 3740;
    // that is above 4020, so it stays at 4020. Four fields fill that row, the next row is 3660,
    // and the text goes to 4055. With 93 fields, 46 rows are full, so the next row is 3030 + 46 ×
    // 315.
    struct Case { int optional; int label8Top; };
    // Rows are 315 apart from 3030; the text goes 395 below the row after the
    // last field, which is already the next row when that row is full.
    const Case cases[] = {{1, 4020}, {3, 4020}, {4, 3660 + 395}, {5, 3660 + 395}, {6, 3975 + 395},
                          {7, 3975 + 395}, {93, 3030 + 46 * 315 + 395}};
    for (const Case& c : cases) {
        const ScreenLayout l = ComputeLayout(withOptional(c.optional), Label8Design.top);
        EXPECT_EQ(l.label8Top, c.label8Top) << c.optional;
        EXPECT_EQ(l.formHeight, c.label8Top + 490) << c.optional;
    }
}

TEST(ScreenLayout, AHundredFieldsAreAllPlaced)
{
    // Names F1 to F100 match no fixed name, so all hundred take grid places. The hundredth sits in
    // column two of row 49, counting from 0, and because that row is full the text goes below row
    // 50.
    std::vector<LayoutField> f;
    for (int i = 1; i <= 100; ++i)
        f.push_back({QStringLiteral("F%1").arg(i), QStringLiteral("NUMERIC"), QString()});
    const ScreenLayout l = ComputeLayout(f, Label8Design.top);
    ASSERT_EQ(l.fields.size(), 100u);
    EXPECT_EQ(l.fields[99].label, (Rect{3310, 3030 + 49 * 315, 1200, 195}));
    EXPECT_EQ(l.fields[99].boxRect, (Rect{4560, 3030 + 49 * 315, 2055, 285}));
    EXPECT_EQ(l.label8Top, 3030 + 50 * 315 + 395);
}

TEST(ScreenLayout, TwipsBecomePixelsAtFifteenToAPixel)
{
    // Pixels divides by 15 and rounds to the nearest value: 4020/15 is exactly 268, -45/15 is -3,
    // and 1872/15 = 124.8 gives 125, not 124.
    EXPECT_EQ(Pixels(4020), 268);
    EXPECT_EQ(Pixels(-45), -3);
    EXPECT_EQ(Pixels(1872), 125);
    EXPECT_EQ(Pixels(0), 0);
}

// The earlier edition's templates are 1455 twips wide, a column takes two
// label widths, and its help texts follow the fields' end, up or down.
TEST(ScreenLayout, EachEditionPlacesItsFieldsAndHelpTexts)
{
    // One case per edition and field count: the design, the text's top before layout, the expected
    // places of the first optional fields (empty lists skip them), and the three derived values.
    struct Case {
        const ScreenDesign* design;
        int optional;
        int label8Before;
        std::vector<Rect> labels, boxes;
        int label8Top, label10Top, formHeight;
    };
    const ScreenDesign* current = &CurrentEditionDesign();
    const ScreenDesign* earlier = &EarlierEditionDesign();
    // In the earlier edition, three optional fields leave the cursor on row 3345, so label8Top =
    // 3345 + 395 = 3740, moved up from 4020, which the current edition keeps. label10Top is 400
    // lower at 4140, and the form ends 490 below that, at 4630. With no optional fields the top is
    // 3030 + 195 + 200 = 3425, even starting from 5000. With six, it moves down from 3000 to 4370.
    // The current edition leaves label10Top at 0.
    const Case cases[] = {
        {current, 3, 4020,
         {{-45, 3030, 1200, 195}, {3310, 3030, 1200, 195}, {-45, 3345, 1200, 195}},
         {{1200, 3030, 2055, 285}, {4560, 3030, 2055, 285}, {1205, 3345, 2055, 285}},
         4020, 0, 4510},
        {earlier, 3, 4020,
         {{-45, 3030, 1455, 195}, {2965, 3030, 1455, 195}, {-45, 3345, 1455, 195}},
         {{1200, 3030, 1455, 285}, {4470, 3030, 1455, 285}, {1460, 3345, 1455, 285}},
         3740, 4140, 4630},
        {earlier, 0, 5000, {}, {}, 3425, 3825, 4315},
        {earlier, 6, 3000, {}, {}, 3975 + 395, 3975 + 395 + 400, 3975 + 395 + 400 + 490},
    };
    for (const Case& c : cases) {
        const ScreenLayout l = ComputeLayout(withOptional(c.optional), c.label8Before, *c.design);
        for (size_t k = 0; k < c.labels.size(); ++k) {
            EXPECT_EQ(l.fields[7 + k].label, c.labels[k]) << c.optional << " field " << k;
            EXPECT_EQ(l.fields[7 + k].boxRect, c.boxes[k]) << c.optional << " field " << k;
        }
        EXPECT_EQ(l.label8Top, c.label8Top) << c.optional;
        EXPECT_EQ(l.label10Top, c.label10Top) << c.optional;
        EXPECT_EQ(l.formHeight, c.formHeight) << c.optional;
    }
    // The earlier edition's menu box is 1455 wide, the same width as its labels and boxes.
    EXPECT_EQ(earlier->menuBox, (Rect{4380, 2955, 1455, 288}));
}
