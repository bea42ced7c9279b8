// The sample project opened on the recording screen, with its station taken
// over, for shots end to end: instrument Simulate, units A1 (a rectangle),
// B2 (a circle) and SURF (no limits), prisms, and seven points, the last
// B2-2.
#pragma once

#include "db/database.h"
#include "dialog_script.h"
#include "qt_print.h"
#include "open_cfg.h"
#include "points_rows.h"
#include "points_table.h"
#include "sample_fixture.h"
#include "screen_fixture.h"
#include "state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

class SampleShots : public RecordingScreen {
protected:
    std::unique_ptr<QTemporaryDir> dir;
    DialogScript dialogs{frm};

    // The sample project copied into the folder given.
    virtual QString copyProject(const QTemporaryDir& folder) { return CopySampleProject(folder); }

    // Also starts a test anew from a fresh copy of the project.
    void SetUp() override
    {
        Ostrel::ResetState();
        dir = std::make_unique<QTemporaryDir>();
        Ostrel::CFGFile = copyProject(*dir);
        prompter.answers = {Ostrel::Answer::Yes};   // continue with the stored station
        OstrelWindows::OpenCfg();
        // The database chose its first prism, "Hand prism"; the user takes
        // the 1.5 m pole, as the sample's records were shot with.
        choosePrism("Pole 1.50");
        prompter.messages.clear();
    }

    // A prism chosen in the prism box with the mouse.
    void choosePrism(const char* name)
    {
        const int pos = frm.txtPrism->findText(QLatin1String(name));
        frm.txtPrism->setCurrentIndex(pos);
        emit frm.txtPrism->activated(pos);
    }

    // The sample's station puts a simulated shot inside B2. Moved 1 km north
    // and east, as if set up elsewhere, it puts the shots as far beyond the
    // site, outside A1 and B2 (SURF has no limits).
    static void stationOffTheUnits()
    {
        Ostrel::StationX += 1000;
        Ostrel::StationY += 1000;
    }

    // The record with that RecNo, keys upper-case; empty when there is none.
    static QVariantMap record(int recNo) { return PointsRow(recNo); }
    static int recordCount() { return PointsRowCount(); }
    // A unit's row value.
    static QVariant unitValue(const QString& unit, const QString& column)
    {
        return Ostrel::SiteDB->scalar(QStringLiteral("SELECT %1 FROM Ostrel_Units WHERE Unit = ?").arg(column), {unit});
    }
    static QString lastID(const QString& unit) { return unitValue(unit, QStringLiteral("ID")).toString(); }
    // The current record of the points recordset.
    static int currentRecNo() { return Ostrel::PointsRS->value(Ostrel::CounterColumn()).toInt(); }
    // The box of the field of that name.
    QString boxText(const char* field) const
    {
        for (int i = 1; i <= Ostrel::FieldCount; ++i)
            if (Ostrel::FieldName[i] == QLatin1String(field))
                return frmMain::BoxText(frm.FieldBox(i) ? frm.FieldBox(i) : frm.FixedBox(Ostrel::FieldName[i]));
        return QString();
    }
    void setBox(const char* field, const QString& text)
    {
        for (int i = 1; i <= Ostrel::FieldCount; ++i)
            if (Ostrel::FieldName[i] == QLatin1String(field))
                frmMain::SetBoxText(frm.FieldBox(i), text);
    }
};
