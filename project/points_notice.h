// The one notice that a part of the open project that windows show has
// changed. Every writer sends it once its change is committed; the windows
// (the recording screen's lists, the plot, the data grid) connect to it and
// show the project as it now is, so that no handler has to know which of
// them are open.
#pragma once

#include <QObject>

namespace Ostrel {

class ProjectNotice : public QObject {
    Q_OBJECT
signals:
    // Records of the open points table stored, edited or deleted.
    void pointsChanged();
    // Another points table is open, or the same read again, or none.
    void pointsTableReplaced();
    // The prism list (PrismList, PoleHeights, PoleOffsets) read again.
    void prismsChanged();
    // The prism of that record key was deleted: a prism added later may be
    // given the same key, and is another prism.
    void prismDeleted(qint64 row);
    // Units stored, changed or deleted; UnitNameList read again.
    void unitsChanged();
    // Datums stored, changed or deleted.
    void datumsChanged();
    // The CFG file or the site database read anew: opened, created, copied
    // back from the handheld, or rewritten by the field or button editors;
    // or the site database closed. Its prisms, units, datums and fields are
    // all new.
    void projectReplaced();
};

ProjectNotice& projectNotice();

inline void AnnouncePointsChange() { emit projectNotice().pointsChanged(); }
inline void AnnouncePointsTableReplaced() { emit projectNotice().pointsTableReplaced(); }
inline void AnnouncePrismsChange() { emit projectNotice().prismsChanged(); }
inline void AnnouncePrismDeleted(qint64 row) { emit projectNotice().prismDeleted(row); }
inline void AnnounceUnitsChange() { emit projectNotice().unitsChanged(); }
inline void AnnounceDatumsChange() { emit projectNotice().datumsChanged(); }
inline void AnnounceProjectReplaced() { emit projectNotice().projectReplaced(); }

} // namespace Ostrel
