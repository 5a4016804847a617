#pragma once

#include "NetworkDocument.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QStringList>

// Every record of the document in file order: offset, record, decoded fields. Rows are
// formatted when a view asks for them, so a file of 300,000 records opens at once. Follows the
// document's signals.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { OffsetColumn, RecordColumn, FieldsColumn, ColumnCount };

    explicit RecordTableModel(const NetworkDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString recordName(const netfile::RecordEntry& record);
    // The names of a line's states, by their codes (netfile::LineState), as the table and the
    // inspector show them.
    static QStringList lineStateNames();
    static QString fieldsText(const netfile::RecordEntry& record, std::span<const std::uint8_t> bytes);

private:
    // The document was read again from its start.
    void documentReset();
    // The document read on; rows from firstChanged on are new or changed.
    void documentGrew(std::size_t firstChanged);
    // The records [first, end) changed, the number of records did not.
    void recordsChanged(std::size_t first, std::size_t end);
    // The row the file first goes wrong at is marked: shows the document's.
    void updateProblemRow();

    const NetworkDocument& document_;
    int rows_ = 0;
    std::size_t problemRow_ = NetworkDocument::NoRecord;
};

// The records as a table, one row a record, whose current row is the document's selection: a row
// chosen selects its record, and the document's selection (from the map, the problem list, an
// edit) becomes the current row.
class RecordTableView : public QTableView {
    Q_OBJECT
public:
    explicit RecordTableView(NetworkDocument& document, QWidget* parent = nullptr);
    // Scrolls the record's row into sight.
    void reveal(std::size_t record);

private:
    QModelIndex rowOf(std::size_t record) const;
    void showSelected();

    NetworkDocument& document_;
    RecordTableModel* model_;
    bool showing_ = false; // the document's selection being shown: no row taken from it
};
