<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FindingText</name>
    <message>
        <source>intersection %1</source>
        <translation>перекрёсток %1</translation>
    </message>
    <message>
        <source>intersection %1, point %2</source>
        <translation>перекрёсток %1, точка %2</translation>
    </message>
    <message>
        <source>intersection %1, point %2, line %3</source>
        <translation>перекрёсток %1, точка %2, полоса %3</translation>
    </message>
    <message>
        <source>additional point %1</source>
        <translation>доп. точка %1</translation>
    </message>
    <message>
        <source>speed factor</source>
        <translation>коэффициент скорости</translation>
    </message>
    <message>
        <source>%1 is NaN</source>
        <translation>%1 — не число (NaN)</translation>
    </message>
    <message>
        <source>%1 is infinite</source>
        <translation>%1 — бесконечность</translation>
    </message>
    <message>
        <source>the file ends early: expected %1 (only %2 bytes of it are there)</source>
        <translation>файл обрывается раньше времени: ожидалось: %1 (есть только %2 байт из этой записи)</translation>
    </message>
    <message>
        <source>the file ends early: expected %1</source>
        <translation>файл обрывается раньше времени: ожидалось: %1</translation>
    </message>
    <message>
        <source>not a network file: the format value is %1, expected %2</source>
        <translation>это не файл сети: значение формата %1, ожидалось %2</translation>
    </message>
    <message>
        <source>the header counts 0 intersections</source>
        <translation>в заголовке указано 0 перекрёстков</translation>
    </message>
    <message>
        <source>the network header&apos;s reserved field is %1, not 0</source>
        <translation>резервное поле заголовка сети равно %1, а не 0</translation>
    </message>
    <message>
        <source>the file is larger than any network file can be (%1 bytes)</source>
        <translation>файл больше, чем может быть любой файл сети (%1 байт)</translation>
    </message>
    <message>
        <source>%1: found a cross header instead of a point record (a point record is missing, or &quot;SetCross&quot; was pressed twice)</source>
        <translation>%1: вместо записи точки найден заголовок перекрёстка (запись точки пропущена, или «SetCross» нажата дважды)</translation>
    </message>
    <message>
        <source>%1: the header counts %2 intersections, but another cross header follows</source>
        <translation>%1: в заголовке указано перекрёстков: %2, но дальше идёт ещё один заголовок перекрёстка</translation>
    </message>
    <message>
        <source>%1: expected its cross header, found a point record</source>
        <translation>%1: ожидался его заголовок, а найдена запись точки</translation>
    </message>
    <message>
        <source>%1: a point record after its four points (a point record doubled, or &quot;SetIntForOnePoint&quot; pressed once too often)</source>
        <translation>%1: запись точки после его четырёх точек (запись точки повторена, или «SetIntForOnePoint» нажата лишний раз)</translation>
    </message>
    <message>
        <source>%1: not a point record: the constant bytes at +%2..+%3 are %4, a point record has %5</source>
        <translation>%1: это не запись точки: постоянные байты в +%2..+%3 — %4, а у записи точки — %5</translation>
    </message>
    <message>
        <source>the header counts %1 intersections, but the file holds 0 (the additional-points header follows the network header directly)</source>
        <translation>в заголовке указано перекрёстков: %1, но в файле их 0 (заголовок доп. точек идёт сразу за заголовком сети)</translation>
    </message>
    <message>
        <source>the header counts %1 intersections, but the file holds %2 (the additional-points header follows intersection %3)</source>
        <translation>в заголовке указано перекрёстков: %1, но в файле их %2 (заголовок доп. точек идёт за перекрёстком %3)</translation>
    </message>
    <message>
        <source>the additional-points header&apos;s reserved field is %1, not 0</source>
        <translation>резервное поле заголовка доп. точек равно %1, а не 0</translation>
    </message>
    <message>
        <source>%1: linked point %2 is neither 65535 (an empty point) nor an intersection of the file (0 to %3 - 1)</source>
        <translation>%1: связанная точка %2 — не 65535 (пустая точка) и не перекрёсток этого файла (от 0 до %3 - 1)</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>расстояние</translation>
    </message>
    <message>
        <source>%1: state byte %2 is none of 0 to 3</source>
        <translation>%1: байт состояния %2 — не от 0 до 3</translation>
    </message>
    <message>
        <source>%1: constant is %2, not 0</source>
        <translation>%1: постоянное поле равно %2, а не 0</translation>
    </message>
    <message>
        <source>%1: real position&apos;s additional point %2 is not below the additional-point count %3</source>
        <translation>%1: доп. точка %2 реального положения не меньше числа доп. точек %3</translation>
    </message>
    <message>
        <source>%1: additional point %2 refers to additional point %3, not below the additional-point count %4</source>
        <translation>%1: доп. точка %2 ссылается на доп. точку %3, которая не меньше числа доп. точек %4</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>the network header</source>
        <translation>заголовок сети</translation>
    </message>
    <message>
        <source>intersection %1&apos;s cross header</source>
        <translation>заголовок перекрёстка %1</translation>
    </message>
    <message>
        <source>the additional-points header</source>
        <translation>заголовок доп. точек</translation>
    </message>
    <message>
        <source>the file runs on %1 bytes after the last expected record</source>
        <translation>после последней ожидаемой записи в файле ещё %1 байт</translation>
    </message>
    <message>
        <source>not checked from here on (%1 bytes up to the end of the file)</source>
        <translation>дальше не проверялось (%1 байт до конца файла)</translation>
    </message>
    <message numerus="yes">
        <source>, %n record(s) missing besides the intersections and additional points</source>
        <translation>
            <numerusform>, не хватает %n записи, не считая перекрёстков и доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая перекрёстков и доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая перекрёстков и доп. точек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n record(s) missing besides the additional points</source>
        <translation>
            <numerusform>, не хватает %n записи, не считая доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая доп. точек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n record(s) missing</source>
        <translation>
            <numerusform>, не хватает %n записи</numerusform>
            <numerusform>, не хватает %n записей</numerusform>
            <numerusform>, не хватает %n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more finding(s) from here on are counted but not listed</source>
        <translation>
            <numerusform>ещё %n находка дальше учтена, но не показана</numerusform>
            <numerusform>ещё %n находки дальше учтены, но не показаны</numerusform>
            <numerusform>ещё %n находок дальше учтены, но не показаны</numerusform>
        </translation>
    </message>
</context>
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
    <message>
        <source>%1 km</source>
        <translation>%1 км</translation>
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
        <source>This folder holds the wizard&apos;s work file %1. Open it and follow it while the wizard writes it?</source>
        <translation>В этой папке есть рабочий файл мастера %1. Открыть его и следить за ним, пока мастер его пишет?</translation>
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
