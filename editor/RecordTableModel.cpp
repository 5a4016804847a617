/*
 * Shows the document's records as a read-only table, one row per record, and ties the table's
 * current row to the document's selection. The model stores no text: it keeps a row count and the
 * row to mark as a problem, and decodes a record's bytes when a view asks for a cell. Document
 * signals bring those two values up to date and tell the view which rows to reset, add, remove or
 * repaint. The selection travels both ways: a row picked by the user goes to the document, whose
 * selection signal then makes the view highlight the matching rows. A flag set during that
 * highlighting stops it from being taken for another pick.
 */
#include "RecordTableModel.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QStringList>

#include "LocaleText.h"

#include "netfile/FieldText.h"
#include "netfile/RecordValue.h"
#include "netfile/Records.h"

#include <algorithm>
#include <variant>

namespace {

// The shortest text that reads back to the same float32, as the inspector shows it.
QString number(float value) { return localetext::floatText(value); }

// The stored value goes through the same conversion as a typed reference, so the table gives the
// number a user would type. A stored value for which the conversion yields nothing reads as
// "none".
QString mainRef(std::uint16_t stored)
{
    const auto typed = netfile::typedReference(netfile::layout::FieldKind::MainRef, stored);
    return typed ? RecordTableModel::tr("point %1").arg(*typed) : RecordTableModel::tr("none");
}

QString adRef(std::uint16_t stored)
{
    const auto typed = netfile::typedReference(netfile::layout::FieldKind::AdRef, stored);
    return typed ? RecordTableModel::tr("additional point %1").arg(*typed) : RecordTableModel::tr("none");
}

// The state is an index into the names, so 1 gives "Train". A byte past the last name is still
// shown, by its number: 7 gives "state 7".
QString lineState(std::uint8_t state)
{
    const QStringList names = RecordTableModel::lineStateNames();
    return state < names.size() ? names[state] : RecordTableModel::tr("state %1").arg(state);
}

// A record's fields in one line of the table.
struct Fields {
    QString operator()(const netfile::NetworkHeaderValues& v) const
    {
        return RecordTableModel::tr("format %1, intersections %2").arg(v.format).arg(v.intersectionCount);
    }
    QString operator()(const netfile::CrossHeaderValues& v) const
    {
        // The nine texts go in with one call, which replaces all the markers in a single pass, so
        // inserted text is not searched for markers again.
        return RecordTableModel::tr("X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9")
            .arg(number(v.x), number(v.y), number(v.z), v.trafficLight ? RecordTableModel::tr("yes") : RecordTableModel::tr("no"),
                 number(v.speedFactor), adRef(v.additionalPoints[0]), adRef(v.additionalPoints[1]), adRef(v.additionalPoints[2]),
                 adRef(v.additionalPoints[3]));
    }
    QString operator()(const netfile::PointInteractionValues& v) const
    {
        QStringList lines;
        for (const auto& line : v.lines)
            lines << RecordTableModel::tr("%1 at %2 m").arg(lineState(line.state), number(line.distance));
        return RecordTableModel::tr("linked %1, distance %2, lines: %3").arg(mainRef(v.linkedPoint), number(v.distance), lines.join(QStringLiteral("; ")));
    }
    QString operator()(const netfile::AdPointsHeaderValues& v) const
    {
        return RecordTableModel::tr("additional points %1").arg(v.additionalPointCount);
    }
    QString operator()(const netfile::AdPointRecordValues& v) const
    {
        return RecordTableModel::tr("X %1, Y %2, Z %3, speed factor %4, real position %5 and %6, general position %7 and %8")
            .arg(number(v.x), number(v.y), number(v.z), number(v.speedFactor), mainRef(v.realFirst), adRef(v.realSecond),
                 mainRef(v.generalFirst), mainRef(v.generalSecond));
    }
    QString operator()(const netfile::UnplacedBytes& v) const
    {
        // The view stops at 16 bytes or at the end of the data, whichever comes first. A run of 20
        // bytes shows 16 and an ellipsis; one of 16 shows them all without it.
        const std::span<const std::uint8_t> shown(v.bytes.data(), std::min<std::size_t>(v.bytes.size(), 16));
        return QString::fromStdString(netfile::hexBytes(shown)).toLower() + (v.bytes.size() > 16 ? QStringLiteral(" …") : QString());
    }
};

} // namespace

RecordTableModel::RecordTableModel(const NetworkDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document)
{
    connect(&document_, &NetworkDocument::contentReset, this, &RecordTableModel::documentReset);
    connect(&document_, &NetworkDocument::recordsGrew, this, &RecordTableModel::documentGrew);
    connect(&document_, &NetworkDocument::recordsRechecked, this, &RecordTableModel::recordsChanged);
    documentReset();
}

// The count is the model's own, not the document's current size, so views see it change only
// inside the begin and end calls below. A valid parent has no rows because the table is flat.
int RecordTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int RecordTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section;
    switch (section) {
    case OffsetColumn: return tr("Offset");
    case RecordColumn: return tr("Record");
    case FieldsColumn: return tr("Fields");
    default: return {};
    }
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const netfile::RecordEntry& record = document_.records()[row];
    // The row tested here is below the row count, so a problem row outside the table colours
    // nothing.
    if (role == Qt::BackgroundRole && row == problemRow_)
        return QBrush(QColor(255, 190, 190));
    if (role == Qt::TextAlignmentRole && index.column() == OffsetColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The fields are often wider than their column: the whole text on hovering.
    if (role == Qt::ToolTipRole && index.column() == FieldsColumn)
        return fieldsText(record, document_.recordBytes(row));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case OffsetColumn: return QVariant::fromValue<qulonglong>(record.offset);
    case RecordColumn: return recordName(record);
    case FieldsColumn: return fieldsText(record, document_.recordBytes(row));
    default: return {};
    }
}

QStringList RecordTableModel::lineStateNames()
{
    // The list's order is part of its meaning, since callers index it by the stored state. The
    // assertion stops the build if the number of states changes, but it can't notice a changed
    // order.
    static_assert(netfile::LineStateNames.size() == 4, "a name for each state");
    return {tr("Not active"), tr("Train"), tr("Active"), tr("Parking")};
}

QString RecordTableModel::recordName(const netfile::RecordEntry& record)
{
    switch (record.kind) {
    case netfile::RecordKind::NetworkHeader: return tr("Network header");
    case netfile::RecordKind::CrossHeader: return tr("Intersection %1").arg(record.number);
    case netfile::RecordKind::PointInteraction: return tr("Intersection %1, point %2").arg(record.number).arg(record.point);
    case netfile::RecordKind::AdPointsHeader: return tr("Additional-points header");
    case netfile::RecordKind::AdPointRecord: return tr("Additional point %1").arg(record.number);
    case netfile::RecordKind::Unplaced: break;
    }
    return tr("Unknown bytes");
}

// Decoding yields a variant, and the visit picks the Fields overload for the type it holds. A new
// alternative in that variant needs an overload there, or this line won't compile.
QString RecordTableModel::fieldsText(const netfile::RecordEntry& record, std::span<const std::uint8_t> bytes)
{
    return std::visit(Fields{}, netfile::decodeRecord(record.kind, bytes));
}

void RecordTableModel::documentReset()
{
    beginResetModel();
    rows_ = static_cast<int>(document_.records().size());
    problemRow_ = document_.firstProblemRecord();
    endResetModel();
}

// Removal comes first, then the repaint of surviving rows, then insertion, so each signal uses row
// numbers valid at that moment. With 100 rows, 105 records and a first change at 98, rows 98 and
// 99 are repainted and 100 to 104 inserted. With 97 records and a first change at 95, rows 97 to
// 99 are removed and 95 and 96 repainted.
void RecordTableModel::documentGrew(std::size_t firstChanged)
{
    const int rows = static_cast<int>(document_.records().size());
    const int changed = static_cast<int>(std::min<std::size_t>(firstChanged, static_cast<std::size_t>(rows)));
    // Rows the reader settled differently now that more bytes are there: at most a few at the end.
    if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (changed < rows_)
        emit dataChanged(index(changed, 0), index(rows_ - 1, ColumnCount - 1));
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    // This waits until the row count is final, so a problem in a row just added counts as inside
    // the table.
    updateProblemRow();
}

// The end is exclusive: 3 and 6 repaint rows 3 to 5. It is cut to the table's size, and an empty
// range repaints nothing, yet the problem row is still looked up again.
void RecordTableModel::recordsChanged(std::size_t first, std::size_t end)
{
    const auto rows = static_cast<std::size_t>(rows_);
    end = std::min(end, rows);
    if (first < end)
        emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(end - 1), ColumnCount - 1));
    updateProblemRow();
}

void RecordTableModel::updateProblemRow()
{
    const std::size_t problem = document_.firstProblemRecord();
    if (problem != problemRow_) {
        const std::size_t old = problemRow_;
        // The new value is stored before the signals because a view may call data() in response.
        // Both rows need a repaint, one to lose the colour and one to gain it.
        problemRow_ = problem;
        for (std::size_t row : {old, problem})
            if (row < static_cast<std::size_t>(rows_))
                emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), ColumnCount - 1));
    }
}

// The model is created before the body runs, so its connection to the document's reset precedes
// the view's. Slots run in connection order, so the model already has its new row count when the
// view looks up the selection.
RecordTableView::RecordTableView(NetworkDocument& document, QWidget* parent)
    : QTableView(parent), document_(document), model_(new RecordTableModel(document, this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Fixed row heights and no fitting to contents: the view then asks only for the rows it shows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(RecordTableModel::OffsetColumn, 80);
    setColumnWidth(RecordTableModel::RecordColumn, 170);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!showing_) // a row the user picked, not the document's current one shown
            document_.select(current.isValid() ? static_cast<std::size_t>(current.row()) : NetworkDocument::NoRecord);
    });
    // A row selected without moving the current one (as assistive technology selects) becomes
    // the current record too.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (showing_)
            return;
        const QModelIndexList rows = selectionModel()->selectedRows();
        // Making the row current sets off the handler above, which passes it to the document.
        if (rows.size() == 1 && rows.first().row() != currentIndex().row())
            setCurrentIndex(rows.first());
    });
    connect(&document_, &NetworkDocument::selectionChanged, this, &RecordTableView::showSelected);
    // A reset table keeps no current row: the document's selection is shown again.
    connect(&document_, &NetworkDocument::contentReset, this, &RecordTableView::showSelected);
}

// A record at or past the row count gives an invalid index, which callers take as no row.
QModelIndex RecordTableView::rowOf(std::size_t record) const
{
    return record < static_cast<std::size_t>(model_->rowCount()) ? model_->index(static_cast<int>(record), 0) : QModelIndex();
}

void RecordTableView::showSelected()
{
    const QModelIndex index = rowOf(document_.selected());
    // The selection model signals during the call, so the flag must be up beforehand. Otherwise
    // the handlers would send this row back to the document as a pick.
    showing_ = true;
    if (index != currentIndex())
        setCurrentIndex(index);
    showing_ = false;
    // The records of every item selected, in runs of rows: a network selected whole is a few ranges.
    const std::vector<std::size_t> records = document_.selectedRecords();
    QItemSelection rows;
    const int last = model_->columnCount() - 1;
    const int count = model_->rowCount();
    // Each pass takes one run of consecutive numbers: 4, 5, 6, 9 becomes rows 4 to 6 and row 9. A
    // run whose last record is past the table adds no range.
    for (std::size_t i = 0; i < records.size();) {
        std::size_t end = i + 1;
        while (end < records.size() && records[end] == records[end - 1] + 1)
            ++end;
        if (records[end - 1] < static_cast<std::size_t>(count))
            rows.append(QItemSelectionRange(model_->index(static_cast<int>(records[i]), 0), model_->index(static_cast<int>(records[end - 1]), last)));
        i = end;
    }
    // The current row is highlighted even when it isn't among the selected records. The binary
    // search relies on those being in ascending order.
    if (index.isValid() && !std::binary_search(records.begin(), records.end(), static_cast<std::size_t>(index.row())))
        rows.append(QItemSelectionRange(model_->index(index.row(), 0), model_->index(index.row(), last)));
    showing_ = true;
    // Going through the selection model allows several ranges at once, though the view's mode
    // limits the user to a single row. The old highlight is replaced, so an empty list clears it.
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    showing_ = false;
}

// Only scrolls; the current row and the selection stay as they are. A record without a row is
// ignored.
void RecordTableView::reveal(std::size_t record)
{
    if (const QModelIndex index = rowOf(record); index.isValid())
        scrollTo(index);
}
