// A file that cannot be opened as a CFG file, chosen with File > Open CFG or
// as the source of Database > Import Fields from CFG file, in either
// edition: both refuse it in the same words, naming it; the project open
// stays open as it was, and its CFG file and the refused file keep every
// byte.
#include "earlier_edition.h"
#include "frm_import_fields.h"
#include "refused_cfg_files.h"
#include "sample_window.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Ostrel;

namespace {

class RefusedCfgFile : public SampleWindow {
protected:
    int importWindows() const
    {
        int windows = 0;
        for (QMdiSubWindow* w : main->mdiArea->subWindowList())
            windows += qobject_cast<frmImportFields*>(w->widget()) != nullptr;
        return windows;
    }

    void refusedThrough(QAction* item)
    {
        const QByteArray projectBytes = readFile(cfg);
        const QStringList fields = fieldNames();
        for (const RefusedCfg& r : RefusedCfgFiles(dir.path())) {
            SCOPED_TRACE(item->text().toStdString() + " " + r.name.toStdString());
            const QString path = dir.filePath(r.name);
            writeFile(path, r.bytes);
            prompter.messages.clear();
            prompter.files = {path};
            item->trigger();
            EXPECT_EQ(prompter.messages, QStringList{path + r.afterPath});
            EXPECT_EQ(prompter.iconOf.value(path + r.afterPath), Icon::Exclamation);
            EXPECT_EQ(importWindows(), 0);
            EXPECT_EQ(CFGFile, cfg);
            EXPECT_EQ(fieldNames(), fields);
            EXPECT_TRUE(PointsTableOpen());
            EXPECT_TRUE(frm().lblCFGWarning->isHidden());
            EXPECT_EQ(RecentFile[1], cfg);
            EXPECT_EQ(readFile(cfg), projectBytes);
            EXPECT_EQ(readFile(path), r.bytes);
        }
    }

    void refusedByOpenAndImport()
    {
        refusedThrough(main->mnuOpenCFG);
        refusedThrough(main->mnuImportCFGField);
    }
};

class EarlierRefusedCfgFile : private EarlierEdition, public RefusedCfgFile {};

} // namespace

TEST_F(RefusedCfgFile, OpenCfgAndImportFieldsRefuseItAndTheProjectStays)
{
    refusedByOpenAndImport();
}

TEST_F(EarlierRefusedCfgFile, OpenCfgAndImportFieldsRefuseItAndTheProjectStays)
{
    refusedByOpenAndImport();
}
