// The benchmark's input and its measurements. Each measurement is one
// function that compares the program's way with bare sqlite3 and returns a
// Figure; add a new one to the list in main.cpp.
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <random>

struct sqlite3;

// The fixed input: a site database with a points table of Records records
// of 20 columns (RecNo and 19 CFG fields), made from a fixed seed, and a copy
// of it for the bare inserts.
struct BenchInput {
    static constexpr int Records = 100000;
    static constexpr unsigned Seed = 20240601;
    QString folder;
    QString site;       // opened by the program's code
    QString bare;       // the same content, written by bare sqlite3
    QString table = QStringLiteral("Points");
};

// Makes the input in folder and sets up the program's field model.
BenchInput makeInput(const QString& folder);

// One shot record in column order: RecNo, then the values of the 19 fields.
QVariantList shotValues(std::mt19937& random, int recNo);

// A bare connection with the program's durability settings.
sqlite3* openBare(const QString& path);

struct Figure {
    QString name;
    double program = 0;   // in unit
    double bare = 0;      // 0: no bare counterpart
    QString unit;
    double limit = 0;     // program / bare below this, or program below it without a bare figure
    QString note;

    bool met() const { return bare > 0 ? program / bare < limit : program < limit; }
};

// Growth of the peak memory while the points table is opened the program's
// way (the first opening of the run).
Figure measureOpenMemory(const BenchInput& input);
// Opening the points table the program's way against a bare ordered scan
// of the record numbers.
Figure measureOpen(const BenchInput& input);
// Appending shot records one at a time, each committed, through the points
// recordset against bare inserts.
Figure measureAppend(const BenchInput& input);

using Measurement = std::function<Figure(const BenchInput&)>;
