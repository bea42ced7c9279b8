// A list box that shows a caption ("Add Field") and fills its list each time
// it is opened; choosing an item hands it over and shows the caption again.
#pragma once

#include <QComboBox>
#include <functional>

class DropList : public QComboBox {
    Q_OBJECT
public:
    DropList(const QString& caption, QWidget* parent);

    // The items offered when the list opens.
    std::function<QStringList()> items;

    void showPopup() override;
    // Fills the list as opening it does (for windows and tests alike).
    void fill();

signals:
    // The item at position k of the list was chosen.
    void chosen(int k, const QString& text);
};
