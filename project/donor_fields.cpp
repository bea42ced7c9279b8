/*
 * Reads the field sections of a donor CFG file and merges them into a project's field list.
 * ReadDonorFields checks the donor with CfgUsable, collects its section names in file order, then
 * checks each name and its Type, Prompt, Menu, Length and Carry keys. It sorts refused names into
 * four lists and reports each list in one message at the end. MergeDonorFields works on a copy of
 * the field list and writes it back only after every donor field has been handled, so a merge
 * stopped at the field limit leaves the caller's list unchanged.
 */
#include "donor_fields.h"

#include "cfg_refusal.h"
#include "field_names.h"
#include "helpers.h"
#include "ini_section.h"
#include "prompter.h"
#include "state.h"
#include "textfile.h"

#include <QRegularExpression>

namespace Ostrel {

namespace {

bool offered(const QString& header)
{
    // Compared against the bracketed, upper-cased, trimmed header line exactly as donorNames
    // passes it, so "[x]" is refused as well as "[X]".
    static const QStringList notOffered{"[OSTREL]", "[BUTTON1]", "[BUTTON2]", "[BUTTON3]", "[BUTTON4]", "[BUTTON5]",
                                        "[BUTTON6]", "[UNIT]",    "[ID]",      "[SUFFIX]",  "[PRISM]",   "[X]",
                                        "[Y]",       "[Z]",       "[HANGLE]",  "[VANGLE]",  "[SLOPED]"};
    return !notOffered.contains(header);
}

// The section names of the donor's fields, upper-cased, each once.
QStringList donorNames(const QString& donor)
{
    QStringList names;
    for (const QString& line : ReadLines(donor)) {
        const QString t = line.trimmed().toUpper();
        if (!t.startsWith(u'[') || !offered(t))
            continue;
        // Drops the first and last character, so "[DEPTH]" gives "DEPTH". Blanks inside the
        // brackets survive: "[ DEPTH]" gives " DEPTH", which the trim test in ReadDonorFields
        // refuses.
        const QString name = t.mid(1, t.size() - 2);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

bool isNumber(const QString& text)
{
    // Accepts an optional sign with digits, an optional point and more digits, or with a point and
    // digits: "12", "-3." and ".5" match, while "1e3" and "." do not. Blanks are removed first, so
    // "1 2" is read as "12".
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(QString(text).remove(u' ')).hasMatch();
}

} // namespace

std::optional<QVector<CfgField>> ReadDonorFields(const QString& donor, const QString& addedPrefix)
{
    if (!CfgUsable(donor))
        return std::nullopt;
    QStringList names = donorNames(donor);
    if (names.size() > MaxDonorFields) {
        MsgBox(QStringLiteral("%1 defines more than %2 fields; only the first %2 are listed.").arg(donor, QString::number(MaxDonorFields)));
        // The names are kept in file order, so it is the later sections that are dropped.
        names = names.mid(0, MaxDonorFields);
    }
    QVector<CfgField> fields;
    QStringList unfit, unreadable, tooLong, unfitTexts;
    for (const QString& name : names) {
        // A name the field editor would refuse cannot come in this way either.
        const FieldNameFault fault = NewFieldNameFault(addedPrefix + name, {});
        // A name that is only too long is held back from unfit so that it gets its own message,
        // which quotes FieldNameLengthRule.
        if (name != name.trimmed() || (fault != FieldNameFault::None && fault != FieldNameFault::TooLong)) {
            unfit << name;
            continue;
        }
        if (fault == FieldNameFault::TooLong) {
            tooLong << name;
            continue;
        }
        KeyTable keys = Keys({"Type", "Prompt", "Menu", "Length", "Carry"});
        ReadIniSection(donor, u'[' + name + u']', keys);
        const QString length = KeyValue(keys, "Length");
        // An empty or blank Length is allowed and gives a size of 0; anything else must pass
        // isNumber.
        if (!length.trimmed().isEmpty() && !isNumber(length)) {
            unreadable << name;
            continue;
        }
        // A length no column can have refuses the whole file (CfgRefusal).
        const int size = length.trimmed().isEmpty() ? 0 : RoundedInt(NumberIgnoringBlanks(length));
        const CfgField field{name, KeyValue(keys, "Type").toUpper(), KeyValue(keys, "Prompt"), KeyValue(keys, "Menu"),
                             size, IsYes(KeyValue(keys, "Carry"))};
        // Only a field that passes every earlier test reaches this check.
        if (CfgFieldRefusal(field)) {
            unfitTexts << name;
            continue;
        }
        fields.append(field);
    }
    // The messages come in a fixed order: unfit names, unreadable lengths, control characters,
    // then names that are too long. Each lists its names joined with ", ".
    if (!unfit.isEmpty())
        MsgBox(QStringLiteral("%1 in %2 cannot name a field: a field name holds no [, ], =, double quote or control "
                              "character, does not begin or end with a blank and is none of the names the CFG file or "
                              "the points table uses itself.  These fields are not offered.")
                   .arg(unfit.join(QStringLiteral(", ")), donor));
    if (!unreadable.isEmpty())
        MsgBox(QStringLiteral("The Length of %1 in %2 is not a number; these fields are not offered.")
                   .arg(unreadable.join(QStringLiteral(", ")), donor));
    if (!unfitTexts.isEmpty())
        MsgBox(QStringLiteral("The prompt, type or menu of %1 in %2 holds a tab or another control character; these "
                              "fields are not offered.")
                   .arg(unfitTexts.join(QStringLiteral(", ")), donor));
    if (!tooLong.isEmpty())
        MsgBox(QStringLiteral("%1 in %2: %3  These fields are not offered.")
                   .arg(tooLong.join(QStringLiteral(", ")), donor, FieldNameLengthRule()));
    // An empty list is still a result; std::nullopt comes only from a donor that CfgUsable
    // refuses.
    return fields;
}

bool MergeDonorFields(QVector<CfgField>& fields, const QVector<CfgField>& donor, const QString& addedPrefix)
{
    QVector<CfgField> merged = fields;
    // A field added is named with the prefix; one of that name already
    // there is not added again.
    const auto add = [&](CfgField d) {
        d.name = addedPrefix + d.name;
        // The check uses the prefixed name: with prefix "Copy of ", DEPTH is looked for as "Copy
        // of DEPTH".
        if (CfgFieldIndex(merged, d.name) >= 0) {
            MsgBox(d.name + QStringLiteral(" is not added a second time: a CFG file holds each field once."));
            return true;
        }
        // A list already at MaxFields has no room for one more field.
        if (merged.size() == MaxFields) {
            MsgBox(QStringLiteral("A CFG file holds at most %1 fields; %2 would be one more.  No field was imported.")
                       .arg(MaxFields).arg(d.name));
            return false;
        }
        merged.append(d);
        return true;
    };
    for (const CfgField& d : donor) {
        // The clash question is asked about the donor's name without the prefix.
        const int at = CfgFieldIndex(merged, d.name);
        if (at < 0) {
            if (!add(d))
                return false;
            continue;
        }
        const Answer answer = MsgBox(d.name + QStringLiteral(" already exists in current CFG file.") + u'\r'
                                         + QStringLiteral("Click Yes to overwrite, No to add anyway, and Cancel to skip"),
                                     Buttons::YesNoCancel);
        // Yes puts the donor field in place without the prefix. Cancel, or any other answer,
        // leaves the field out.
        if (answer == Answer::Yes)
            merged[at] = d;
        else if (answer == Answer::No && !add(d))
            return false;
    }
    // The only point at which the caller's list changes.
    fields = merged;
    return true;
}

} // namespace Ostrel
