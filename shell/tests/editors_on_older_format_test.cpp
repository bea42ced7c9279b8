// The editors on a CFG file of the older keyword format, which the program
// only reads: nothing is written into it, and the user is told how to go on.
#include "frm_buttons.h"
#include "frm_edit_field.h"
#include "frm_import_fields.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "scripted_prompter.h"
#include "settings_file.h"
#include "state.h"

#include "files.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Ostrel;

TEST(EditorsOnOlderFormat, WriteNothingAndSaySo)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    const QString cfg = dir.filePath("old.cfg");
    // The text uses keyword lines such as "FIELD:" and no [OSTREL] section, which is the older
    // format. Its exact bytes are kept so that each editor can be checked for having written
    // nothing.
    const QByteArray text = "FIELD: unit\nFIELD: id\nid: VARLEN 5\nFIELD: mat\nPOINTSFILE: dig\n";
    writeFile(cfg, text);
    const QString donor = dir.filePath("donor.cfg");
    // The donor is in the current section format, so the import has a field, COLOUR, that it could
    // take.
    writeFile(donor, crlf({"[OSTREL]", "[COLOUR]", "Type=TEXT", "Length=8"}));
    // The settings file names old.cfg, so MDIForm_Load opens it as the project.
    writeFile(SettingsPath(), ("CFGFILE=" + cfg + "\r\n").toUtf8());
    mdiMain main;
    main.MDIForm_Load();
    const QString told = cfg + " is in the older keyword format, which is only read.  Save it in the current format "
                               "with File > Save CFG as first.";
    // Each pair names an editor for the failure output and drives it to the step that would write
    // the file: Ok in the field editor, Command2 in the import, and Command1 in the shot buttons
    // editor after button 1 is given mat=flint.
    const std::pair<const char*, std::function<void()>> editors[] = {
        {"field editor", [&] { frmEditField(&main).Command2_Click(); }},
        {"import of fields",
         [&] {
             frmImportFields w(donor, &main);
             w.Command2_Click();
         }},
        {"shot buttons editor",
         [&] {
             frmButtons w(&main);
             w.Button_Click(1);
             w.AddField_Choose("mat");
             w.TextBox->setText("flint");
             w.Command1_Click();
         }},
    };
    // Each editor must give exactly the one message, leave the file byte for byte as it was, and
    // keep CFGFile pointing at it.
    for (const auto& [name, use] : editors) {
        prompter.messages.clear();
        use();
        EXPECT_EQ(prompter.messages, QStringList{told}) << name;
        EXPECT_EQ(readFile(cfg), text) << name;
        EXPECT_EQ(CFGFile, cfg) << name;
    }
}
