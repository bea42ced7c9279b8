// Where the recording screen puts one box per CFG field. Pure arithmetic in
// twips, kept apart from the widgets so that places and sizes can be checked
// without a window, and so that the rule for a new field's name (field_names.h)
// can follow the screen without one.
#pragma once

#include "twips.h"

#include <QString>
#include <vector>

namespace Ostrel {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The templates of the dynamic controls: every label and box is made in
// their size.
namespace Template {
constexpr Rect VarLabel{-45, 3030, 1200, 195};
constexpr Rect TextBox{1200, 2985, 2055, 285};
constexpr Rect NumberBox{2832, 2985, 2055, 285};
constexpr Rect MenuBox{4380, 2955, 2055, 315};
} // namespace Template

// Design places of the help text and the Delete Obj button below the fields.
constexpr Rect Label8Design{120, 4020, 6465, 390};
constexpr Rect Command2Design{6840, 4014, 1185, 345};

// The design of the screen's variable part and of what stands below it; the
// earlier edition has its own.
struct ScreenDesign {
    Rect varLabel, textBox, numberBox, menuBox;   // templates of the dynamic controls
    int columnStep = 0;           // from a label to the next column's label
    Rect label8;                  // the help text below the fields
    QString label8Text;
    // The help text follows the fields' end, also upwards, with a second
    // help text (Label10) below it; otherwise it only moves down.
    bool label8FollowsFields = false;
    QString label10Text;
    bool deleteObjectButton = true;   // Delete Obj beside the help text
    int commandLeft = 0;          // the column of the shot commands
    int formWidth = 0, formHeight = 0;
};
const ScreenDesign& CurrentEditionDesign();
const ScreenDesign& EarlierEditionDesign();
// The design of the program's edition.
const ScreenDesign& ThisScreenDesign();

// A built-in field shown in a fixed control of its own.
enum class FixedControl { None, Unit, ID, Suffix, Prism, X, Y, Z, Vangle, Hangle, SlopeD };
FixedControl FixedControlOf(const QString& fieldName);

enum class BoxKind { None, Text, Number, Menu };
// The box an optional field gets from its type. An INSTRUMENT field that is
// not one of the fixed names gets a number box, since storing and showing a
// record treat it as a number.
BoxKind BoxKindOf(const QString& fieldType);

// What the layout needs of one field.
struct LayoutField {
    QString name, type, prompt;
};

// The prompt as the screen shows it and the CFG stores it back: trimmed and
// lower-cased, or the lower-cased name when empty.
QString ScreenPrompt(const QString& name, const QString& prompt);

struct FieldPlace {
    QString prompt;                   // the rewritten prompt
    FixedControl fixed = FixedControl::None;
    BoxKind box = BoxKind::None;      // optional fields only
    Rect label;                       // optional fields only
    Rect boxRect;                     // optional fields with a box
};

struct ScreenLayout {
    std::vector<FieldPlace> fields;   // one per field, in field order
    int label8Top = 0;                // new top of the help text and Delete Obj
    int label10Top = 0;               // the second help text; 0: none
    int formHeight = 0;
};

// The smallest screen the recording screen is laid out for, a laptop's
// 1366 x 768 pixels, and the frame the main window draws around the
// recording screen, in twips.
constexpr int SmallScreenWidth = 1366 * TwipsPerPixel;
constexpr int ScreenFrameWidth = 8 * TwipsPerPixel;

// The longest field name the recording screen lays out on that screen. A
// field is labelled with its name unless it has a prompt of its own, and a
// name, a word that cannot wrap, wider than its label's place widens the
// whole screen. Two such names, one in each column, share the room the
// small screen has beyond the design's width; each letter is taken as wide
// as the design font is high (8.25 points), as the widest letters are.
int MaxFieldNameLength(const ScreenDesign& design = ThisScreenDesign());

// Lays the fields out in two columns below the fixed part. label8Top is where
// the help text stands now: it moves down to make room, never up (the
// earlier edition's follows the fields' end).
ScreenLayout ComputeLayout(const std::vector<LayoutField>& fields, int label8Top,
                           const ScreenDesign& design = ThisScreenDesign());

} // namespace Ostrel
