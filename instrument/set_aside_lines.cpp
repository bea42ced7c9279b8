/*
 * Keeps a rolling log of set-aside lines in one list shared by the three functions. NoteSetAside
 * skips blank lines, formats a timed note with its reason, appends it, drops the oldest beyond the
 * cap and tells the screens. SetAsideNotes hands the list back, and ClearSetAsideNotes empties it.
 */
#include "set_aside_lines.h"

#include "protocol.h"
#include "screens.h"

#include <QTime>

namespace OstrelWindows {
namespace {

// The cap on notes: the 51st note pushes out the oldest, so the list never holds more than 50.
constexpr qsizetype NotesKept = 50;

// Built on first use, so a note written at any point of the program's run lands in the same list.
QStringList& notes()
{
    static QStringList kept;
    return kept;
}

QString Why(SetAside why)
{
    switch (why) {
    case SetAside::BeforeRequest: return QStringLiteral("Set aside a line the instrument sent before it was asked");
    case SetAside::AfterRequest:
        return QStringLiteral("Set aside a line the instrument sent after it was asked, not taken for the shot");
    case SetAside::GivenUp: return QStringLiteral("Set aside the reply to a measurement given up");
    case SetAside::TwoMeasurements:
        return QStringLiteral("Set aside two measurements sent for one request (the shot was measured again)");
    case SetAside::Unreadable: return QStringLiteral("Set aside a line that could not be read");
    case SetAside::Noise: return QStringLiteral("Set aside noise on the line");
    }
    // Reached only for a value outside the listed reasons; an empty reason leaves the note as
    // "hh:mm:ss  : line".
    return {};
}

} // namespace

void NoteSetAside(const QByteArray& line, SetAside why)
{
    if (IsBlankLine(line))
        return;
    notes() << QStringLiteral("%1  %2: %3").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), Why(why),
                                                 ShownLine(line));
    if (notes().size() > NotesKept)
        notes().removeFirst();
    Ostrel::screens().StateChanged();
}

QStringList SetAsideNotes()
{
    return notes();
}

void ClearSetAsideNotes()
{
    notes().clear();
}

} // namespace OstrelWindows
