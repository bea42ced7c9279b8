// What the fuzz targets share: the file an input becomes, a prompter that
// answers like a careful user, and a check that stops the run with a message
// when a property of the code under test fails.
#pragma once

#include "prompter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// A path in this process's scratch folder (made on first use, also the
// settings folder, so that no input reaches the user's files).
QString ScratchPath(const char* name);
// Begins a run on one input of a file reader: from now on the FuzzPrompter
// below answers, and the input is written as the bytes of the file name in
// the scratch folder. Returns the file's path.
QString StartInputFile(const char* name, const uint8_t* data, size_t size);
QByteArray ReadBytes(const QString& path);

// Stops the run (abort) with the property that failed and the values shown.
[[noreturn]] void Fail(const char* property, const QString& detail = QString());
inline void Check(bool holds, const char* property, const QString& detail = QString())
{
    if (!holds)
        Fail(property, detail);
}
// Text of a value for a failure message: control characters made visible.
QString Shown(const QString& text);

// Answers Yes to the question whether to continue with a stored station
// (so that opening writes nothing) and otherwise as the silent prompter
// does. It keeps no message: a long run shows millions.
class FuzzPrompter : public Ostrel::Prompter {
public:
    FuzzPrompter() { Ostrel::setPrompter(this); }
    ~FuzzPrompter() override { Ostrel::setPrompter(nullptr); }
    Ostrel::Answer message(const QString& text, Ostrel::Buttons b, Ostrel::Icon, const QString&,
                           Ostrel::Answer) override;
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool window(const QString&, const std::function<void()>&) override { return false; }
};
