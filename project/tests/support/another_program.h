// Another program with the site database open through a connection of its
// own, as a database viewer, a GIS or a backup tool has it. While it reads
// inside a transaction, the program's changes cannot be committed; while it
// writes, the program can neither write nor (once it commits or holds the
// file whole) read.
#pragma once

#include <QString>

struct sqlite3;

class AnotherProgram {
public:
    explicit AnotherProgram(const QString& path);
    ~AnotherProgram();   // lets go
    AnotherProgram(const AnotherProgram&) = delete;
    AnotherProgram& operator=(const AnotherProgram&) = delete;

    // A read transaction held open, as a viewer's or a backup's.
    void holdReading();
    // The file held whole: nobody else reads or writes it.
    void holdWhole();
    // Ends what it holds.
    void letGo();
    // A change of its own, committed at once, as another recording program
    // makes one.
    void change(const char* sql);

private:
    void exec(const char* sql);
    sqlite3* db = nullptr;
};
