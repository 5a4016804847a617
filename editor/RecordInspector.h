#pragma once

#include "NetworkDocument.h"

#include "netfile/FieldEdits.h"
#include "netfile/Layout.h"

#include <QByteArray>
#include <QWidget>

#include <array>
#include <vector>

class FileSession;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The selected record's fields as editors, built from the record layout's field tables: numbers
// typed as the wizard reads them (its conversion functions, the locale's decimal separator),
// references with a "none" choice and additional points by the number the user knows, the
// constants, fill and reserved words shown read-only. Apply (or Enter in a field) checks every
// changed field; only when all are valid does it hand on the changed fields' values, so a refused
// field leaves the record as it was.
//
// With several items selected (or a road), it shows for each kind of item in the selection the
// fields that kind shares: an intersection's cross header, a road's distance and four lanes (both
// directions at once, or each on its own side by side), an additional point's record. A field whose
// value differs between the items shows as mixed (empty), and Apply sets only the fields changed,
// on every item of that kind, as one step.
//
// It shows the document's selection and follows the document: the record is shown again when an
// edit, an undo or a reload changes it. The editors of a record kind are made once, the first
// time such a record is shown, and then only given new values: the field whose Enter applied the
// record lives on through the edit it caused.
class RecordInspector : public QWidget {
    Q_OBJECT
public:
    // With a session, the fields may be edited while the session's file may be; without one, the
    // inspector only shows (setEditable() still sets it).
    explicit RecordInspector(const NetworkDocument& document, const FileSession* session = nullptr, QWidget* parent = nullptr);
    ~RecordInspector() override;

    void setEditable(bool editable);
    // The record shown: the document's selection.
    std::size_t record() const { return document_.selected(); }

    // Checks the changed fields; true and applyRequested() when all are valid (and something
    // changed), else false with each refused field's reason next to it.
    bool apply();
    // The reason shown next to the field with this accessible name, empty when none.
    QString reasonFor(const QString& name) const;

    // The English label of a field of the layout's tables, as the inspector names it.
    static QString fieldLabel(std::string_view name, int line = 0);

    // Whether the road fields set both directions at once (the "Both directions" box).
    bool bothDirections() const;

signals:
    void applyRequested(std::size_t record, const std::vector<netfile::FieldValue>& values);
    // The fields changed for many items: every record named takes its values, as one step.
    void applyToRecordsRequested(const std::vector<netfile::RecordFieldValues>& changes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        netfile::layout::Field field;
        QWidget* editor = nullptr;
        QLabel* reason = nullptr;
        QString shown;     // the text shown when the record was read, to tell a changed field
        bool lineState = false;
    };
    // The editors of one record kind, on a page of their own; the page is in the inspector while
    // a record of its kind is shown, set aside (without a parent) otherwise.
    struct Form {
        QWidget* page = nullptr;
        std::vector<Row> rows;
        QLabel* bytes = nullptr; // bytes placed as no record: shown as they are
    };

    // One kind of item of a selection of many: its fields in a box of their own. Roads have a
    // second set, the back direction's, shown beside the first while both directions are not set
    // as one.
    struct Group {
        QGroupBox* box = nullptr;
        QGridLayout* grid = nullptr;
        std::vector<Row> rows;
        std::vector<Row> backRows;
        std::vector<QWidget*> backWidgets; // captions and editors of the back set
    };
    enum GroupKind { Intersections, Roads, AdPoints };

    // Shows the selected record's current values; typed changes go.
    void showSelected();
    bool showsMany() const;
    void buildMany();
    void showMany();
    void setManyShown(bool shown);
    void addGroupRow(Group& group, const netfile::layout::Field& field, const QString& label, bool lineState, bool back);
    // The row shows the value all the records hold at its field, or mixed when they differ.
    void fillFrom(Row& row, std::span<const std::size_t> records) const;
    bool applyMany();
    // The changed rows' values, appended; false when one is refused.
    bool changedValues(std::vector<Row>& rows, std::vector<netfile::FieldValue>& values) const;
    void showAgainIfIn(std::size_t first, std::size_t end);
    Form& formFor(netfile::RecordKind kind);
    void showForm(Form* form);
    void addRow(Form& form, QGridLayout* grid, const netfile::layout::Field& field, const QString& label, bool lineState);
    struct PlacedRow {
        Row row;
        QLabel* caption = nullptr;
    };
    PlacedRow placeRow(QGridLayout* grid, int r, int c, const netfile::layout::Field& field, const QString& label, bool lineState);
    QWidget* makeEditor(const Row& row);
    // The editor shows the field's value in bytes, and takes typing while the file may be edited.
    void fill(Row& row, std::span<const std::uint8_t> bytes) const;
    static QString currentText(const Row& row);
    // The value to store for a changed field, or a reason it is refused.
    bool parse(const Row& row, std::uint32_t& value, QString& reason) const;

    const NetworkDocument& document_;
    bool editable_ = false;
    QLabel* heading_;
    QVBoxLayout* body_;
    QPushButton* applyButton_;
    std::array<Form, 6> forms_; // by netfile::RecordKind
    Form* shown_ = nullptr;
    QWidget* manyPage_ = nullptr; // the groups, in the inspector while many items are shown
    bool manyShown_ = false;
    std::array<Group, 3> groups_;  // by GroupKind
    QCheckBox* bothDirections_ = nullptr;
};
