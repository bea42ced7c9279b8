// The screen as a person sees it: nothing cut off or overlapping. With
// OSTREL_SCREENSHOT set to a file name, the main window is also saved there.
#include "files.h"
#include "frm_main.h"
#include "mdi_main.h"
#include "scripted_prompter.h"
#include "settings_file.h"
#include "state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Nothing is grabbed when the variable is unset or empty. The result of save is not checked, so a
// file that cannot be written does not fail the test.
void saveScreenshot(QWidget& w)
{
    const QString file = qEnvironmentVariable("OSTREL_SCREENSHOT");
    if (!file.isEmpty())
        w.grab().save(file);
}

// Measures the text in the label's own font against the contents rectangle, which lies inside its
// margins and frame. For example, 80 pixels of text fit in 80 pixels but not in 79. It covers one
// line only; labels that wrap are judged differently below.
bool textFits(const QLabel* l)
{
    return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
}

} // namespace

// A bare frmMain with no project, so the labels and boxes keep their default geometry.
TEST(Look, LabelsOfTheFixedPartFitBeforeTheirBoxes)
{
    ScriptedPrompter prompter;
    frmMain frm;
    const std::pair<QLabel*, QWidget*> pairs[] = {
        {frm.Label7, frm.txtPT},          {frm.lblCurrentRecord, frm.txtCurrentRecord},
        {frm.Label5, frm.txtTotalRecords}, {frm.lblUnit, frm.txtUnit},
        {frm.lblID, frm.txtID},            {frm.lblSuffix, frm.txtSuffix},
        {frm.lblPrism, frm.txtPrism},      {frm.lblPoleHT, frm.txtPoleHT},
        {frm.lblX, frm.txtXYZ[0]},         {frm.lblHangle, frm.txtHangle},
        {frm.lblVangle, frm.txtVangle},    {frm.lblSlopeD, frm.txtSlopeD},
    };
    for (const auto& [label, box] : pairs) {
        // geometry().right() is the label's last pixel column, so a label ending at 99 with its
        // box starting at 100 passes, while one ending at 100 overlaps and fails.
        EXPECT_LT(label->geometry().right(), box->geometry().left()) << label->text().toStdString();
        EXPECT_TRUE(textFits(label)) << label->text().toStdString();
    }
    // A warning label may wrap instead of fitting on one line. For Label8, the height it needs
    // when wrapped is checked just below.
    for (QLabel* l : std::initializer_list<QLabel*>{frm.lblCFGWarning, frm.lblDBWarning, frm.lblPointsWarning, frm.lblPoleWarning,
                      frm.lblOstrelWarning, frm.lblStationWarning, frm.lblUnitsWarning, frm.Label8})
        EXPECT_TRUE(l->wordWrap() || textFits(l)) << l->text().toStdString();
    EXPECT_LT(frm.lblAutoFind->geometry().right(), frm.lblCFGWarning->geometry().left());
    // Label2 may end at most 29 pixels past the left edge of the unit label.
    EXPECT_LT(frm.Label2->geometry().right(), frm.lblUnit->geometry().left() + 30);
    // heightForWidth gives the height the wrapped text needs at the label's width; it must not
    // exceed the height the label has.
    EXPECT_LE(frm.Label8->heightForWidth(frm.Label8->width()), frm.Label8->height());
    // The ampersand marks the shortcut letter and is not drawn, so it is removed before measuring.
    // Eight pixels are left for the button's own margins.
    for (QPushButton* b : {frm.cmdShoot, frm.cmdPlusShot, frm.Command1, frm.Command2})
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove(u'&')), b->width() - 8);
}

TEST(Look, TheMainWindowWithAProject)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    const QString cfg = dir.filePath("sample.cfg");
    writeFile(cfg, crlf({"[OSTREL]", "Instrument=Simulate", "COMport=COM1", "Limitchecking=Yes",
                         "[BUTTON1]", "Title=Bone", "Shortcut=B", "CODE=BONE",
                         "[UNIT]", "Type=UNIT", "Prompt=Unit", "[ID]", "Type=TEXT", "Prompt=ID",
                         "[SUFFIX]", "Type=NUMERIC", "Prompt=Suffix", "[PRISM]", "Type=NUMERIC", "Prompt=Prism",
                         "[X]", "Type=NUMERIC", "[Y]", "Type=NUMERIC", "[Z]", "Type=NUMERIC",
                         "[CODE]", "Type=MENU", "Menu=BONE,LITHIC", "[EXCAVATOR]", "Type=TEXT",
                         "[LEVEL]", "Type=NUMERIC", "[NOTES]", "Type=TEXT", "[DATE]", "Type=TEXT",
                         "[TIME]", "Type=TEXT", "[VANGLE]", "Type=INSTRUMENT", "[HANGLE]", "Type=INSTRUMENT",
                         "[SLOPED]", "Type=INSTRUMENT"}));
    // MDIForm_Load opens the CFG file named by the CFGFILE key.
    writeFile(SettingsPath(), crlf({("CFGFILE=" + cfg.toUtf8()).constData()}));
    mdiMain main;
    // The size is set before loading, so the field labels are laid out for a 1200 by 800 window.
    main.resize(1200, 800);
    main.MDIForm_Load();
    frmMain* frm = main.recordingScreen();
    for (int i = 1; i <= FieldCount; ++i) {
        // Only fields that have a label are checked.
        if (frm->VarLabel[i]) {
            EXPECT_TRUE(textFits(frm->VarLabel[i])) << FieldName[i].toStdString();
        }
    }
    // The bottom warning must lie within the recording screen.
    EXPECT_LE(frm->Label8->geometry().bottom(), frm->height());
    saveScreenshot(main);
}
