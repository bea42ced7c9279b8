// The earlier edition's sample project on the recording screen, made while
// the program runs as the earlier edition (the base first, so that the
// screen is built as that edition's).
#pragma once

#include "earlier_edition.h"
#include "editing_fixture.h"

class EarlierSampleShots : private EarlierEdition, public SampleShots {
protected:
    QString copyProject(const QTemporaryDir& folder) override { return CopyEarlierSampleProject(folder); }
};

class EarlierEditing : private EarlierEdition, public EditingScreen {
protected:
    QString copyProject(const QTemporaryDir& folder) override { return CopyEarlierSampleProject(folder); }
};
