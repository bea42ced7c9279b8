// The main of the tests of the programs' application object: as the shared
// test main (headless, private settings and data folders, the start values
// before each test), but inside the programs' own application object, so
// that every event goes through its wall.
#include "program_application.h"
#include "state.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ResetStateListener : public testing::EmptyTestEventListener {
public:
    explicit ResetStateListener(QString configFolder) : configFolder(std::move(configFolder)) {}

private:
    void OnTestStart(const testing::TestInfo&) override
    {
        QDir(configFolder).removeRecursively();
        QDir().mkpath(configFolder);
        Ostrel::ResetState();
        Ostrel::CurrentEdition = Ostrel::Edition::V11;
    }
    QString configFolder;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config, data;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    Ostrel::ProgramApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStateListener(config.path()));
    return RUN_ALL_TESTS();
}
