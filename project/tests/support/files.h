// File helpers for tests.
#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to a file, making its folder.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// Joins lines with CR LF and ends with CR LF.
QByteArray crlf(std::initializer_list<const char*> lines);
