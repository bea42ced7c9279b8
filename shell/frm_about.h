// Help > About: the program's version and credits.
#pragma once

#include <QDialog>
#include <array>

class QLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    std::array<QLabel*, 6> Label1{};
};

namespace Ostrel {
// The program's version numbers (the same in both editions).
constexpr int VersionMajor = 1;
constexpr int VersionMinor = 0;
} // namespace Ostrel
