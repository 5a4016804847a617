// Records per second through the path a record button takes (encoders into the record slot,
// then WorkFile::append), against plain write(2) calls of the same bytes, in the same run.
// One round writes a whole file of 1000 intersections and 1000 additional points; rounds of the
// two kinds alternate so that load from other processes falls on both alike.
#include "netfile/Records.h"
#include "netfile/WorkFile.h"

#include "../BenchSupport.h"
#include "NetBytes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using netfile::Extended;

constexpr int Crosses = 1000;
constexpr int AdPoints = 1000;
// One network header, five records per intersection (its header and four point interactions), one
// header for the additional points and one record for each of them: 1 + 5000 + 1 + 1000 = 6002.
// Both buildFile and handBuiltFile must produce this many, or the per-record figures are wrong.
constexpr int RecordsPerRound = 1 + Crosses * 5 + 1 + AdPoints;
constexpr int Rounds = 15;
// Lowest accepted ratio of encoder rate to raw rate. At 0.9 the encoder path may take up to about
// 1.11 times as long as the plain writes.
constexpr double Target = 0.9;

// Two parallel lists: index i holds the same value in both, once converted and once as text.
struct Values {
    std::vector<Extended> floats;
    std::vector<std::string> texts; // the same values as typed, comma as separator
};

// Distinct, realistic field values, converted up front for the encoder path.
Values makeValues(std::size_t count)
{
    Values v;
    for (std::size_t i = 0; i < count; ++i) {
        // Whole parts run from -2500 to 2499. Entry 0 becomes "-2500,00", entry 1 "-2499,37" and
        // entry 2501 "1,37"; from entry 5000 on the sequence repeats.
        const long whole = static_cast<long>(i % 5000) - 2500;
        const int frac = static_cast<int>(i * 37 % 100);
        char text[32];
        std::snprintf(text, sizeof text, "%ld,%02d", whole, frac);
        v.texts.emplace_back(text);
        // Parsed from the same text with the same separator that the typed pass uses, so both
        // passes encode equal values.
        v.floats.push_back(netfile::parseFloatField(text, ","));
    }
    return v;
}

// Builds every record of one file in field order and hands each to sink(bytes).
// floatAt(i) supplies the i-th decimal field, so the conversion can sit inside the loop.
template <typename FloatAt, typename Sink>
void buildFile(netfile::RecordBuffers& b, FloatAt floatAt, Sink sink)
{
    // Index of the next decimal field, counted across the whole file. handBuiltFile takes its
    // values in the same order, so a setter moved here must move there too, or the byte check in
    // round 0 fails.
    std::size_t f = 0;
    netfile::encodeNetworkHeader(b.networkHeader, Crosses);
    sink(std::span<const std::uint8_t>(b.networkHeader));
    for (int n = 0; n < Crosses; ++n) {
        netfile::CrossHeaderEncoder cross(b.crossSlot(n));
        cross.setX(floatAt(f++));
        cross.setY(floatAt(f++));
        cross.setZ(floatAt(f++));
        cross.setTrafficLight(n % 2 == 0);
        cross.setSpeedFactor(floatAt(f++));
        // k is a compile-time constant running from 1 to 4. Only the second of the four places
        // gets an additional point, number n; the others are passed as nullopt, which the
        // hand-built side writes as NoPoint.
        netfile::forEachOfFour([&](auto k) { cross.setAdditionalPoint<k>(k == 2 ? std::optional<std::int32_t>(n) : std::nullopt); });
        // The span is only a view of the encoder's bytes and owns nothing.
        sink(std::span<const std::uint8_t>(cross.bytes()));
        for (int p = 0; p < 4; ++p) {
            netfile::PointInteractionEncoder point(b.interactionSlot(p));
            point.setLinkedPoint(n * 4 + p);
            point.setDistance(floatAt(f++));
            point.setConstants();
            netfile::forEachOfFour([&](auto k) {
                point.setLineState<k>(static_cast<netfile::LineState>(k % 4));
                point.setLineDistance<k>(floatAt(f++));
            });
            sink(std::span<const std::uint8_t>(point.bytes()));
        }
    }
    netfile::encodeAdPointsHeader(b.adPointsHeader, AdPoints);
    sink(std::span<const std::uint8_t>(b.adPointsHeader));
    for (int n = 0; n < AdPoints; ++n) {
        netfile::AdPointRecordEncoder ad(b.adPointSlot(n));
        ad.setX(floatAt(f++));
        ad.setY(floatAt(f++));
        ad.setZ(floatAt(f++));
        ad.setSpeedFactor(floatAt(f++));
        ad.setRealFirst(n);
        ad.setRealSecond(n + 1);
        ad.setGeneralFirst(n * 4);
        ad.setGeneralSecond(n * 4 + 1);
        sink(std::span<const std::uint8_t>(ad.bytes()));
    }
}

// The same file's records built by hand, independently of the encoders: what the raw side
// writes, and what the encoders must have appended.
std::vector<netbytes::Bytes> handBuiltFile(const Values& values)
{
    std::size_t f = 0;
    // Narrows each value to float, the type the byte builders are given here.
    auto next = [&] { return static_cast<float>(values.floats[f++]); };
    std::vector<netbytes::Bytes> records;
    records.push_back(netbytes::networkHeader(Crosses));
    for (int n = 0; n < Crosses; ++n) {
        // Declarators are initialised from left to right, so the four values arrive in field
        // order. Calling next() directly in the argument list below would leave that order
        // unspecified.
        const float x = next(), y = next(), z = next(), speed = next();
        records.push_back(netbytes::crossHeader(x, y, z, n % 2 == 0, speed,
                                                {netbytes::NoPoint, netbytes::ad(n), netbytes::NoPoint, netbytes::NoPoint}));
        for (int p = 0; p < 4; ++p) {
            const float distance = next();
            std::array<netbytes::Line, 4> lines;
            for (int k = 1; k <= 4; ++k)
                lines[k - 1] = {static_cast<std::uint8_t>(k % 4), next()};
            // The largest number is 999 * 4 + 3 = 3999, so the cast to 16 bits loses nothing.
            records.push_back(netbytes::pointInteraction(static_cast<std::uint16_t>(n * 4 + p), distance, lines));
        }
    }
    records.push_back(netbytes::adPointsHeader(AdPoints));
    for (int n = 0; n < AdPoints; ++n) {
        const float x = next(), y = next(), z = next(), speed = next();
        records.push_back(netbytes::adPoint(x, y, z, speed, static_cast<std::uint16_t>(n), netbytes::ad(n + 1),
                                            static_cast<std::uint16_t>(n * 4), static_cast<std::uint16_t>(n * 4 + 1)));
    }
    return records;
}

// Each intersection uses 4 values of its own and 5 per point (distance and four line distances),
// each additional point 4: 1000 * 24 + 1000 * 4 = 28000. Any decimal field added to a record must
// be counted here, since values are read without a bounds check.
constexpr std::size_t FloatsPerFile = Crosses * (4 + 4 * 5) + AdPoints * 4;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Prints one result row. A baselineRate of 0 marks the baseline itself and drops the ratio column.
// A round of 6.002 ms, for example, prints as 1.000 us/record and 1000000 records/s.
void line(const char* what, double secondsPerRound, double baselineRate)
{
    const double rate = RecordsPerRound / secondsPerRound;
    std::printf("  %-44s %7.3f us/record %9.0f records/s", what, secondsPerRound / RecordsPerRound * 1e6, rate);
    if (baselineRate > 0)
        std::printf("  %.2f of raw", rate / baselineRate);
    std::printf("\n");
}

} // namespace

int main()
{
    try {
        const std::filesystem::path dir = bench::enterScratchFolder("records");

        const Values values = makeValues(FloatsPerFile);
        netfile::RecordBuffers buffers;

        // The raw side writes the same records, built by hand, one write(2) per record.
        const std::vector<netbytes::Bytes> records = handBuiltFile(values);
        // All records joined in file order, for comparison with the work file.
        std::vector<std::uint8_t> expected;
        for (const auto& r : records)
            expected.insert(expected.end(), r.data().begin(), r.data().end());

        netfile::WorkFile work;
        work.open();

        std::vector<double> raw, encoded, typed;
        for (int round = 0; round < Rounds + 1; ++round) { // round 0 warms up and checks the bytes
            // O_TRUNC empties the file, so each round writes it from the start.
            const int fd = ::open("raw.bin", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) {
                std::perror("raw.bin");
                return 1;
            }
            auto t0 = Clock::now();
            for (const auto& r : records)
                if (::write(fd, r.data().data(), r.size()) != static_cast<ssize_t>(r.size())) {
                    std::perror("write");
                    return 1;
                }
            // Taken before the close, which therefore stays outside the measured time.
            const double rawTime = seconds(Clock::now() - t0);
            ::close(fd);

            t0 = Clock::now();
            buildFile(buffers, [&](std::size_t i) { return values.floats[i]; },
                      [&](std::span<const std::uint8_t> r) { work.append(r); });
            const double encodedTime = seconds(Clock::now() - t0);
            // Read after the clock has stopped and before restart empties the work file.
            if (round == 0 && bench::readAll(work.tempPath()) != expected) {
                std::fprintf(stderr, "bench_records: the work file does not hold the hand-built records\n");
                return 1;
            }
            // Outside both timings. Without the restart the typed pass would append behind the
            // records already there.
            work.reopenForReading();
            work.restart();

            t0 = Clock::now();
            // The only difference from the pass above is that each text is parsed inside the
            // clock.
            buildFile(buffers, [&](std::size_t i) { return netfile::parseFloatField(values.texts[i], ","); },
                      [&](std::span<const std::uint8_t> r) { work.append(r); });
            const double typedTime = seconds(Clock::now() - t0);
            work.reopenForReading();
            work.restart();

            if (round > 0) {
                raw.push_back(rawTime);
                encoded.push_back(encodedTime);
                typed.push_back(typedTime);
            }
        }
        work.discard();
        // Steps out of the scratch folder before it is deleted.
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir);

        const double rawRate = RecordsPerRound / bench::median(raw);
        // Equals median raw time divided by median encoder time: 6.0 ms against 6.5 ms gives 0.92,
        // which meets the target.
        const double ratio = (RecordsPerRound / bench::median(encoded)) / rawRate;
        std::printf("records: %d records (%zu bytes) per round, median of %d rounds\n", RecordsPerRound,
                    expected.size(), Rounds);
        line("baseline: write(2) per record", bench::median(raw), 0);
        line("encoders + WorkFile::append", bench::median(encoded), rawRate);
        line("same, with the text conversions (extra)", bench::median(typed), rawRate);
        // A missed target shows only in this line; the exit code stays 0.
        std::printf("  target: at least %.2f of the raw rate -> %s (%.2f)\n", Target,
                    ratio >= Target ? "met" : "MISSED", ratio);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_records: %s\n", e.what());
        return 1;
    }
}
