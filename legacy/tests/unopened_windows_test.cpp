// The earlier edition's three windows that no code opens: the datum map, the
// field list and the record browser.
#include "earlier_edition.h"
#include "placement.h"
#include "scripted_prompter.h"
#include "state.h"
#include "unopened_windows.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Ostrel;
using OstrelWindows::Px;

TEST(UnopenedWindows, TheDatumMapKeepsItsPictureFittedToTheWindow)
{
    // The margins are set before the map is made, so each size below expects the picture at the
    // origin, Px(150) narrower and Px(400) lower than the window.
    FormMargin = 150;
    FormHeightMargin = 400;
    frmDatummap map;
    EXPECT_EQ(map.windowTitle(), "Datum Map");
    EXPECT_EQ(map.size(), QSize(Px(4680), Px(3690)));
    // The sizes are the starting size, a larger one and a smaller one, so the picture is checked
    // after the window both grows and shrinks.
    for (QSize size : {QSize(Px(4680), Px(3690)), QSize(Px(9000), Px(6000)), QSize(Px(2000), Px(1500))}) {
        map.resize(size);
        map.show();
        // Processing events lets the resize and show take effect before the picture's geometry is
        // read.
        QApplication::processEvents();
        EXPECT_EQ(map.datummap->geometry(), QRect(0, 0, map.width() - Px(150), map.height() - Px(400)));
    }
}

TEST(UnopenedWindows, TheFieldListAndTheRecordBrowserCloseByEitherButtonAndDoNothingElse)
{
    frmFields fields;
    EXPECT_EQ(fields.windowTitle(), "Fields");
    ASSERT_EQ(fields.dbfields->columnCount(), 3);
    ASSERT_EQ(fields.dbfields->rowCount(), 20);
    EXPECT_EQ(fields.dbfields->item(0, 0)->text(), "Field");
    EXPECT_EQ(fields.dbfields->item(0, 1)->text(), "Type");
    EXPECT_EQ(fields.dbfields->item(0, 2)->text(), "Options");
    // Row 1 has no item, so the grid holds nothing below its headings.
    EXPECT_EQ(fields.dbfields->item(1, 0), nullptr);
    // The window is shown again before each click because the previous click closed it.
    for (QPushButton* button : {fields.Command1, fields.Command2}) {
        fields.show();
        button->click();
        EXPECT_FALSE(fields.isVisible()) << button->text().toStdString();
    }

    frmBrowserecords browser;
    EXPECT_EQ(browser.windowTitle(), "Edit/Create record");
    EXPECT_EQ(browser.size(), QSize(Px(5340), Px(5730)));
    // The browser's grid starts with no rows, since nothing fills it.
    EXPECT_EQ(browser.recorddata->model()->rowCount(), 0);
    for (QPushButton* button : browser.Command1) {
        browser.show();
        button->click();
        EXPECT_FALSE(browser.isVisible()) << button->text().toStdString();
    }
}
