/*
 * Builds the messages that refuse a path the CFG and settings files could not keep; an empty
 * string lets the path through.
 */
#include "kept_paths.h"

#include "helpers.h"
#include "value_checks.h"

namespace Ostrel {

namespace {

QString refusal(const QString& path, const char* what)
{
    return path + QStringLiteral("\rThe CFG and settings files cannot keep %1.  Choose another name.")
                      .arg(QLatin1String(what));
}

} // namespace

QString ControlCharacterPathRefusal(const QString& path)
{
    if (HoldsControlCharacter(path))
        return refusal(path, "a path that holds a line break, a tab or another control character");
    return QString();
}

QString UnkeptPathRefusal(const QString& path)
{
    if (const QString refused = ControlCharacterPathRefusal(path); !refused.isEmpty())
        return refused;
    const QString name = FileNameOf(path);
    // Only the file name is judged for end blanks, so a folder name with blanks at its ends passes
    // here; control characters are checked over the whole path.
    if (name != name.trimmed())
        return refusal(path, "a file name that begins or ends with a blank");
    return QString();
}

} // namespace Ostrel
