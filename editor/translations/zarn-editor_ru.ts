<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>EditorWindow</name>
    <message>
        <location filename="../EditorWindow.cpp" line="106"/>
        <location filename="../EditorWindow.cpp" line="121"/>
        <source>Records</source>
        <translation>Записи</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="109"/>
        <location filename="../EditorWindow.cpp" line="122"/>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="132"/>
        <location filename="../EditorWindow.cpp" line="133"/>
        <source>Fix all</source>
        <translation>Исправить всё</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="134"/>
        <source>Apply every mechanical repair, as one step</source>
        <translation>Применить все механические исправления одним шагом</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="107"/>
        <location filename="../EditorWindow.cpp" line="146"/>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="108"/>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="136"/>
        <location filename="../EditorWindow.cpp" line="137"/>
        <source>Show ignored warnings</source>
        <translation>Показать скрытые предупреждения</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="138"/>
        <source>Switch every consistency check ignored for this file on again</source>
        <translation>Снова включить все проверки согласованности, скрытые для этого файла</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="216"/>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="217"/>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="219"/>
        <source>Open &amp;Recent</source>
        <translation>Недавние &amp;файлы</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="220"/>
        <source>Re&amp;load</source>
        <translation>&amp;Перечитать</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="223"/>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="225"/>
        <source>Save &amp;As…</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="228"/>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="233"/>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="234"/>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="238"/>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="245"/>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="246"/>
        <source>&amp;Fit Whole Network</source>
        <translation>&amp;Вся сеть</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="248"/>
        <source>Zoom &amp;In</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="250"/>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="262"/>
        <source>Add &amp;Intersection</source>
        <translation>Добавить &amp;перекрёсток</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="263"/>
        <source>&amp;Delete Intersection</source>
        <translation>&amp;Удалить перекрёсток</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="264"/>
        <source>Add Additional &amp;Point</source>
        <translation>Добавить доп. &amp;точку</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="265"/>
        <source>Delete Additional Poin&amp;t</source>
        <translation>Удалить доп. точ&amp;ку</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="267"/>
        <source>Delete &amp;Record</source>
        <translation>Удалить &amp;запись</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="268"/>
        <source>Insert Point Record Before</source>
        <translation>Вставить запись точки перед выбранной</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="269"/>
        <source>Insert Cross Header Before</source>
        <translation>Вставить заголовок перекрёстка перед выбранной</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="270"/>
        <source>Insert Additional-Points Header Before</source>
        <translation>Вставить заголовок доп. точек перед выбранной</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="271"/>
        <source>Move Record &amp;Up</source>
        <translation>Переместить запись &amp;вверх</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="272"/>
        <source>Move Record Do&amp;wn</source>
        <translation>Переместить запись в&amp;низ</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="308"/>
        <source>%1: not done. %2</source>
        <translation>%1: не выполнено. %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="316"/>
        <source>Add intersection</source>
        <translation>Добавление перекрёстка</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="323"/>
        <source>Select a record of the intersection to delete.</source>
        <translation>Выберите запись перекрёстка, который нужно удалить.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="326"/>
        <source>Delete intersection %1</source>
        <translation>Удаление перекрёстка %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="333"/>
        <source>Add additional point</source>
        <translation>Добавление доп. точки</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="340"/>
        <source>Select the additional point to delete.</source>
        <translation>Выберите доп. точку, которую нужно удалить.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="343"/>
        <source>Delete additional point %1</source>
        <translation>Удаление доп. точки %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="352"/>
        <source>Delete record</source>
        <translation>Удаление записи</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="359"/>
        <source>Insert record</source>
        <translation>Вставка записи</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="369"/>
        <source>Move record up</source>
        <translation>Перемещение записи вверх</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="369"/>
        <source>Move record down</source>
        <translation>Перемещение записи вниз</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="397"/>
        <source>Move %1</source>
        <translation>Перемещение: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="408"/>
        <location filename="../EditorWindow.cpp" line="418"/>
        <source>Fix: %1</source>
        <translation>Исправление: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="430"/>
        <source>Nothing to fix.</source>
        <translation>Исправлять нечего.</translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="443"/>
        <source>Fix all (%n repair(s))</source>
        <translation>
            <numerusform>Исправить всё (%n исправление)</numerusform>
            <numerusform>Исправить всё (%n исправления)</numerusform>
            <numerusform>Исправить всё (%n исправлений)</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="455"/>
        <source>Open Network File</source>
        <translation>Открыть файл сети</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="456"/>
        <source>Network files (*.bin *.tmp);;All files (*)</source>
        <translation>Файлы сети (*.bin *.tmp);;Все файлы (*)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="464"/>
        <source>Save Network File As</source>
        <translation>Сохранить файл сети как</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="465"/>
        <source>Network files (*.bin);;All files (*)</source>
        <translation>Файлы сети (*.bin);;Все файлы (*)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="505"/>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="506"/>
        <source>%1 has changes that are not saved. Save them?</source>
        <translation>В файле %1 есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="527"/>
        <source>File changed on disk</source>
        <translation>Файл изменён на диске</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="528"/>
        <source>%1 changed on disk since it was read. Save over it, losing that change?</source>
        <translation>Файл %1 изменился на диске после чтения. Сохранить поверх него? Это изменение будет потеряно.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="545"/>
        <source>Cannot save</source>
        <translation>Не удалось сохранить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="546"/>
        <source>%1 could not be saved: %2</source>
        <translation>Не удалось сохранить %1: %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="569"/>
        <source>Saved %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="622"/>
        <source>Undone: %1</source>
        <translation>Отменено: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="622"/>
        <source>Done: %1</source>
        <translation>Выполнено: %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="623"/>
        <source>%n reference(s) changed.</source>
        <translation>
            <numerusform>Изменена %n ссылка.</numerusform>
            <numerusform>Изменено %n ссылки.</numerusform>
            <numerusform>Изменено %n ссылок.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="628"/>
        <source>Check the first real position of additional point(s) %1.</source>
        <translation>
            <numerusform>Проверьте первую реальную позицию доп. точки %1.</numerusform>
            <numerusform>Проверьте первую реальную позицию доп. точек %1.</numerusform>
            <numerusform>Проверьте первую реальную позицию доп. точек %1.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="638"/>
        <source>Change %1</source>
        <translation>Изменение: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="653"/>
        <source>Read-only: the wizard&apos;s work file is followed while it is written. Save As… makes a copy to edit.</source>
        <translation>Только чтение: за рабочим файлом мастера следят, пока он пишется. «Сохранить как…» создаёт копию для правки.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="673"/>
        <source>Open the work file?</source>
        <translation>Открыть рабочий файл?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="674"/>
        <source>This folder holds the wizard&apos;s work file %1. Open it and follow it while the wizard writes it?</source>
        <translation>В этой папке есть рабочий файл мастера %1. Открыть его и следить за ним, пока мастер его пишет?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="815"/>
        <source>The file is empty: it holds no records yet.</source>
        <translation>Файл пуст: в нём ещё нет записей.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="821"/>
        <source>This is not a correct network file. At byte %1: %2</source>
        <translation>Это неправильный файл сети. В байте %1: %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="926"/>
        <source>can be fixed: %1</source>
        <translation>можно исправить: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="941"/>
        <location filename="../EditorWindow.cpp" line="942"/>
        <location filename="../EditorWindow.cpp" line="970"/>
        <location filename="../EditorWindow.cpp" line="971"/>
        <source>Fix</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="979"/>
        <location filename="../EditorWindow.cpp" line="980"/>
        <source>Ignore</source>
        <translation>Пропускать</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="981"/>
        <location filename="../EditorWindow.cpp" line="982"/>
        <source>Ignore every [%1] warning of this file</source>
        <translation>Пропускать все предупреждения [%1] этого файла</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="1035"/>
        <source>[%1] warnings are ignored for this file.</source>
        <translation>Предупреждения [%1] для этого файла больше не показываются.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="1059"/>
        <source>not complete</source>
        <translation>неполный</translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="817"/>
        <source>The file ends before its last record (%n record(s) missing); it is followed as it grows.</source>
        <translation>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записи); за ним следят, пока он растёт.</numerusform>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записей); за ним следят, пока он растёт.</numerusform>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записей); за ним следят, пока он растёт.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="80"/>
        <source>The file changed on disk. Reload it and drop your changes, or keep yours?</source>
        <translation>Файл изменился на диске. Перечитать его и отбросить ваши изменения или оставить ваши?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="83"/>
        <location filename="../EditorWindow.cpp" line="84"/>
        <source>Reload</source>
        <translation>Перечитать</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="85"/>
        <location filename="../EditorWindow.cpp" line="86"/>
        <source>Keep mine</source>
        <translation>Оставить мои</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="841"/>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="842"/>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="843"/>
        <source>note</source>
        <translation>примечание</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="1045"/>
        <source>No file</source>
        <translation>Нет файла</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="1046"/>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="1048"/>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="1050"/>
        <source>Intersections: %1</source>
        <translation>Перекрёстки: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="1051"/>
        <source>Additional points: %1</source>
        <translation>Доп. точки: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="1055"/>
        <source>complete</source>
        <translation>полный</translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="1057"/>
        <source>%n record(s) missing</source>
        <translation>
            <numerusform>не хватает %n записи</numerusform>
            <numerusform>не хватает %n записей</numerusform>
            <numerusform>не хватает %n записей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileFollower</name>
    <message>
        <location filename="../FileFollower.cpp" line="135"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Не удаётся прочитать «%1»: %2</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="145"/>
        <source>&quot;%1&quot; is %2 bytes, larger than any network file can be (%3 bytes at most), so it is not read.</source>
        <translation>«%1» занимает %2 байт — больше, чем может быть файл сети (не более %3 байт), поэтому он не прочитан.</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="157"/>
        <location filename="../FileFollower.cpp" line="187"/>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Файла «%1» нет.</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="158"/>
        <location filename="../FileFollower.cpp" line="161"/>
        <location filename="../FileFollower.cpp" line="188"/>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="163"/>
        <source>&quot;%1&quot; is a folder, not a network file.</source>
        <translation>«%1» — это папка, а не файл сети.</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="165"/>
        <source>&quot;%1&quot; is not a regular file (a pipe or a device), so it cannot be a network file.</source>
        <translation>«%1» — не обычный файл (канал или устройство) и не может быть файлом сети.</translation>
    </message>
</context>
<context>
    <name>FindingText</name>
    <message>
        <location filename="../FindingText.cpp" line="58"/>
        <source>intersection %1</source>
        <translation>перекрёсток %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="59"/>
        <source>intersection %1, point %2</source>
        <translation>перекрёсток %1, точка %2</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="60"/>
        <source>intersection %1, point %2, line %3</source>
        <translation>перекрёсток %1, точка %2, полоса %3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="61"/>
        <source>additional point %1</source>
        <translation>доп. точка %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="73"/>
        <source>speed factor</source>
        <translation>коэффициент скорости</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="75"/>
        <source>%1 is NaN</source>
        <translation>%1 — не число (NaN)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="75"/>
        <source>%1 is infinite</source>
        <translation>%1 — бесконечность</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="77"/>
        <source>the file ends early: expected %1 (only %2 bytes of it are there)</source>
        <translation>файл обрывается раньше времени: ожидалось: %1 (есть только %2 байт из этой записи)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="78"/>
        <source>the file ends early: expected %1</source>
        <translation>файл обрывается раньше времени: ожидалось: %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="89"/>
        <source>not a network file: the format value is %1, expected %2</source>
        <translation>это не файл сети: значение формата %1, ожидалось %2</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="91"/>
        <source>the header counts 0 intersections</source>
        <translation>в заголовке указано 0 перекрёстков</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="93"/>
        <source>the network header&apos;s reserved field is %1, not 0</source>
        <translation>резервное поле заголовка сети равно %1, а не 0</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="95"/>
        <source>the file is larger than any network file can be (%1 bytes)</source>
        <translation>файл больше, чем может быть любой файл сети (%1 байт)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="97"/>
        <source>%1: found a cross header instead of a point record (a point record is missing, or &quot;SetCross&quot; was pressed twice)</source>
        <translation>%1: вместо записи точки найден заголовок перекрёстка (запись точки пропущена, или «SetCross» нажата дважды)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="99"/>
        <source>%1: the header counts %2 intersections, but another cross header follows</source>
        <translation>%1: в заголовке указано перекрёстков: %2, но дальше идёт ещё один заголовок перекрёстка</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="101"/>
        <source>%1: expected its cross header, found a point record</source>
        <translation>%1: ожидался его заголовок, а найдена запись точки</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="103"/>
        <source>%1: a point record after its four points (a point record doubled, or &quot;SetIntForOnePoint&quot; pressed once too often)</source>
        <translation>%1: запись точки после его четырёх точек (запись точки повторена, или «SetIntForOnePoint» нажата лишний раз)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="107"/>
        <source>%1: not a point record: the constant bytes at +%2..+%3 are %4, a point record has %5</source>
        <translation>%1: это не запись точки: постоянные байты в +%2..+%3 — %4, а у записи точки — %5</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="114"/>
        <source>the header counts %1 intersections, but the file holds 0 (the additional-points header follows the network header directly)</source>
        <translation>в заголовке указано перекрёстков: %1, но в файле их 0 (заголовок доп. точек идёт сразу за заголовком сети)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="116"/>
        <source>the header counts %1 intersections, but the file holds %2 (the additional-points header follows intersection %3)</source>
        <translation>в заголовке указано перекрёстков: %1, но в файле их %2 (заголовок доп. точек идёт за перекрёстком %3)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="121"/>
        <source>the additional-points header&apos;s reserved field is %1, not 0</source>
        <translation>резервное поле заголовка доп. точек равно %1, а не 0</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="125"/>
        <source>%1: linked point %2 is neither 65535 (an empty point) nor an intersection of the file (0 to %3 - 1)</source>
        <translation>%1: связанная точка %2 — не 65535 (пустая точка) и не перекрёсток этого файла (от 0 до %3 - 1)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="130"/>
        <location filename="../FindingText.cpp" line="136"/>
        <source>distance</source>
        <translation>расстояние</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="132"/>
        <source>%1: state byte %2 is none of 0 to 3</source>
        <translation>%1: байт состояния %2 — не от 0 до 3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="134"/>
        <source>%1: constant is %2, not 0</source>
        <translation>%1: постоянное поле равно %2, а не 0</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="140"/>
        <source>%1: real position&apos;s additional point %2 is not below the additional-point count %3</source>
        <translation>%1: доп. точка %2 реального положения не меньше числа доп. точек %3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="145"/>
        <source>%1: additional point %2 refers to additional point %3, not below the additional-point count %4</source>
        <translation>%1: доп. точка %2 ссылается на доп. точку %3, которая не меньше числа доп. точек %4</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="151"/>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="153"/>
        <source>the network header</source>
        <translation>заголовок сети</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="155"/>
        <source>intersection %1&apos;s cross header</source>
        <translation>заголовок перекрёстка %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="159"/>
        <source>the additional-points header</source>
        <translation>заголовок доп. точек</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="163"/>
        <source>the file runs on %1 bytes after the last expected record</source>
        <translation>после последней ожидаемой записи в файле ещё %1 байт</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="165"/>
        <source>not checked from here on (%1 bytes up to the end of the file)</source>
        <translation>дальше не проверялось (%1 байт до конца файла)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="169"/>
        <source>%1: the distance %2 m to intersection %3 is shorter than the straight line of %4 m between them</source>
        <translation>%1: расстояние %2 м до перекрёстка %3 короче прямой между ними (%4 м)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="175"/>
        <source>%1: the distance %2 m to intersection %3 is more than 3 times the straight line of %4 m between them (a digit too many?)</source>
        <translation>%1: расстояние %2 м до перекрёстка %3 больше трёх прямых между ними (%4 м; лишняя цифра?)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="181"/>
        <source>%1 links intersection %2, but no point of intersection %2 links intersection %3</source>
        <translation>%1 связана с перекрёстком %2, но ни одна точка перекрёстка %2 не связана с перекрёстком %3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="184"/>
        <source>%1 links its own intersection</source>
        <translation>%1 связана со своим же перекрёстком</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="186"/>
        <source>%1 links intersection %2, as point %3 does</source>
        <translation>%1 связана с перекрёстком %2, как и точка %3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="188"/>
        <source>%1 stands within 1 cm of intersection %2 (%3 mm apart)</source>
        <translation>%1 стоит ближе 1 см к перекрёстку %2 (в %3 мм)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="196"/>
        <source>%1 lies %2 m from the line between intersections %3 and %4 of its general position, more than a quarter of their %5 m</source>
        <translation>%1 лежит в %2 м от прямой между перекрёстками %3 и %4 своей основной позиции, дальше четверти их расстояния %5 м</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="204"/>
        <source>%1 lies beyond intersection %2, off the line between intersections %3 and %4 of its general position</source>
        <translation>%1 лежит за перекрёстком %2, вне отрезка между перекрёстками %3 и %4 своей основной позиции</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="211"/>
        <source>%1: its general position names intersection %2 twice</source>
        <translation>%1: основная позиция дважды называет перекрёсток %2</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="213"/>
        <source>%1: its general position names intersection %2, which the file does not hold</source>
        <translation>%1: основная позиция называет перекрёсток %2, которого в файле нет</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="218"/>
        <source>%1 links no other intersection, and none links it</source>
        <translation>%1 не связан ни с одним другим перекрёстком, и ни один не связан с ним</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="222"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="222"/>
        <source>no end</source>
        <translation>бесконечный</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="223"/>
        <source>%1: intersection %2 lies %3 m higher or lower, %4 m away on the ground (a slope of %5, more than 100 %)</source>
        <translation>%1: перекрёсток %2 лежит на %3 м выше или ниже, в %4 м по земле (уклон %5, больше 100 %)</translation>
    </message>
    <message numerus="yes">
        <location filename="../FindingText.cpp" line="81"/>
        <source>, %n record(s) missing besides the intersections and additional points</source>
        <translation>
            <numerusform>, не хватает %n записи, не считая перекрёстков и доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая перекрёстков и доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая перекрёстков и доп. точек</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="48"/>
        <source>intersection %1, point %2: the distance %3 m to intersection %4 set to the straight line of %5 m</source>
        <translation>перекрёсток %1, точка %2: расстояние %3 м до перекрёстка %4 заменено прямой, %5 м</translation>
    </message>
    <message numerus="yes">
        <location filename="../FindingText.cpp" line="83"/>
        <source>, %n record(s) missing besides the additional points</source>
        <translation>
            <numerusform>, не хватает %n записи, не считая доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая доп. точек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../FindingText.cpp" line="84"/>
        <source>, %n record(s) missing</source>
        <translation>
            <numerusform>, не хватает %n записи</numerusform>
            <numerusform>, не хватает %n записей</numerusform>
            <numerusform>, не хватает %n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../FindingText.cpp" line="167"/>
        <source>%n more finding(s) from here on are counted but not listed</source>
        <translation>
            <numerusform>ещё %n находка дальше учтена, но не показана</numerusform>
            <numerusform>ещё %n находки дальше учтены, но не показаны</numerusform>
            <numerusform>ещё %n находок дальше учтены, но не показаны</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <location filename="../MapView.cpp" line="359"/>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
    <message>
        <location filename="../MapView.cpp" line="359"/>
        <source>%1 km</source>
        <translation>%1 км</translation>
    </message>
</context>
<context>
    <name>RecordInspector</name>
    <message>
        <location filename="../RecordInspector.cpp" line="73"/>
        <location filename="../RecordInspector.cpp" line="79"/>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="80"/>
        <source>Apply every changed field of this record as one step (Enter)</source>
        <translation>Применить все изменённые поля этой записи одним шагом (Enter)</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="105"/>
        <source>Line %1 state</source>
        <translation>Полоса %1: состояние</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="107"/>
        <source>Line %1 distance</source>
        <translation>Полоса %1: расстояние</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="109"/>
        <source>Line %1 constant</source>
        <translation>Полоса %1: константа</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="110"/>
        <source>Line %1 fill</source>
        <translation>Полоса %1: заполнитель</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="113"/>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="114"/>
        <source>Intersection count</source>
        <translation>Число перекрёстков</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="115"/>
        <source>Reserved</source>
        <translation>Резерв</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="116"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="117"/>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="118"/>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="119"/>
        <source>Traffic light</source>
        <translation>Светофор</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="120"/>
        <source>Fill</source>
        <translation>Заполнитель</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="121"/>
        <source>Speed factor</source>
        <translation>Коэффициент скорости</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="122"/>
        <source>Additional point 1</source>
        <translation>Доп. точка 1</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="123"/>
        <source>Additional point 2</source>
        <translation>Доп. точка 2</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="124"/>
        <source>Additional point 3</source>
        <translation>Доп. точка 3</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="125"/>
        <source>Additional point 4</source>
        <translation>Доп. точка 4</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="126"/>
        <source>Linked point</source>
        <translation>Связанная точка</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="127"/>
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="128"/>
        <source>Constant (float bits)</source>
        <translation>Константа (биты float)</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="129"/>
        <source>Constant byte</source>
        <translation>Константа-байт</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="130"/>
        <source>Constant fill</source>
        <translation>Заполнитель константы</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="131"/>
        <source>Constant word</source>
        <translation>Константа-слово</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="132"/>
        <source>Constant zero</source>
        <translation>Нулевая константа</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="133"/>
        <source>Constant fill 2</source>
        <translation>Заполнитель константы 2</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="134"/>
        <source>Additional point count</source>
        <translation>Число доп. точек</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="135"/>
        <source>Real position 1</source>
        <translation>Реальная позиция 1</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="136"/>
        <source>Real position 2</source>
        <translation>Реальная позиция 2</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="137"/>
        <source>General position 1</source>
        <translation>Общая позиция 1</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="138"/>
        <source>General position 2</source>
        <translation>Общая позиция 2</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="173"/>
        <source>Select a record to see its fields.</source>
        <translation>Выберите запись, чтобы увидеть её поля.</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="179"/>
        <source>%1 at byte %2</source>
        <translation>%1, байт %2</translation>
    </message>
    <message numerus="yes">
        <location filename="../RecordInspector.cpp" line="197"/>
        <source>These %n byte(s) are not placed as any record. They can be deleted or moved as they are:</source>
        <translation>
            <numerusform>Этот %n байт не относится ни к одной записи. Его можно удалить или переместить как есть:</numerusform>
            <numerusform>Эти %n байта не относятся ни к одной записи. Их можно удалить или переместить как есть:</numerusform>
            <numerusform>Эти %n байт не относятся ни к одной записи. Их можно удалить или переместить как есть:</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="238"/>
        <source>%1: problem</source>
        <translation>%1: ошибка</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="260"/>
        <source>Not active</source>
        <translation>Не активна</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="260"/>
        <source>Train</source>
        <translation>Поезд</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="260"/>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="260"/>
        <source>Parking</source>
        <translation>Парковка</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="261"/>
        <source>Off</source>
        <translation>Нет</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="261"/>
        <source>On</source>
        <translation>Есть</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="265"/>
        <source>Unknown (%1)</source>
        <translation>Неизвестно (%1)</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="276"/>
        <location filename="../RecordInspector.cpp" line="343"/>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="335"/>
        <source>Out of range: a count is 0 to 65535.</source>
        <translation>Вне диапазона: число должно быть от 0 до 65535.</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="349"/>
        <source>Out of range: a point number is 0 to 65534; choose “none” for no reference.</source>
        <translation>Вне диапазона: номер точки — от 0 до 65534; для отсутствия ссылки выберите «нет».</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="353"/>
        <source>Additional point 32767 cannot be referred to: it would be stored as “none”.</source>
        <translation>На доп. точку 32767 сослаться нельзя: она записалась бы как «нет».</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="365"/>
        <source>Out of range: beyond single precision (about ±3.4e38).</source>
        <translation>Вне диапазона: больше одинарной точности (около ±3,4e38).</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="366"/>
        <source>Not a number. Use “%1” as the decimal separator.</source>
        <translation>Это не число. Десятичный разделитель — «%1».</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="369"/>
        <source>Not a whole number.</source>
        <translation>Это не целое число.</translation>
    </message>
</context>
<context>
    <name>RecordTableModel</name>
    <message>
        <location filename="../RecordTableModel.cpp" line="25"/>
        <location filename="../RecordTableModel.cpp" line="30"/>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="25"/>
        <source>point %1</source>
        <translation>точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="30"/>
        <source>additional point %1</source>
        <translation>доп. точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="36"/>
        <source>Not active</source>
        <translation>Не активна</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="37"/>
        <source>Train</source>
        <translation>Поезд</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="38"/>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="39"/>
        <source>Parking</source>
        <translation>Стоянка</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="40"/>
        <source>state %1</source>
        <translation>состояние %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="101"/>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="102"/>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="103"/>
        <source>Fields</source>
        <translation>Поля</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="134"/>
        <source>Network header</source>
        <translation>Заголовок сети</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="135"/>
        <source>Intersection %1</source>
        <translation>Перекрёсток %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="136"/>
        <source>Intersection %1, point %2</source>
        <translation>Перекрёсток %1, точка %2</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="137"/>
        <source>Additional-points header</source>
        <translation>Заголовок доп. точек</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="138"/>
        <source>Additional point %1</source>
        <translation>Доп. точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="141"/>
        <source>Unknown bytes</source>
        <translation>Неизвестные байты</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="48"/>
        <source>format %1, intersections %2</source>
        <translation>формат %1, перекрёстков %2</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="52"/>
        <source>X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9</source>
        <translation>X %1, Y %2, Z %3, светофор %4, коэффициент скорости %5, доп. точки %6, %7, %8, %9</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="53"/>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="53"/>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="61"/>
        <source>%1 at %2 m</source>
        <translation>%1 в %2 м</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="62"/>
        <source>linked %1, distance %2, lines: %3</source>
        <translation>связь: %1, расстояние %2, полосы: %3</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="66"/>
        <source>additional points %1</source>
        <translation>доп. точек %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="70"/>
        <source>X %1, Y %2, Z %3, speed factor %4, real position %5 and %6, general position %7 and %8</source>
        <translation>X %1, Y %2, Z %3, коэффициент скорости %4, реальное положение %5 и %6, общее положение %7 и %8</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Shows a network file and follows it while it changes.</source>
        <translation type="vanished">Показывает файл сети и следит за его изменениями.</translation>
    </message>
    <message>
        <location filename="../main.cpp" line="28"/>
        <source>Shows and changes a network file, or follows the wizard&apos;s work file while it grows.</source>
        <translation>Показывает и изменяет файл сети или следит за рабочим файлом мастера, пока он растёт.</translation>
    </message>
    <message>
        <location filename="../main.cpp" line="31"/>
        <source>The network file to open.</source>
        <translation>Файл сети, который нужно открыть.</translation>
    </message>
</context>
</TS>
