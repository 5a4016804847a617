/*
 * Turns findings and repairs into translated sentences. describe asks words for the sentence of
 * the finding's kind and adds the check's name; words hands a wrong press to describePress and the
 * road part of a distance warning to roadText. describeRepair and describeDistanceFix build on the
 * same two helpers. Nothing is kept between calls: a sentence depends on the finding, the
 * translation and the locale. The number, point, line, found, expected and count of a finding
 * change meaning with its kind, so a case must read them as that kind uses them.
 */
#include "FindingText.h"

#include "LocaleText.h"

#include "netfile/Alignment.h"
#include "netfile/Consistency.h"
#include "netfile/ConsistencyPayload.h"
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
    // The record starts as zeros and the encoder fills in the constants, so the expected bytes
    // shown to the user follow the encoder and need no second copy here.
    netfile::PointInteraction record{};
    netfile::PointInteractionEncoder(record).setConstants();
    using L = netfile::layout::PointInteraction;
    // ConstantsEnd is one past the last constant byte, so the difference is the length of the
    // block. Lengths are needed here because subspan takes an offset and a count, not two offsets.
    return hexBytes(std::span(record).subspan(L::ConstantFloat, L::ConstantsEnd - L::ConstantFloat));
}

// A length in metres, in zarn check's digits with the window's decimal separator, as every
// field shows them: "45", "141,42" in Russian.
QString metres(float value) { return localetext::floatText(value); }


} // namespace

// Gives the part of a distance sentence that follows "than", "not" or "set to". The callers place
// it inside their own sentence, so a translation has to fit all of those places.
QString FindingText::roadText(const netfile::Finding& f)
{
    // The road's length and its number of additional points travel in the finding's payload and
    // not in found or expected, so distanceOf has to unpack them first.
    const netfile::DistancePayload d = netfile::distanceOf(f);
    if (d.points == 0)
        return tr("the straight line of %1 m between them").arg(metres(d.road));
    // tr replaces %n at once and picks the plural form by it; the length goes into %1 afterwards.
    // With 2 points and a road of 141.42 this names a road of 141.42 m through 2 additional
    // points.
    return tr("its road of %1 m through %n additional point(s)", nullptr, static_cast<int>(d.points)).arg(metres(d.road));
}

// Says which distance is replaced and by what. The new value is put into a copy of the finding as
// its road, so that roadText words it just as the warning does; the caller's finding stays as it
// was.
QString FindingText::describeDistanceFix(const netfile::Finding& f)
{
    netfile::DistancePayload d = netfile::distanceOf(f);
    // Kept under its own name because the sentence shows both numbers: the distance as typed and
    // the one that takes its place.
    const float typed = d.distance;
    // Where distanceFix offers no value, the typed distance stands in, so the sentence still has a
    // number to show.
    d.road = netfile::distanceFix(f).value_or(typed);
    netfile::Finding set = f;
    // roadText unpacks the payload again from the finding it is given. Without writing d back it
    // would show the road as first measured and not the value the fix sets. A typed 450 with a fix
    // of 45 and no points reads: the distance 450 m set to the straight line of 45 m between them.
    netfile::put(set, d);
    return tr("intersection %1, point %2: the distance %3 m to intersection %4 set to %5")
        .arg(f.number)
        .arg(f.point)
        .arg(metres(typed))
        .arg(d.to)
        .arg(roadText(set));
}

// One case for each kind. The phrases and helpers before the switch are built for every finding,
// whether its case uses them or not, so they must make sense, or at least do no harm, for any
// values in the fields.
QString FindingText::words(const netfile::Finding& f)
{
    // number is an intersection's number for some kinds and an additional point's for others;
    // which of these phrases a case takes decides how it is read.
    const QString intersection = tr("intersection %1").arg(f.number);
    const QString point = tr("intersection %1, point %2").arg(f.number).arg(f.point);
    const QString line = tr("intersection %1, point %2, line %3").arg(f.number).arg(f.point).arg(f.line);
    const QString additionalPoint = tr("additional point %1").arg(f.number);
    // For the not-finite kinds the low 32 bits of found are the float's own bits, not a number to
    // print. 0x7FC00000 reads as NaN and 0x7F800000 as infinity. The narrowing comes first because
    // bit_cast needs two types of the same size.
    const bool nan = std::isnan(std::bit_cast<float>(static_cast<std::uint32_t>(f.found)));
    // The four float fields that cross headers and additional-point records share by name.
    const auto floatField = [&] {
        // field is compared with the layout's positions, and a cross header and an
        // additional-point record have their own. The kind therefore has to choose the layout
        // before X, Y or Z can be recognised.
        const bool cross = f.kind == FindingKind::CrossValueNotFinite;
        namespace L = netfile::layout;
        if (f.field == (cross ? L::CrossHeader::X : L::AdPointRecord::X))
            return QStringLiteral("X");
        if (f.field == (cross ? L::CrossHeader::Y : L::AdPointRecord::Y))
            return QStringLiteral("Y");
        if (f.field == (cross ? L::CrossHeader::Z : L::AdPointRecord::Z))
            return QStringLiteral("Z");
        // Whatever is not X, Y or Z counts as the speed factor; a further float field checked by
        // these kinds would need a test of its own above.
        return tr("speed factor");
    };
    // Only two outcomes are told apart, so the value must already be known not to be finite: an
    // ordinary number would be called infinite.
    const auto notFinite = [&](const QString& what) { return nan ? tr("%1 is NaN").arg(what) : tr("%1 is infinite").arg(what); };
    // found is how many bytes of the expected record are there, count how many records are
    // missing. The flags choose what the missing records are counted besides. With found 7 and
    // count 3 the text says that only 7 bytes of the record are there and 3 records are missing.
    const auto endsEarly = [&](const QString& expected, bool besidesAll, bool besidesAdPoints) {
        QString text = f.found > 0 ? tr("the file ends early: expected %1 (only %2 bytes of it are there)").arg(expected).arg(f.found)
                                   : tr("the file ends early: expected %1").arg(expected);
        // tr takes an int for %n, hence the cast.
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
    // The range is printed with both ends included while ConstantsEnd lies one past the block,
    // hence the 1 taken off. The two byte strings show what was found and what the encoder would
    // have written.
    case FindingKind::NotAPointRecord: {
        using L = netfile::layout::PointInteraction;
        return tr("%1: not a point record: the constant bytes at +%2..+%3 are %4, a point record has %5")
            .arg(point)
            .arg(L::ConstantFloat)
            .arg(L::ConstantsEnd - 1)
            .arg(hexBytes(f.bytes), designedPointConstants());
    }
    // found is the number of intersections held. They are numbered from 0, so the last one before
    // the additional-points header is found - 1: with 5 held, intersection 4. Zero needs its own
    // sentence because there is no last intersection to name.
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
    // expected is the number of intersections, one more than the highest valid number. The
    // sentence leaves the subtraction to the reader: with 40 intersections it says "0 to 40 - 1".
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
    // Here point says which additional point of the intersection holds the reference, and not one
    // of its four point records, so the ready-made point phrase would be wrong.
    case FindingKind::CrossReferenceOutOfRange:
        return tr("%1: additional point %2 refers to additional point %3, not below the additional-point count %4")
            .arg(intersection)
            .arg(f.point)
            .arg(f.found)
            .arg(f.expected);
    case FindingKind::EmptyFile:
        return tr("the file is empty");
    case FindingKind::EndsBeforeNetworkHeader:
        // The first flag goes with the network header: without it the number of intersections and
        // additional points is not known, so the missing records are counted besides both. From
        // the cross header on only the additional points are still open, and at an additional
        // point nothing is.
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
    // A press that is not certain is introduced as one possible explanation. Unexplained is left
    // out of this, since its sentence offers no explanation that could be qualified.
    case FindingKind::WrongPress: {
        const netfile::Press p = netfile::pressOf(f);
        const QString text = describePress(f);
        return p.certain() || p.kind == netfile::PressKind::Unexplained ? text : tr("one possible explanation: %1").arg(text);
    }
    // Both kinds share the payload; its how field, not the kind, chooses the sentence. The first
    // half names the typed distance and its target, roadText what it is compared with.
    case FindingKind::ShortDistance:
    case FindingKind::LongDistance: {
        const netfile::DistancePayload d = netfile::distanceOf(f);
        const QString distance = tr("%1: the distance %2 m to intersection %3").arg(point, metres(d.distance)).arg(d.to);
        const QString road = roadText(f);
        switch (d.how) {
        case netfile::DistanceHow::Shorter:
            return tr("%1 is shorter than %2").arg(distance, road);
        case netfile::DistanceHow::StraightOnBentRoad:
            return tr("%1 is the straight line between them, not %2").arg(distance, road);
        case netfile::DistanceHow::Longer:
            // longerPercent may give nothing; the sentence below then says the same without a
            // figure.
            if (const auto percent = netfile::longerPercent(f))
                return tr("%1 is %2 % longer than %3 (moved since it was typed?)").arg(distance).arg(*percent).arg(road);
            return tr("%1 is longer than %2 (moved since it was typed?)").arg(distance, road);
        case netfile::DistanceHow::ExtraDigit:
            return tr("%1 is more than 3 times %2 (a digit too many?)").arg(distance, road);
        }
        // Each known value of how returns above. This is reached only by a value outside them,
        // which gives an empty text.
        return {};
    }
    // found is the intersection linked to and number the one the link starts from. %2 stands twice
    // in the text and arg fills both at once: point 1 of intersection 3 linking 7 gives "no point
    // of intersection 7 links intersection 3".
    case FindingKind::OneWay:
        return tr("%1 links intersection %2, but no point of intersection %2 links intersection %3").arg(point).arg(f.found).arg(f.number);
    case FindingKind::SelfLink:
        return tr("%1 links its own intersection").arg(point);
    // expected holds the number of the other point with the same link, not a value that should
    // have been there.
    case FindingKind::DoubleLink:
        return tr("%1 links intersection %2, as point %3 does").arg(point).arg(f.found).arg(f.expected);
    case FindingKind::SamePlace:
        return tr("%1 stands within 1 cm of intersection %2 (%3 mm apart)")
                   .arg(intersection)
                   .arg(netfile::samePlaceOf(f).twin)
                   .arg(netfile::millimetres(netfile::payload::bits(netfile::samePlaceOf(f).apart)));
    // line carries the kind of misplacement here and not a lane number; found and expected are the
    // first and second intersection of the general position. The distances for the first sentence
    // come from the payload.
    case FindingKind::OffLink:
        switch (static_cast<netfile::OffLinkHow>(f.line)) {
        case netfile::OffLinkHow::FarFromLine:
            return tr("%1 lies %2 m from the line between intersections %3 and %4 of its general position, more than a quarter of their %5 m")
                       .arg(additionalPoint, metres(netfile::offLinkOf(f).off))
                       .arg(f.found)
                       .arg(f.expected)
                       .arg(metres(netfile::offLinkOf(f).length));
        case netfile::OffLinkHow::BeyondFirst:
        case netfile::OffLinkHow::BeyondSecond:
            // The intersection passed is found for BeyondFirst and expected for BeyondSecond. With
            // a general position between 4 and 9, BeyondSecond says "beyond intersection 9" and
            // still names the line between 4 and 9.
            return tr("%1 lies beyond intersection %2, off the line between intersections %3 and %4 of its general position")
                       .arg(additionalPoint)
                       .arg(static_cast<netfile::OffLinkHow>(f.line) == netfile::OffLinkHow::BeyondFirst ? f.found : f.expected)
                       .arg(f.found)
                       .arg(f.expected);
        case netfile::OffLinkHow::SameIntersection:
            return tr("%1: its general position names intersection %2 twice").arg(additionalPoint).arg(f.found);
        case netfile::OffLinkHow::NoSuchIntersection:
            return tr("%1: its general position names intersection %2, which the file does not hold").arg(additionalPoint).arg(f.found);
        case netfile::OffLinkHow::GeneralNone: return tr("%1: its general position names no intersection").arg(additionalPoint);
        case netfile::OffLinkHow::RealNone: return tr("%1: its real position names no point").arg(additionalPoint);
        }
        return {};
    case FindingKind::Isolated:
        return tr("%1 links no other intersection, and none links it").arg(intersection);
    case FindingKind::Steep: {
        const netfile::SteepPayload s = netfile::steepOf(f);
        // No slope means that the two have no ground distance between them to divide by, so the
        // second sentence leaves out the percentage and the distance on the ground.
        if (const auto slope = netfile::slopePercent(f))
            return tr("%1: intersection %2 lies %3 m higher or lower, %4 m away on the ground (a slope of %5, more than 100 %)")
                       .arg(point)
                       .arg(s.to)
                       .arg(metres(s.rise), metres(s.ground), tr("%1 %").arg(*slope));
        return tr("%1: intersection %2 lies %3 m higher or lower at the same place on the ground (one stands straight above the other)")
                   .arg(point)
                   .arg(s.to)
                   .arg(metres(s.rise));
    }
    }
    // For a kind outside the enumerators the text is empty. The switch has no default, which lets
    // compilers that check enum switches warn when a new kind has no case.
    return {};
}

QString FindingText::describe(const netfile::Finding& f)
{
    // A consistency check's name stays as the user types it for --ignore: it is not translated.
    const std::string_view check = netfile::infoOf(f.kind).check;
    // A kind with an empty check name gets its sentence alone; the others end in the name in
    // square brackets.
    return check.empty() ? words(f) : words(f) + QStringLiteral(" [%1]").arg(QLatin1String(check));
}

// Words a wrong press without saying how sure it is. words and describeRepair add that themselves,
// each by its own test, so a qualifying phrase here would appear twice.
QString FindingText::describePress(const netfile::Finding& f)
{
    using netfile::PressKind;
    using netfile::RecordKind;
    const netfile::Press p = netfile::pressOf(f);
    const QString intersection = tr("intersection %1").arg(p.number);
    const QString point = tr("intersection %1, point %2").arg(p.number).arg(p.point);
    // Chooses between singular and plural by hand, because n has 64 bits and tr's %n takes an int.
    const auto bytes = [](std::uint64_t n) { return n == 1 ? tr("1 byte") : tr("%1 bytes").arg(n); };
    switch (p.kind) {
    case PressKind::Repeated:
        switch (p.record) {
        case RecordKind::NetworkHeader: return tr("the network header: \"Next>\" of the start window pressed twice (a repeat of the header)");
        case RecordKind::CrossHeader: return tr("%1: \"SetCross\" pressed twice (a repeat of the cross header before it)").arg(intersection);
        case RecordKind::PointInteraction: return tr("%1: \"SetIntForOnePoint\" pressed twice (a repeat of the record before it)").arg(point);
        case RecordKind::AdPointsHeader: return tr("the additional-points header: \"Set>\" pressed twice (a repeat of the header before it)");
        case RecordKind::AdPointRecord:
            return tr("%1: \"SetPoint\" pressed twice (a repeat of the record before it)").arg(tr("additional point %1").arg(p.number));
        // A repeat with no known record type leaves the inner switch for the general sentence
        // below it.
        case RecordKind::Unplaced: break;
        }
        return tr("a record pressed twice");
    case PressKind::CrossAfterPoints:
        return tr("%1: its cross header stands after its four points (\"SetCross\" pressed after them)").arg(intersection);
    case PressKind::CrossMissing:
        return tr("%1: its cross header is missing (\"SetCross\" not pressed)").arg(intersection);
    case PressKind::PointsMissing:
        // Three records missing out of four leave 4 - 3 = 1 press, which needs "once" in place of
        // a number of times.
        if (p.count == 3)
            return tr("%1: 3 point records are missing (\"SetIntForOnePoint\" pressed once, not 4 times)").arg(intersection);
        return (p.count == 1 ? tr("%1: a point record is missing (\"SetIntForOnePoint\" pressed %2 times, not 4 times)").arg(intersection)
                             : tr("%1: %3 point records are missing (\"SetIntForOnePoint\" pressed %2 times, not 4 times)").arg(intersection).arg(p.count))
            .arg(4 - static_cast<int>(p.count));
    case PressKind::AdHeaderMissing:
        return tr("the additional-points header is missing (\"Set>\" not pressed)");
    // count is how many bytes of the last record are there, not how many are lacking. Only an
    // additional point is named with its number.
    case PressKind::CutShort: {
        const QString what = p.record == RecordKind::AdPointRecord ? tr("additional point %1").arg(p.number)
            : p.record == RecordKind::CrossHeader                  ? tr("a cross header")
                                                                   : tr("a point record");
        return tr("%1: the file ends %2 into it (the record is cut short)").arg(what, bytes(p.count));
    }
    case PressKind::RunsOn:
        return tr("the file runs on %1 after the last record, too few for a record").arg(bytes(p.count));
    case PressKind::ConstantsDamaged:
        switch (p.record) {
        case RecordKind::NetworkHeader: return tr("the network header's reserved field is %1, not 0").arg(p.from);
        case RecordKind::AdPointsHeader: return tr("the additional-points header's reserved field is %1, not 0").arg(p.from);
        default:
            // For a point record from is a choice and not a value: other than zero means the
            // constant block, zero means the constant of a line. For the two headers above it is
            // the reserved field's content.
            return p.from ? tr("%1: its constant bytes at +8..+19 are damaged").arg(point) : tr("%1: a line's constant is not 0").arg(point);
        }
    case PressKind::IntersectionCount:
        return tr("the header counts %1 intersections, the file holds %2").arg(p.from).arg(p.to);
    case PressKind::AdPointCount:
        return tr("the additional-points header counts %1, the file holds %2").arg(p.from).arg(p.to);
    case PressKind::Unexplained:
        return tr("from here on (%1) the records fit no order of wrong presses").arg(bytes(p.count));
    }
    return {};
}

// Joins the wrong press and its remedy with a semicolon. The cases below must cover the same kinds
// as describePress, and they read count, from and to in the same sense as it does.
QString FindingText::describeRepair(const netfile::Repair& r)
{
    using netfile::PressKind;
    const netfile::Press p = netfile::pressOf(r.finding);
    QString repair;
    switch (p.kind) {
    case PressKind::Repeated: repair = tr("removed the repeat"); break;
    case PressKind::CrossAfterPoints: repair = tr("moved the cross header before its points"); break;
    case PressKind::CrossMissing:
        repair = tr("inserted a cross header with the values \"Add intersection\" uses; enter its position and speed factor");
        break;
    case PressKind::PointsMissing:
        repair = (p.count == 1 ? tr("appended 1 empty point record") : tr("appended %1 empty point records").arg(p.count))
            + tr("; enter what the missing points link to");
        break;
    // count is here the number of additional points written into the new header, not a number of
    // missing records.
    case PressKind::AdHeaderMissing: repair = tr("inserted an additional-points header counting %1").arg(p.count); break;
    // Both kinds drop what stands after the last whole record, and count is the length of that
    // rest. A file ending 7 bytes into a record loses those 7 bytes.
    case PressKind::CutShort:
    case PressKind::RunsOn: repair = p.count == 1 ? tr("removed 1 byte at the end") : tr("removed %1 bytes at the end").arg(p.count); break;
    // Point records get the designed constant values back; the other records concerned are
    // headers, whose reserved field is simply 0.
    case PressKind::ConstantsDamaged:
        repair = p.record == netfile::RecordKind::PointInteraction ? tr("rewrote its constants to the designed values") : tr("set it to 0");
        break;
    case PressKind::IntersectionCount:
    // to is the number the file really holds, as in describePress, while from is what the header
    // said.
    case PressKind::AdPointCount: repair = tr("set the count to %1").arg(p.to); break;
    case PressKind::Unexplained: break;
    }
    const QString text = describePress(r.finding) + QStringLiteral("; ") + repair;
    // choice marks a repair picked among several explanations, so the user is told that it may not
    // be the right one.
    return r.choice ? tr("one possible explanation: %1").arg(text) : text;
}
