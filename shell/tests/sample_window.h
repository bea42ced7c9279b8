// The program started on a fresh copy of the sample project (instrument
// Simulate, its stored station taken over), for the windows that the main
// window opens.
#pragma once

#include "db/database.h"
#include "edition.h"
#include "files.h"
#include "frm_about.h"
#include "frm_dup_id.h"
#include "frm_main.h"
#include "frm_pointfiles.h"
#include "frm_select_prism.h"
#include "mdi_main.h"
#include "points_rows.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

class SampleWindow : public testing::Test {
protected:
    QTemporaryDir dir;
    // The sample project of the edition the test runs as.
    QString cfg = Ostrel::Edition10() ? CopyEarlierSampleProject(dir) : CopySampleProject(dir);
    ScriptedPrompter prompter;
    std::unique_ptr<mdiMain> main;

    void SetUp() override
    {
        prompter.answers = {Ostrel::Answer::Yes};   // continue with the stored station
        main = std::make_unique<mdiMain>();
        main->MDIForm_Load();
        // The database chose its first prism, "Hand prism"; the user takes
        // the 1.5 m pole, as the sample's records were shot with.
        if (const int pos = frm().txtPrism->findText(QStringLiteral("Pole 1.50")); pos >= 0) {
            frm().txtPrism->setCurrentIndex(pos);
            emit frm().txtPrism->activated(pos);
        }
        prompter.messages.clear();
        prompter.answers.clear();
    }
    frmMain& frm() const { return *main->recordingScreen(); }
    // The about box's caption and first line, as Help > About shows it.
    QStringList aboutTexts() const
    {
        QStringList texts;
        frm().runModal = [&](QDialog& d) {
            auto& about = dynamic_cast<frmAbout&>(d);
            texts = {about.windowTitle(), about.Label1[0]->text(), about.Label1[1]->text()};
            return 0;
        };
        main->mnuAbout->trigger();
        return texts;
    }

    static QStringList fieldNames()
    {
        QStringList out;
        for (int i = 1; i <= Ostrel::FieldCount; ++i)
            out << Ostrel::FieldName[i];
        return out;
    }
    // The record with that RecNo, keys upper-case; empty when there is none.
    static QVariantMap record(int recNo) { return PointsRow(recNo); }
    static int recordCount() { return PointsRowCount(); }
};

// Database > Select/Create Points Table, that name typed into the chooser.
inline void ChoosePointsTable(mdiMain& main, const QString& name)
{
    main.recordingScreen()->runModal = [name](QDialog& d) {
        auto& chooser = dynamic_cast<frmPointfiles&>(d);
        chooser.tablename->setText(name);
        chooser.Command1_Click(0);
        return d.result();
    };
    main.mnuNewPointsTB->trigger();
}

// The prism window of a shot taken with no prism chosen: the prism of that
// name picked and confirmed.
inline void PickPrismWhenAsked(frmMain& frm, const QString& name)
{
    frm.runModal = [name](QDialog& d) {
        auto& window = dynamic_cast<frmSelectPrism&>(d);
        window.txtprism->setCurrentIndex(window.txtprism->findText(name));
        window.cmdOK_Click();
        return d.result();
    };
}

// The same; and a new object whose unit's next ID is stored already (in a
// table copied from elsewhere, say) takes the number after the unit's
// highest ID, the second of the duplicate-ID choices.
inline void PickPrismAndANewIDWhenAsked(frmMain& frm, const QString& name)
{
    frm.runModal = [name](QDialog& d) {
        if (auto* choice = qobject_cast<frmDupID*>(&d)) {
            choice->Option1[1]->setChecked(true);
            choice->Command1_Click();
            return d.result();
        }
        auto& window = dynamic_cast<frmSelectPrism&>(d);
        window.txtprism->setCurrentIndex(window.txtprism->findText(name));
        window.cmdOK_Click();
        return d.result();
    };
}
