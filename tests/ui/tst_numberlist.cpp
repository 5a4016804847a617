// The number list box: 65535 entries at once, single selection, keyboard as a list box.

#include "ui/NumberList.h"

#include <QApplication>
#include <QTest>

// The keyboard rows share one starting point, a list of 1000 entries with entry 5 selected, so the
// expected values are counted from there.
class TestNumberList : public QObject {
    Q_OBJECT

private slots:
    void fillsSelectsAndClears();
    void keyboard_data();
    void keyboard();
};

void TestNumberList::fillsSelectsAndClears()
{
    ui::NumberList list;
    list.setGeometry(0, 0, 57, 289);
    list.show();
    // Row rectangles and mouse positions depend on the laid-out window, so the test waits until it
    // is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    list.fill(65535);
    QCOMPARE(list.count(), 65535);
    QCOMPARE(list.itemText(0), QStringLiteral("0"));
    // Entries are numbered from 0, so the last of 65535 reads 65534.
    QCOMPARE(list.itemText(65534), QStringLiteral("65534"));
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(list.visualRect(list.model()->index(1, 0)).height(), ui::NumberList::ItemHeight);

    const QModelIndex second = list.model()->index(1, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(second).center());
    QCOMPARE(list.selectedIndex(), 1);
    list.setSelectedIndex(65534);
    QCOMPARE(list.selectedIndex(), 65534);
    // Selecting by code must also scroll: this row lies far below the 289 pixels first shown.
    QVERIFY(list.viewport()->rect().intersects(list.visualRect(list.model()->index(65534, 0))));

    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.selectedIndex(), -1);
    list.fill(0);
    QCOMPARE(list.count(), 0);
    // Filling again after a clear must not bring back the earlier selection.
    list.fill(3);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.selectedIndex(), -1);
}

void TestNumberList::keyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("selected");

    // From entry 5 selected.
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << 6;
    // Two presses: 5 to 4, then 4 to 3.
    QTest::newRow("up") << QList<int>{Qt::Key_Up, Qt::Key_Up} << 3;
    QTest::newRow("end") << QList<int>{Qt::Key_End} << 999;
    QTest::newRow("end then home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
    // The two digits are taken together as the start of an entry's text, so the result is 42 and
    // not the entry 2.
    QTest::newRow("typed number") << QList<int>{Qt::Key_4, Qt::Key_2} << 42;
}

void TestNumberList::keyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, selected);

    ui::NumberList list;
    list.setGeometry(0, 0, 57, 289);
    list.fill(1000);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setFocus();
    list.setSelectedIndex(5);
    for (int key : keys)
        QTest::keyClick(&list, Qt::Key(key));
    QCOMPARE(list.selectedIndex(), selected);
}

QTEST_MAIN(TestNumberList)
#include "tst_numberlist.moc"
