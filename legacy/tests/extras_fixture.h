// The earlier edition's program on a copy of the sample project: the
// edition set and its extras installed before anything is made.
#pragma once

#include "earlier_edition.h"
#include "earlier_edition_extras.h"
#include "sample_window.h"
#include "widget_texts.h"

#include <QAction>
#include <QMenu>

struct ExtrasInstalled {
    EarlierEdition edition;
    ExtrasInstalled() { Ostrel::InstallEarlierEditionExtras(); }
    ~ExtrasInstalled() { Ostrel::RemoveEarlierEditionExtras(); }
};

class EarlierProgram : private ExtrasInstalled, public SampleWindow {
protected:
    // A menu item by its caption.
    static QAction* item(QMenu* menu, const QString& caption)
    {
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
};
