/*
 * Checks the text-to-number and number-to-text conversions: integer and floating point fields read
 * from text, extended values narrowed to 32-bit float bits, and integers written out as text. Qt
 * Test pairs each slot with the function of the same name ending in _data, which fills a table,
 * and runs the slot once per row. Rows and slots are tied only by the column names and types given
 * to addColumn and QFETCH, so both sides have to change together. Some tables call parseFloatField
 * to build their input, so a parser failure can also surface in the narrowing tests.
 */
#include "netfile/Conversions.h"
#include "ErrorOf.h"
#include "netfile/Error.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstdlib>

using namespace netfile;

// The tables carry Extended values through Qt's meta-type system, where it is not a built-in type.
Q_DECLARE_METATYPE(Extended)

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void acceptedIntegers_data();
    void acceptedIntegers();
    void rejectedIntegers_data();
    void rejectedIntegers();
    void acceptedFloats_data();
    void acceptedFloats();
    void rejectedFloats_data();
    void rejectedFloats();
    void floatsMatchCorrectRounding_data();
    void floatsMatchCorrectRounding();
    void storedBits_data();
    void storedBits();
    void overflowWhenStored_data();
    void overflowWhenStored();
    void integerText_data();
    void integerText();
};

// Leading spaces, then one optional sign, then either decimal digits or a hex prefix ($, x, 0x in
// either case) with hex digits. Hex digits give a 32-bit pattern rather than a magnitude, so the
// upper half of that range reads as negative.
void TestConversions::acceptedIntegers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint32>("value");
    QTest::newRow("plain") << QByteArray("42") << 42;
    QTest::newRow("leading spaces") << QByteArray("  42") << 42;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("plus") << QByteArray("+7") << 7;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("max") << QByteArray("2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, and a row value must have
    // exactly the column's type.
    QTest::newRow("min") << QByteArray("-2147483648") << qint32(-2147483647 - 1);
    QTest::newRow("many leading zeros") << QByteArray("000000000000000000000001") << 1;
    QTest::newRow("dollar") << QByteArray("$FFFF") << 65535;
    QTest::newRow("x") << QByteArray("x1F") << 31;
    QTest::newRow("0X") << QByteArray("0X1F") << 31;
    QTest::newRow("0x lower digits") << QByteArray("0x1f") << 31;
    QTest::newRow("hex all ones") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("hex sign bit") << QByteArray("$80000000") << qint32(-2147483647 - 1);
    QTest::newRow("negated hex") << QByteArray("-$10") << -16;
    QTest::newRow("negated all ones") << QByteArray("-$FFFFFFFF") << 1;
    // The sign is applied after the pattern is read: $80000000 is already -2147483648, and its
    // negation, 2147483648, wraps back to the same value in 32 bits. With $FFFFFFFF the same order
    // turns -1 into 1.
    QTest::newRow("negated sign bit wraps") << QByteArray("-$80000000") << qint32(-2147483647 - 1);
    QTest::newRow("hex leading zeros") << QByteArray("$000000000001") << 1;
    QTest::newRow("spaces sign hex") << QByteArray("   +x10") << 16;
}

void TestConversions::acceptedIntegers()
{
    QFETCH(QByteArray, text);
    QFETCH(qint32, value);
    QCOMPARE(parseIntField(text.toStdString()), value);
}

void TestConversions::rejectedIntegers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blanks") << QByteArray("   ");
    QTest::newRow("dollar alone") << QByteArray("$");
    QTest::newRow("0x alone") << QByteArray("0x");
    QTest::newRow("sign alone") << QByteArray("-");
    // Spaces are skipped only in front, unlike in float fields, which also take them behind.
    QTest::newRow("trailing space") << QByteArray("42 ");
    QTest::newRow("tab in front") << QByteArray("\t42");
    QTest::newRow("space inside") << QByteArray("4 2");
    QTest::newRow("above max") << QByteArray("2147483648");
    QTest::newRow("plus above max") << QByteArray("+2147483648");
    QTest::newRow("below min") << QByteArray("-2147483649");
    QTest::newRow("huge") << QByteArray("99999999999999999999999");
    // The limit is on the value, not on the number of digits: this has nine significant digits,
    // while $000000000001 has twelve and is accepted.
    QTest::newRow("hex above 32 bits") << QByteArray("$100000000");
    QTest::newRow("bad hex digit") << QByteArray("$1G");
    QTest::newRow("two signs") << QByteArray("+-1");
    QTest::newRow("sign after hex prefix") << QByteArray("0x-1");
    QTest::newRow("double zero before x") << QByteArray("00x1");
    QTest::newRow("decimal point") << QByteArray("1.0");
    QTest::newRow("decimal comma") << QByteArray("1,0");
    QTest::newRow("exponent") << QByteArray("1e3");
    // The two bytes are the UTF-8 form of U+0661, a digit in Unicode but not one of 0 to 9.
    QTest::newRow("arabic-indic digit") << QByteArray("\xd9\xa1");
}

void TestConversions::rejectedIntegers()
{
    QFETCH(QByteArray, text);
    const QString error = errorOf([&] { parseIntField(text.toStdString()); });
    // The message quotes the field as it was given, with its blanks and sign, not a trimmed copy.
    QCOMPARE(error, "'" + QString::fromUtf8(text) + "' is not a valid integer value");
}

// Digits may be missing on one or both sides of the separator, and after the exponent letter; a
// missing part counts as zero.
void TestConversions::acceptedFloats_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<Extended>("value");
    QTest::newRow("comma") << QByteArray("13,3") << QByteArray(",") << 13.3L;
    QTest::newRow("blanks around") << QByteArray("  13,3  ") << QByteArray(",") << 13.3L;
    QTest::newRow("trailing separator") << QByteArray("5,") << QByteArray(",") << 5.0L;
    QTest::newRow("leading separator") << QByteArray(",5") << QByteArray(",") << 0.5L;
    QTest::newRow("lone separator") << QByteArray(",") << QByteArray(",") << 0.0L;
    QTest::newRow("empty exponent") << QByteArray("5e") << QByteArray(".") << 5.0L;
    QTest::newRow("signed empty exponent") << QByteArray("5E-") << QByteArray(".") << 5.0L;
    QTest::newRow("exponent") << QByteArray("+1.5E2") << QByteArray(".") << 150.0L;
    QTest::newRow("negative exponent") << QByteArray("-25e-1") << QByteArray(".") << -2.5L;
    QTest::newRow("exponent leading zeros") << QByteArray("1e0000000002") << QByteArray(".") << 100.0L;
    // The literal is split because a hex escape takes every hex digit that follows, so the 5 would
    // become part of it. The separator is two bytes long here.
    QTest::newRow("arabic separator") << QByteArray("1\xd9\xab" "5") << QByteArray("\xd9\xab") << 1.5L;
    QTest::newRow("no separator given") << QByteArray("2.25") << QByteArray("") << 2.25L;
    // A zero mantissa stays zero at any scale, whereas 1e4999 is refused as out of range.
    QTest::newRow("exponent 499 then more digits") << QByteArray("0e4999") << QByteArray(".") << 0.0L;
    // The value is 10^-5001, below the smallest extended subnormal. Underflow gives zero, while
    // overflow is an error.
    QTest::newRow("long fraction underflows to zero")
        << QByteArray("0." + QByteArray(5000, '0') + "1") << QByteArray(".") << 0.0L;
}

void TestConversions::acceptedFloats()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(Extended, value);
    const Extended parsed = parseFloatField(text.toStdString(), separator.toStdString());
    // Compared with == so that no tolerance hides a wrong last bit; the narrowing to double
    // affects only the failure message.
    QVERIFY2(parsed == value, qPrintable(QString::number(double(parsed), 'g', 20)));
    // Needed on top of the comparison above, since -0.0 == 0.0.
    QCOMPARE(std::signbit(parsed), std::signbit(value));
}

void TestConversions::rejectedFloats_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::newRow("point under comma") << QByteArray("13.3") << QByteArray(",");
    QTest::newRow("comma under point") << QByteArray("13,3") << QByteArray(".");
    QTest::newRow("blank inside") << QByteArray("1 000") << QByteArray(",");
    QTest::newRow("empty") << QByteArray("") << QByteArray(",");
    QTest::newRow("blanks") << QByteArray("  ") << QByteArray(",");
    QTest::newRow("sign alone") << QByteArray("-") << QByteArray(",");
    QTest::newRow("exponent alone") << QByteArray("e5") << QByteArray(".");
    QTest::newRow("tab in front") << QByteArray("\t1") << QByteArray(".");
    QTest::newRow("two separators") << QByteArray("1,2,3") << QByteArray(",");
    QTest::newRow("two exponent signs") << QByteArray("1e+-5") << QByteArray(".");
    QTest::newRow("exponent digit left over") << QByteArray("1e5000") << QByteArray(".");
    QTest::newRow("beyond extended range") << QByteArray("1e4999") << QByteArray(".");
    // The digits alone make 10^5000, past the extended maximum of about 1.19 x 10^4932, with no
    // exponent involved.
    QTest::newRow("mantissa beyond range") << QByteArray("1" + QByteArray(5000, '0')) << QByteArray(".");
    QTest::newRow("suffix") << QByteArray("1f") << QByteArray(".");
    QTest::newRow("hex") << QByteArray("0x10") << QByteArray(".");
    QTest::newRow("inf") << QByteArray("inf") << QByteArray(".");
    // Only the first byte of the two-byte separator is present, and a partial match does not
    // count.
    QTest::newRow("half of arabic separator") << QByteArray("1\xd9" "5") << QByteArray("\xd9\xab");
}

void TestConversions::rejectedFloats()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    const QString error = errorOf([&] { parseFloatField(text.toStdString(), separator.toStdString()); });
    QCOMPARE(error, "'" + QString::fromUtf8(text) + "' is not a valid floating point value");
}

// Up to 19 digits scaled by at most 10^27 is one correctly rounded operation, so the result
// equals the C library's correctly rounded reading of the same text.
void TestConversions::floatsMatchCorrectRounding_data()
{
    // A 64-bit mantissa holds both operands exactly: 9999999999999999999 is below 2^64, and 10^27
    // is 2^27 times 5^27, with 5^27 below 2^63. Only the one multiplication or division then
    // rounds.
    QTest::addColumn<QByteArray>("text");
    for (const char* text : {"0.1", "0.3", "13.3", "9999999999999999999e27", "9999999999999999999e-27",
                             "1e-27", "1234567890123456789e-8", "3.4028235677973366e38",
                             "0.000000000000000000000000001", "7.038531e-26", "-4.9406564584124654e-11"})
        QTest::newRow(text) << QByteArray(text);
}

void TestConversions::floatsMatchCorrectRounding()
{
    QFETCH(QByteArray, text);
    // strtold takes its decimal point from the C locale setting, so these texts need the default
    // "C" locale.
    const Extended expected = std::strtold(text.constData(), nullptr);
    const Extended parsed = parseFloatField(text.toStdString(), ".");
    QVERIFY2(parsed == expected,
             qPrintable(QString::asprintf("%.25Lg vs %.25Lg", parsed, expected)));
}

void TestConversions::storedBits_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<quint32>("bits");
    QTest::newRow("13.3") << parseFloatField("13,3", ",") << 0x4154CCCDu;
    QTest::newRow("one") << 1.0L << 0x3F800000u;
    // Halfway between 1 and the next float, 1 + 2^-23; the tie goes to the even mantissa,
    // 0x3F800000. The next row lies halfway between ...01 and ...02 and so goes up.
    QTest::newRow("tie to even down") << 1.0L + 0x1p-24L << 0x3F800000u;
    QTest::newRow("tie to even up") << 1.0L + 0x3p-24L << 0x3F800002u;
    // The 2^-60 fits an extended mantissa but not a double's. Narrowing through double would drop
    // it, leave a tie and give 0x3F800000.
    QTest::newRow("just above tie") << 1.0L + 0x1p-24L + 0x1p-60L << 0x3F800001u;
    QTest::newRow("largest float") << Extended(FLT_MAX) << 0x7F7FFFFFu;
    // FLT_MAX is 2^128 - 2^104, and rounding leaves the float range at the midpoint 2^128 - 2^103.
    // Subtracting 2^64, one unit in the last place at this size, gives the largest extended value
    // that still rounds down to FLT_MAX.
    QTest::newRow("just below the limit") << 0x1p128L - 0x1p103L - 0x1p64L << 0x7F7FFFFFu;
    QTest::newRow("negative just below the limit") << -(0x1p128L - 0x1p103L - 0x1p64L) << 0xFF7FFFFFu;
    QTest::newRow("smallest subnormal") << 0x1p-149L << 0x00000001u;
    QTest::newRow("half the smallest subnormal ties to zero") << 0x1p-150L << 0x00000000u;
    // 1.5 times the smallest subnormal, a tie between patterns 1 and 2, so the even 2 wins.
    QTest::newRow("three halves tie to even") << 0x3p-150L << 0x00000002u;
    QTest::newRow("above half rounds up") << 0x1p-150L + 0x1p-200L << 0x00000001u;
    QTest::newRow("negative tiny") << -0x1p-150L << 0x80000000u;
    // Too small for a float is not an error: it becomes zero and keeps its sign, as the next row
    // shows.
    QTest::newRow("1e-50") << parseFloatField("1e-50", ".") << 0x00000000u;
    QTest::newRow("-1e-50") << parseFloatField("-1e-50", ".") << 0x80000000u;
    QTest::newRow("minus zero") << parseFloatField("-0", ".") << 0x80000000u;
    QTest::newRow("minus lone separator") << parseFloatField("-,", ",") << 0x80000000u;
}

void TestConversions::storedBits()
{
    QFETCH(Extended, value);
    QFETCH(quint32, bits);
    // Comparing bits rather than floats tells 0x80000000 from 0x00000000.
    QCOMPARE(float32Bits(value), bits);
}

void TestConversions::overflowWhenStored_data()
{
    QTest::addColumn<Extended>("value");
    // The midpoint between FLT_MAX and 2^128: ties to even would round up to 2^128, which no float
    // holds, so the limit itself already overflows.
    QTest::newRow("at the limit") << 0x1p128L - 0x1p103L;
    QTest::newRow("negative at the limit") << -(0x1p128L - 0x1p103L);
    QTest::newRow("1e39") << parseFloatField("1e39", ".");
    // 1e700 is beyond double but within extended range, so reading succeeds and the error comes
    // only from the narrowing.
    QTest::newRow("1e700 reads, then overflows") << parseFloatField("1e700", ".");
    QTest::newRow("-1e700") << parseFloatField("-1e700", ".");
}

void TestConversions::overflowWhenStored()
{
    QFETCH(Extended, value);
    QCOMPARE(errorOf([&] { float32Bits(value); }), QStringLiteral("Floating point overflow"));
}

void TestConversions::integerText_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // The qint64 casts match the column type exactly, which a plain int literal would not.
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("minus one") << qint64(-1) << "-1";
    QTest::newRow("no grouping") << qint64(65535) << "65535";
    // Its magnitude, 9223372036854775808, does not fit a qint64, so negating first and then
    // writing digits would overflow.
    QTest::newRow("min") << qint64(INT64_MIN) << "-9223372036854775808";
}

void TestConversions::integerText()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(intToText(value)), text);
}

// No application object is created. On Unix, QCoreApplication would adopt the user's locale, and
// strtold could then expect a comma.
QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
