<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FileFollower</name>
    <message>
        <location filename="../FileFollower.cpp" line="99"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Не удаётся прочитать «%1»: %2</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="118"/>
        <location filename="../FileFollower.cpp" line="150"/>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Файла «%1» нет.</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="119"/>
        <location filename="../FileFollower.cpp" line="122"/>
        <location filename="../FileFollower.cpp" line="151"/>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="124"/>
        <source>&quot;%1&quot; is a folder, not a network file.</source>
        <translation>«%1» — это папка, а не файл сети.</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="126"/>
        <source>&quot;%1&quot; is not a regular file (a pipe or a device), so it cannot be a network file.</source>
        <translation>«%1» — не обычный файл (канал или устройство) и не может быть файлом сети.</translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <location filename="../MapView.cpp" line="279"/>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
</context>
<context>
    <name>RecordTableModel</name>
    <message>
        <location filename="../RecordTableModel.cpp" line="26"/>
        <location filename="../RecordTableModel.cpp" line="31"/>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="26"/>
        <source>point %1</source>
        <translation>точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="31"/>
        <source>additional point %1</source>
        <translation>доп. точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="37"/>
        <source>Not active</source>
        <translation>Не активна</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="38"/>
        <source>Train</source>
        <translation>Поезд</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="39"/>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="40"/>
        <source>Parking</source>
        <translation>Стоянка</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="41"/>
        <source>state %1</source>
        <translation>состояние %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="63"/>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="64"/>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="65"/>
        <source>Fields</source>
        <translation>Поля</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="93"/>
        <source>Network header</source>
        <translation>Заголовок сети</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="94"/>
        <source>Intersection %1</source>
        <translation>Перекрёсток %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="95"/>
        <source>Intersection %1, point %2</source>
        <translation>Перекрёсток %1, точка %2</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="96"/>
        <source>Additional-points header</source>
        <translation>Заголовок доп. точек</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="97"/>
        <source>Additional point %1</source>
        <translation>Доп. точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="100"/>
        <source>Unknown bytes</source>
        <translation>Неизвестные байты</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="108"/>
        <source>format %1, intersections %2</source>
        <translation>формат %1, перекрёстков %2</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="112"/>
        <source>X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9</source>
        <translation>X %1, Y %2, Z %3, светофор %4, коэффициент скорости %5, доп. точки %6, %7, %8, %9</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="113"/>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="113"/>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="121"/>
        <source>%1 at %2 m</source>
        <translation>%1 в %2 м</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="122"/>
        <source>linked %1, distance %2, lines: %3</source>
        <translation>связь: %1, расстояние %2, полосы: %3</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="126"/>
        <source>additional points %1</source>
        <translation>доп. точек %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="130"/>
        <source>X %1, Y %2, Z %3, speed factor %4, real position %5 and %6, general position %7 and %8</source>
        <translation>X %1, Y %2, Z %3, коэффициент скорости %4, реальное положение %5 и %6, общее положение %7 и %8</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <location filename="../EditorWindow.cpp" line="68"/>
        <source>Records</source>
        <translation>Записи</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="75"/>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="106"/>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="107"/>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="109"/>
        <source>Open &amp;Recent</source>
        <translation>Недавние &amp;файлы</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="110"/>
        <source>Re&amp;load</source>
        <translation>&amp;Перечитать</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="113"/>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="117"/>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="118"/>
        <source>&amp;Fit Whole Network</source>
        <translation>&amp;Вся сеть</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="120"/>
        <source>Zoom &amp;In</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="122"/>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="129"/>
        <source>Open Network File</source>
        <translation>Открыть файл сети</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="130"/>
        <source>Network files (*.bin *.tmp);;All files (*)</source>
        <translation>Файлы сети (*.bin *.tmp);;Все файлы (*)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="155"/>
        <source>Open the work file?</source>
        <translation>Открыть рабочий файл?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="156"/>
        <source>This folder holds the wizard&apos;s work file zarn.tmp. Open it and follow it while the wizard writes it?</source>
        <translation>В этой папке есть рабочий файл мастера zarn.tmp. Открыть его и следить за ним, пока мастер его пишет?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="246"/>
        <source>The file is empty: it holds no records yet.</source>
        <translation>Файл пуст: в нём ещё нет записей.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="252"/>
        <source>This is not a correct network file. At byte %1: %2</source>
        <translation>Это неправильный файл сети. В байте %1: %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="324"/>
        <source>not complete</source>
        <translation>неполный</translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="248"/>
        <source>The file ends before its last record (%n record(s) missing); it is followed as it grows.</source>
        <translation>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записи); за ним следят, пока он растёт.</numerusform>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записей); за ним следят, пока он растёт.</numerusform>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записей); за ним следят, пока он растёт.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="272"/>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="273"/>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="274"/>
        <source>note</source>
        <translation>примечание</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="310"/>
        <source>No file</source>
        <translation>Нет файла</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="311"/>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="313"/>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="315"/>
        <source>Intersections: %1</source>
        <translation>Перекрёстки: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="316"/>
        <source>Additional points: %1</source>
        <translation>Доп. точки: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="320"/>
        <source>complete</source>
        <translation>полный</translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="322"/>
        <source>%n record(s) missing</source>
        <translation>
            <numerusform>не хватает %n записи</numerusform>
            <numerusform>не хватает %n записей</numerusform>
            <numerusform>не хватает %n записей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../main.cpp" line="30"/>
        <source>Shows a network file and follows it while it changes.</source>
        <translation>Показывает файл сети и следит за его изменениями.</translation>
    </message>
    <message>
        <location filename="../main.cpp" line="32"/>
        <source>The network file to open.</source>
        <translation>Файл сети, который нужно открыть.</translation>
    </message>
</context>
</TS>
