/*
 * Maps field names and types to the recording screen's fixed controls and box kinds, and places
 * each variable field's label and box on the form. ComputeLayout walks the fields in order. Fixed
 * fields get no place. Every other field goes two to a row, sized from the Template rectangles.
 * After the last field it moves label 8 down when the fields reach it, and derives the form height
 * from that label.
 */
#include "screen_layout.h"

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
    // Matching ignores case, since the name is upper-cased first; a name that is not in the table
    // is None.
    const QString upper = fieldName.toUpper();
    for (const auto& f : fixed)
        if (upper == QLatin1String(f.name))
            return f.control;
    return FixedControl::None;
}

BoxKind BoxKindOf(const QString& fieldType)
{
    // Unlike FixedControlOf, the type is compared exactly as given, so a lower-case "text" gets no
    // box.
    if (fieldType == QLatin1String("TEXT"))
        return BoxKind::Text;
    // An INSTRUMENT field is shown in a number box, like a NUMERIC one.
    if (fieldType == QLatin1String("NUMERIC") || fieldType == QLatin1String("INSTRUMENT"))
        return BoxKind::Number;
    if (fieldType == QLatin1String("MENU"))
        return BoxKind::Menu;
    return BoxKind::None;
}

QString ScreenPrompt(const QString& name, const QString& prompt)
{
    const QString p = prompt.trimmed().toLower();
    // A blank prompt falls back to the field name; either way it is trimmed and lower-cased.
    return p.isEmpty() ? name.trimmed().toLower() : p;
}

namespace {

Rect boxTemplate(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Text: return Template::TextBox;
    case BoxKind::Number: return Template::NumberBox;
    case BoxKind::Menu: return Template::MenuBox;
    case BoxKind::None: break;
    }
    // BoxKind::None has no template, so its box is an empty Rect.
    return {};
}

} // namespace

ScreenLayout ComputeLayout(const std::vector<LayoutField>& fields, int label8Top)
{
    const Rect& label = Template::VarLabel;
    const int rowStart = label.left;
    int labelLeft = rowStart, labelTop = label.top;
    int boxLeft = Template::TextBox.left, boxTop = Template::TextBox.top;
    int count = 0;
    int lastHeight = label.height;

    ScreenLayout out;
    for (const LayoutField& f : fields) {
        FieldPlace place;
        place.prompt = ScreenPrompt(f.name, f.prompt);
        place.fixed = FixedControlOf(f.name);
        // A fixed field keeps only its prompt and control: it takes no label position and does not
        // count toward the two per row.
        if (place.fixed == FixedControl::None) {
            place.label = {labelLeft, labelTop, label.width, label.height};
            boxTop = labelTop;
            place.box = BoxKindOf(f.type);
            if (place.box != BoxKind::None) {
                const Rect t = boxTemplate(place.box);
                place.boxRect = {boxLeft, boxTop, t.width, t.height};
            }
            ++count;
            lastHeight = label.height;
            // The next label moves right by a label width, a menu box width and 100; its box
            // starts 50 past the label's right edge.
            labelLeft = labelLeft + label.width + Template::MenuBox.width + 100;
            boxLeft = labelLeft + label.width + 50;
            // Each second variable field closes a row. After fields 1 and 2, count is 2, so the
            // label top drops by the label height plus 120 and the left goes back to rowStart.
            if (count % 2 == 0) {
                labelTop = labelTop + label.height + 120;
                labelLeft = rowStart;
                boxTop = labelTop;
                boxLeft = labelLeft + label.width + 50;
            }
        }
        out.fields.push_back(place);
    }
    // Label 8 goes 200 past the current label top plus a label height, or stays at the given top
    // when that is lower.
    labelTop += lastHeight + 200;
    out.label8Top = std::max(label8Top, labelTop);
    out.formHeight = out.label8Top + Label8Design.height + 100;
    return out;
}

} // namespace Ostrel
