// Small helpers that many windows and procedures share.
#pragma once

#include <QString>
#include <QStringList>

namespace Ostrel {

// The path with a trailing "/" (an empty path becomes "/"); the caller's
// variable is changed too.
QString AddBackslash(QString& path);
// Text after the last separator ("/" or "\"), or the whole text.
QString FileNameOf(const QString& path);
// Both paths name one existing file, however they are written (letter case
// kept, links and "." or ".." resolved).
bool SameFile(const QString& a, const QString& b);
// The system's text for an error number (errno).
QString SystemErrorText(int error);

// Centre a window of size w x h (twips) on the main window's size.
struct Place { int left; int top; };
Place CenterOnMain(int mainWidth, int mainHeight, int width, int height);

// The number at the start of a text: leading blanks skipped, an optional sign,
// digits with at most one decimal point. 0 when the text does not begin with
// a number.
double LeadingNumber(const QString& text);
// The leading number with every blank in the text ignored ("1 0" is 10): how
// the numbers of a CFG file (lengths, the set-up type, the station) are read.
double NumberIgnoringBlanks(const QString& text);
// Rounds to the nearest integer, halves to the even one. A value beyond the
// integers that a double holds exactly (2^53) gives that bound with its
// sign, so that a caller may still add to it; NaN gives 0.
long long RoundHalfEven(double v);
// RoundHalfEven held to the range of int: how a number read from a file
// becomes a length, a set-up type or a window size.
int RoundedInt(double v);
// The shortest general decimal form of a number (up to 15 significant
// digits, or as many as given, "." as decimal point, no 0 before the point
// of a value between -1 and 1).
QString GeneralNumber(double v, int digits = 15);
// GeneralNumber with a leading blank when not negative and a trailing blank:
// the form in which whole-file writers store numbers.
QString NumberForm(double v);
// Fixed decimals with "." whatever the locale ("#########0.000" is Fixed(v,3)).
QString Fixed(double v, int decimals);

// "yes" or "true" (any case) -> true.
bool IsYes(const QString& v);

// A list as a CFG key holds it: an item ends at a comma (blanks before the
// comma stay), blanks after a comma and around the whole list are dropped,
// and a list that ends in a comma has no empty last item.
QStringList SplitCommaList(const QString& text);

} // namespace Ostrel

namespace OstrelWindows {

// The ID without surrounding blanks, right-justified with blanks to IDLength.
QString PadID(const QString& id);
// The same to an ID field of that length.
QString PadID(const QString& id, int length);
// The folder part of a path, without its final separator; "" without one.
QString FolderOf(const QString& path);
// count capital letters drawn at random.
QString RandomLetters(int count);

} // namespace OstrelWindows
