/*
 * Shows the numbers 0 to count-1 in a list box while storing only the count. The view asks the
 * model for a row's text, and the model formats the row number on the spot. Filling and clearing
 * both end in setCount, whose model reset also drops the view's selection.
 */
#include "NumberList.h"

#include "Controls.h"

namespace ui {
int NumberListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant NumberListModel::data(const QModelIndex& index, int role) const
{
    // itemText relies on this: model_->index gives an invalid index for an absent row, which comes
    // out as an empty string.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_)
        return {};
    return QString::number(index.row());
}

void NumberListModel::setCount(int count)
{
    beginResetModel();
    count_ = count > 0 ? count : 0;
    endResetModel();
}

NumberList::NumberList(QWidget* parent) : QListView(parent), model_(new NumberListModel(this))
{
    setModel(model_);
    setItemDelegate(makeRowHeightDelegate(ItemHeight, this));
    // Every row has the same height: the view lays out 65535 rows without asking each one.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void NumberList::fill(int count)
{
    model_->setCount(count);
}

void NumberList::clear()
{
    model_->setCount(0);
}

int NumberList::count() const
{
    return model_->count();
}

QString NumberList::itemText(int row) const
{
    return model_->data(model_->index(row), Qt::DisplayRole).toString();
}

int NumberList::selectedIndex() const
{
    // Reads the selection and not the current index, because clearSelection in setSelectedIndex
    // leaves the current index where it was.
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void NumberList::setSelectedIndex(int row)
{
    if (row < 0 || row >= count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = model_->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

} // namespace ui
