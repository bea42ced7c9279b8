/*
 * Turns a CFG field list into twip rectangles. Each field is matched against the fixed built-in
 * names; the rest get a label and, by type, a text, number or menu box from the design's
 * templates, placed two to a row. The help text's top and the form height then follow the last
 * row. Two static designs, picked by Edition10, supply templates, texts and sizes, and
 * MaxFieldNameLength derives a name limit from the same numbers.
 */
#include "screen_layout.h"

#include "edition.h"
#include "value_checks.h"

#include <algorithm>

namespace Ostrel {

FixedControl FixedControlOf(const QString& fieldName)
{
    static const struct {
        const char* name;
        FixedControl control;
    } fixed[] = {
        {"UNIT", FixedControl::Unit},     {"ID", FixedControl::ID},
        {"SUFFIX", FixedControl::Suffix}, {"PRISM", FixedControl::Prism},
        {"X", FixedControl::X},           {"Y", FixedControl::Y},
        {"Z", FixedControl::Z},           {"VANGLE", FixedControl::Vangle},
        {"HANGLE", FixedControl::Hangle}, {"SLOPED", FixedControl::SlopeD},
    };
    // Matching is case-insensitive: "unit" or "Unit" both give FixedControl::Unit.
    const QString upper = fieldName.toUpper();
    for (const auto& f : fixed)
        if (upper == QLatin1String(f.name))
            return f.control;
    return FixedControl::None;
}

BoxKind BoxKindOf(const QString& fieldType)
{
    // Types are compared as given, not upper-cased. A type matching none of the three still gets a
    // label, but no box.
    if (fieldType == QLatin1String("TEXT"))
        return BoxKind::Text;
    if (IsNumberType(fieldType))
        return BoxKind::Number;
    if (fieldType == QLatin1String("MENU"))
        return BoxKind::Menu;
    return BoxKind::None;
}

QString ScreenPrompt(const QString& name, const QString& prompt)
{
    // A prompt "  Depth " gives "depth". A blank prompt with name "DEPTH" also gives "depth".
    const QString p = prompt.trimmed().toLower();
    return p.isEmpty() ? name.trimmed().toLower() : p;
}

const ScreenDesign& CurrentEditionDesign()
{
    static const ScreenDesign design{
        .varLabel = Template::VarLabel,
        .textBox = Template::TextBox,
        .numberBox = Template::NumberBox,
        .menuBox = Template::MenuBox,
        .columnStep = Template::VarLabel.width + Template::MenuBox.width + 100,
        .label8 = Label8Design,
        .label8Text = QStringLiteral("To move from one record to another, use the Page-Up Page-Down keys.  "
                                     "To move between fields, use the TAB key."),
        .label8FollowsFields = false,
        .label10Text = QString(),
        .deleteObjectButton = true,
        .commandLeft = 6825,
        // The width start-up gives the screen.
        .formWidth = 8205,
        .formHeight = 4920,
    };
    return design;
}

// The earlier templates are 1455 twips wide, and a column takes two label widths.
const ScreenDesign& EarlierEditionDesign()
{
    static const ScreenDesign design{
        .varLabel = {-45, 3030, 1455, 195},
        .textBox = {1200, 2985, 1455, 285},
        .numberBox = {2832, 2985, 1455, 285},
        .menuBox = {4380, 2955, 1455, 288},
        .columnStep = 2 * 1455 + 100,
        .label8 = Label8Design,
        .label8Text = QStringLiteral("To move from one record to another, use the up-down arrow keys.  "
                                     "If you are on a field, hit the ESCAPE key to return to record navigation."),
        .label8FollowsFields = true,
        .label10Text = QStringLiteral("To move between fields, use the TAB key.  To edit fields, enter a new value, "
                                      "or choose one from the drop-down list,  and then press ENTER."),
        .deleteObjectButton = false,
        .commandLeft = 6675,
        .formWidth = 8835,
        .formHeight = 5835,
    };
    return design;
}

const ScreenDesign& ThisScreenDesign()
{
    // Edition10 true selects the earlier edition's design.
    return Edition10() ? EarlierEditionDesign() : CurrentEditionDesign();
}

int MaxFieldNameLength(const ScreenDesign& design)
{
    constexpr int letterWidth = 165;   // 8.25 points in twips
    // Half of what the small screen leaves beyond the frame and the form: the room on one side.
    const int spare = (SmallScreenWidth - ScreenFrameWidth - design.formWidth) / 2;
    // The first column's label starts left of the form: only its part on the form shows.
    const int label = design.varLabel.width + std::min(design.varLabel.left, 0);
    // Current design: (spare + 1200 - 45) / 165 = (spare + 1155) / 165. Earlier design: (spare +
    // 1410) / 165.
    return (spare + label) / letterWidth;
}

namespace {

Rect boxTemplate(BoxKind kind, const ScreenDesign& design)
{
    switch (kind) {
    case BoxKind::Text: return design.textBox;
    case BoxKind::Number: return design.numberBox;
    case BoxKind::Menu: return design.menuBox;
    case BoxKind::None: break;
    }
    // BoxKind::None gives an empty rectangle. ComputeLayout asks only for the other kinds.
    return {};
}

} // namespace

ScreenLayout ComputeLayout(const std::vector<LayoutField>& fields, int label8Top, const ScreenDesign& design)
{
    const Rect& label = design.varLabel;
    const int rowStart = label.left;
    int labelLeft = rowStart, labelTop = label.top;
    int boxLeft = design.textBox.left, boxTop = design.textBox.top;
    // Counts only optional fields, whose parity decides the column. Fixed fields take no place in
    // the grid.
    int count = 0;
    int lastHeight = label.height;

    ScreenLayout out;
    // Trace with the current design, where columnStep = 1200 + 2055 + 100 = 3355. The first field
    // gets its label at (-45, 3030) and its box at (1200, 3030). The second gets its label at
    // (3310, 3030) and its box at (4560, 3030). The next row starts at top 3030 + 195 + 120 =
    // 3345, with the box left at -45 + 1200 + 50 = 1205.
    for (const LayoutField& f : fields) {
        FieldPlace place;
        place.prompt = ScreenPrompt(f.name, f.prompt);
        place.fixed = FixedControlOf(f.name);
        // A fixed field keeps its prompt and control in the output but moves no cursor.
        if (place.fixed == FixedControl::None) {
            place.label = {labelLeft, labelTop, label.width, label.height};
            // The box takes the label's top, not the template's own top.
            boxTop = labelTop;
            place.box = BoxKindOf(f.type);
            if (place.box != BoxKind::None) {
                const Rect t = boxTemplate(place.box, design);
                place.boxRect = {boxLeft, boxTop, t.width, t.height};
            }
            ++count;
            lastHeight = label.height;
            labelLeft = labelLeft + design.columnStep;
            boxLeft = labelLeft + label.width + 50;
            if (count % 2 == 0) {
                labelTop = labelTop + label.height + 120;
                labelLeft = rowStart;
                boxTop = labelTop;
                boxLeft = labelLeft + label.width + 50;
            }
        }
        out.fields.push_back(place);
    }
    // After an even count, labelTop is already the next row's top, so a blank row's worth is
    // added. Example: two fields give 3345 + 195 + 200 = 3740, and zero fields give 3030 + 195 +
    // 200 = 3425.
    labelTop += lastHeight + 200;
    const int helpHeight = design.label8.height;
    // The earlier edition places the help text at labelTop even when that is above where it stood.
    // Label10 follows 390 + 10 twips lower, and the form ends 490 twips below that.
    if (design.label8FollowsFields) {
        out.label8Top = labelTop;
        out.label10Top = out.label8Top + helpHeight + 10;
        out.formHeight = out.label10Top + helpHeight + 100;
    } else {
        // The current design's help text only moves down. With 3740 and a given 4020 it stays at
        // 4020, and the form height becomes 4020 + 390 + 100 = 4510.
        out.label8Top = std::max(label8Top, labelTop);
        out.formHeight = out.label8Top + helpHeight + 100;
    }
    return out;
}

} // namespace Ostrel
