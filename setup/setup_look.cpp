/*
 * Builds what the station windows share: a font, grey locked line edits, and a headerless
 * read-only grid. FillGrid sizes that grid from its current widget size and fills it with headings
 * in its first row and column. Two small helpers show windows modally and classify focus loss.
 */
#include "setup_look.h"

#include "twips.h"

#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>

namespace Ostrel {

QFont SetupFont()
{
    QFont f;
    // The families are tried in order and the first one installed wins. The style hint covers a
    // system that has none of them.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

void LockBox(QLineEdit* box, bool locked)
{
    box->setReadOnly(locked);
    QPalette p = box->palette();
    // An unlocked box takes the base colour of a fresh QLineEdit, so unlocking removes the grey
    // whatever the box's palette held.
    p.setColor(QPalette::Base, locked ? QColor(0xE0, 0xE0, 0xE0) : QLineEdit().palette().color(QPalette::Base));
    box->setPalette(p);
}

QTableWidget* ReadOnlyGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

void FillGrid(QTableWidget* grid, const QVector<QStringList>& rows)
{
    // The first row sets the column count. Longer rows are cut, and shorter ones get empty cells
    // through value(c).
    const int columns = rows.isEmpty() ? 0 : int(rows.first().size());
    grid->clear();
    grid->setRowCount(int(rows.size()));
    grid->setColumnCount(columns);
    // The grid's own size: a hidden grid has not laid out its viewport yet.
    const int width = grid->width() - 2 * grid->frameWidth();
    const int height = grid->height() - 2 * grid->frameWidth();
    const int first = Pixels(300);
    grid->setColumnWidth(0, first);
    for (int c = 1; c < columns; ++c)
        grid->setColumnWidth(c, (width - first) / (columns - 1));
    const QColor heading = grid->palette().color(QPalette::Button);
    for (int r = 0; r < rows.size(); ++r) {
        // Rows share the inner height the same way. The loop does not run for an empty rows list,
        // so there is no division by zero.
        grid->setRowHeight(r, height / int(rows.size()));
        for (int c = 0; c < columns; ++c) {
            auto* cell = new QTableWidgetItem(rows[r].value(c));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Cells of the first row or column are headings: button-coloured and centred,
            // overriding the right alignment that values get.
            if (r == 0 || c == 0) {
                cell->setBackground(heading);
                cell->setTextAlignment(Qt::AlignCenter);
            }
            grid->setItem(r, c, cell);
        }
    }
}

QString GridText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* cell = grid->item(row, column);
    return cell ? cell->text() : QString();
}

void ShowModal(QDialog& window, const std::function<int(QDialog&)>& run)
{
    // With no runner, exec() blocks until the window closes. The runner's return value is ignored.
    if (run)
        run(window);
    else
        window.exec();
}

bool IsUserFocusOut(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Only Tab, Backtab and mouse clicks count. Any other focus loss, such as a popup or a focus
    // change made in code, returns false.
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason;
}

} // namespace Ostrel
