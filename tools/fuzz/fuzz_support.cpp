/*
 * Gives a fuzz process one scratch folder, which is made on first use and also set as the settings
 * folder. It writes each input there as a file, formats values for messages, and stops the run on
 * a failed property. Its prompter gives fixed answers, so that opening a file waits on no user.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

const QTemporaryDir& scratch()
{
    // The folder is a function-local static, made once per process on first use.
    static const QTemporaryDir dir = [] {
        // In memory where the system has such a folder: every input is a file
        // written and replaced, flushed to disk each time.
        const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                : QDir::tempPath();
        QTemporaryDir d(base + QStringLiteral("/ostrel-fuzz-XXXXXX"));
        if (!d.isValid())
            Fail("a scratch folder can be made", d.errorString());
        // XDG_CONFIG_HOME is set before any settings are read, so settings files land in the
        // scratch folder.
        qputenv("XDG_CONFIG_HOME", d.path().toUtf8());
        return d;
    }();
    return dir;
}

} // namespace

QString ScratchPath(const char* name) { return scratch().filePath(QString::fromUtf8(name)); }

QString StartInputFile(const char* name, const uint8_t* data, size_t size)
{
    // Built on the first call only, the prompter installs itself and stays for the rest of the
    // process.
    static FuzzPrompter prompter;
    const QString path = ScratchPath(name);
    QFile f(path);
    // Truncate keeps a shorter input from leaving the tail of the one before.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        Fail("the input can be written to the scratch folder", f.errorString());
    return path;
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Fail(const char* property, const QString& detail)
{
    std::fprintf(stderr, "\nFAILED: %s\n%s\n", property, qPrintable(detail));
    std::fflush(stderr);
    // Abort ends the process at once, so the failing input is left as the one that crashed.
    std::abort();
}

QString Shown(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += c.unicode() < 32 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')) : QString(c);
    return u'"' + out + u'"';
}

Ostrel::Answer FuzzPrompter::message(const QString& text, Ostrel::Buttons b, Ostrel::Icon, const QString&,
                                     Ostrel::Answer)
{
    // Only the question whether to continue with a station gets Yes; any other yes-or-no question
    // gets No, and any other set of buttons gets Cancel.
    switch (b) {
    case Ostrel::Buttons::OK: return Ostrel::Answer::OK;
    case Ostrel::Buttons::YesNo:
        return text.startsWith(QLatin1String("Continue with station")) ? Ostrel::Answer::Yes : Ostrel::Answer::No;
    default: return Ostrel::Answer::Cancel;
    }
}
