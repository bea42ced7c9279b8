#include "test_run.h"

#include "state.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Every test starts from the program's start values, the current edition
// and an empty settings folder, whatever the tests before it in the same process left behind.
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

namespace Ostrel {

int RunTests(int& argc, char** argv, const ApplicationMaker& makeApplication)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config, data;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStateListener(config.path()));
    return RUN_ALL_TESTS();
}

} // namespace Ostrel
