// The editor on the largest network file (65535 intersections, 65535 additional points):
//
// 1. Opening it to a painted window, against what any editor must pay at the least: checking
//    the same file with the reader (read + feed, as the check command does) plus showing and
//    painting an empty Qt window. Target: within 2x.
//    The same for a file of the same size that is one intersection followed by its cross header
//    repeated to the end (hundreds of thousands of problems, each with a repair), against the
//    valid file. Target: within 2x, which holds only if the problem list costs no more than
//    the rows it shows.
// 2. The update after one record is appended to the file being followed (follower's look at
//    the file, reading the tail, the reader, table, problems, status, title and the repaint),
//    against the same update on a file of one intersection. Target: within 3x, which holds
//    only if the file is read on from where it ended and only the new records are drawn.
// 3. One field of intersection 0 typed and applied through the record inspector, re-checked
//    and repainted, on the largest file against the same on a file of one intersection.
//    Target: within 2x, which holds only if an edit costs no whole-file work. Applied again to
//    the same field, each Apply is taken into the one step before it.
// 3b. Edit > Select All and one field typed once in the inspector (every intersection's speed
//    factor) and applied as one step, re-checked and repainted, on the largest file against the
//    same on a file of one intersection. Target: within 3x.
// 4. Saving the largest file (Ctrl+S) against the safe save of the same bytes from memory.
//    Target: within 1.2x.
// 5. Peak memory of the editor with the largest file open and painted, against the same with a
//    file of one intersection: what the largest file adds, within 3x its size. Each is measured
//    in a process of its own (this program started again with --open FILE), so that neither
//    measurement nor the benchmark's own files inflate another.
//
// In one process on Qt's offscreen platform, so both sides share the same start-up; painting
// is forced with grab(). Kinds of run alternate so that load from other processes falls on
// both alike; medians are printed.
#include "editor/FileFollower.h"
#include "editor/MapView.h"
#include "editor/EditorWindow.h"
#include "editor/RecordInspector.h"

#include "netfile/NetworkReader.h"
#include "netfile/SafeSave.h"

#include "../BenchSupport.h"

#include <NetBytes.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QUndoStack>
#include <QPixmap>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Runs = 7;
constexpr double OpenTarget = 2.0;
constexpr double RepeatedTarget = 2.0;
constexpr double UpdateTarget = 3.0;
constexpr double ApplyTarget = 2.0;
constexpr double SelectAllApplyTarget = 3.0;
constexpr double SaveTarget = 1.2;
constexpr double MemoryTarget = 3.0;

// A cost on the largest file against the same on a 1-intersection file, medians of count
// measurements (of what counted names).
void printAgainstSmallest(const char* heading, std::size_t count, const char* counted, double largest, double smallest, double target)
{
    std::printf("%s (median of %zu%s)\n", heading, count, counted);
    std::printf("  largest file                     %8.3f ms\n", largest * 1e3);
    std::printf("  baseline: 1-intersection file    %8.3f ms\n", smallest * 1e3);
    std::printf("  ratio %.2f (target <= %.1f)\n", largest / smallest, target);
}

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void writeBytes(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void appendBytes(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

double openEditor(const QString& path)
{
    const auto start = Clock::now();
    EditorWindow window;
    window.show();
    window.openFile(path);
    QApplication::processEvents();
    const QPixmap painted = window.grab();
    const double t = since(start);
    if (window.document().records().empty() || painted.isNull())
        throw std::runtime_error("the editor showed nothing");
    return t;
}

double checkFile(const std::string& path)
{
    const auto start = Clock::now();
    const std::vector<std::uint8_t> bytes = bench::readAll(path);
    netfile::NetworkReader reader;
    reader.feed(bytes);
    const double t = since(start);
    if (!reader.summary().complete)
        throw std::runtime_error("the benchmark file does not check clean");
    return t;
}

double emptyWindow()
{
    const auto start = Clock::now();
    QWidget window;
    window.resize(1100, 720);
    window.show();
    QApplication::processEvents();
    const QPixmap painted = window.grab();
    const double t = since(start);
    if (painted.isNull())
        throw std::runtime_error("the empty window did not paint");
    return t;
}

// The whole file but its last `Appends` additional-point records is followed; they are appended
// one at a time and each update they cause is timed (the view taking in the first one after
// the file was opened is also returned on its own).
constexpr std::size_t Appends = 6;

struct Updates {
    std::vector<double> each;
    double first = 0;
};

Updates updatesAfterAppends(const std::string& path, const netbytes::Bytes& whole)
{
    const std::size_t start = whole.size() - Appends * 24;
    writeBytes(path, whole.span().first(start));
    EditorWindow window;
    window.show();
    window.openFile(QString::fromStdString(path));
    QApplication::processEvents();
    Updates result;
    for (std::size_t i = 0; i < Appends; ++i) {
        const std::size_t before = window.document().records().size();
        appendBytes(path, whole.span().subspan(start + i * 24, 24));
        const auto begin = Clock::now();
        window.session().follower().check();
        QApplication::processEvents();
        const double t = since(begin);
        if (window.document().records().size() != before + 1)
            throw std::runtime_error("an appended record was not taken up");
        result.each.push_back(t);
        if (i == 0)
            result.first = t;
    }
    if (!window.document().summary().complete)
        throw std::runtime_error("the file did not end complete");
    return result;
}

// Types a new X for intersection 0 and applies it; the time to the repainted window.
double applyField(EditorWindow& window, int value)
{
    window.table()->setCurrentIndex(window.table()->model()->index(1, 0));
    QLineEdit* x = nullptr;
    for (QLineEdit* edit : window.inspector()->findChildren<QLineEdit*>())
        if (edit->accessibleName() == QStringLiteral("X"))
            x = edit;
    if (!x)
        throw std::runtime_error("the inspector shows no field X");
    x->setText(QString::number(value));
    const auto start = Clock::now();
    if (!window.inspector()->apply())
        throw std::runtime_error("the field was not applied");
    QApplication::processEvents();
    window.grab();
    return since(start);
}

std::vector<double> applyFields(const std::string& path, int runs)
{
    EditorWindow window;
    window.show();
    window.openFile(QString::fromStdString(path));
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(applyField(window, 1000 + i));
    // Applied again and again to one field: one step.
    if (window.undoStack()->count() != 1)
        throw std::runtime_error("the applied field was not one step");
    return times;
}

// Edit > Select All, then the speed factor of every intersection selected typed once and applied,
// taken back after each run (not timed).
std::vector<double> selectAllAndApply(const std::string& path, int runs)
{
    EditorWindow window;
    window.show();
    window.openFile(QString::fromStdString(path));
    QApplication::processEvents();
    QAction* selectAll = nullptr;
    for (QAction* action : window.menuBar()->findChildren<QAction*>())
        if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Select All"))
            selectAll = action;
    if (!selectAll)
        throw std::runtime_error("the Edit menu has no Select All");
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        selectAll->trigger();
        QApplication::processEvents();
        QLineEdit* speed = nullptr;
        for (QLineEdit* edit : window.inspector()->findChildren<QLineEdit*>())
            if (!speed && edit->accessibleName() == QStringLiteral("Speed factor") && edit->isVisibleTo(window.inspector()))
                speed = edit;
        if (!speed)
            throw std::runtime_error("the inspector shows no field Speed factor");
        speed->setText(QString::number(20 + i));
        if (!window.inspector()->apply())
            throw std::runtime_error("the field was not applied");
        QApplication::processEvents();
        window.grab();
        times.push_back(since(start));
        if (window.undoStack()->count() != 1)
            throw std::runtime_error("Select All and Apply was not one step");
        window.undoStack()->undo();
        window.undoStack()->clear();
        const_cast<NetworkDocument&>(window.document()).clearSelection();
        QApplication::processEvents();
    }
    return times;
}

// The child of a memory measurement: opens the file to a painted window, then prints its peak
// resident memory in KiB as the kernel keeps it for this process's own memory (VmHWM). The
// peak that wait4() reports would not do: it counts the memory of the process that started
// this one, which the start shares until the new program is loaded.
int openAndEnd(const QString& path)
{
    {
        EditorWindow window;
        window.show();
        window.openFile(path);
        QApplication::processEvents();
        const QPixmap painted = window.grab();
        if (window.document().records().empty() || painted.isNull())
            return 1;
    }
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("%ld\n", std::stol(line.substr(6)));
            return 0;
        }
    return 1;
}

// Peak resident memory in bytes of this program started again to open the file.
double peakWithFileOpen(const std::string& path)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string out = path + ".peak";
    const bench::ProgramRun run = bench::runProgram({self, "--open", path}, out);
    std::ifstream in(out);
    long kib = 0;
    if (run.status != 0 || !(in >> kib))
        throw std::runtime_error("the editor did not open " + path + " in a process of its own");
    return double(kib) * 1024;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--open")
        return openAndEnd(QString::fromLocal8Bit(argv[2]));
    try {
        const std::filesystem::path dir = bench::enterScratchFolder("editor");
        const netbytes::Bytes largest = netbytes::network(65535, 65535);
        const netbytes::Bytes smallest = netbytes::network(1, static_cast<int>(Appends)); // one intersection
        const std::string largePath = (dir / "largest.bin").string();
        writeBytes(largePath, largest.span());

        std::vector<double> editor, check, empty;
        for (int i = 0; i < Runs; ++i) {
            editor.push_back(openEditor(QString::fromStdString(largePath)));
            check.push_back(checkFile(largePath));
            empty.push_back(emptyWindow());
        }
        const double v = bench::median(editor), c = bench::median(check), e = bench::median(empty);
        const double openRatio = v / (c + e);
        std::printf("open the largest file (%zu bytes) to a painted window\n", largest.size());
        std::printf("  editor                           %8.1f ms\n", v * 1e3);
        std::printf("  baseline: check %6.1f ms + empty window %6.1f ms = %8.1f ms\n", c * 1e3, e * 1e3, (c + e) * 1e3);
        std::printf("  ratio %.2f (target <= %.1f)\n", openRatio, OpenTarget);

        // One intersection, then its cross header again and again to the size of the largest file.
        netbytes::Bytes repeated = netbytes::network(1, 0);
        const netbytes::Bytes cross = netbytes::crossHeader(1, -1, 0.5f, true, 13.3f);
        while (repeated.size() + cross.size() <= largest.size())
            repeated.add(cross);
        const std::string repeatedPath = (dir / "repeated.bin").string();
        writeBytes(repeatedPath, repeated.span());
        std::vector<double> repeatedOpen, validOpen;
        for (int i = 0; i < 3; ++i) {
            repeatedOpen.push_back(openEditor(QString::fromStdString(repeatedPath)));
            validOpen.push_back(openEditor(QString::fromStdString(largePath)));
        }
        const double ro = bench::median(repeatedOpen), vo = bench::median(validOpen);
        const double repeatedRatio = ro / vo;
        std::printf("open a file of %zu bytes of one cross header repeated to a painted window\n", repeated.size());
        std::printf("  editor                           %8.1f ms\n", ro * 1e3);
        std::printf("  baseline: the valid largest file %8.1f ms\n", vo * 1e3);
        std::printf("  ratio %.2f (target <= %.1f)\n", repeatedRatio, RepeatedTarget);

        std::vector<double> large, small, largeFirst, smallFirst;
        const std::string growPath = (dir / "zarn.tmp").string();
        for (int i = 0; i < Runs; ++i) {
            const Updates l = updatesAfterAppends(growPath, largest);
            const Updates s = updatesAfterAppends(growPath, smallest);
            large.insert(large.end(), l.each.begin(), l.each.end());
            small.insert(small.end(), s.each.begin(), s.each.end());
            largeFirst.push_back(l.first);
            smallFirst.push_back(s.first);
        }
        const double l = bench::median(large), s = bench::median(small);
        const double updateRatio = l / s;
        printAgainstSmallest("update after one appended record", large.size(), " appends", l, s, UpdateTarget);
        std::printf("  for information, the first update after opening: %.3f ms against %.3f ms\n",
                    bench::median(largeFirst) * 1e3, bench::median(smallFirst) * 1e3);

        const netbytes::Bytes one = netbytes::network(1, 1);
        const std::string onePath = (dir / "one.bin").string();
        writeBytes(onePath, one.span());
        std::vector<double> applyLarge, applySmall;
        for (int i = 0; i < 3; ++i) {
            const std::vector<double> l = applyFields(largePath, Runs);
            const std::vector<double> s = applyFields(onePath, Runs);
            applyLarge.insert(applyLarge.end(), l.begin(), l.end());
            applySmall.insert(applySmall.end(), s.begin(), s.end());
        }
        const double al = bench::median(applyLarge), as = bench::median(applySmall);
        const double applyRatio = al / as;
        printAgainstSmallest("one field applied, re-checked and repainted", applyLarge.size(), "", al, as, ApplyTarget);

        std::vector<double> manyLarge, manySmall;
        for (int i = 0; i < 3; ++i) {
            const std::vector<double> l = selectAllAndApply(largePath, 3);
            const std::vector<double> s = selectAllAndApply(onePath, 3);
            manyLarge.insert(manyLarge.end(), l.begin(), l.end());
            manySmall.insert(manySmall.end(), s.begin(), s.end());
        }
        const double ml = bench::median(manyLarge), ms = bench::median(manySmall);
        const double selectAllRatio = ml / ms;
        printAgainstSmallest("Select All + one Apply (every intersection's speed factor), re-checked and repainted", manyLarge.size(), "",
                             ml, ms, SelectAllApplyTarget);

        std::vector<double> saves, memory;
        {
            writeBytes(largePath, largest.span());
            EditorWindow window;
            window.show();
            window.openFile(QString::fromStdString(largePath));
            const std::string copyPath = (dir / "copy.bin").string();
            // The save that comes first after an edit was seen to take longer, whichever it is
            // (the file system still settling the one before): the two take turns.
            const auto editorSave = [&] {
                const auto start = Clock::now();
                if (!window.save())
                    throw std::runtime_error("the save failed");
                saves.push_back(since(start));
            };
            const auto memorySave = [&] {
                const auto start = Clock::now();
                netfile::replaceFile(copyPath, window.document().bytes());
                memory.push_back(since(start));
            };
            for (int i = 0; i < 2 * Runs; ++i) {
                applyField(window, 2000 + i); // something to save
                if (i % 2 == 0) {
                    editorSave();
                    memorySave();
                } else {
                    memorySave();
                    editorSave();
                }
            }
        }
        const double sv = bench::median(saves), sm = bench::median(memory);
        const double saveRatio = sv / sm;
        std::printf("save of the largest file\n");
        std::printf("  editor (Ctrl+S)                  %8.1f ms\n", sv * 1e3);
        std::printf("  baseline: safe save from memory  %8.1f ms\n", sm * 1e3);
        std::printf("  ratio %.2f (target <= %.1f)\n", saveRatio, SaveTarget);

        writeBytes(largePath, largest.span());
        std::vector<double> peakLarge, peakOne;
        for (int i = 0; i < 3; ++i) {
            peakLarge.push_back(peakWithFileOpen(largePath));
            peakOne.push_back(peakWithFileOpen(onePath));
        }
        const double pl = bench::median(peakLarge), po = bench::median(peakOne);
        const double memoryRatio = (pl - po) / double(largest.size());
        std::printf("peak memory with the largest file open (each in a process of its own)\n");
        std::printf("  largest file                     %8.1f MiB\n", pl / 1048576);
        std::printf("  baseline: 1-intersection file    %8.1f MiB\n", po / 1048576);
        std::printf("  added %.1f MiB for a %.1f MiB file: %.2fx its size (target <= %.1f)\n", (pl - po) / 1048576,
                    double(largest.size()) / 1048576, memoryRatio, MemoryTarget);

        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir);
        return openRatio <= OpenTarget && repeatedRatio <= RepeatedTarget && updateRatio <= UpdateTarget && applyRatio <= ApplyTarget
                       && selectAllRatio <= SelectAllApplyTarget && saveRatio <= SaveTarget
                       && memoryRatio <= MemoryTarget
                   ? 0
                   : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_editor: %s\n", e.what());
        return 2;
    }
}
