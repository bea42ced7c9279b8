/*
 * Moves the shot buttons between the program's state arrays, editable drafts and the [BUTTONn]
 * sections of the CFG file. ButtonModel reads the state into drafts, ButtonsRefusal checks the
 * drafts before a save, and WriteButtonSections turns each draft with pairs into lines through
 * ButtonSectionLines and puts them at the end of the file. Buttons are numbered 1 to MaxButtons,
 * so index 0 of ButtonDrafts is never filled.
 */
#include "button_sections.h"

#include "cfg_file.h"
#include "ini_section.h"
#include "textfile.h"

namespace Ostrel {

ButtonDrafts ButtonModel()
{
    ButtonDrafts out;
    for (int n = 1; n <= MaxButtons; ++n) {
        // A button without presets stays an empty draft, which is later written as no section.
        if (ButtonFieldCount[n] <= 0)
            continue;
        ButtonDraft& b = out[n];
        b.title = ButtonTitle[n];
        b.key = ButtonKey[n];
        // Presets beyond MaxButtonPresets are ignored, and a preset pointing outside the loaded
        // fields is dropped; for example, with FieldCount 7, a preset of field 9 adds no pair.
        for (int k = 1; k <= std::min(ButtonFieldCount[n], MaxButtonPresets); ++k) {
            const ButtonPreset& p = ButtonField[n][k];
            if (p.field >= 1 && p.field <= std::min(FieldCount, MaxFields))
                b.pairs.append({FieldName[p.field].toLower(), p.value.toLower()});
        }
    }
    return out;
}

QStringList ButtonSectionLines(int n, const ButtonDraft& button)
{
    QStringList lines{QStringLiteral("[BUTTON%1]").arg(n)};
    const auto add = [&](const QString& key, const QString& value) {
        // The key and the value must both hold more than blanks, so a button with an empty title
        // gets no Title line.
        if (!key.trimmed().isEmpty() && !value.trimmed().isEmpty())
            lines << key + u'=' + value;
    };
    add(QStringLiteral("Title"), button.title);
    add(QStringLiteral("Shortcut"), button.key);
    for (const ButtonPair& p : button.pairs)
        add(p.field.toLower(), p.value.toLower());
    return lines;
}

std::optional<QString> ButtonValueRefusal(const QString& what, const QString& field, const QString& value)
{
    return KeyLineRefusal(what, field.toLower(), value.toLower());
}

std::optional<QString> ButtonsRefusal(const ButtonDrafts& buttons)
{
    for (int n = 1; n <= MaxButtons; ++n) {
        const ButtonDraft& b = buttons[n];
        // Drafts without pairs are skipped, as WriteButtonSections writes no section for them, so
        // their title and key go unchecked.
        if (b.pairs.isEmpty())
            continue;
        if (auto refusal = KeyLineRefusal(QStringLiteral("The caption of button %1").arg(n), "Title", b.title))
            return refusal;
        if (auto refusal = KeyLineRefusal(QStringLiteral("The shortcut of button %1").arg(n), "Shortcut", b.key))
            return refusal;
        for (const ButtonPair& p : b.pairs)
            if (auto refusal = ButtonValueRefusal(
                    QStringLiteral("The value of %1 in button %2").arg(p.field.toUpper(), QString::number(n)), p.field,
                    p.value))
                return refusal;
    }
    return std::nullopt;
}

void WriteButtonSections(const ButtonDrafts& buttons)
{
    if (CFGFile.isEmpty())
        return;
    QStringList sections;
    for (int n = 1; n <= MaxButtons; ++n)
        if (!buttons[n].pairs.isEmpty())
            sections << QStringLiteral(" ") << ButtonSectionLines(n, buttons[n]);
    // Refused before a missing file is made whole.
    CheckLinesWhole(CFGFile, sections);
    // A missing file is first written whole from the program's state, so that there is a file to
    // read below.
    if (!FileExists(CFGFile))
        WriteCfgFile(CFGFile);
    const FileLines old = ReadFileLines(CFGFile);
    // A file in the older format is left as it is, and the buttons are not written.
    if (!IsCurrentFormat(old.text))
        return;
    // Every line outside the old button sections is kept as read.
    QStringList out = WithoutButtonSections(old.text);
    // The blank lines that ended the file stay out, so that rewriting the
    // buttons again and again does not lengthen it.
    while (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    out << sections;
    // A file whose lines would not change is not rewritten.
    if (out != old.text)
        WriteLines(CFGFile, out, old);
}

} // namespace Ostrel
