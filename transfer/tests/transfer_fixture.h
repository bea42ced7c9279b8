// The sample project open, a scratch folder standing for the handheld, and
// the transfer window over them.
#pragma once

#include "frm_ce_updownload.h"
#include "open_cfg.h"
#include "qt_print.h"
#include "remote.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

class TransferFixture : public testing::Test {
protected:
    QTemporaryDir dir;       // the desktop's project folder
    QTemporaryDir ppc;       // where the handheld is mounted
    ScriptedPrompter prompter;
    QString cfg, db;

    void SetUp() override
    {
        cfg = CopySampleProject(dir);
        db = dir.filePath("sample.mdb");
        Ostrel::CFGFile = cfg;
        prompter.answers = {Ostrel::Answer::Yes};   // continue with the stored station
        OstrelWindows::OpenCfg();
        prompter.messages.clear();
        Ostrel::PPMount = ppc.path();
    }
    void TearDown() override { Handheld::CeRapiUninit(); }

    QString onHandheld(const QString& relative) const { return ppc.filePath(relative); }
    void makeHandheldFolder() const { QDir(ppc.path()).mkpath(QStringLiteral("My Documents")); }

    // Initialize, and forget its first message.
    void initialise(frmCEupdownload& w)
    {
        w.Command2_Click();
        ASSERT_TRUE(w.HandheldReady) << prompter.messages.join('|').toStdString();
        prompter.messages.clear();
    }

    static void focus(QLineEdit* box, QEvent::Type type, Qt::FocusReason reason)
    {
        QFocusEvent e(type, reason);
        QApplication::sendEvent(box, &e);
    }
    // The user enters a box, types text (when given) and moves on.
    static void typeInto(QLineEdit* box, const std::optional<QString>& text)
    {
        focus(box, QEvent::FocusIn, Qt::TabFocusReason);
        if (text)
            box->setText(*text);
        focus(box, QEvent::FocusOut, Qt::TabFocusReason);
    }
};
