// The measurement replies of the three makes, each read strictly against its
// whole layout before any value is taken: a character lost, added or changed
// on the line makes the reply refused, never read as another number.
// ParseReply (protocol.h) chooses the reader by make.
#pragma once

#include "state.h"

#include <QByteArray>

namespace OstrelWindows {

// Each fills SlopeD, Hangle, Vangle and PrismConstant of the shot and gives a
// ReplyCode; a refused reply may have changed some of them.
int ReadTopconReply(const QByteArray& reply, Ostrel::ShotData& shot);
int ReadWildReply(const QByteArray& reply, Ostrel::ShotData& shot);
int ReadSokkiaReply(const QByteArray& reply, Ostrel::ShotData& shot);

// The line holds at least one whole Wild word (in either form).
bool HoldsGsiWord(const QByteArray& line);

} // namespace OstrelWindows
