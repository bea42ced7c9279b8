// The recording screen with a field model, for tests.
#pragma once

#include "frm_main.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QComboBox>
#include <gtest/gtest.h>

struct FieldDefinition {
    const char* name;
    const char* type;
    const char* prompt = "";
    const char* menu = "";
};

class RecordingScreen : public testing::Test {
protected:
    ScriptedPrompter prompter;
    frmMain frm;

    // The field model: the given fields in order.
    static void setFields(std::initializer_list<FieldDefinition> fields)
    {
        Ostrel::FieldCount = 0;
        for (const FieldDefinition& f : fields)
            addField(f);
    }
    // The seven fields of a new CFG followed by the given ones.
    static void setProjectFields(std::initializer_list<FieldDefinition> optional)
    {
        setFields({{"UNIT", "UNIT", "Unit"}, {"ID", "TEXT", "ID"}, {"SUFFIX", "NUMERIC", "Suffix"},
                   {"PRISM", "NUMERIC", "Prism"}, {"X", "NUMERIC", "X"}, {"Y", "NUMERIC", "Y"},
                   {"Z", "NUMERIC", "Z"}});
        for (const FieldDefinition& f : optional)
            addField(f);
    }
    static void addField(const FieldDefinition& f)
    {
        const int i = ++Ostrel::FieldCount;
        Ostrel::FieldName[i] = QString::fromLatin1(f.name);
        Ostrel::FieldType[i] = QString::fromLatin1(f.type);
        Ostrel::FieldPrompt[i] = QString::fromLatin1(f.prompt);
        Ostrel::FieldMenu[i] = QString::fromLatin1(f.menu);
    }
    // The items of a list box.
    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int k = 0; k < box->count(); ++k)
            out << box->itemText(k);
        return out;
    }
    // A control's place and size in twips.
    static Ostrel::Rect twips(const QWidget* w)
    {
        const QRect g = w->geometry();
        return {g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15};
    }
};
