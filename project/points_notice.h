// The one notice that the records of the open points table changed: a shot
// stored, a record edited, records deleted. Every writer of the points table
// sends it once its change is committed; the windows that show the table
// beside the recording screen (plot, grid, sheets) connect to it and read the
// table again, so no handler has to know which of them are open.
#pragma once

#include <QObject>

namespace Ostrel {

class PointsTableNotice : public QObject {
    Q_OBJECT
signals:
    void changed();
};

PointsTableNotice& pointsTableNotice();

inline void AnnouncePointsChange()
{
    emit pointsTableNotice().changed();
}

} // namespace Ostrel
