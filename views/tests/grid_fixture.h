// The data grid window made beside the recording screen of a sample project
// with shots (Shots: SampleShots or the earlier edition's).
#pragma once

#include "frm_data_grid.h"

#include <QListWidget>
#include <memory>

template <typename Shots> class GridOn : public Shots {
protected:
    std::unique_ptr<frmDataGrid> grid;

    void SetUp() override
    {
        Shots::SetUp();
        grid = std::make_unique<frmDataGrid>(this->frm);
    }
    void TearDown() override { grid.reset(); }
    // The columns ticked in the window's list.
    QStringList checkedItems() const
    {
        QStringList out;
        for (int k = 0; k < grid->lstFields->count(); ++k)
            if (grid->lstFields->item(k)->checkState() == Qt::Checked)
                out << grid->lstFields->item(k)->text();
        return out;
    }
};
