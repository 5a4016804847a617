// Writes network files the way the wizard does (typed texts through the field conversions,
// the record encoders and their buffer slots, the work file and its save), and beside each
// NAME.bin a NAME.json with the values typed, in the schema of `zarn dump --json`.
// The format-description tests read the .bin files with the Kaitai parser and compare.
//
//   write_sample_networks OUTDIR

#include "netfile/Conversions.h"
#include "netfile/Records.h"
#include "netfile/WorkFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

using namespace netfile;

namespace {

std::string jsonFloat(std::uint32_t bits)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, std::bit_cast<float>(bits)).ptr;
    return std::string(text, end);
}

std::uint32_t typedFloat(const char* text) { return float32Bits(parseFloatField(text, ".")); }

// What a 16-bit field keeps of a typed integer.
int low16(std::int32_t typed) { return static_cast<int>(static_cast<std::uint32_t>(typed) & 0xFFFF); }

// An additional point as the file keeps it, by its typed number: none when the box was not
// ticked, or when number + 0x8000 lands on 0xFFFF (typed 32767), which reads as no point.
std::string typedAdditional(std::optional<std::int32_t> typed)
{
    if (!typed || low16(*typed) == 0x7FFF)
        return "null";
    return std::to_string(low16(*typed));
}

// Calls f with K = 1, 2, 3, 4 as compile-time values: the index of a line or additional point.
template <typename F>
void forOneToFour(F&& f)
{
    f(std::integral_constant<int, 1>{});
    f(std::integral_constant<int, 2>{});
    f(std::integral_constant<int, 3>{});
    f(std::integral_constant<int, 4>{});
}

// The encoders' indexed setters, whether they take the index 1..4 as a template argument
// (where it is always a constant) or as a plain argument: set...<K>(encoder, value).
#define SAMPLE_INDEXED_SETTER(name)                          \
    template <int K, typename Encoder, typename Value>       \
    void name(Encoder& e, Value v)                           \
    {                                                        \
        if constexpr (requires { e.template name<K>(v); })   \
            e.template name<K>(v);                           \
        else                                                 \
            e.name(K, v);                                    \
    }
SAMPLE_INDEXED_SETTER(setAdditionalPoint)
SAMPLE_INDEXED_SETTER(setLineState)
SAMPLE_INDEXED_SETTER(setLineDistance)
#undef SAMPLE_INDEXED_SETTER

const char* stateName(std::uint8_t state)
{
    static const char* const names[] = {"Not active", "Train", "Active", "Parking"};
    return names[state];
}

struct Line {
    std::optional<LineState> state; // nullopt: no valid choice in the window
    const char* distance;
};

struct Point {
    const char* linked;
    const char* distance;
    std::array<Line, 4> lines;
};

struct Cross {
    const char* x;
    const char* y;
    const char* z;
    bool trafficLight;
    const char* speedFactor;
    std::array<std::optional<const char*>, 4> additional; // nullopt: box not ticked
    std::array<Point, 4> points;
};

struct AdPoint {
    const char* x;
    const char* y;
    const char* z;
    const char* speedFactor;
    const char* realFirst;
    const char* realSecond;
    const char* generalFirst;
    const char* generalSecond;
};

// The presses of a run recorded out of order: "SetCross" pressed more than once, fewer than
// four points recorded before the next intersection, or the last one recorded again.
struct Presses {
    int setCross = 1;
    int points = 4; // above 4: point 4 pressed again
};

// One run of the wizard: records appended to the work file in the prescribed order, then
// saved; the expected JSON is written alongside from the same typed values.
class Run {
public:
    explicit Run(WorkFile& work) : work_(work), buffers_(std::make_unique<RecordBuffers>()) {}

    void header(const char* count)
    {
        const std::int32_t n = parseIntField(count);
        encodeNetworkHeader(buffers_->networkHeader, n);
        work_.append(buffers_->networkHeader);
        json_ = "{\"format\": 2, \"intersectionCount\": " + std::to_string(low16(n)) + ",\n \"crosses\": [";
    }

    void cross(int number, const Cross& c, Presses presses = {})
    {
        CrossHeader& slot = buffers_->crossSlot(number);
        CrossHeaderEncoder e(slot);
        const std::uint32_t x = typedFloat(c.x), y = typedFloat(c.y), z = typedFloat(c.z);
        const std::uint32_t speed = typedFloat(c.speedFactor);
        e.setX(parseFloatField(c.x, "."));
        e.setY(parseFloatField(c.y, "."));
        e.setZ(parseFloatField(c.z, "."));
        e.setTrafficLight(c.trafficLight);
        e.setSpeedFactor(parseFloatField(c.speedFactor, "."));
        std::string refs;
        forOneToFour([&](auto k) {
            const auto& text = c.additional[k - 1];
            const std::optional<std::int32_t> typed = text ? std::optional(parseIntField(*text)) : std::nullopt;
            setAdditionalPoint<k>(e, typed);
            refs += (k > 1 ? ", " : "") + typedAdditional(typed);
        });
        for (int press = 0; press < presses.setCross; ++press)
            work_.append(slot);

        json_ += std::string(crossesWritten_++ ? "," : "") + "\n  {\"x\": " + jsonFloat(x) + ", \"y\": " + jsonFloat(y) +
                 ", \"z\": " + jsonFloat(z) + ", \"trafficLight\": " + (c.trafficLight ? "true" : "false") +
                 ", \"speedFactor\": " + jsonFloat(speed) + ", \"additionalPoints\": [" + refs + "],\n   \"points\": [";
        for (int p = 0; p < presses.points; ++p)
            point(std::min(p, 3), c.points[static_cast<std::size_t>(std::min(p, 3))]);
        json_ += "]}";
    }

    void adPointsHeader(const char* count)
    {
        const std::int32_t n = parseIntField(count);
        encodeAdPointsHeader(buffers_->adPointsHeader, n);
        work_.append(buffers_->adPointsHeader);
        json_ += "],\n \"additionalPointCount\": " + std::to_string(low16(n)) + ",\n \"additionalPoints\": [";
    }

    void adPoint(int number, const AdPoint& a)
    {
        AdPointRecord& slot = buffers_->adPointSlot(number);
        AdPointRecordEncoder e(slot);
        e.setX(parseFloatField(a.x, "."));
        e.setY(parseFloatField(a.y, "."));
        e.setZ(parseFloatField(a.z, "."));
        e.setSpeedFactor(parseFloatField(a.speedFactor, "."));
        e.setRealFirst(parseIntField(a.realFirst));
        e.setRealSecond(parseIntField(a.realSecond));
        e.setGeneralFirst(parseIntField(a.generalFirst));
        e.setGeneralSecond(parseIntField(a.generalSecond));
        work_.append(slot);
        json_ += std::string(adPointsWritten_++ ? "," : "") + "\n  {\"x\": " + jsonFloat(typedFloat(a.x)) +
                 ", \"y\": " + jsonFloat(typedFloat(a.y)) + ", \"z\": " + jsonFloat(typedFloat(a.z)) +
                 ", \"speedFactor\": " + jsonFloat(typedFloat(a.speedFactor)) + ", \"realPosition\": [" +
                 std::to_string(low16(parseIntField(a.realFirst))) + ", " + std::to_string(low16(parseIntField(a.realSecond))) +
                 "], \"generalPosition\": [" + std::to_string(low16(parseIntField(a.generalFirst))) + ", " +
                 std::to_string(low16(parseIntField(a.generalSecond))) + "]}";
    }

    // Saves the run as DIR/NAME.bin with the work file's own save, and writes DIR/NAME.json.
    void save(const std::filesystem::path& dir, const std::string& name)
    {
        if (json_.back() != '\n')
            json_ += "]}\n";
        work_.reopenForReading();
        work_.copyTo((dir / (name + ".bin")).string());
        work_.restart();
        std::ofstream(dir / (name + ".json")) << json_;
    }

    // Saves a run that no correct file describes as DIR/NAME.bin, and as DIR/NAME.json the
    // error a reader of the format must stop with.
    void saveRejected(const std::filesystem::path& dir, const std::string& name, const std::string& errorJson)
    {
        json_ = errorJson + "\n";
        save(dir, name);
    }

private:
    // A line whose state is not chosen keeps the state and fill bytes its slot last held:
    // zero bytes in a slot never built, else the last chosen state and its 0xCC fill.
    struct HeldState {
        std::uint8_t state = 0;
        bool filled = false;
    };

    void point(int p, const Point& pt)
    {
        PointInteraction& slot = buffers_->interactionSlot(p);
        PointInteractionEncoder e(slot);
        const std::int32_t linked = parseIntField(pt.linked);
        e.setLinkedPoint(linked);
        e.setDistance(parseFloatField(pt.distance, "."));
        e.setConstants();
        std::string lines;
        forOneToFour([&](auto k) {
            const Line& line = pt.lines[k - 1];
            HeldState& held = held_[static_cast<std::size_t>(p)][k - 1];
            setLineState<k>(e, line.state);
            setLineDistance<k>(e, parseFloatField(line.distance, "."));
            if (line.state)
                held = {static_cast<std::uint8_t>(*line.state), true};
            lines += std::string(k > 1 ? ", " : "") + "{\"state\": \"" + stateName(held.state) +
                     "\", \"distance\": " + jsonFloat(typedFloat(line.distance)) + (held.filled ? "" : ", \"fill\": \"00\"") + "}";
        });
        work_.append(slot);
        json_ += std::string(p ? "," : "") + "\n    {\"linkedPoint\": " + std::to_string(low16(linked)) +
                 ", \"distance\": " + jsonFloat(typedFloat(pt.distance)) +
                 ",\n     \"lines\": [" + lines + "]}";
    }

    WorkFile& work_;
    std::unique_ptr<RecordBuffers> buffers_;
    std::array<std::array<HeldState, 4>, 4> held_{};
    std::string json_;
    int crossesWritten_ = 0;
    int adPointsWritten_ = 0;
};

constexpr auto NotActive = LineState::NotActive;
constexpr auto Train = LineState::Train;
constexpr auto Active = LineState::Active;
constexpr auto Parking = LineState::Parking;

// Values at the edges of what a field keeps: counts and numbers cut to 16 bits, additional
// point numbers that wrap onto "none" and below zero, subnormal, negative zero and the
// largest float, a line left without a state in a fresh slot and in a used one.
void edges(Run& run)
{
    run.header("65538"); // keeps 2
    run.cross(0, {"1.5", "-2", "0.25", true, "13.3",
                  {"0", std::nullopt, "32767", "-1"},
                  {{{"1", "10.5", {{{Active, "4"}, {Train, "0.1"}, {Parking, "1e-45"}, {NotActive, "-0"}}}},
                    {"65535", "0", {{{Parking, "1"}, {Parking, "2"}, {Parking, "3"}, {Parking, "4"}}}},
                    {"-1", "340282346638528859811704183484516925440", {{{std::nullopt, "7"}, {Active, "8"}, {std::nullopt, "9"}, {Train, "10"}}}},
                    {"70000", "-3.4e-38", {{{Active, "1"}, {Active, "2"}, {Active, "3"}, {Active, "4"}}}}}}});
    // Point 2 leaves all four lines unchosen: they keep "Parking" from intersection 0.
    run.cross(1, {"-123456.789", "0.1", "1e10", false, "0",
                  {"65535", "32768", std::nullopt, "5"},
                  {{{"0", "1", {{{Train, "1"}, {Train, "1"}, {Train, "1"}, {Train, "1"}}}},
                    {"0", "2", {{{std::nullopt, "1"}, {std::nullopt, "2"}, {std::nullopt, "3"}, {std::nullopt, "4"}}}},
                    {"1", "3", {{{std::nullopt, "1"}, {NotActive, "2"}, {std::nullopt, "3"}, {NotActive, "4"}}}},
                    {"$FFFF", "4", {{{NotActive, "1"}, {NotActive, "2"}, {NotActive, "3"}, {NotActive, "4"}}}}}}});
    run.adPointsHeader("-65534"); // keeps 2
    run.adPoint(0, {"1", "2", "3", "13.3", "4", "5", "6", "7"});
    run.adPoint(1, {"-0", "1e-40", "16777217", "2.5", "-1", "32767", "65536", "$8000"});
}

// A larger network in the prescribed order, values varying with the numbers.
void grid(Run& run)
{
    constexpr int crosses = 30, adPoints = 25;
    static constexpr LineState states[] = {NotActive, Train, Active, Parking};
    std::deque<std::string> texts; // the typed texts, kept in place as long as the run
    const auto text = [&texts](auto value) -> const char* {
        if constexpr (std::is_same_v<decltype(value), const char*>)
            texts.emplace_back(value);
        else
            texts.push_back(std::to_string(value));
        return texts.back().c_str();
    };
    run.header(text(crosses));
    for (int n = 0; n < crosses; ++n) {
        Cross c{text(n * 12.5), text(-n * 7.25), text(n * 0.1), n % 3 == 0, text(13.3 + n),
                {text(n % adPoints), n % 2 ? std::optional<const char*>() : text(n + 1), std::nullopt, text(n * 1000)},
                {}};
        for (int p = 0; p < 4; ++p) {
            Point& pt = c.points[static_cast<std::size_t>(p)];
            pt.linked = (n + p) % 5 == 4 ? "65535" : text((n + p + 1) % crosses);
            pt.distance = text(n + p * 0.5);
            for (int k = 0; k < 4; ++k)
                pt.lines[static_cast<std::size_t>(k)] = {states[(n + p + k) % 4], text(k * 0.75 + n)};
        }
        run.cross(n, c);
    }
    run.adPointsHeader(text(adPoints));
    for (int m = 0; m < adPoints; ++m)
        run.adPoint(m, {text(m + 0.5), text(-m * 3.3), text(m * 0.01), "13.3", text(m % crosses),
                        text((m + 1) % adPoints), text(m % crosses), text((m + 1) % crosses)});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir = std::filesystem::absolute(argv[1]);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir); // the work file lies in the working directory
        WorkFile work;
        work.open();
        {
            Run run(work);
            run.header("0");
            run.adPointsHeader("0");
            run.save(dir, "empty");
        }
        {
            Run run(work);
            edges(run);
            run.save(dir, "edges");
        }
        {
            Run run(work);
            grid(run);
            run.save(dir, "grid");
        }
        // Runs recorded out of order or cut short, which the format description must refuse
        // rather than read as something else.
        const std::filesystem::path rejected = dir / "rejected";
        std::filesystem::create_directories(rejected);
        Cross plain{"1", "2", "3", false, "13.3", {}, {}};
        for (Point& p : plain.points)
            p = {"0", "1", {{{Active, "1"}, {Active, "1"}, {Active, "1"}, {Active, "1"}}}};
        const std::string notAPoint = "{\"error\": \"ValidationNotEqualError\", \"expected\": 1078538427}";
        {
            Run run(work);
            run.header("1");
            run.cross(0, plain, {.setCross = 2});
            run.saveRejected(rejected, "setcross-twice", notAPoint);
        }
        {
            Run run(work);
            run.header("2");
            run.cross(0, plain, {.points = 3});
            run.cross(1, plain);
            run.saveRejected(rejected, "point-missing", notAPoint);
        }
        {
            Run run(work);
            run.header("2");
            run.cross(0, plain, {.points = 5});
            run.cross(1, plain);
            run.saveRejected(rejected, "point-doubled", "{\"error\": \"ValidationNotEqualError\", \"expected\": [204, 204, 204]}");
        }
        {
            Run run(work); // the work file of a run that stopped after its first intersection
            run.header("2");
            run.cross(0, plain);
            run.saveRejected(rejected, "ends-early", "{\"error\": \"EOFError\"}");
        }
        work.discard();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_sample_networks: %s\n", e.what());
        return 1;
    }
    return 0;
}
