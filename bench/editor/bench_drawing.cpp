// The drawing steps in the editor's window (offscreen), each timed from the verb to the
// repainted map, on the largest file that can still take two more intersections and an additional
// point (65533 of each) against the same step on a file of one intersection:
//   place an intersection, link two, add an additional point on the link, drag one end of that
//   road elsewhere, type a new X for the other end in the inspector (both carrying the road's
//   distances along), delete the link, delete an additional point, delete an intersection (each
//   the last one, then undone).
// Then the map's repaint alone after a step at 1,000 intersections, against one frame (16 ms).
#include "../BenchSupport.h"

#include "editor/EditorWindow.h"
#include "editor/MapOverlay.h"
#include "editor/MapView.h"

#include <NetBytes.h>

#include <QApplication>
#include <QUndoStack>

#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 7;
constexpr double StepTarget = 3;
constexpr double FrameTarget = 16e-3;
const char* const Steps[] = {"place an intersection", "link two intersections", "add an additional point on the link",
                             "move an intersection (its road following)", "type an intersection's X (the same)",
                             "delete the link", "delete an additional point", "delete an intersection"};
constexpr int StepCount = 8;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void writeBytes(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The cross header of intersection n, and the distance its point linking `to` stores (NaN when
// none does): looked up outside the timed steps.
std::size_t crossHeaderOf(const EditorWindow& w, std::uint32_t n)
{
    const auto& records = w.document().records();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].kind == netfile::RecordKind::CrossHeader && records[i].number == n)
            return i;
    throw std::runtime_error("no cross header of intersection " + std::to_string(n));
}

float distanceOf(const EditorWindow& w, std::uint32_t n, std::uint32_t to)
{
    using PI = netfile::layout::PointInteraction;
    const auto& records = w.document().records();
    for (std::size_t i = crossHeaderOf(w, n) + 1; i < records.size() && records[i].kind == netfile::RecordKind::PointInteraction; ++i) {
        const auto b = w.document().recordBytes(i);
        if (std::uint32_t(b[PI::LinkedPoint] | b[PI::LinkedPoint + 1] << 8) == to)
            return std::bit_cast<float>(std::uint32_t(b[PI::Distance]) | std::uint32_t(b[PI::Distance + 1]) << 8
                                        | std::uint32_t(b[PI::Distance + 2]) << 16 | std::uint32_t(b[PI::Distance + 3]) << 24);
    }
    return std::numeric_limits<float>::quiet_NaN();
}

// One run of the steps on the open file; the times of each, to the repainted map. Every step
// is undone afterwards, so that each run starts from the file as opened.
std::array<double, StepCount> drawingSteps(EditorWindow& w)
{
    DrawingEditor& d = w.drawing();
    const std::uint32_t n = w.document().summary().intersections;
    const std::uint32_t m = w.document().summary().additionalPoints;
    std::array<double, StepCount> times{};
    const auto timed = [&](int step, auto&& verb) {
        const int before = w.undoStack()->index();
        const auto start = Clock::now();
        if (!verb())
            throw std::runtime_error(std::string(Steps[step]) + " was not done");
        QApplication::processEvents();
        w.map()->repaint();
        times[step] = since(start);
        if (w.undoStack()->index() != before + 1)
            throw std::runtime_error(std::string(Steps[step]) + " was not one step");
    };
    timed(0, [&] { return d.placeIntersection({3, 4}); });
    if (!d.placeIntersection({30, 40}))
        throw std::runtime_error("the second intersection was not placed");
    timed(1, [&] { return d.link(n, n + 1, false); });
    timed(2, [&] { return d.addAdditionalPoint(n, n + 1, {16, 22}); });
    // The road from n to n + 1 now bends through additional point m: each reshaping step must
    // carry its distance along, or it measured an edit that skipped the road.
    const auto following = [&](int step, auto&& verb) {
        const float before = distanceOf(w, n, n + 1);
        timed(step, verb);
        if (!(distanceOf(w, n, n + 1) != before))
            throw std::runtime_error(std::string(Steps[step]) + " left the road's distance behind");
    };
    const std::size_t far = crossHeaderOf(w, n + 1), near = crossHeaderOf(w, n);
    following(3, [&] { return w.editor().moveTo(far, 36, 48); });
    const std::vector<netfile::FieldValue> x{{netfile::layout::CrossHeader::X, std::bit_cast<std::uint32_t>(6.0f)}};
    following(4, [&] { return w.editor().setFields(near, x); });
    timed(5, [&] { return w.editor().deleteLink(n, n + 1); });
    timed(6, [&] { return w.editor().deleteAdditionalPoint(m); });
    timed(7, [&] { return w.editor().deleteIntersection(n + 1); });
    while (w.undoStack()->canUndo())
        w.undoStack()->undo();
    QApplication::processEvents();
    return times;
}

std::array<std::vector<double>, StepCount> stepsOn(const std::string& path)
{
    EditorWindow w;
    w.resize(1280, 760);
    w.show();
    w.openFile(QString::fromStdString(path));
    QApplication::processEvents();
    std::array<std::vector<double>, StepCount> times;
    for (int r = 0; r < Runs; ++r) {
        const auto t = drawingSteps(w);
        for (int s = 0; s < StepCount; ++s)
            times[s].push_back(t[s]);
    }
    return times;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        const std::filesystem::path dir = bench::enterScratchFolder("drawing");
        const std::string largePath = (dir / "large.bin").string(), onePath = (dir / "one.bin").string(),
                          thousandPath = (dir / "thousand.bin").string();
        writeBytes(largePath, netbytes::network(65533, 65533).span());
        writeBytes(onePath, netbytes::network(1, 0).span());
        writeBytes(thousandPath, netbytes::network(1000, 1000).span());

        std::array<std::vector<double>, StepCount> large, one;
        for (int i = 0; i < 2; ++i) {
            const auto l = stepsOn(largePath), o = stepsOn(onePath);
            for (int s = 0; s < StepCount; ++s) {
                large[s].insert(large[s].end(), l[s].begin(), l[s].end());
                one[s].insert(one[s].end(), o[s].begin(), o[s].end());
            }
        }
        bool ok = true;
        std::printf("drawing steps to the repainted map (median of %zu each)\n", large[0].size());
        std::printf("  %-42s %10s %14s %7s\n", "", "65533 int.", "baseline: 1", "ratio");
        for (int s = 0; s < StepCount; ++s) {
            const double l = bench::median(large[s]), o = bench::median(one[s]);
            std::printf("  %-42s %8.3f ms %11.3f ms %7.2f\n", Steps[s], l * 1e3, o * 1e3, l / o);
            ok = ok && l / o <= StepTarget;
        }
        std::printf("  target: each ratio <= %.1f\n", StepTarget);

        // The map's repaint alone after a step, at 1,000 intersections.
        std::vector<double> repaints, zoomedRepaints, bareRepaints, zoomedBareRepaints;
        MapOverlay::Drawn shown, zoomed;
        double stillRepaint = 0;
        {
            EditorWindow w;
            w.resize(1280, 760);
            w.show();
            w.openFile(QString::fromStdString(thousandPath));
            QApplication::processEvents();
            w.map()->repaint();
            for (int r = 0; r < 3 * Runs; ++r) {
                if (!w.drawing().placeIntersection({double(r), double(-r)}))
                    throw std::runtime_error("not placed");
                // The map's share after the step: its pending update and a whole repaint.
                const auto start = Clock::now();
                QApplication::processEvents();
                w.map()->repaint();
                repaints.push_back(since(start));
                w.undoStack()->undo();
                QApplication::processEvents();
                w.map()->repaint();
            }
            shown = w.map()->overlay().drawn();
            // The baseline, alongside: the same repaints without the overlay.
            const auto bare = [&](std::vector<double>& times) {
                w.map()->setOverlayShown(false);
                for (int r = 0; r < 3 * Runs; ++r) {
                    const auto start = Clock::now();
                    w.map()->repaint();
                    times.push_back(since(start));
                }
                w.map()->setOverlayShown(true);
            };
            bare(bareRepaints);
            // With the overlay, measured as the baseline is: the network's picture already drawn.
            std::vector<double> still;
            for (int r = 0; r < 3 * Runs; ++r) {
                const auto start = Clock::now();
                w.map()->repaint();
                still.push_back(since(start));
            }
            // Intersections 1.4 m apart along a diagonal, each linking the next four one way:
            // zoomed until the shortest road is long enough on screen for its signs.
            w.map()->placeAt({20, -20}, MapOverlay::MinRoadPixels / 1.4);
            w.map()->repaint();
            for (int r = 0; r < 3 * Runs; ++r) {
                const auto start = Clock::now();
                w.map()->repaint();
                zoomedRepaints.push_back(since(start));
            }
            zoomed = w.map()->overlay().drawn();
            bare(zoomedBareRepaints);
            stillRepaint = bench::median(still);
        }
        const double rp = bench::median(repaints);
        std::printf("map repaint after placing an intersection, 1,000 intersections, whole network in view (median of %zu)\n",
                    repaints.size());
        std::printf("  %8.3f ms (target < %.0f ms, one frame); drawn: %d problem markers, %d arrows, %d lane marks\n", rp * 1e3,
                    FrameTarget * 1e3, shown.markers, shown.arrows, shown.laneMarks);
        ok = ok && rp < FrameTarget;
        const double bp = bench::median(bareRepaints);
        std::printf("  the same view repainted again: %.3f ms; without the overlay (baseline, alongside): %.3f ms; ratio %.2f\n",
                    stillRepaint * 1e3, bp * 1e3, stillRepaint / bp);
        const double zp = bench::median(zoomedRepaints);
        std::printf("map repaint, 1,000 intersections, zoomed in until each road in view holds its arrow and lane marks (median of %zu)\n",
                    zoomedRepaints.size());
        std::printf("  %8.3f ms (target < %.0f ms, one frame); drawn: %d problem markers, %d arrows, %d lane marks\n", zp * 1e3,
                    FrameTarget * 1e3, zoomed.markers, zoomed.arrows, zoomed.laneMarks);
        const double zbp = bench::median(zoomedBareRepaints);
        std::printf("  without the overlay (baseline, alongside): %.3f ms; ratio %.2f\n", zbp * 1e3, zp / zbp);
        ok = ok && zp < FrameTarget;

        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_drawing: %s\n", e.what());
        return 2;
    }
}
