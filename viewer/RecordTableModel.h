#pragma once

#include "NetworkDocument.h"

#include <QAbstractTableModel>

// Every record of the document in file order: offset, record, decoded fields. Rows are
// formatted when a view asks for them, so a file of 300,000 records opens at once.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { OffsetColumn, RecordColumn, FieldsColumn, ColumnCount };

    explicit RecordTableModel(const NetworkDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The document was read again from its start.
    void documentReset();
    // The document read on; rows beyond the ones shown are new.
    void documentGrew();

    static QString recordName(const NetworkDocument::Record& record);
    static QString fieldsText(const NetworkDocument::Record& record, std::span<const std::uint8_t> bytes);

private:
    const NetworkDocument& document_;
    int rows_ = 0;
    long problemRow_ = -1;
};
