// The recording screen after a transfer: the project goes to the handheld,
// comes back with what was recorded there, and the next shots are stored in
// the database file that came back.
#include "db/database.h"
#include "frm_ce_updownload.h"
#include "sample_shots.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

using namespace Ostrel;

namespace {

// Builds on SampleShots and adds a scratch folder that the transfer window treats as the handheld.
// SetUp runs SampleShots::SetUp first, makes "My Documents" before PPMount names the folder, then
// connects with Command2_Click and requires HandheldReady.
class RecordingAfterTransfer : public SampleShots {
protected:
    QTemporaryDir ppc;
    std::unique_ptr<frmCEupdownload> window;
    // This initializer reads ppc, which works because ppc is declared above it and so is
    // constructed first.
    QString handheldDb = ppc.filePath("My Documents/sample.mdb");

    void SetUp() override
    {
        SampleShots::SetUp();
        QDir(ppc.path()).mkpath("My Documents");
        PPMount = ppc.path();
        window = std::make_unique<frmCEupdownload>(&frm);
        window->Command2_Click();
        ASSERT_TRUE(window->HandheldReady);
        // Clears the connection's messages, so each test's empty-message check sees only what the
        // test itself caused.
        prompter.messages.clear();
    }
    void TearDown() override { window.reset(); }

    QString desktopDb() const { return dir->filePath("sample.mdb"); }
    // The points of a database file, read through a connection of its own.
    static QStringList pointsIn(const QString& path)
    {
        // Opens a connection of its own, so the rows come from the file on disk and not through
        // the project's open database.
        QStringList out;
        Dao::Database::open(path)->forEach("SELECT RecNo, UNIT, trim(ID) FROM points ORDER BY RecNo", {},
                                           [&](const Dao::Row& r) {
                                               // Each row becomes "RecNo UNIT-ID", with ID trimmed
                                               // in SQL: RecNo 8, UNIT 'B2', ID '    3' gives "8
                                               // B2-3".
                                               out << QString("%1 %2-%3").arg(r.value(0).toInt()).arg(
                                                          r.value(1).toString(), r.value(2).toString());
                                           });
        return out;
    }
};

TEST_F(RecordingAfterTransfer, ShotsGoIntoTheDatabaseThatCameBackFromTheHandheld)
{
    // Both database and CFG go to the handheld before anything is recorded there.
    window->cmdDownload_Click();
    window->cmdDownloadFile_Click();
    ASSERT_EQ(window->Label1->text(), "File copied successfully.");
    const QStringList before = pointsIn(desktopDb());
    {   // recorded on the handheld: an object B2-3
        // The block closes this connection before cmdUpload_Click copies the file back.
        auto handheld = Dao::Database::open(handheldDb);
        handheld->execute(
            "INSERT INTO points (RecNo, UNIT, ID, SUFFIX, PRISM, X, Y, Z) VALUES (8, 'B2', '    3', 0, 1.5, 1, 2, 3)");
        // Makes '    3' the unit's current ID, so the next shot on B2 should get '    4', as the
        // last checks expect.
        handheld->execute("UPDATE Ostrel_Units SET ID = '    3' WHERE Unit = 'B2'");
    }
    window->cmdUpload_Click();
    ASSERT_EQ(window->Label1->text(), "Upload Successful");
    window->cmduploadfile_Click();
    ASSERT_EQ(window->Label1->text(), "File copied successfully.");
    // Back on the recording screen, a total of 8 shows the count includes the row inserted on the
    // handheld.
    window->Command1_Click();
    EXPECT_EQ(frm.txtTotalRecords->text(), "8");
    frm.txtUnit->setEditText("B2");
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // The shot lands in the file that came back, after the handheld's row: RecNo 9 with ID 4.
    EXPECT_EQ(pointsIn(desktopDb()), before + QStringList({"8 B2-3", "9 B2-4"}));
    EXPECT_EQ(frm.txtTotalRecords->text(), "9");
    EXPECT_EQ(frm.txtID->currentText(), "    4");
}

TEST_F(RecordingAfterTransfer, AFailedCopyFromTheHandheldLeavesTheProjectRecording)
{
    const QStringList before = pointsIn(desktopDb());
    window->cmdUpload_Click();   // nothing on the handheld yet
    ASSERT_EQ(window->Label1->text(), "An error occurred transferring the data");
    window->Command1_Click();
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // The failed upload changed nothing, so the shot still adds exactly one row to the desktop
    // file.
    EXPECT_EQ(pointsIn(desktopDb()).size(), before.size() + 1);
    EXPECT_EQ(frm.txtTotalRecords->text(), QString::number(before.size() + 1));
}

} // namespace
