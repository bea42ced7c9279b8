// The project as the recording screen needs it for New Object shots, and a
// prompter that notes every message (any message means a shot did not go
// as a person's would).
#pragma once

#include "prompter.h"

#include <QStringList>

class BenchPrompter : public Ostrel::Prompter {
public:
    BenchPrompter() { Ostrel::setPrompter(this); }
    ~BenchPrompter() override { Ostrel::setPrompter(nullptr); }
    Ostrel::Answer message(const QString& text, Ostrel::Buttons, Ostrel::Icon, const QString&, Ostrel::Answer) override
    {
        messages << text;
        return Ostrel::Answer::Cancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QStringList messages;
};

// Opens the site database with a prism, an initialised station, Simulate,
// Auto-Find Unit with a unit U1 that holds the simulated points, and a unit
// field whose default each new object takes; the points table keeps its
// first `keep` records, so that the shots to come fit below the model's
// limit of record numbers.
void prepareShotProject(const QString& site, const QString& table, int keep);
