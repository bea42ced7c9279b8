/*
 * Implements the grid cells that hand typed text to a shared store callback before taking it, and
 * the helpers that post work or a message to run after the current event.
 */
#include "grid_cells.h"

#include "reporting.h"

#include <QCoreApplication>
#include <QTableWidget>

namespace Ostrel {

namespace {

class StoredCell : public QTableWidgetItem {
public:
    StoredCell(const QString& text, std::shared_ptr<const CellStore> store)
        : QTableWidgetItem(text), store(std::move(store))
    {
    }

    void setData(int role, const QVariant& value) override
    {
        // Only display or edit text set while the item sits in a table counts as typed; other
        // roles, and text set before insertion, pass straight through.
        const bool typed = (role == Qt::EditRole || role == Qt::DisplayRole) && tableWidget();
        // A change to a cell that is not editable, or one the store refuses, is dropped, so the
        // cell keeps its text; unchanged text passes through.
        if (typed && value.toString() != text() && (!(flags() & Qt::ItemIsEditable) || !stored(value.toString())))
            return;
        QTableWidgetItem::setData(role, value);
    }

private:
    bool stored(const QString& typed) const
    {
        // A refusal from the store is told as it stands; a thrown database or file error is told
        // with the column heading and also counts as a refusal.
        try {
            const std::optional<QString> refusal = (*store)(*this, typed);
            if (refusal)
                TellAfterEdit(*refusal);
            return !refusal;
        } catch (const Dao::Error& e) {
            TellAfterEdit(WritingError(heading(), e.description()), Icon::Exclamation);
        } catch (const FileError& e) {
            TellAfterEdit(WritingError(heading(), e.message()), Icon::Exclamation);
        }
        return false;
    }

    QString heading() const
    {
        const QTableWidgetItem* h = tableWidget()->horizontalHeaderItem(column());
        return h ? h->text() : QString();
    }

    std::shared_ptr<const CellStore> store;
};

} // namespace

StoredCells::StoredCells(CellStore store) : store(std::make_shared<const CellStore>(std::move(store))) {}

QTableWidgetItem* StoredCells::make(const QString& text) const
{
    return new StoredCell(text, store);
}

void AfterEdit(QObject* context, std::function<void()> step)
{
    // Queued, so step runs from the event loop after the current event; Qt drops it if context is
    // destroyed first.
    QMetaObject::invokeMethod(context, std::move(step), Qt::QueuedConnection);
}

// The application is the context: the message is told even when the edit
// was committed by a click that closes the window.
void TellAfterEdit(const QString& message, Icon icon)
{
    AfterEdit(QCoreApplication::instance(), [message, icon] { MsgBox(message, Buttons::OK, icon); });
}

} // namespace Ostrel
