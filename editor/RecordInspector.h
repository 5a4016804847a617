#pragma once

#include "NetworkDocument.h"

#include "netfile/FieldEdits.h"
#include "netfile/Layout.h"

#include <QByteArray>
#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

// The selected record's fields as editors, built from the record layout's field tables: numbers
// typed as the wizard reads them (its conversion functions, the locale's decimal separator),
// references with a "none" choice and additional points by the number the user knows, the
// constants, fill and reserved words shown read-only. Apply (or Enter in a field) checks every
// changed field; only when all are valid does it hand on the changed fields' values, so a refused
// field leaves the record as it was. It follows the document: the selected record, shown again
// when an edit, an undo or a reload changes it.
class RecordInspector : public QWidget {
    Q_OBJECT
public:
    explicit RecordInspector(const NetworkDocument& document, QWidget* parent = nullptr);

    // Shows the record's current values (NetworkDocument::NoRecord: none); typed changes go. The
    // document's selection is shown by itself.
    void showRecord(std::size_t record);
    void setEditable(bool editable);
    std::size_t record() const { return record_; }

    // Checks the changed fields; true and applyRequested() when all are valid (and something
    // changed), else false with each refused field's reason next to it.
    bool apply();
    // The reason shown next to the field with this accessible name, empty when none.
    QString reasonFor(const QString& name) const;

    // The English label of a field of the layout's tables, as the inspector names it.
    static QString fieldLabel(std::string_view name, int line = 0);

signals:
    void applyRequested(std::size_t record, const std::vector<netfile::FieldValue>& values);

private:
    struct Row {
        netfile::layout::Field field;
        QWidget* editor = nullptr;
        QLabel* reason = nullptr;
        QString shown;     // the text shown when the record was read, to tell a changed field
        bool lineState = false;
    };

    void clearRows();
    void showAgainIfIn(std::size_t first, std::size_t end);
    void addRow(const netfile::layout::Field& field, const QString& label, bool lineState,
                std::span<const std::uint8_t> bytes);
    QWidget* makeEditor(Row& row, std::span<const std::uint8_t> bytes);
    static QString currentText(const Row& row);
    // The value to store for a changed field, or a reason it is refused.
    bool parse(const Row& row, std::uint32_t& value, QString& reason) const;

    const NetworkDocument& document_;
    std::size_t record_ = NetworkDocument::NoRecord;
    bool editable_ = false;
    QLabel* heading_;
    QWidget* form_;
    QGridLayout* grid_;
    QPushButton* applyButton_;
    std::vector<Row> rows_;
};
