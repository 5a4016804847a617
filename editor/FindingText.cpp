#include "FindingText.h"

#include "netfile/FieldText.h"

#include "netfile/Layout.h"
#include "netfile/Records.h"

#include <QStringList>

#include <bit>
#include <cmath>

using netfile::FindingKind;

namespace {

QString hexBytes(std::span<const std::uint8_t> bytes) { return QString::fromStdString(netfile::hexBytes(bytes)); }

// The constant block every point record carries, as the encoder writes it.
QString designedPointConstants()
{
    netfile::PointInteraction record{};
    netfile::PointInteractionEncoder(record).setConstants();
    using L = netfile::layout::PointInteraction;
    return hexBytes(std::span(record).subspan(L::ConstantFloat, L::ConstantsEnd - L::ConstantFloat));
}

} // namespace

QString FindingText::describe(const netfile::Finding& f)
{
    const QString intersection = tr("intersection %1").arg(f.number);
    const QString point = tr("intersection %1, point %2").arg(f.number).arg(f.point);
    const QString line = tr("intersection %1, point %2, line %3").arg(f.number).arg(f.point).arg(f.line);
    const QString additionalPoint = tr("additional point %1").arg(f.number);
    const bool nan = std::isnan(std::bit_cast<float>(static_cast<std::uint32_t>(f.found)));
    // The four float fields that cross headers and additional-point records share by name.
    const auto floatField = [&] {
        const bool cross = f.kind == FindingKind::CrossValueNotFinite;
        namespace L = netfile::layout;
        if (f.field == (cross ? L::CrossHeader::X : L::AdPointRecord::X))
            return QStringLiteral("X");
        if (f.field == (cross ? L::CrossHeader::Y : L::AdPointRecord::Y))
            return QStringLiteral("Y");
        if (f.field == (cross ? L::CrossHeader::Z : L::AdPointRecord::Z))
            return QStringLiteral("Z");
        return tr("speed factor");
    };
    const auto notFinite = [&](const QString& what) { return nan ? tr("%1 is NaN").arg(what) : tr("%1 is infinite").arg(what); };
    const auto endsEarly = [&](const QString& expected, bool besidesAll, bool besidesAdPoints) {
        QString text = f.found > 0 ? tr("the file ends early: expected %1 (only %2 bytes of it are there)").arg(expected).arg(f.found)
                                   : tr("the file ends early: expected %1").arg(expected);
        const int missing = static_cast<int>(f.count);
        if (besidesAll)
            return text + tr(", %n record(s) missing besides the intersections and additional points", nullptr, missing);
        if (besidesAdPoints)
            return text + tr(", %n record(s) missing besides the additional points", nullptr, missing);
        return text + tr(", %n record(s) missing", nullptr, missing);
    };

    switch (f.kind) {
    case FindingKind::NotANetworkFile:
        return tr("not a network file: the format value is %1, expected %2").arg(f.found).arg(f.expected);
    case FindingKind::NoIntersections:
        return tr("the header counts 0 intersections");
    case FindingKind::NetworkHeaderReserved:
        return tr("the network header's reserved field is %1, not 0").arg(f.found);
    case FindingKind::FileTooLarge:
        return tr("the file is larger than any network file can be (%1 bytes)").arg(f.expected);
    case FindingKind::CrossInsteadOfPoint:
        return tr("%1: found a cross header instead of a point record (a point record is missing, or \"SetCross\" was pressed twice)").arg(point);
    case FindingKind::CrossBeyondCount:
        return tr("%1: the header counts %2 intersections, but another cross header follows").arg(intersection).arg(f.expected);
    case FindingKind::PointBeforeFirstCross:
        return tr("%1: expected its cross header, found a point record").arg(intersection);
    case FindingKind::FifthPoint:
        return tr("%1: a point record after its four points (a point record doubled, or \"SetIntForOnePoint\" pressed once too often)")
            .arg(intersection);
    case FindingKind::NotAPointRecord: {
        using L = netfile::layout::PointInteraction;
        return tr("%1: not a point record: the constant bytes at +%2..+%3 are %4, a point record has %5")
            .arg(point)
            .arg(L::ConstantFloat)
            .arg(L::ConstantsEnd - 1)
            .arg(hexBytes(f.bytes), designedPointConstants());
    }
    case FindingKind::FewerIntersections:
        return f.found == 0 ? tr("the header counts %1 intersections, but the file holds 0 (the additional-points header follows the network header directly)")
                                  .arg(f.expected)
                            : tr("the header counts %1 intersections, but the file holds %2 (the additional-points header follows intersection %3)")
                                  .arg(f.expected)
                                  .arg(f.found)
                                  .arg(f.found - 1);
    case FindingKind::AdPointsHeaderReserved:
        return tr("the additional-points header's reserved field is %1, not 0").arg(f.found);
    case FindingKind::CrossValueNotFinite:
        return intersection + QStringLiteral(": ") + notFinite(floatField());
    case FindingKind::LinkedPointOutOfRange:
        return tr("%1: linked point %2 is neither 65535 (an empty point) nor an intersection of the file (0 to %3 - 1)")
            .arg(point)
            .arg(f.found)
            .arg(f.expected);
    case FindingKind::PointDistanceNotFinite:
        return point + QStringLiteral(": ") + notFinite(tr("distance"));
    case FindingKind::LineStateInvalid:
        return tr("%1: state byte %2 is none of 0 to 3").arg(line).arg(f.found);
    case FindingKind::LineConstantNotZero:
        return tr("%1: constant is %2, not 0").arg(line).arg(f.found);
    case FindingKind::LineDistanceNotFinite:
        return line + QStringLiteral(": ") + notFinite(tr("distance"));
    case FindingKind::AdPointValueNotFinite:
        return additionalPoint + QStringLiteral(": ") + notFinite(floatField());
    case FindingKind::AdPointReferenceOutOfRange:
        return tr("%1: real position's additional point %2 is not below the additional-point count %3")
            .arg(additionalPoint)
            .arg(f.found)
            .arg(f.expected);
    case FindingKind::CrossReferenceOutOfRange:
        return tr("%1: additional point %2 refers to additional point %3, not below the additional-point count %4")
            .arg(intersection)
            .arg(f.point)
            .arg(f.found)
            .arg(f.expected);
    case FindingKind::EmptyFile:
        return tr("the file is empty");
    case FindingKind::EndsBeforeNetworkHeader:
        return endsEarly(tr("the network header"), true, false);
    case FindingKind::EndsBeforeCrossHeader:
        return endsEarly(tr("intersection %1's cross header").arg(f.number), false, true);
    case FindingKind::EndsBeforePoint:
        return endsEarly(point, false, true);
    case FindingKind::EndsBeforeAdPointsHeader:
        return endsEarly(tr("the additional-points header"), false, true);
    case FindingKind::EndsBeforeAdPoint:
        return endsEarly(additionalPoint, false, false);
    case FindingKind::RunsOn:
        return tr("the file runs on %1 bytes after the last expected record").arg(f.count);
    case FindingKind::NotCheckedFromHere:
        return tr("not checked from here on (%1 bytes up to the end of the file)").arg(f.count);
    case FindingKind::FindingsNotListed:
        return tr("%n more finding(s) from here on are counted but not listed", nullptr, static_cast<int>(f.count));
    }
    return {};
}
