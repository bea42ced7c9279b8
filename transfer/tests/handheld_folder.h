// A scratch folder that stands for the handheld, connected for the length
// of a test.
#pragma once

#include "files.h"
#include "remote.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class HandheldFolder : public testing::Test {
protected:
    QTemporaryDir handheld;

    void SetUp() override
    {
        QDir(handheld.path()).mkpath(QStringLiteral("My Documents"));
        Handheld::SetMountPoint(handheld.path());
        ASSERT_EQ(Handheld::CeRapiInit(), 0);
    }
    void TearDown() override { Handheld::CeRapiUninit(); }

    // The local path of a file on the handheld, by its path there.
    QString onHandheld(const QString& relative) const { return handheld.filePath(relative); }
    // Every name in the folder, hidden ones too.
    static QStringList namesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};
