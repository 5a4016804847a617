#pragma once

#include <QAbstractListModel>
#include <QListView>

namespace ui {

// The entries 0 .. count-1, formatted when a row is drawn: a list of 65535 numbers costs
// nothing to fill.
class NumberListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int count() const { return count_; }
    void setCount(int count);

private:
    int count_ = 0;
};

// A single-selection list box of consecutive numbers with 13 px rows.
class NumberList final : public QListView {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 13;

    explicit NumberList(QWidget* parent = nullptr);

    // Replaces the entries by 0 .. count-1 (none for a count of 0 or less), nothing selected.
    void fill(int count);
    void clear();
    int count() const;
    QString itemText(int row) const;

    // The selected entry, -1 when none is.
    int selectedIndex() const;
    void setSelectedIndex(int row);

private:
    NumberListModel* model_;
};

} // namespace ui
