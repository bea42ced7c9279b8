/*
 * Carries the field list between the program's state arrays and CfgField lists, checks fields
 * before they are written, and writes a CFG file from a given list. FieldModel copies the 1-based
 * state arrays into a 0-based list. WriteCfgFieldsTo installs a list into the state for the length
 * of one write, repointing the button presets by field name, writes the file from that state, and
 * restores the previous state afterwards.
 */
#include "cfg_fields.h"

#include "prompter.h"
#include "restoring.h"
#include "state.h"
#include "textfile.h"

#include <tuple>

namespace Ostrel {

namespace {

void installFields(const QVector<CfgField>& fields)
{
    FieldCount = int(fields.size());
    // The state arrays are 1-based, so list entry i-1 goes to slot i.
    for (int i = 1; i <= FieldCount; ++i) {
        const CfgField& f = fields[i - 1];
        FieldName[i] = f.name;
        FieldType[i] = f.type;
        FieldPrompt[i] = f.prompt;
        FieldMenu[i] = f.menu;
        FieldLength[i] = f.length;
        FieldCarry[i] = f.carry;
    }
}

// Each preset points at its field in the new list, found by the name of the
// field it points at now; a preset of a field that is gone is dropped.
void repointPresets(const QVector<CfgField>& fields)
{
    for (int n = 1; n <= MaxButtons; ++n) {
        int kept = 0;
        // Because kept never runs ahead of k, writing slot ++kept cannot overwrite a preset that
        // has not yet been read; for example, if preset 1 is dropped, preset 2 moves down to slot
        // 1.
        for (int k = 1; k <= ButtonFieldCount[n]; ++k) {
            const ButtonPreset p = ButtonField[n][k];
            // A preset whose field number lies outside the current fields counts as gone.
            const int f = p.field >= 1 && p.field <= FieldCount ? CfgFieldIndex(fields, FieldName[p.field]) : -1;
            if (f >= 0)
                ButtonField[n][++kept] = {f + 1, p.value};
        }
        // Slots past kept keep their old contents, but the count leaves them out.
        ButtonFieldCount[n] = kept;
    }
}

} // namespace

std::optional<QString> CfgFieldRefusal(const CfgField& field)
{
    // The prompt, type and menu are each checked as a key line in that order, and the first
    // refusal is returned.
    const std::tuple<const char*, const char*, const QString*> texts[] = {
        {"prompt", "Prompt", &field.prompt}, {"type", "Type", &field.type}, {"menu", "Menu", &field.menu}};
    for (const auto& [what, key, text] : texts) {
        const QString named = QStringLiteral("The %1 of %2").arg(QLatin1String(what), field.name);
        if (auto refusal = KeyLineRefusal(named, QLatin1String(key), *text))
            return refusal;
    }
    return std::nullopt;
}

bool CfgRewritable(const QString& path)
{
    try {
        // A missing file or a current-format file may be rewritten; only a readable older-format
        // file is refused, with a message.
        if (!FileExists(path) || IsCurrentFormat(path))
            return true;
    } catch (const FileError&) {
        return true;   // the write that follows tells why
    }
    MsgBox(QStringLiteral("%1 is in the older keyword format, which is only read.  Save it in the current format "
                          "with File > Save CFG as first.")
               .arg(path));
    return false;
}

QVector<CfgField> FieldModel()
{
    QVector<CfgField> out;
    // At most MaxFields fields are copied, even when FieldCount is larger.
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i)
        out.append({FieldName[i], FieldType[i], FieldPrompt[i], FieldMenu[i], FieldLength[i], FieldCarry[i]});
    return out;
}

int CfgFieldIndex(const QVector<CfgField>& fields, const QString& name)
{
    // The first name that matches regardless of case wins, and -1 means the name is absent.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void WriteCfgFields(const QVector<CfgField>& fields, const CfgWriteOptions& options)
{
    WriteCfgFieldsTo(CFGFile, fields, options);
}

void WriteCfgFieldsTo(const QString& path, const QVector<CfgField>& fields, const CfgWriteOptions& options,
                      const QString& carryFrom)
{
    Q_ASSERT(fields.size() <= MaxFields);
    // The field model and the buttons' presets are put back when the write is done.
    const Restoring saved(FieldCount, FieldName, FieldType, FieldPrompt, FieldMenu, FieldLength, FieldCarry,
                          ButtonFieldCount, ButtonField);
    // repointPresets reads the old FieldCount and FieldName, so it must run before installFields
    // overwrites them.
    repointPresets(fields);
    installFields(fields);
    // WriteCfgFile writes from the installed state, so the file gets the given fields and the
    // repointed presets.
    WriteCfgFile(path, options, carryFrom);
}

} // namespace Ostrel
