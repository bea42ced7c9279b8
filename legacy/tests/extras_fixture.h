// The earlier edition's program on a copy of the sample project: the
// edition set and its extras installed before anything is made.
#pragma once

#include "earlier_edition.h"
#include "earlier_edition_extras.h"
#include "frm_main.h"
#include "mdi_main.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

struct ExtrasInstalled {
    EarlierEdition edition;
    ExtrasInstalled() { Ostrel::InstallEarlierEditionExtras(); }
    ~ExtrasInstalled() { Ostrel::RemoveEarlierEditionExtras(); }
};

class EarlierProgram : private ExtrasInstalled, public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString cfg = CopySampleProject(dir);
    std::unique_ptr<mdiMain> main;

    void SetUp() override
    {
        prompter.answers = {Ostrel::Answer::Yes};   // the stored station
        main = std::make_unique<mdiMain>();
        main->MDIForm_Load();
        prompter.messages.clear();
        prompter.answers.clear();
    }
    frmMain& frm() { return *main->recordingScreen(); }
    // A menu item by its caption.
    static QAction* item(QMenu* menu, const QString& caption)
    {
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    // "-" a separator; hidden items in brackets.
    static QStringList items(QMenu* menu)
    {
        QStringList out;
        for (QAction* a : menu->actions()) {
            const QString text = a->isSeparator() ? QStringLiteral("-") : a->text();
            out << (a->isVisible() ? text : "[" + text + "]");
        }
        return out;
    }
};
