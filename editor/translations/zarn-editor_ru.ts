<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AddAdditionalPointTool</name>
    <message>
        <location filename="../MapTools.cpp" line="141"/>
        <source>Click on a link to add an additional point on it.</source>
        <translation>Щёлкните по связи, чтобы добавить на неё доп. точку.</translation>
    </message>
</context>
<context>
    <name>BackgroundDialog</name>
    <message>
        <location filename="../BackgroundDialog.cpp" line="38"/>
        <source>&amp;Show the picture</source>
        <translation>&amp;Показывать рисунок</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="40"/>
        <source>Background Picture</source>
        <translation>Фоновый рисунок</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="45"/>
        <source>Picture file</source>
        <translation>Файл рисунка</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="46"/>
        <source>&amp;Choose…</source>
        <translation>&amp;Выбрать…</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="47"/>
        <source>Choose a picture</source>
        <translation>Выбрать рисунок</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="49"/>
        <source>Picture:</source>
        <translation>Рисунок:</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="57"/>
        <source>Picture preview: a click sets the chosen point&apos;s pixel</source>
        <translation>Просмотр рисунка: щелчок задаёт пиксель выбранной точки</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="63"/>
        <source>Pixel X</source>
        <translation>Пиксель X</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="64"/>
        <source>Pixel Y</source>
        <translation>Пиксель Y</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="65"/>
        <source>Game X</source>
        <translation>Игровой X</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="66"/>
        <source>Game Y</source>
        <translation>Игровой Y</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="68"/>
        <source>Point &amp;%1</source>
        <translation>Точка &amp;%1</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="69"/>
        <source>Point %1</source>
        <translation>Точка %1</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="71"/>
        <source>Point %1: pixel X</source>
        <translation>Точка %1: пиксель X</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="71"/>
        <source>Point %1: pixel Y</source>
        <translation>Точка %1: пиксель Y</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="72"/>
        <source>Point %1: game X</source>
        <translation>Точка %1: игровой X</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="72"/>
        <source>Point %1: game Y</source>
        <translation>Точка %1: игровой Y</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="87"/>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="88"/>
        <source>Opacity:</source>
        <translation>Непрозрачность:</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="91"/>
        <source>Show the picture</source>
        <translation>Показывать рисунок</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="98"/>
        <source>&amp;Remove Picture</source>
        <translation>&amp;Убрать рисунок</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="99"/>
        <source>Remove Picture</source>
        <translation>Убрать рисунок</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="138"/>
        <source>Choose a Picture of the Map</source>
        <translation>Выбор рисунка карты</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="139"/>
        <source>Pictures (*.png *.jpg *.jpeg);;All files (*)</source>
        <translation>Рисунки (*.png *.jpg *.jpeg);;Все файлы (*)</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="156"/>
        <source>No picture</source>
        <translation>Нет рисунка</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="194"/>
        <source>Choose a PNG or JPEG picture of the game map.</source>
        <translation>Выберите рисунок игровой карты в формате PNG или JPEG.</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="196"/>
        <source>The picture cannot be read: choose a PNG or JPEG file.</source>
        <translation>Рисунок не читается: выберите файл PNG или JPEG.</translation>
    </message>
    <message>
        <location filename="../BackgroundDialog.cpp" line="198"/>
        <source>The two points must lie apart, on the picture and in the game.</source>
        <translation>Две точки должны различаться и на рисунке, и в игре.</translation>
    </message>
</context>
<context>
    <name>DeleteTool</name>
    <message>
        <location filename="../MapTools.cpp" line="161"/>
        <source>Click on an intersection, an additional point or a link to delete it.</source>
        <translation>Щёлкните по перекрёстку, доп. точке или связи, чтобы удалить их.</translation>
    </message>
</context>
<context>
    <name>DrawingActions</name>
    <message>
        <location filename="../DrawingActions.cpp" line="20"/>
        <location filename="../DrawingActions.cpp" line="22"/>
        <source>Drawing tools</source>
        <translation>Инструменты рисования</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="30"/>
        <source>&amp;Select/Move</source>
        <translation>&amp;Выбор/перемещение</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="30"/>
        <source>Select a record; drag an intersection or additional point to move it</source>
        <translation>Выбрать запись; перетаскивание перекрёстка или доп. точки перемещает её</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="31"/>
        <source>Place I&amp;ntersections</source>
        <translation>&amp;Ставить перекрёстки</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="31"/>
        <source>Click to place a new intersection</source>
        <translation>Щелчок ставит новый перекрёсток</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="32"/>
        <source>&amp;Link Intersections</source>
        <translation>&amp;Связать перекрёстки</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="32"/>
        <source>Drag from one intersection to another to link them (Shift: one way)</source>
        <translation>Перетащите от одного перекрёстка к другому, чтобы связать их (Shift: в одну сторону)</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="33"/>
        <source>Add Additional Point &amp;on Link</source>
        <translation>Добавить доп. &amp;точку на связь</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="33"/>
        <source>Click on a link to add an additional point on it</source>
        <translation>Щелчок по связи добавляет на неё доп. точку</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="34"/>
        <source>Delete on &amp;Map</source>
        <translation>Уда&amp;лить на карте</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="34"/>
        <source>Click an intersection, an additional point or a link to delete it</source>
        <translation>Щелчок по перекрёстку, доп. точке или связи удаляет их</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="73"/>
        <source>S&amp;nap to Grid</source>
        <translation>Привязка к &amp;сетке</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="77"/>
        <source>Places snap to the grid (Shift held: the other way for one step)</source>
        <translation>Точки ставятся по сетке (с Shift — наоборот, на один шаг)</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="79"/>
        <source>&amp;Grid Step</source>
        <translation>&amp;Шаг сетки</translation>
    </message>
    <message>
        <location filename="../DrawingActions.cpp" line="82"/>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
</context>
<context>
    <name>DrawingEditor</name>
    <message>
        <location filename="../DrawingEditor.cpp" line="24"/>
        <source>Place intersection %1</source>
        <translation>Поставить перекрёсток %1</translation>
    </message>
    <message>
        <location filename="../DrawingEditor.cpp" line="39"/>
        <source>Link %1 to %2 one way</source>
        <translation>Связать %1 с %2 в одну сторону</translation>
    </message>
    <message>
        <location filename="../DrawingEditor.cpp" line="39"/>
        <source>Link %1 and %2</source>
        <translation>Связать %1 и %2</translation>
    </message>
    <message>
        <location filename="../DrawingEditor.cpp" line="46"/>
        <source>Add additional point %1 between %2 and %3</source>
        <translation>Добавить доп. точку %1 между %2 и %3</translation>
    </message>
    <message>
        <source>Delete intersection %1</source>
        <translation type="vanished">Удаление перекрёстка %1</translation>
    </message>
    <message>
        <source>Delete additional point %1</source>
        <translation type="vanished">Удаление доп. точки %1</translation>
    </message>
    <message>
        <source>Delete the link between %1 and %2</source>
        <translation type="vanished">Удалить связь между %1 и %2</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <location filename="../EditorWindow.cpp" line="243"/>
        <source>&amp;Background Picture…</source>
        <translation>&amp;Фоновый рисунок…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="430"/>
        <source>it cannot be removed</source>
        <translation>его нельзя удалить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="432"/>
        <source>The view file %1 was not written: %2</source>
        <translation>Файл вида %1 не записан: %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="444"/>
        <source>The background picture %1 cannot be read.</source>
        <translation>Фоновый рисунок %1 не читается.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="228"/>
        <source>&amp;New Network</source>
        <translation>&amp;Новая сеть</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="501"/>
        <source>The new network is not saved. Save it?</source>
        <translation>Новая сеть не сохранена. Сохранить её?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="492"/>
        <source>A new network: place intersections with Place Intersections, link them with Link Intersections, then save.</source>
        <translation>Новая сеть: ставьте перекрёстки инструментом «Ставить перекрёстки», связывайте их инструментом «Связать перекрёстки», затем сохраните.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="65"/>
        <location filename="../EditorWindow.cpp" line="81"/>
        <source>Records</source>
        <translation>Записи</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="68"/>
        <location filename="../EditorWindow.cpp" line="82"/>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="108"/>
        <location filename="../EditorWindow.cpp" line="109"/>
        <source>Fix all</source>
        <translation>Исправить всё</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="110"/>
        <source>Apply every mechanical repair, as one step</source>
        <translation>Применить все механические исправления одним шагом</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="66"/>
        <location filename="../EditorWindow.cpp" line="85"/>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="227"/>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="229"/>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="231"/>
        <source>Open &amp;Recent</source>
        <translation>Недавние &amp;файлы</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="232"/>
        <source>Re&amp;load</source>
        <translation>&amp;Перечитать</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="238"/>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="240"/>
        <source>Save &amp;As…</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="245"/>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="250"/>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="251"/>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="255"/>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="280"/>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="281"/>
        <source>&amp;Fit Whole Network</source>
        <translation>&amp;Вся сеть</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="283"/>
        <source>Zoom &amp;In</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="285"/>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="266"/>
        <source>Add &amp;Intersection</source>
        <translation>Добавить &amp;перекрёсток</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="267"/>
        <source>&amp;Delete Intersection</source>
        <translation>&amp;Удалить перекрёсток</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="268"/>
        <source>Add Additional &amp;Point</source>
        <translation>Добавить доп. &amp;точку</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="269"/>
        <source>Delete Additional Poin&amp;t</source>
        <translation>Удалить доп. точ&amp;ку</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="271"/>
        <source>Delete &amp;Record</source>
        <translation>Удалить &amp;запись</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="272"/>
        <source>Insert Point Record Before</source>
        <translation>Вставить запись точки перед выбранной</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="273"/>
        <source>Insert Cross Header Before</source>
        <translation>Вставить заголовок перекрёстка перед выбранной</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="274"/>
        <source>Insert Additional-Points Header Before</source>
        <translation>Вставить заголовок доп. точек перед выбранной</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="275"/>
        <source>Move Record &amp;Up</source>
        <translation>Переместить запись &amp;вверх</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="276"/>
        <source>Move Record Do&amp;wn</source>
        <translation>Переместить запись в&amp;низ</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="383"/>
        <source>Open Network File</source>
        <translation>Открыть файл сети</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="384"/>
        <source>Network files (*.bin *.tmp);;All files (*)</source>
        <translation>Файлы сети (*.bin *.tmp);;Все файлы (*)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="395"/>
        <source>Save Network File As</source>
        <translation>Сохранить файл сети как</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="396"/>
        <source>Network files (*.bin);;All files (*)</source>
        <translation>Файлы сети (*.bin);;Все файлы (*)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="470"/>
        <source>Delete intersection %1</source>
        <translation>Удаление перекрёстка %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="471"/>
        <source>Intersection %1 has %n additional point(s) on its links: %2.</source>
        <translation>
            <numerusform>На связях перекрёстка %1 %n дополнительная точка: %2.</numerusform>
            <numerusform>На связях перекрёстка %1 %n дополнительные точки: %2.</numerusform>
            <numerusform>На связях перекрёстка %1 %n дополнительных точек: %2.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="475"/>
        <source>Delete them with it, in the same step? Kept, their positions name no intersection any more.</source>
        <translation>Удалить их вместе с ним, одним шагом? Если их оставить, их положения больше не будут называть перекрёсток.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="476"/>
        <source>Delete Them Too</source>
        <translation>Удалить и их</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="477"/>
        <source>Keep Them</source>
        <translation>Оставить их</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="500"/>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="502"/>
        <source>%1 has changes that are not saved. Save them?</source>
        <translation>В файле %1 есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="523"/>
        <source>File changed on disk</source>
        <translation>Файл изменён на диске</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="524"/>
        <source>%1 changed on disk since it was read. Save over it, losing that change?</source>
        <translation>Файл %1 изменился на диске после чтения. Сохранить поверх него? Это изменение будет потеряно.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="392"/>
        <location filename="../EditorWindow.cpp" line="541"/>
        <source>Cannot save</source>
        <translation>Не удалось сохранить</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="542"/>
        <source>%1 could not be saved: %2</source>
        <translation>Не удалось сохранить %1: %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="547"/>
        <source>Saved %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="317"/>
        <source>Open the work file?</source>
        <translation>Открыть рабочий файл?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="318"/>
        <source>This folder holds the wizard&apos;s work file %1. Open it and follow it while the wizard writes it?</source>
        <translation>В этой папке есть рабочий файл мастера %1. Открыть его и следить за ним, пока мастер его пишет?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="67"/>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="112"/>
        <location filename="../EditorWindow.cpp" line="113"/>
        <source>Show ignored warnings</source>
        <translation>Показать скрытые предупреждения</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="114"/>
        <source>Switch every consistency check ignored for this file on again</source>
        <translation>Снова включить все проверки согласованности, скрытые для этого файла</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="221"/>
        <source>[%1] warnings are ignored for this file.</source>
        <translation>Предупреждения [%1] для этого файла больше не показываются.</translation>
    </message>
</context>
<context>
    <name>FileFollower</name>
    <message>
        <location filename="../FileFollower.cpp" line="147"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Не удаётся прочитать «%1»: %2</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="166"/>
        <source>&quot;%1&quot; is %2 bytes, larger than any network file can be (%3 bytes at most), so it is not read.</source>
        <translation>«%1» занимает %2 байт — больше, чем может быть файл сети (не более %3 байт), поэтому он не прочитан.</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="178"/>
        <location filename="../FileFollower.cpp" line="216"/>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Файла «%1» нет.</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="179"/>
        <location filename="../FileFollower.cpp" line="182"/>
        <location filename="../FileFollower.cpp" line="217"/>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="184"/>
        <source>&quot;%1&quot; is a folder, not a network file.</source>
        <translation>«%1» — это папка, а не файл сети.</translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="186"/>
        <source>&quot;%1&quot; is not a regular file (a pipe or a device), so it cannot be a network file.</source>
        <translation>«%1» — не обычный файл (канал или устройство) и не может быть файлом сети.</translation>
    </message>
</context>
<context>
    <name>FileSession</name>
    <message>
        <location filename="../FileSession.cpp" line="243"/>
        <source>The network has no intersection yet, and a network file must hold at least one (the wizard refuses a count of 0 too). Place an intersection first.</source>
        <translation>В сети ещё нет ни одного перекрёстка, а файл сети должен содержать хотя бы один (мастер тоже не принимает количество 0). Сначала поставьте перекрёсток.</translation>
    </message>
</context>
<context>
    <name>FileStatus</name>
    <message>
        <location filename="../FileStatus.cpp" line="58"/>
        <source>The file changed on disk. Reload it and drop your changes, or keep yours?</source>
        <translation>Файл изменился на диске. Перечитать его и отбросить ваши изменения или оставить ваши?</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="61"/>
        <location filename="../FileStatus.cpp" line="62"/>
        <source>Reload</source>
        <translation>Перечитать</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="63"/>
        <location filename="../FileStatus.cpp" line="64"/>
        <source>Keep mine</source>
        <translation>Оставить мои</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="78"/>
        <source>No file</source>
        <translation>Нет файла</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="79"/>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="81"/>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="83"/>
        <source>Intersections: %1</source>
        <translation>Перекрёстки: %1</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="84"/>
        <source>Additional points: %1</source>
        <translation>Доп. точки: %1</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="88"/>
        <source>complete</source>
        <translation>полный</translation>
    </message>
    <message numerus="yes">
        <location filename="../FileStatus.cpp" line="90"/>
        <source>%n record(s) missing</source>
        <translation>
            <numerusform>не хватает %n записи</numerusform>
            <numerusform>не хватает %n записей</numerusform>
            <numerusform>не хватает %n записей</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="92"/>
        <source>not complete</source>
        <translation>неполный</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="94"/>
        <source>deleted on disk</source>
        <translation>удалён на диске</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="96"/>
        <source>Read-only: the wizard&apos;s work file is followed while it is written. Save As… makes a copy to edit.</source>
        <translation>Только чтение: за рабочим файлом мастера следят, пока он пишется. «Сохранить как…» создаёт копию для правки.</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="146"/>
        <source>What is shown is kept, unsaved: Save or Save As writes it.</source>
        <translation>Показанное сохранено в памяти, не записано: «Сохранить» или «Сохранить как» запишет его.</translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="166"/>
        <source>The file is empty: it holds no records yet.</source>
        <translation>Файл пуст: в нём ещё нет записей.</translation>
    </message>
    <message numerus="yes">
        <location filename="../FileStatus.cpp" line="168"/>
        <source>The file ends before its last record (%n record(s) missing); it is followed as it grows.</source>
        <translation>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записи); за ним следят, пока он растёт.</numerusform>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записей); за ним следят, пока он растёт.</numerusform>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записей); за ним следят, пока он растёт.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../FileStatus.cpp" line="172"/>
        <source>This is not a correct network file. At byte %1: %2</source>
        <translation>Это неправильный файл сети. В байте %1: %2</translation>
    </message>
</context>
<context>
    <name>FindingText</name>
    <message>
        <location filename="../FindingText.cpp" line="48"/>
        <location filename="../FindingText.cpp" line="235"/>
        <source>intersection %1</source>
        <translation>перекрёсток %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="49"/>
        <location filename="../FindingText.cpp" line="236"/>
        <source>intersection %1, point %2</source>
        <translation>перекрёсток %1, точка %2</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="50"/>
        <source>intersection %1, point %2, line %3</source>
        <translation>перекрёсток %1, точка %2, полоса %3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="51"/>
        <location filename="../FindingText.cpp" line="246"/>
        <location filename="../FindingText.cpp" line="263"/>
        <source>additional point %1</source>
        <translation>доп. точка %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="63"/>
        <source>speed factor</source>
        <translation>коэффициент скорости</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="65"/>
        <source>%1 is NaN</source>
        <translation>%1 — не число (NaN)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="65"/>
        <source>%1 is infinite</source>
        <translation>%1 — бесконечность</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="67"/>
        <source>the file ends early: expected %1 (only %2 bytes of it are there)</source>
        <translation>файл обрывается раньше времени: ожидалось: %1 (есть только %2 байт из этой записи)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="68"/>
        <source>the file ends early: expected %1</source>
        <translation>файл обрывается раньше времени: ожидалось: %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="79"/>
        <source>not a network file: the format value is %1, expected %2</source>
        <translation>это не файл сети: значение формата %1, ожидалось %2</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="81"/>
        <source>the header counts 0 intersections</source>
        <translation>в заголовке указано 0 перекрёстков</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="83"/>
        <location filename="../FindingText.cpp" line="272"/>
        <source>the network header&apos;s reserved field is %1, not 0</source>
        <translation>резервное поле заголовка сети равно %1, а не 0</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="85"/>
        <source>the file is larger than any network file can be (%1 bytes)</source>
        <translation>файл больше, чем может быть любой файл сети (%1 байт)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="87"/>
        <source>%1: found a cross header instead of a point record (a point record is missing, or &quot;SetCross&quot; was pressed twice)</source>
        <translation>%1: вместо записи точки найден заголовок перекрёстка (запись точки пропущена, или «SetCross» нажата дважды)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="89"/>
        <source>%1: the header counts %2 intersections, but another cross header follows</source>
        <translation>%1: в заголовке указано перекрёстков: %2, но дальше идёт ещё один заголовок перекрёстка</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="91"/>
        <source>%1: expected its cross header, found a point record</source>
        <translation>%1: ожидался его заголовок, а найдена запись точки</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="93"/>
        <source>%1: a point record after its four points (a point record doubled, or &quot;SetIntForOnePoint&quot; pressed once too often)</source>
        <translation>%1: запись точки после его четырёх точек (запись точки повторена, или «SetIntForOnePoint» нажата лишний раз)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="97"/>
        <source>%1: not a point record: the constant bytes at +%2..+%3 are %4, a point record has %5</source>
        <translation>%1: это не запись точки: постоянные байты в +%2..+%3 — %4, а у записи точки — %5</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="104"/>
        <source>the header counts %1 intersections, but the file holds 0 (the additional-points header follows the network header directly)</source>
        <translation>в заголовке указано перекрёстков: %1, но в файле их 0 (заголовок доп. точек идёт сразу за заголовком сети)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="106"/>
        <source>the header counts %1 intersections, but the file holds %2 (the additional-points header follows intersection %3)</source>
        <translation>в заголовке указано перекрёстков: %1, но в файле их %2 (заголовок доп. точек идёт за перекрёстком %3)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="111"/>
        <location filename="../FindingText.cpp" line="273"/>
        <source>the additional-points header&apos;s reserved field is %1, not 0</source>
        <translation>резервное поле заголовка доп. точек равно %1, а не 0</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="115"/>
        <source>%1: linked point %2 is neither 65535 (an empty point) nor an intersection of the file (0 to %3 - 1)</source>
        <translation>%1: связанная точка %2 — не 65535 (пустая точка) и не перекрёсток этого файла (от 0 до %3 - 1)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="120"/>
        <location filename="../FindingText.cpp" line="126"/>
        <source>distance</source>
        <translation>расстояние</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="122"/>
        <source>%1: state byte %2 is none of 0 to 3</source>
        <translation>%1: байт состояния %2 — не от 0 до 3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="124"/>
        <source>%1: constant is %2, not 0</source>
        <translation>%1: постоянное поле равно %2, а не 0</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="130"/>
        <source>%1: real position&apos;s additional point %2 is not below the additional-point count %3</source>
        <translation>%1: доп. точка %2 реального положения не меньше числа доп. точек %3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="135"/>
        <source>%1: additional point %2 refers to additional point %3, not below the additional-point count %4</source>
        <translation>%1: доп. точка %2 ссылается на доп. точку %3, которая не меньше числа доп. точек %4</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="141"/>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="143"/>
        <source>the network header</source>
        <translation>заголовок сети</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="145"/>
        <source>intersection %1&apos;s cross header</source>
        <translation>заголовок перекрёстка %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="149"/>
        <source>the additional-points header</source>
        <translation>заголовок доп. точек</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="153"/>
        <source>the file runs on %1 bytes after the last expected record</source>
        <translation>после последней ожидаемой записи в файле ещё %1 байт</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="155"/>
        <source>not checked from here on (%1 bytes up to the end of the file)</source>
        <translation>дальше не проверялось (%1 байт до конца файла)</translation>
    </message>
    <message numerus="yes">
        <location filename="../FindingText.cpp" line="71"/>
        <source>, %n record(s) missing besides the intersections and additional points</source>
        <translation>
            <numerusform>, не хватает %n записи, не считая перекрёстков и доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая перекрёстков и доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая перекрёстков и доп. точек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../FindingText.cpp" line="73"/>
        <source>, %n record(s) missing besides the additional points</source>
        <translation>
            <numerusform>, не хватает %n записи, не считая доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая доп. точек</numerusform>
            <numerusform>, не хватает %n записей, не считая доп. точек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../FindingText.cpp" line="74"/>
        <source>, %n record(s) missing</source>
        <translation>
            <numerusform>, не хватает %n записи</numerusform>
            <numerusform>, не хватает %n записей</numerusform>
            <numerusform>, не хватает %n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../FindingText.cpp" line="157"/>
        <source>%n more finding(s) from here on are counted but not listed</source>
        <translation>
            <numerusform>ещё %n находка дальше учтена, но не показана</numerusform>
            <numerusform>ещё %n находки дальше учтены, но не показаны</numerusform>
            <numerusform>ещё %n находок дальше учтены, но не показаны</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="161"/>
        <location filename="../FindingText.cpp" line="313"/>
        <source>one possible explanation: %1</source>
        <translation>одно из возможных объяснений: %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="237"/>
        <source>1 byte</source>
        <translation>1 байт</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="237"/>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="241"/>
        <source>the network header: &quot;Next&gt;&quot; of the start window pressed twice (a repeat of the header)</source>
        <translation>заголовок сети: «Next&gt;» стартового окна нажата дважды (повтор заголовка)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="242"/>
        <source>%1: &quot;SetCross&quot; pressed twice (a repeat of the cross header before it)</source>
        <translation>%1: «SetCross» нажата дважды (повтор предыдущего заголовка перекрёстка)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="243"/>
        <source>%1: &quot;SetIntForOnePoint&quot; pressed twice (a repeat of the record before it)</source>
        <translation>%1: «SetIntForOnePoint» нажата дважды (повтор предыдущей записи)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="244"/>
        <source>the additional-points header: &quot;Set&gt;&quot; pressed twice (a repeat of the header before it)</source>
        <translation>заголовок доп. точек: «Set&gt;» нажата дважды (повтор предыдущего заголовка)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="246"/>
        <source>%1: &quot;SetPoint&quot; pressed twice (a repeat of the record before it)</source>
        <translation>%1: «SetPoint» нажата дважды (повтор предыдущей записи)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="249"/>
        <source>a record pressed twice</source>
        <translation>запись нажата дважды</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="251"/>
        <source>%1: its cross header stands after its four points (&quot;SetCross&quot; pressed after them)</source>
        <translation>%1: его заголовок стоит после четырёх его точек («SetCross» нажата после них)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="253"/>
        <source>%1: its cross header is missing (&quot;SetCross&quot; not pressed)</source>
        <translation>%1: нет его заголовка («SetCross» не нажата)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="256"/>
        <source>%1: 3 point records are missing (&quot;SetIntForOnePoint&quot; pressed once, not 4 times)</source>
        <translation>%1: не хватает 3 записей точек («SetIntForOnePoint» нажата один раз, а не 4)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="257"/>
        <source>%1: a point record is missing (&quot;SetIntForOnePoint&quot; pressed %2 times, not 4 times)</source>
        <translation>%1: не хватает записи точки («SetIntForOnePoint» нажата %2 раза, а не 4)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="258"/>
        <source>%1: %3 point records are missing (&quot;SetIntForOnePoint&quot; pressed %2 times, not 4 times)</source>
        <translation>%1: не хватает записей точек: %3 («SetIntForOnePoint» нажата раз: %2, а не 4)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="261"/>
        <source>the additional-points header is missing (&quot;Set&gt;&quot; not pressed)</source>
        <translation>нет заголовка доп. точек («Set&gt;» не нажата)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="264"/>
        <source>a cross header</source>
        <translation>заголовок перекрёстка</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="265"/>
        <source>a point record</source>
        <translation>запись точки</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="266"/>
        <source>%1: the file ends %2 into it (the record is cut short)</source>
        <translation>%1: файл обрывается через %2 от её начала (запись обрезана)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="269"/>
        <source>the file runs on %1 after the last record, too few for a record</source>
        <translation>после последней записи в файле ещё %1 — меньше, чем запись</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="275"/>
        <source>%1: its constant bytes at +8..+19 are damaged</source>
        <translation>%1: её постоянные байты в +8..+19 повреждены</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="275"/>
        <source>%1: a line&apos;s constant is not 0</source>
        <translation>%1: постоянное поле полосы не равно 0</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="278"/>
        <source>the header counts %1 intersections, the file holds %2</source>
        <translation>в заголовке указано перекрёстков: %1, в файле их %2</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="280"/>
        <source>the additional-points header counts %1, the file holds %2</source>
        <translation>в заголовке доп. точек указано %1, в файле их %2</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="282"/>
        <source>from here on (%1) the records fit no order of wrong presses</source>
        <translation>отсюда и дальше (%1) записи не объясняются никаким порядком ошибочных нажатий</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="293"/>
        <source>removed the repeat</source>
        <translation>повтор удалён</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="294"/>
        <source>moved the cross header before its points</source>
        <translation>заголовок перекрёстка перенесён перед его точками</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="296"/>
        <source>inserted a cross header with the values &quot;Add intersection&quot; uses; enter its position and speed factor</source>
        <translation>вставлен заголовок перекрёстка со значениями, как у «Добавить перекрёсток»; введите его положение и коэффициент скорости</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="299"/>
        <source>appended 1 empty point record</source>
        <translation>добавлена 1 пустая запись точки</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="299"/>
        <source>appended %1 empty point records</source>
        <translation>добавлено пустых записей точек: %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="300"/>
        <source>; enter what the missing points link to</source>
        <translation>; введите, с чем связаны недостающие точки</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="302"/>
        <source>inserted an additional-points header counting %1</source>
        <translation>вставлен заголовок доп. точек с числом %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="304"/>
        <source>removed 1 byte at the end</source>
        <translation>удалён 1 байт в конце</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="304"/>
        <source>removed %1 bytes at the end</source>
        <translation>удалено байт в конце: %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="306"/>
        <source>rewrote its constants to the designed values</source>
        <translation>постоянные поля переписаны заданными значениями</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="306"/>
        <source>set it to 0</source>
        <translation>установлено в 0</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="309"/>
        <source>set the count to %1</source>
        <translation>число исправлено на %1</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="38"/>
        <source>intersection %1, point %2: the distance %3 m to intersection %4 set to the straight line of %5 m</source>
        <translation>перекрёсток %1, точка %2: расстояние %3 м до перекрёстка %4 заменено прямой, %5 м</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="164"/>
        <source>%1: the distance %2 m to intersection %3 is shorter than the straight line of %4 m between them</source>
        <translation>%1: расстояние %2 м до перекрёстка %3 короче прямой между ними (%4 м)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="170"/>
        <source>%1: the distance %2 m to intersection %3 is more than 3 times the straight line of %4 m between them (a digit too many?)</source>
        <translation>%1: расстояние %2 м до перекрёстка %3 больше трёх прямых между ними (%4 м; лишняя цифра?)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="176"/>
        <source>%1 links intersection %2, but no point of intersection %2 links intersection %3</source>
        <translation>%1 связана с перекрёстком %2, но ни одна точка перекрёстка %2 не связана с перекрёстком %3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="179"/>
        <source>%1 links its own intersection</source>
        <translation>%1 связана со своим же перекрёстком</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="181"/>
        <source>%1 links intersection %2, as point %3 does</source>
        <translation>%1 связана с перекрёстком %2, как и точка %3</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="183"/>
        <source>%1 stands within 1 cm of intersection %2 (%3 mm apart)</source>
        <translation>%1 стоит ближе 1 см к перекрёстку %2 (в %3 мм)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="191"/>
        <source>%1 lies %2 m from the line between intersections %3 and %4 of its general position, more than a quarter of their %5 m</source>
        <translation>%1 лежит в %2 м от прямой между перекрёстками %3 и %4 своей основной позиции, дальше четверти их расстояния %5 м</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="199"/>
        <source>%1 lies beyond intersection %2, off the line between intersections %3 and %4 of its general position</source>
        <translation>%1 лежит за перекрёстком %2, вне отрезка между перекрёстками %3 и %4 своей основной позиции</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="206"/>
        <source>%1: its general position names intersection %2 twice</source>
        <translation>%1: основная позиция дважды называет перекрёсток %2</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="208"/>
        <source>%1: its general position names intersection %2, which the file does not hold</source>
        <translation>%1: основная позиция называет перекрёсток %2, которого в файле нет</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="213"/>
        <source>%1 links no other intersection, and none links it</source>
        <translation>%1 не связан ни с одним другим перекрёстком, и ни один не связан с ним</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="219"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="216"/>
        <source>%1: intersection %2 lies %3 m higher or lower, %4 m away on the ground (a slope of %5, more than 100 %)</source>
        <translation>%1: перекрёсток %2 лежит на %3 м выше или ниже, в %4 м по земле (уклон %5, больше 100 %)</translation>
    </message>
    <message>
        <location filename="../FindingText.cpp" line="221"/>
        <source>%1: intersection %2 lies %3 m higher or lower at the same place on the ground (one stands straight above the other)</source>
        <translation>%1: перекрёсток %2 лежит на %3 м выше или ниже, в той же точке на земле (один стоит прямо над другим)</translation>
    </message>
</context>
<context>
    <name>LinkTool</name>
    <message>
        <location filename="../MapTools.cpp" line="101"/>
        <source>Start the drag on an intersection to link it.</source>
        <translation>Начните перетаскивание на перекрёстке, чтобы связать его.</translation>
    </message>
    <message>
        <location filename="../MapTools.cpp" line="117"/>
        <source>End the drag on another intersection to link them.</source>
        <translation>Закончите перетаскивание на другом перекрёстке, чтобы связать их.</translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <location filename="../MapView.cpp" line="419"/>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
    <message>
        <location filename="../MapView.cpp" line="419"/>
        <source>%1 km</source>
        <translation>%1 км</translation>
    </message>
</context>
<context>
    <name>NetworkEditor</name>
    <message>
        <location filename="../NetworkEditor.cpp" line="37"/>
        <source>%1: not done. %2</source>
        <translation>%1: не выполнено. %2</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="51"/>
        <source>Undone: %1</source>
        <translation>Отменено: %1</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="51"/>
        <source>Done: %1</source>
        <translation>Выполнено: %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../NetworkEditor.cpp" line="52"/>
        <source>%n reference(s) changed.</source>
        <translation>
            <numerusform>Изменена %n ссылка.</numerusform>
            <numerusform>Изменено %n ссылки.</numerusform>
            <numerusform>Изменено %n ссылок.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../NetworkEditor.cpp" line="57"/>
        <source>Check the first real position of additional point(s) %1.</source>
        <translation>
            <numerusform>Проверьте первую реальную позицию доп. точки %1.</numerusform>
            <numerusform>Проверьте первую реальную позицию доп. точек %1.</numerusform>
            <numerusform>Проверьте первую реальную позицию доп. точек %1.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="64"/>
        <source>The network now has no intersection, which the wizard never writes and a check calls an error: add one, or undo.</source>
        <translation>В сети теперь нет ни одного перекрёстка: мастер такую не записывает, а проверка считает это ошибкой. Добавьте перекрёсток или отмените шаг.</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="91"/>
        <source>Add intersection</source>
        <translation>Добавление перекрёстка</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="98"/>
        <source>Select a record of the intersection to delete.</source>
        <translation>Выберите запись перекрёстка, который нужно удалить.</translation>
    </message>
    <message numerus="yes">
        <location filename="../NetworkEditor.cpp" line="125"/>
        <source>The additional point(s) %1 on its links are kept: their positions no longer name an intersection.</source>
        <translation>
            <numerusform>Дополнительные точки %1 на его связях оставлены: их положения теперь не называют перекрёсток.</numerusform>
            <numerusform>Дополнительные точки %1 на его связях оставлены: их положения теперь не называют перекрёсток.</numerusform>
            <numerusform>Дополнительные точки %1 на его связях оставлены: их положения теперь не называют перекрёсток.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="129"/>
        <source>Delete intersection %1</source>
        <translation>Удаление перекрёстка %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../NetworkEditor.cpp" line="134"/>
        <source>Delete intersection %1 and %n additional point(s) on its links</source>
        <translation>
            <numerusform>Удаление перекрёстка %1 и %n дополнительной точки на его связях</numerusform>
            <numerusform>Удаление перекрёстка %1 и %n дополнительных точек на его связях</numerusform>
            <numerusform>Удаление перекрёстка %1 и %n дополнительных точек на его связях</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="140"/>
        <source>Delete the link between %1 and %2</source>
        <translation>Удалить связь между %1 и %2</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="147"/>
        <source>Add additional point</source>
        <translation>Добавление доп. точки</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="154"/>
        <source>Select the additional point to delete.</source>
        <translation>Выберите доп. точку, которую нужно удалить.</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="162"/>
        <source>Delete additional point %1</source>
        <translation>Удаление доп. точки %1</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="171"/>
        <source>Delete record</source>
        <translation>Удаление записи</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="178"/>
        <source>Insert record</source>
        <translation>Вставка записи</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="188"/>
        <source>Move record up</source>
        <translation>Перемещение записи вверх</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="188"/>
        <source>Move record down</source>
        <translation>Перемещение записи вниз</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="200"/>
        <source>Change %1</source>
        <translation>Изменение: %1</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="209"/>
        <source>Move %1</source>
        <translation>Перемещение: %1</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="218"/>
        <location filename="../NetworkEditor.cpp" line="224"/>
        <source>Fix: %1</source>
        <translation>Исправление: %1</translation>
    </message>
    <message>
        <location filename="../NetworkEditor.cpp" line="236"/>
        <source>Nothing to fix.</source>
        <translation>Исправлять нечего.</translation>
    </message>
    <message numerus="yes">
        <location filename="../NetworkEditor.cpp" line="239"/>
        <source>Fix all (%n repair(s))</source>
        <translation>
            <numerusform>Исправить всё (%n исправление)</numerusform>
            <numerusform>Исправить всё (%n исправления)</numerusform>
            <numerusform>Исправить всё (%n исправлений)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProblemListModel</name>
    <message>
        <location filename="../ProblemList.cpp" line="40"/>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <location filename="../ProblemList.cpp" line="41"/>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <location filename="../ProblemList.cpp" line="42"/>
        <source>note</source>
        <translation>примечание</translation>
    </message>
    <message>
        <location filename="../ProblemList.cpp" line="160"/>
        <source>can be fixed: %1</source>
        <translation>можно исправить: %1</translation>
    </message>
</context>
<context>
    <name>ProblemListView</name>
    <message>
        <location filename="../ProblemList.cpp" line="207"/>
        <location filename="../ProblemList.cpp" line="243"/>
        <location filename="../ProblemList.cpp" line="293"/>
        <source>Fix</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <location filename="../ProblemList.cpp" line="244"/>
        <location filename="../ProblemList.cpp" line="295"/>
        <source>Ignore</source>
        <translation>Пропускать</translation>
    </message>
    <message>
        <location filename="../ProblemList.cpp" line="295"/>
        <source>Ignore every [%1] warning of this file</source>
        <translation>Пропускать все предупреждения [%1] этого файла</translation>
    </message>
</context>
<context>
    <name>RecordInspector</name>
    <message>
        <location filename="../RecordInspector.cpp" line="112"/>
        <location filename="../RecordInspector.cpp" line="118"/>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="119"/>
        <source>Apply every changed field of this record as one step (Enter)</source>
        <translation>Применить все изменённые поля этой записи одним шагом (Enter)</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="154"/>
        <source>Line %1 state</source>
        <translation>Полоса %1: состояние</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="156"/>
        <source>Line %1 distance</source>
        <translation>Полоса %1: расстояние</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="158"/>
        <source>Line %1 constant</source>
        <translation>Полоса %1: константа</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="159"/>
        <source>Line %1 fill</source>
        <translation>Полоса %1: заполнитель</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="162"/>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="163"/>
        <source>Intersection count</source>
        <translation>Число перекрёстков</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="164"/>
        <source>Reserved</source>
        <translation>Резерв</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="165"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="166"/>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="167"/>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="168"/>
        <source>Traffic light</source>
        <translation>Светофор</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="169"/>
        <source>Fill</source>
        <translation>Заполнитель</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="170"/>
        <source>Speed factor</source>
        <translation>Коэффициент скорости</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="171"/>
        <source>Additional point 1</source>
        <translation>Доп. точка 1</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="172"/>
        <source>Additional point 2</source>
        <translation>Доп. точка 2</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="173"/>
        <source>Additional point 3</source>
        <translation>Доп. точка 3</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="174"/>
        <source>Additional point 4</source>
        <translation>Доп. точка 4</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="175"/>
        <source>Linked point</source>
        <translation>Связанная точка</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="176"/>
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="177"/>
        <source>Constant (float bits)</source>
        <translation>Константа (биты float)</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="178"/>
        <source>Constant byte</source>
        <translation>Константа-байт</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="179"/>
        <source>Constant fill</source>
        <translation>Заполнитель константы</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="180"/>
        <source>Constant word</source>
        <translation>Константа-слово</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="181"/>
        <source>Constant zero</source>
        <translation>Нулевая константа</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="182"/>
        <source>Constant fill 2</source>
        <translation>Заполнитель константы 2</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="183"/>
        <source>Additional point count</source>
        <translation>Число доп. точек</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="184"/>
        <source>Real position 1</source>
        <translation>Реальная позиция 1</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="185"/>
        <source>Real position 2</source>
        <translation>Реальная позиция 2</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="186"/>
        <source>General position 1</source>
        <translation>Общая позиция 1</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="187"/>
        <source>General position 2</source>
        <translation>Общая позиция 2</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="222"/>
        <source>Select a record to see its fields.</source>
        <translation>Выберите запись, чтобы увидеть её поля.</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="228"/>
        <source>%1 at byte %2</source>
        <translation>%1, байт %2</translation>
    </message>
    <message numerus="yes">
        <location filename="../RecordInspector.cpp" line="241"/>
        <source>These %n byte(s) are not placed as any record. They can be deleted or moved as they are:</source>
        <translation>
            <numerusform>Этот %n байт не относится ни к одной записи. Его можно удалить или переместить как есть:</numerusform>
            <numerusform>Эти %n байта не относятся ни к одной записи. Их можно удалить или переместить как есть:</numerusform>
            <numerusform>Эти %n байт не относятся ни к одной записи. Их можно удалить или переместить как есть:</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="265"/>
        <source>%1: problem</source>
        <translation>%1: ошибка</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="288"/>
        <source>Not active</source>
        <translation>Не активна</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="288"/>
        <source>Train</source>
        <translation>Поезд</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="288"/>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="288"/>
        <source>Parking</source>
        <translation>Парковка</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="289"/>
        <source>Off</source>
        <translation>Нет</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="289"/>
        <source>On</source>
        <translation>Есть</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="293"/>
        <source>Unknown (%1)</source>
        <translation>Неизвестно (%1)</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="304"/>
        <location filename="../RecordInspector.cpp" line="354"/>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="368"/>
        <source>Out of range: a count is 0 to 65535.</source>
        <translation>Вне диапазона: число должно быть от 0 до 65535.</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="374"/>
        <source>Out of range: a point number is 0 to 65534; choose “none” for no reference.</source>
        <translation>Вне диапазона: номер точки — от 0 до 65534; для отсутствия ссылки выберите «нет».</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="365"/>
        <source>Out of range: beyond single precision (about ±3.4e38).</source>
        <translation>Вне диапазона: больше одинарной точности (около ±3,4e38).</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="362"/>
        <source>Not a number. Use “%1” as the decimal separator.</source>
        <translation>Это не число. Десятичный разделитель — «%1».</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="367"/>
        <source>Not a whole number.</source>
        <translation>Это не целое число.</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="371"/>
        <source>A network has at least one intersection: the count is 1 to 65535.</source>
        <translation>В сети есть хотя бы один перекрёсток: число должно быть от 1 до 65535.</translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="377"/>
        <source>Additional point %1 cannot be referred to: it would be stored as “none”.</source>
        <translation>На доп. точку %1 сослаться нельзя: она записалась бы как «нет».</translation>
    </message>
</context>
<context>
    <name>RecordTableModel</name>
    <message>
        <location filename="../RecordTableModel.cpp" line="22"/>
        <location filename="../RecordTableModel.cpp" line="27"/>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="22"/>
        <source>point %1</source>
        <translation>точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="27"/>
        <source>additional point %1</source>
        <translation>доп. точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="33"/>
        <source>Not active</source>
        <translation>Не активна</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="34"/>
        <source>Train</source>
        <translation>Поезд</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="35"/>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="36"/>
        <source>Parking</source>
        <translation>Стоянка</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="37"/>
        <source>state %1</source>
        <translation>состояние %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="100"/>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="101"/>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="102"/>
        <source>Fields</source>
        <translation>Поля</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="133"/>
        <source>Network header</source>
        <translation>Заголовок сети</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="134"/>
        <source>Intersection %1</source>
        <translation>Перекрёсток %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="135"/>
        <source>Intersection %1, point %2</source>
        <translation>Перекрёсток %1, точка %2</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="136"/>
        <source>Additional-points header</source>
        <translation>Заголовок доп. точек</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="137"/>
        <source>Additional point %1</source>
        <translation>Доп. точка %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="140"/>
        <source>Unknown bytes</source>
        <translation>Неизвестные байты</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="45"/>
        <source>format %1, intersections %2</source>
        <translation>формат %1, перекрёстков %2</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="49"/>
        <source>X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9</source>
        <translation>X %1, Y %2, Z %3, светофор %4, коэффициент скорости %5, доп. точки %6, %7, %8, %9</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="50"/>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="50"/>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="58"/>
        <source>%1 at %2 m</source>
        <translation>%1 в %2 м</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="59"/>
        <source>linked %1, distance %2, lines: %3</source>
        <translation>связь: %1, расстояние %2, полосы: %3</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="63"/>
        <source>additional points %1</source>
        <translation>доп. точек %1</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="67"/>
        <source>X %1, Y %2, Z %3, speed factor %4, real position %5 and %6, general position %7 and %8</source>
        <translation>X %1, Y %2, Z %3, коэффициент скорости %4, реальное положение %5 и %6, общее положение %7 и %8</translation>
    </message>
</context>
<context>
    <name>SaveQuestions</name>
    <message>
        <location filename="../SaveQuestions.cpp" line="26"/>
        <source>Replace the file a link leads to?</source>
        <translation>Заменить файл, на который указывает ссылка?</translation>
    </message>
    <message>
        <location filename="../SaveQuestions.cpp" line="27"/>
        <source>%1 is a symbolic link to “%2”. Saving replaces that file with this network. Save anyway?</source>
        <translation>%1 — символическая ссылка на «%2». При сохранении этот файл будет заменён данной сетью. Всё равно сохранить?</translation>
    </message>
    <message>
        <location filename="../SaveQuestions.cpp" line="31"/>
        <source>Replace a read-only file?</source>
        <translation>Заменить файл, доступный только для чтения?</translation>
    </message>
    <message>
        <location filename="../SaveQuestions.cpp" line="32"/>
        <source>“%1” is read-only. Saving replaces it all the same, and the new file stays read-only. Save anyway?</source>
        <translation>«%1» доступен только для чтения. При сохранении он всё равно будет заменён, а новый файл останется доступным только для чтения. Всё равно сохранить?</translation>
    </message>
</context>
<context>
    <name>main</name>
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
