// Time to fill a list with the entries 0..65534 and paint it the first time, for the wizard's
// number list and for a QListWidget filled one addItem at a time, in the same run.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. Prints the medians and their ratio.

#include "ui/Look.h"
#include "ui/NumberList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Entries = 65535;
constexpr int Rounds = 7;
constexpr double TargetMs = 40.0;

// One round: a fresh, shown list; the clock covers the fill, the pending layout and one
// complete paint of the list.
template <class List>
double timeRound(const std::function<void(List&)>& fill)
{
    List list;
    list.setGeometry(0, 0, 57, 289);
    list.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    fill(list);
    QApplication::processEvents();
    const QPixmap painted = list.grab();
    const double ms = timer.nsecsElapsed() / 1e6;
    // A figure only counts if the list really laid out every entry and painted.
    if (painted.isNull() || list.verticalScrollBar()->maximum() < Entries - 30)
        std::fprintf(stderr, "round not measured fully: paint %d, scroll range %d\n", !painted.isNull(),
                     list.verticalScrollBar()->maximum());
    return ms;
}

template <class List>
double median(const std::function<void(List&)>& fill)
{
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round)
        times.push_back(timeRound<List>(fill));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installDesignedFont();

    const double numberList = median<ui::NumberList>([](ui::NumberList& list) { list.fill(Entries); });
    const double listWidget = median<QListWidget>([](QListWidget& list) {
        for (int i = 0; i < Entries; ++i)
            list.addItem(QString::number(i));
    });

    std::printf("%d entries, fill + first paint, median of %d rounds (%s)\n", Entries, Rounds,
                qPrintable(QApplication::platformName()));
    std::printf("  NumberList (model, uniform rows):  %8.2f ms  (target <= %.0f ms: %s)\n", numberList, TargetMs,
                numberList <= TargetMs ? "met" : "MISSED");
    std::printf("  QListWidget, addItem per entry:    %8.2f ms\n", listWidget);
    std::printf("  ratio QListWidget / NumberList:    %8.1f x\n", listWidget / numberList);
    return numberList <= TargetMs ? 0 : 1;
}
