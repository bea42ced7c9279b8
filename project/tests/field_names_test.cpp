/*
 * Checks FieldNameRefusal against a table of candidate names, each paired with the exact refusal
 * it must return, or an empty string when the name may be used.
 */
#include "field_names.h"
#include "screen_layout.h"

#include <gtest/gtest.h>

using namespace Ostrel;

TEST(FieldNames, WhatANewFieldCanBeCalled)
{
    const QStringList fields{"UNIT", "ID", "SUFFIX", "Colour"};
    const QString characters = "A field name cannot hold [, ], =, a double quote or a control character.";
    // The recording screen's limit.
    const int limit = MaxFieldNameLength();
    const QString tooLong = QString("A field name can have at most %1 characters: the recording screen labels a "
                                    "field with its name, and a longer one would make the screen wider than a "
                                    "screen of 1366 x 768 pixels.  Give the field a shorter name.")
                                .arg(limit);
    struct Case {
        QString name;
        QString refusal;
    };
    // Names are compared without regard to case: "button3" is refused as reserved and named
    // upper-cased in the message, "unit" and "COLOUR" repeat UNIT and Colour, while BUTTONS and
    // BUTTON7 pass. A name of exactly limit characters passes, one more is too long, and a
    // limit-length name with "=" gets the character refusal.
    const Case cases[] = {
        {"LEVEL", ""},
        {"Find type", ""},
        {"Höhe", ""},
        {"BUTTONS", ""},
        {"BUTTON7", ""},
        {"[LEVEL]", characters},
        {"LEV]EL", characters},
        {"A=B", characters},
        {"SAY \"HI\"", characters},
        {"TAB\tBED", characters},
        {QString("CODE") + QChar(1), characters},
        {"OSTREL", "OSTREL is a name the CFG file or the points table uses itself; give the field another name."},
        {"button3", "BUTTON3 is a name the CFG file or the points table uses itself; give the field another name."},
        {"RecNo", "RECNO is a name the CFG file or the points table uses itself; give the field another name."},
        {"unit", "Duplicate field name."},
        {"COLOUR", "Duplicate field name."},
        {QString(limit, u'W'), ""},
        {QString(limit + 1, u'W'), tooLong},
        {QString(limit, u'W') + "=", characters},
    };
    // Streaming the name makes a failing case identify itself.
    for (const Case& c : cases)
        EXPECT_EQ(FieldNameRefusal(c.name, fields), c.refusal) << c.name.toStdString();
}
