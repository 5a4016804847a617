/*
 * Checks that decoding a record's bytes into a RecordValue and encoding it again gives back the
 * same bytes. The round trip runs over random bytes of five record kinds, over the records a
 * NetworkReader finds in generated files, and over input whose size or kind fits no record, which
 * must come back as unplaced bytes. One test looks inside the value instead and checks its fields.
 * Byte comparisons go through hex(), so a failure shows readable bytes.
 */
#include "NetBytes.h"
#include "RandomFiles.h"
#include "netfile/NetworkReader.h"
#include "netfile/RecordValue.h"

#include <QTest>

#include <random>

using namespace netfile;

namespace {

QByteArray hex(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex(' ').toUpper();
}

std::vector<std::uint8_t> encoded(const RecordValue& value)
{
    std::vector<std::uint8_t> out{0x42}; // appends after what is there
    encodeRecord(value, out);
    // Dropping the first byte costs a real record byte if the encoder replaces the vector's
    // contents instead of appending, and the comparison then fails.
    return {out.begin() + 1, out.end()};
}

} // namespace

class TestRecordValue : public QObject {
    Q_OBJECT

private slots:
    void randomRecordsComeBackByteForByte();
    void everyRecordOfRandomFilesComesBack();
    void decodesTheFieldsOfItsKind();
    void otherSizesAreUnplaced_data();
    void otherSizesAreUnplaced();
};

// Any bytes of a record's size, whatever they hold: wrong constants, fill and state bytes,
// signalling NaNs with payloads.
void TestRecordValue::randomRecordsComeBackByteForByte()
{
    std::mt19937 rng(7);
    for (RecordKind kind : {RecordKind::NetworkHeader, RecordKind::CrossHeader, RecordKind::PointInteraction,
                            RecordKind::AdPointsHeader, RecordKind::AdPointRecord}) {
        for (int i = 0; i < 2000; ++i) {
            std::vector<std::uint8_t> bytes(recordSize(kind));
            for (std::uint8_t& b : bytes)
                b = static_cast<std::uint8_t>(rng());
            if (i % 2 == 0) // a signalling NaN with a payload in every float-sized slot
                for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
                    // In a little-endian float the last byte holds the sign and seven exponent
                    // bits; the top bit here is the eighth, and the bit below it, cleared by 0x3F,
                    // would make the NaN quiet. Bytes 12 34 FF 85 become 12 34 BF FF.
                    bytes[at + 2] = static_cast<std::uint8_t>(0x80 | (bytes[at + 2] & 0x3F));
                    bytes[at + 3] = 0x7F | (bytes[at + 3] & 0x80);
                }
            const RecordValue value = decodeRecord(kind, bytes);
            QCOMPARE(kindOf(value), kind);
            QCOMPARE(encodedSize(value), bytes.size());
            QCOMPARE(hex(encoded(value)), hex(bytes));
        }
    }
}

void TestRecordValue::everyRecordOfRandomFilesComesBack()
{
    std::mt19937 rng(11);
    for (int i = 0; i < 1500; ++i) {
        const netbytes::Bytes file = randomfiles::randomFile(rng);
        NetworkReader reader;
        reader.feed(file.span());
        std::vector<std::uint8_t> whole;
        for (const RecordEntry& r : reader.records()) {
            const RecordValue value = decodeRecord(r.kind, file.span().subspan(r.offset, r.size));
            QCOMPARE(kindOf(value), r.kind);
            encodeRecord(value, whole);
        }
        // Compared as one run, the records must also cover the file from end to end, with no gap
        // or overlap.
        QCOMPARE(hex(whole), hex(file.span()));
    }
}

void TestRecordValue::decodesTheFieldsOfItsKind()
{
    const netbytes::Bytes point = netbytes::pointInteraction(7, 2.5f, {netbytes::Line{3, 1.5f}, {}, {}, {}});
    const RecordValue value = decodeRecord(RecordKind::PointInteraction, point.span());
    const auto* v = std::get_if<PointInteractionValues>(&value);
    QVERIFY(v);
    QCOMPARE(v->linkedPoint, 7);
    QCOMPARE(v->distance, 2.5f);
    QCOMPARE(v->lines[0].state, 3);
    QCOMPARE(v->lines[0].distance, 1.5f);
    QCOMPARE(v->constantWord, 100);
}

void TestRecordValue::otherSizesAreUnplaced_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::newRow("cross header cut short") << int(RecordKind::CrossHeader) << 27;
    QTest::newRow("point record too long") << int(RecordKind::PointInteraction) << 53;
    QTest::newRow("no bytes") << int(RecordKind::NetworkHeader) << 0;
    // 24 bytes would fit an additional point, but the given kind decides.
    QTest::newRow("unplaced of a record's size") << int(RecordKind::Unplaced) << 24;
}

void TestRecordValue::otherSizesAreUnplaced()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // 37 is odd, so the values differ within any 256 bytes and a misplaced byte shows; byte 7 is
    // 259, cut to 3.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37);
    const RecordValue value = decodeRecord(static_cast<RecordKind>(kind), bytes);
    QCOMPARE(kindOf(value), RecordKind::Unplaced);
    QCOMPARE(hex(std::get<UnplacedBytes>(value).bytes), hex(bytes));
    QCOMPARE(hex(encoded(value)), hex(bytes));
}

QTEST_MAIN(TestRecordValue)
#include "tst_recordvalue.moc"
