/*
 * Opens a separate read-write SQLite connection to a database file so that a test can hold or
 * change the file from outside the program. Each statement is checked by a gtest expectation, and
 * the destructor rolls back whatever is still held before it closes the connection.
 */
#include "another_program.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

AnotherProgram::AnotherProgram(const QString& path)
{
    // Without SQLITE_OPEN_CREATE the file must already exist; a failed open is recorded as a test
    // failure, but the object is still made.
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
}

AnotherProgram::~AnotherProgram()
{
    letGo();
    sqlite3_close(db);
}

void AnotherProgram::exec(const char* sql)
{
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

void AnotherProgram::holdReading()
{
    // BEGIN alone is deferred and takes no lock; the read of sqlite_master takes the shared lock,
    // which stays until letGo.
    exec("BEGIN; SELECT count(*) FROM sqlite_master;");
}

void AnotherProgram::holdWhole()
{
    exec("BEGIN EXCLUSIVE");
}

void AnotherProgram::letGo()
{
    // sqlite3_get_autocommit returns zero only while a transaction is open, so ROLLBACK runs only
    // when something is held.
    if (db && !sqlite3_get_autocommit(db))
        exec("ROLLBACK");
}

void AnotherProgram::change(const char* sql)
{
    exec(sql);
}
