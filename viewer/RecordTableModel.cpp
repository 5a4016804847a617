/*
 * Presents the document's records to Qt views as a flat table, decoding a row's bytes into text
 * only when data() is asked for it. The model keeps its own row count and problem row, which
 * follow the document only through documentReset() and documentGrew(). Whoever changes the
 * document must therefore call the matching one afterwards, before a view asks for rows again.
 */
#include "RecordTableModel.h"

#include <QBrush>
#include <QColor>
#include <QStringList>

#include <bit>
#include <charconv>

namespace {

std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

float f32At(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(u16At(b, at)) |
                                (static_cast<std::uint32_t>(u16At(b, at + 2)) << 16));
}

// The shortest text that reads back to the same float32.
QString number(float value)
{
    // Ample for the shortest form of a float. to_chars writes no terminating zero, so the length
    // comes from result.ptr, and it ignores the locale: the separator is always a point.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, result.ptr - text);
}

QString floatAt(std::span<const std::uint8_t> b, std::size_t at) { return number(f32At(b, at)); }

QString mainRef(std::uint16_t ref)
{
    return ref == 0xFFFF ? RecordTableModel::tr("none") : RecordTableModel::tr("point %1").arg(ref);
}

QString adRef(std::uint16_t ref)
{
    // Additional points are numbered from 0x8000, so 0x8003 shows as 3.
    return ref == 0xFFFF ? RecordTableModel::tr("none")
                         : RecordTableModel::tr("additional point %1").arg(static_cast<std::uint16_t>(ref - 0x8000));
}

QString lineState(std::uint8_t state)
{
    switch (state) {
    case 0: return RecordTableModel::tr("Not active");
    case 1: return RecordTableModel::tr("Train");
    case 2: return RecordTableModel::tr("Active");
    case 3: return RecordTableModel::tr("Parking");
    default: return RecordTableModel::tr("state %1").arg(state);
    }
}

} // namespace

RecordTableModel::RecordTableModel(const NetworkDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document)
{
}

// Answers with rows_, not the document's current count, since views must be told of new rows
// before they see them. A valid parent has no children in a flat table.
int RecordTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int RecordTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Counts from 0, so the row label equals the record's index in the document.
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
    // Safe to index only while the document holds at least rows_ records, hence the need for
    // documentReset() after a clear().
    const NetworkDocument::Record& record = document_.records()[row];
    if (role == Qt::BackgroundRole && index.row() == problemRow_)
        return QBrush(QColor(255, 190, 190));
    if (role == Qt::TextAlignmentRole && index.column() == OffsetColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case OffsetColumn: return QVariant::fromValue<qulonglong>(record.offset);
    case RecordColumn: return recordName(record);
    case FieldsColumn: return fieldsText(record, document_.recordBytes(row));
    default: return {};
    }
}

QString RecordTableModel::recordName(const NetworkDocument::Record& record)
{
    using Kind = NetworkDocument::Kind;
    switch (record.kind) {
    case Kind::NetworkHeader: return tr("Network header");
    case Kind::CrossHeader: return tr("Intersection %1").arg(record.cross);
    case Kind::PointInteraction: return tr("Intersection %1, point %2").arg(record.cross).arg(record.point);
    case Kind::AdPointsHeader: return tr("Additional-points header");
    case Kind::AdPointRecord: return tr("Additional point %1").arg(record.adPoint);
    case Kind::Unknown: break;
    }
    return tr("Unknown bytes");
}

// Reads at fixed offsets without checking the length, so b must be the whole record, as
// recordBytes() returns it.
QString RecordTableModel::fieldsText(const NetworkDocument::Record& record, std::span<const std::uint8_t> b)
{
    using Kind = NetworkDocument::Kind;
    switch (record.kind) {
    case Kind::NetworkHeader:
        return tr("format %1, intersections %2").arg(static_cast<std::uint32_t>(u16At(b, 0) | (u16At(b, 2) << 16))).arg(u16At(b, 4));
    case Kind::CrossHeader:
        // One arg() call fills its placeholders in a single pass, so inserted text is not searched
        // for further % marks.
        return tr("X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9")
            .arg(floatAt(b, 0), floatAt(b, 4), floatAt(b, 8), b[12] ? tr("yes") : tr("no"), floatAt(b, 16),
                 adRef(u16At(b, 20)), adRef(u16At(b, 22)), adRef(u16At(b, 24)), adRef(u16At(b, 26)));
    case Kind::PointInteraction: {
        QStringList lines;
        // Four blocks of 8 bytes start at 20, with the state at +2 and the distance at +4. The
        // last has them at 46 and 48 and ends at 52, the record's size.
        for (std::size_t k = 0; k < 4; ++k)
            lines << tr("%1 at %2 m").arg(lineState(b[20 + 8 * k + 2]), floatAt(b, 20 + 8 * k + 4));
        return tr("linked %1, distance %2, lines: %3").arg(mainRef(u16At(b, 0)), floatAt(b, 4), lines.join(QStringLiteral("; ")));
    }
    case Kind::AdPointsHeader:
        return tr("additional points %1").arg(u16At(b, 0));
    case Kind::AdPointRecord:
        return tr("X %1, Y %2, Z %3, speed factor %4, real position %5 and %6, general position %7 and %8")
            .arg(floatAt(b, 0), floatAt(b, 4), floatAt(b, 8), floatAt(b, 12), mainRef(u16At(b, 16)), adRef(u16At(b, 18)),
                 mainRef(u16At(b, 20)), mainRef(u16At(b, 22)));
    case Kind::Unknown: {
        QStringList hex;
        // Bytes after the last record form a single row of any length, so only the first 16 are
        // written out.
        for (std::size_t i = 0; i < std::min<std::size_t>(b.size(), 16); ++i)
            hex << QStringLiteral("%1").arg(b[i], 2, 16, QLatin1Char('0'));
        return hex.join(QLatin1Char(' ')) + (b.size() > 16 ? QStringLiteral(" …") : QString());
    }
    }
    return {};
}

void RecordTableModel::documentReset()
{
    beginResetModel();
    rows_ = static_cast<int>(document_.records().size());
    problemRow_ = document_.summary().firstProblemRecord;
    endResetModel();
}

// Handles growth only: existing rows are taken as unchanged, apart from the problem mark.
void RecordTableModel::documentGrew()
{
    const int rows = static_cast<int>(document_.records().size());
    if (rows > rows_) {
        // The last row is inclusive: going from 10 to 13 records announces rows 10 to 12.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    const long problem = document_.summary().firstProblemRecord;
    if (problem != problemRow_) {
        const long old = problemRow_;
        // Set before the signals, because views answer them by calling data(). rows_ is already
        // raised too, so a problem in a row just added passes the range test. Both the old and the
        // new row are redrawn, and -1 is skipped.
        problemRow_ = problem;
        for (long row : {old, problem})
            if (row >= 0 && row < rows_)
                emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), ColumnCount - 1));
    }
}
