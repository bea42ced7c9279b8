/*
 * Decides whether a trimmed text may name a new recording field and words the verdict for the
 * field editor. NewFieldNameFault runs the checks in a fixed order and reports only the first rule
 * broken. FieldNameRefusal turns that fault into a message. FieldNameLengthRule takes its limit
 * from MaxFieldNameLength, so the stated limit and the checked limit cannot differ.
 */
#include "field_names.h"

#include "screen_layout.h"

namespace Ostrel {

namespace {

bool unfitCharacter(QChar c)
{
    // Other_Control covers tab, line feed and the other control codes, any of which would split or
    // corrupt a CFG line.
    return c == u'[' || c == u']' || c == u'=' || c == u'"' || c.category() == QChar::Other_Control;
}

// Sections of the CFG file that are no fields, and the points table's own column.
bool reserved(const QString& upper)
{
    // Compared with the upper-cased name, so "Ostrel" or "recno" is refused just as the listed
    // spellings are.
    static const QStringList names{"OSTREL", "BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4", "BUTTON5", "BUTTON6",
                                   "RECNO"};
    return names.contains(upper);
}

} // namespace

FieldNameFault NewFieldNameFault(const QString& name, const QStringList& fields)
{
    // The order decides the reported fault: "RecNo" is reported as Reserved even when the fields
    // already list it, because Reserved is tested before Listed.
    if (std::any_of(name.begin(), name.end(), unfitCharacter))
        return FieldNameFault::Character;
    if (reserved(name.toUpper()))
        return FieldNameFault::Reserved;
    if (fields.contains(name, Qt::CaseInsensitive))
        return FieldNameFault::Listed;
    // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane uses two of
    // the allowed characters.
    if (name.size() > MaxFieldNameLength())
        return FieldNameFault::TooLong;
    return FieldNameFault::None;
}

QString FieldNameRefusal(const QString& name, const QStringList& fields)
{
    switch (NewFieldNameFault(name, fields)) {
    case FieldNameFault::None: break;
    case FieldNameFault::Character:
        return QStringLiteral("A field name cannot hold [, ], =, a double quote or a control character.");
    case FieldNameFault::Reserved:
        return name.toUpper() + QStringLiteral(" is a name the CFG file or the points table uses itself; "
                                               "give the field another name.");
    case FieldNameFault::Listed: return QStringLiteral("Duplicate field name.");
    case FieldNameFault::TooLong: return FieldNameLengthRule() + QStringLiteral("  Give the field a shorter name.");
    }
    // None breaks out of the switch and reaches this line, giving the empty text that accepts the
    // name.
    return QString();
}

QString FieldNameLengthRule()
{
    return QStringLiteral("A field name can have at most %1 characters: the recording screen labels a field with its "
                          "name, and a longer one would make the screen wider than a screen of 1366 x 768 pixels.")
        .arg(MaxFieldNameLength());
}

} // namespace Ostrel
