/*
 * Qt tests that pin the exact byte layout of the binary records the netfile encoders write. The
 * layout tests hand a record slot to an encoder, call its setters and compare a hex dump of the
 * slot, or of a slice of it, with a literal. Many slots start filled with 0x55, so a byte the
 * encoder leaves alone shows up as 55. The last tests take slots from RecordBuffers and check what
 * a reused slot retains and which slot a number selects.
 */
#include "netfile/Conversions.h"
#include "netfile/Error.h"
#include "netfile/Records.h"

#include <QTest>

#include <memory>

using namespace netfile;

namespace {

// Expected literals must match this form: upper-case pairs separated by single spaces, in memory
// order.
QByteArray hex(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex(' ').toUpper();
}

// The comma is passed as the decimal separator, so fractions in these tests are written "13,3".
Extended dec(const char* text) { return parseFloatField(text, ","); }

} // namespace

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void networkHeader_data();
    void networkHeader();
    void adPointsHeader();
    void crossHeaderRewritesEverySlotByte();
    void crossHeaderPointReferences_data();
    void crossHeaderPointReferences();
    void failedStoreKeepsEarlierFields();
    void adPointRecord();
    void pointInteraction();
    void keptLineState();
    void outOfRangeNumbersUseScratchSlots_data();
    void outOfRangeNumbersUseScratchSlots();
};

void TestRecords::networkHeader_data()
{
    QTest::addColumn<qint32>("count");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("3") << 3 << QByteArray("02 00 00 00 03 00 00 00");
    // 65541 is 0x10005; the low half is stored as 05 00 and the upper two bytes stay zero. For the
    // same reason -1 gives FF FF 00 00 rather than a sign-extended FF FF FF FF.
    QTest::newRow("low 16 bits") << 65536 + 5 << QByteArray("02 00 00 00 05 00 00 00");
    QTest::newRow("minus one") << -1 << QByteArray("02 00 00 00 FF FF 00 00");
}

void TestRecords::networkHeader()
{
    QFETCH(qint32, count);
    QFETCH(QByteArray, bytes);
    NetworkHeader slot;
    slot.fill(0x55);
    encodeNetworkHeader(slot, count);
    QCOMPARE(hex(slot), bytes);
}

void TestRecords::adPointsHeader()
{
    AdPointsHeader slot;
    slot.fill(0x55);
    encodeAdPointsHeader(slot, 65536 + 258);
    QCOMPARE(hex(slot), QByteArray("02 01 00 00"));
}

void TestRecords::crossHeaderRewritesEverySlotByte()
{
    CrossHeader slot;
    slot.fill(0x55);
    CrossHeaderEncoder e(slot);
    e.setX(dec("1"));
    e.setY(dec("-2,5"));
    e.setZ(dec("3"));
    e.setTrafficLight(true);
    e.setSpeedFactor(dec("13,3"));
    // Point references are stored offset by 32768, modulo 65536, low byte first: 3 becomes 0x8003
    // (03 80), and 65535 becomes 0x7FFF (FF 7F). An absent point is stored as FF FF.
    e.setAdditionalPoint<1>(3);
    e.setAdditionalPoint<2>(std::nullopt);
    e.setAdditionalPoint<3>(0);
    e.setAdditionalPoint<4>(65535);
    QCOMPARE(hex(e.bytes()), QByteArray("00 00 80 3F 00 00 20 C0 00 00 40 40 01 CC CC CC CD CC 54 41 "
                                        "03 80 FF FF 00 80 FF 7F"));
    e.setTrafficLight(false);
    // Clearing the light changes the flag at offset 12 and leaves the three CC bytes after it in
    // place.
    QCOMPARE(hex(e.bytes().subspan<12, 4>()), QByteArray("00 CC CC CC"));
}

void TestRecords::crossHeaderPointReferences_data()
{
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0") << 0 << QByteArray("00 80");
    // 32767 + 32768 is 65535, the same FF FF that an absent point produces, so the two cannot be
    // told apart in the record.
    QTest::newRow("32767 looks like no point") << 32767 << QByteArray("FF FF");
    QTest::newRow("32768 wraps to 0") << 32768 << QByteArray("00 00");
    QTest::newRow("65535 wraps") << 65535 << QByteArray("FF 7F");
    QTest::newRow("minus one") << -1 << QByteArray("FF 7F");
}

void TestRecords::crossHeaderPointReferences()
{
    QFETCH(qint32, number);
    QFETCH(QByteArray, bytes);
    CrossHeader slot{};
    CrossHeaderEncoder(slot).setAdditionalPoint<2>(number);
    QCOMPARE(hex(std::span(slot).subspan<22, 2>()), bytes);

    // The second real reference of an ad point record, at offset 18, uses the same offset
    // encoding, so one table serves both encoders.
    AdPointRecord record{};
    AdPointRecordEncoder(record).setRealSecond(number);
    QCOMPARE(hex(std::span(record).subspan<18, 2>()), bytes);
}

void TestRecords::failedStoreKeepsEarlierFields()
{
    CrossHeader slot;
    slot.fill(0x55);
    CrossHeaderEncoder e(slot);
    e.setX(dec("1"));
    // 1e39 exceeds the largest float, about 3.4e38. The Y bytes must still be 55 after the
    // exception, while the X stored before it remains.
    QVERIFY_THROWS_EXCEPTION(Error, e.setY(dec("1e39")));
    QCOMPARE(hex(e.bytes().first<8>()), QByteArray("00 00 80 3F 55 55 55 55"));
}

void TestRecords::adPointRecord()
{
    AdPointRecord slot;
    slot.fill(0x55);
    AdPointRecordEncoder e(slot);
    e.setX(dec("1"));
    e.setY(dec("2"));
    e.setZ(dec("3"));
    e.setSpeedFactor(dec("13,3"));
    // Of the four references, the second real one alone carries the 32768 offset: 5 becomes 05 80,
    // while 4, 6 and 7 are stored plainly.
    e.setRealFirst(parseIntField("4"));
    e.setRealSecond(parseIntField("5"));
    e.setGeneralFirst(parseIntField("6"));
    e.setGeneralSecond(parseIntField("7"));
    QCOMPARE(hex(e.bytes()), QByteArray("00 00 80 3F 00 00 00 40 00 00 40 40 CD CC 54 41 04 00 05 80 06 00 07 00"));
}

namespace {

void buildInteraction(PointInteraction& slot, std::array<std::optional<LineState>, 4> states)
{
    PointInteractionEncoder e(slot);
    e.setLinkedPoint(parseIntField("65535"));
    e.setDistance(dec("10"));
    e.setConstants();
    // k runs from 1 to 4 and is usable as a template argument, hence k - 1 for the array index.
    // Storing k as the distance makes swapped lines visible in the dump.
    forEachOfFour([&](auto k) {
        e.setLineState<k>(states[std::size_t(k - 1)]);
        e.setLineDistance<k>(k);
    });
}

} // namespace

void TestRecords::pointInteraction()
{
    PointInteraction slot;
    slot.fill(0x55);
    buildInteraction(slot, {LineState::NotActive, LineState::Train, LineState::Active, LineState::Parking});
    // The four line entries start at offset 20 and take 8 bytes apiece: two zero bytes, the state,
    // CC, then the distance as a float.
    QCOMPARE(hex(slot), QByteArray("FF FF CC CC 00 00 20 41 BB 30 49 40 00 CC 64 00 00 00 CC CC "
                                   "00 00 00 CC 00 00 80 3F 00 00 01 CC 00 00 00 40 "
                                   "00 00 02 CC 00 00 40 40 00 00 03 CC 00 00 80 40"));
}

// Line 2 without a state choice keeps the two bytes the slot last held there.
void TestRecords::keptLineState()
{
    auto buffers = std::make_unique<RecordBuffers>();
    PointInteraction& fresh = buffers->interactionSlot(0);
    buildInteraction(fresh, {LineState::Active, std::nullopt, LineState::Active, LineState::Active});
    QCOMPARE(hex(std::span(fresh).subspan<28, 4>()), QByteArray("00 00 00 00"));

    PointInteraction& reused = buffers->interactionSlot(1);
    buildInteraction(reused, {LineState::Active, LineState::Parking, LineState::Active, LineState::Active});
    buildInteraction(reused, {LineState::Active, std::nullopt, LineState::Active, LineState::Active});
    // The first build left 03 CC for Parking, and the second, without a state, must not clear it.
    QCOMPARE(hex(std::span(reused).subspan<28, 4>()), QByteArray("00 00 03 CC"));
}

void TestRecords::outOfRangeNumbersUseScratchSlots_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("crossIndex"); // -1: the scratch record
    QTest::addColumn<int>("pointIndex");
    QTest::newRow("no selection") << -1 << -1 << 4;
    QTest::newRow("first") << 0 << 0 << 0;
    QTest::newRow("last point") << 3 << 3 << 3;
    // Number 4 is an ordinary cross index, but for interactions it lands on index 4, the slot
    // shared by numbers outside 0 to 3.
    QTest::newRow("past the points") << 4 << 4 << 4;
    QTest::newRow("last number") << 999 << 999 << 4;
    QTest::newRow("past the numbers") << 1000 << -1 << 4;
    QTest::newRow("highest offered") << 65534 << -1 << 4;
}

void TestRecords::outOfRangeNumbersUseScratchSlots()
{
    QFETCH(int, number);
    QFETCH(int, crossIndex);
    QFETCH(int, pointIndex);
    auto buffers = std::make_unique<RecordBuffers>();
    CrossHeader* expectedCross = crossIndex < 0 ? &buffers->crossScratch : &buffers->crossHeaders[std::size_t(crossIndex)];
    AdPointRecord* expectedAd = crossIndex < 0 ? &buffers->adPointScratch : &buffers->adPoints[std::size_t(crossIndex)];
    // Addresses are compared, not contents, since equal-looking zeroed slots would hide a wrong
    // choice.
    QCOMPARE(&buffers->crossSlot(number), expectedCross);
    QCOMPARE(&buffers->adPointSlot(number), expectedAd);
    QCOMPARE(&buffers->interactionSlot(number), &buffers->interactions[std::size_t(pointIndex)]);
}

// The tests run without a QCoreApplication. The moc include is needed because the Q_OBJECT class
// is defined in a source file.
QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
