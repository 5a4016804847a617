<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AddAdditionalPointTool</name>
    <message>
        <source>Click on a link to add an additional point on it.</source>
        <translation>Щёлкните по связи, чтобы добавить на неё доп. точку.</translation>
    </message>
</context>
<context>
    <name>BackgroundDialog</name>
    <message>
        <source>&amp;Show the picture</source>
        <translation>&amp;Показывать рисунок</translation>
    </message>
    <message>
        <source>Background Picture</source>
        <translation>Фоновый рисунок</translation>
    </message>
    <message>
        <source>Picture file</source>
        <translation>Файл рисунка</translation>
    </message>
    <message>
        <source>&amp;Choose…</source>
        <translation>&amp;Выбрать…</translation>
    </message>
    <message>
        <source>Choose a picture</source>
        <translation>Выбрать рисунок</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Рисунок:</translation>
    </message>
    <message>
        <source>Picture preview: a click sets the chosen point&apos;s pixel</source>
        <translation>Просмотр рисунка: щелчок задаёт пиксель выбранной точки</translation>
    </message>
    <message>
        <source>Pixel X</source>
        <translation>Пиксель X</translation>
    </message>
    <message>
        <source>Pixel Y</source>
        <translation>Пиксель Y</translation>
    </message>
    <message>
        <source>Game X</source>
        <translation>Игровой X</translation>
    </message>
    <message>
        <source>Game Y</source>
        <translation>Игровой Y</translation>
    </message>
    <message>
        <source>Point &amp;%1</source>
        <translation>Точка &amp;%1</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>Точка %1</translation>
    </message>
    <message>
        <source>Point %1: pixel X</source>
        <translation>Точка %1: пиксель X</translation>
    </message>
    <message>
        <source>Point %1: pixel Y</source>
        <translation>Точка %1: пиксель Y</translation>
    </message>
    <message>
        <source>Point %1: game X</source>
        <translation>Точка %1: игровой X</translation>
    </message>
    <message>
        <source>Point %1: game Y</source>
        <translation>Точка %1: игровой Y</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Непрозрачность:</translation>
    </message>
    <message>
        <source>Show the picture</source>
        <translation>Показывать рисунок</translation>
    </message>
    <message>
        <source>&amp;Remove Picture</source>
        <translation>&amp;Убрать рисунок</translation>
    </message>
    <message>
        <source>Remove Picture</source>
        <translation>Убрать рисунок</translation>
    </message>
    <message>
        <source>Choose a Picture of the Map</source>
        <translation>Выбор рисунка карты</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg);;All files (*)</source>
        <translation>Рисунки (*.png *.jpg *.jpeg);;Все файлы (*)</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>Нет рисунка</translation>
    </message>
    <message>
        <source>Choose a PNG or JPEG picture of the game map.</source>
        <translation>Выберите рисунок игровой карты в формате PNG или JPEG.</translation>
    </message>
    <message>
        <source>The picture cannot be read: choose a PNG or JPEG file.</source>
        <translation type="vanished">Рисунок не читается: выберите файл PNG или JPEG.</translation>
    </message>
    <message>
        <source>The two points must lie apart, on the picture and in the game.</source>
        <translation type="vanished">Две точки должны различаться и на рисунке, и в игре.</translation>
    </message>
    <message>
        <source>The picture cannot be read (%1): choose a PNG or JPEG file.</source>
        <translation>Рисунок не читается (%1): выберите файл PNG или JPEG.</translation>
    </message>
    <message>
        <source>The points cannot place the picture: %1.</source>
        <translation>Точки не могут разместить рисунок: %1.</translation>
    </message>
    <message>
        <source>Points are picked more closely on the map itself, at any zoom: File &gt; Calibrate Picture.</source>
        <translation>Точнее точки выбираются на самой карте, при любом масштабе: Файл &gt; Привязать рисунок.</translation>
    </message>
</context>
<context>
    <name>BackgroundPicture</name>
    <message>
        <source>a number of point %1 is not finite</source>
        <translation>число точки %1 не конечно</translation>
    </message>
    <message>
        <source>points 1 and 2 lie on one pixel of the picture</source>
        <translation>точки 1 и 2 лежат на одном пикселе рисунка</translation>
    </message>
    <message>
        <source>points 1 and 2 name one place in the game</source>
        <translation>точки 1 и 2 указывают одно место в игре</translation>
    </message>
    <message>
        <source>the numbers of the points are too large to place the picture</source>
        <translation>числа точек слишком велики, чтобы разместить рисунок</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; is missing</source>
        <translation>нет поля «%1»</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be an object</source>
        <translation>поле «%1» должно быть объектом</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a pair of numbers</source>
        <translation>поле «%1» должно быть парой чисел</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; holds a number that is not finite</source>
        <translation>в поле «%1» число не конечно</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>строка %1, столбец %2: %3</translation>
    </message>
    <message>
        <source>it holds no JSON object</source>
        <translation>в нём нет объекта JSON</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be the name of a picture</source>
        <translation>поле «%1» должно быть именем рисунка</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a list of two points</source>
        <translation>поле «%1» должно быть списком из двух точек</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a number</source>
        <translation>поле «%1» должно быть числом</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be true or false</source>
        <translation>поле «%1» должно быть true или false</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>такого файла нет</translation>
    </message>
    <message>
        <source>it is too large: %1 × %2 pixels</source>
        <translation>он слишком велик: %1 × %2 пикселей</translation>
    </message>
    <message>
        <source>the name of the view file cannot be written as text</source>
        <translation>имя файла вида нельзя записать текстом</translation>
    </message>
</context>
<context>
    <name>CalibrateTool</name>
    <message>
        <source>Reference Point %1</source>
        <translation>Опорная точка %1</translation>
    </message>
    <message>
        <source>Pixel %1, %2 of the picture. Which place of the game is it?</source>
        <translation>Пиксель %1, %2 рисунка. Какое это место в игре?</translation>
    </message>
    <message>
        <source>Game X</source>
        <translation>Игровой X</translation>
    </message>
    <message>
        <source>Game Y</source>
        <translation>Игровой Y</translation>
    </message>
    <message>
        <source>Place the Picture</source>
        <translation>Привязка рисунка</translation>
    </message>
    <message numerus="yes">
        <source>The %n point(s) place the picture at %1.</source>
        <translation>
            <numerusform>%n точка привязывает рисунок так: %1.</numerusform>
            <numerusform>%n точки привязывают рисунок так: %1.</numerusform>
            <numerusform>%n точек привязывают рисунок так: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep this placing, or pick another point to place it better?</source>
        <translation>Оставить эту привязку или выбрать ещё одну точку, чтобы привязать точнее?</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Оставить</translation>
    </message>
    <message>
        <source>Add Another Point</source>
        <translation>Добавить точку</translation>
    </message>
    <message>
        <source>There is no picture to place: choose one with File &gt; Background Picture…</source>
        <translation>Нет рисунка для привязки: выберите его в меню Файл &gt; Фоновый рисунок…</translation>
    </message>
    <message>
        <source>That place is off the picture: click a place on the picture whose game X/Y you know.</source>
        <translation>Это место вне рисунка: щёлкните место на рисунке, игровые X/Y которого вы знаете.</translation>
    </message>
    <message>
        <source>Point 1 taken: click a second place whose game X/Y you know (Esc drops the points).</source>
        <translation>Точка 1 принята: щёлкните второе место, игровые X/Y которого вы знаете (Esc сбрасывает точки).</translation>
    </message>
    <message>
        <source>Point %1 was not taken: %2.</source>
        <translation>Точка %1 не принята: %2.</translation>
    </message>
    <message numerus="yes">
        <source>The picture is placed by %n point(s): %1.</source>
        <translation>
            <numerusform>Рисунок привязан по %n точке: %1.</numerusform>
            <numerusform>Рисунок привязан по %n точкам: %1.</numerusform>
            <numerusform>Рисунок привязан по %n точкам: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Click the next place whose game X/Y you know (Esc drops the points).</source>
        <translation>Щёлкните следующее место, игровые X/Y которого вы знаете (Esc сбрасывает точки).</translation>
    </message>
    <message>
        <source>The picture keeps its placing.</source>
        <translation>Привязка рисунка не изменилась.</translation>
    </message>
    <message>
        <source>The points were dropped: the picture keeps its placing.</source>
        <translation>Точки сброшены: привязка рисунка не изменилась.</translation>
    </message>
</context>
<context>
    <name>DeleteTool</name>
    <message>
        <source>Click on an intersection, an additional point or a link to delete it.</source>
        <translation>Щёлкните по перекрёстку, доп. точке или связи, чтобы удалить их.</translation>
    </message>
</context>
<context>
    <name>DrawingActions</name>
    <message>
        <source>Drawing tools</source>
        <translation>Инструменты рисования</translation>
    </message>
    <message>
        <source>&amp;Select/Move</source>
        <translation>&amp;Выбор/перемещение</translation>
    </message>
    <message>
        <source>Select a record; drag an intersection or additional point to move it</source>
        <translation>Выбрать запись; перетаскивание перекрёстка или доп. точки перемещает её</translation>
    </message>
    <message>
        <source>Place I&amp;ntersections</source>
        <translation>&amp;Ставить перекрёстки</translation>
    </message>
    <message>
        <source>Click to place a new intersection</source>
        <translation>Щелчок ставит новый перекрёсток</translation>
    </message>
    <message>
        <source>&amp;Link Intersections</source>
        <translation>&amp;Связать перекрёстки</translation>
    </message>
    <message>
        <source>Drag from one intersection to another to link them (Shift: one way)</source>
        <translation>Перетащите от одного перекрёстка к другому, чтобы связать их (Shift: в одну сторону)</translation>
    </message>
    <message>
        <source>Add Additional Point &amp;on Link</source>
        <translation>Добавить доп. &amp;точку на связь</translation>
    </message>
    <message>
        <source>Click on a link to add an additional point on it</source>
        <translation>Щелчок по связи добавляет на неё доп. точку</translation>
    </message>
    <message>
        <source>Delete on &amp;Map</source>
        <translation>Уда&amp;лить на карте</translation>
    </message>
    <message>
        <source>Click an intersection, an additional point or a link to delete it</source>
        <translation>Щелчок по перекрёстку, доп. точке или связи удаляет их</translation>
    </message>
    <message>
        <source>S&amp;nap to Grid</source>
        <translation>Привязка к &amp;сетке</translation>
    </message>
    <message>
        <source>Places snap to the grid (Shift held: the other way for one step)</source>
        <translation>Точки ставятся по сетке (с Shift — наоборот, на один шаг)</translation>
    </message>
    <message>
        <source>&amp;Grid Step</source>
        <translation>&amp;Шаг сетки</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
    <message>
        <source>M&amp;easure</source>
        <translation>&amp;Измерить</translation>
    </message>
    <message>
        <source>Click points of a path to measure its length; Esc clears</source>
        <translation>Щёлкайте точки пути, чтобы измерить его длину; Esc очищает</translation>
    </message>
    <message>
        <source>&amp;Calibrate Picture</source>
        <translation>&amp;Привязать рисунок</translation>
    </message>
    <message>
        <source>Click places on the background picture and type the game X/Y of each (two or more) to place it</source>
        <translation>Щёлкайте места на рисунке и вводите игровые X/Y каждого (два или больше), чтобы привязать его</translation>
    </message>
</context>
<context>
    <name>DrawingEditor</name>
    <message>
        <source>Place intersection %1</source>
        <translation>Поставить перекрёсток %1</translation>
    </message>
    <message>
        <source>Link %1 to %2 one way</source>
        <translation>Связать %1 с %2 в одну сторону</translation>
    </message>
    <message>
        <source>Link %1 and %2</source>
        <translation>Связать %1 и %2</translation>
    </message>
    <message>
        <source>Add additional point %1 between %2 and %3</source>
        <translation>Добавить доп. точку %1 между %2 и %3</translation>
    </message>
    <message>
        <source>Delete intersection %1</source>
        <translation type="vanished">Удаление перекрёстка %1</translation>
    </message>
    <message>
        <source>Place intersection %1 on the road between %2 and %3</source>
        <translation>Поставить перекрёсток %1 на дороге между %2 и %3</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>&amp;Background Picture…</source>
        <translation>&amp;Фоновый рисунок…</translation>
    </message>
    <message>
        <source>it cannot be removed</source>
        <translation type="vanished">его нельзя удалить</translation>
    </message>
    <message>
        <source>The background picture %1 cannot be read.</source>
        <translation type="vanished">Фоновый рисунок %1 не читается.</translation>
    </message>
    <message>
        <source>&amp;New Network</source>
        <translation>&amp;Новая сеть</translation>
    </message>
    <message>
        <source>The new network is not saved. Save it?</source>
        <translation>Новая сеть не сохранена. Сохранить её?</translation>
    </message>
    <message>
        <source>A new network: place intersections with Place Intersections, link them with Link Intersections, then save.</source>
        <translation>Новая сеть: ставьте перекрёстки инструментом «Ставить перекрёстки», связывайте их инструментом «Связать перекрёстки», затем сохраните.</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Fix all</source>
        <translation type="vanished">Исправить всё</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Недавние &amp;файлы</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Перечитать</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Fit Whole Network</source>
        <translation>&amp;Вся сеть</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <source>Add &amp;Intersection</source>
        <translation>Добавить &amp;перекрёсток</translation>
    </message>
    <message>
        <source>&amp;Delete Intersection</source>
        <translation>&amp;Удалить перекрёсток</translation>
    </message>
    <message>
        <source>Add Additional &amp;Point</source>
        <translation>Добавить доп. &amp;точку</translation>
    </message>
    <message>
        <source>Delete Additional Poin&amp;t</source>
        <translation>Удалить доп. точ&amp;ку</translation>
    </message>
    <message>
        <source>Delete &amp;Record</source>
        <translation>Удалить &amp;запись</translation>
    </message>
    <message>
        <source>Insert Point Record Before</source>
        <translation>Вставить запись точки перед выбранной</translation>
    </message>
    <message>
        <source>Insert Cross Header Before</source>
        <translation>Вставить заголовок перекрёстка перед выбранной</translation>
    </message>
    <message>
        <source>Insert Additional-Points Header Before</source>
        <translation>Вставить заголовок доп. точек перед выбранной</translation>
    </message>
    <message>
        <source>Move Record &amp;Up</source>
        <translation>Переместить запись &amp;вверх</translation>
    </message>
    <message>
        <source>Move Record Do&amp;wn</source>
        <translation>Переместить запись в&amp;низ</translation>
    </message>
    <message>
        <source>Open Network File</source>
        <translation>Открыть файл сети</translation>
    </message>
    <message>
        <source>Network files (*.bin *.tmp);;All files (*)</source>
        <translation>Файлы сети (*.bin *.tmp);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save Network File As</source>
        <translation>Сохранить файл сети как</translation>
    </message>
    <message>
        <source>Network files (*.bin);;All files (*)</source>
        <translation>Файлы сети (*.bin);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. Save them?</source>
        <translation>В файле %1 есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <source>File changed on disk</source>
        <translation>Файл изменён на диске</translation>
    </message>
    <message>
        <source>%1 changed on disk since it was read. Save over it, losing that change?</source>
        <translation>Файл %1 изменился на диске после чтения. Сохранить поверх него? Это изменение будет потеряно.</translation>
    </message>
    <message>
        <source>Cannot save</source>
        <translation>Не удалось сохранить</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation>Не удалось сохранить %1: %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <source>Open the work file?</source>
        <translation>Открыть рабочий файл?</translation>
    </message>
    <message>
        <source>This folder holds the wizard&apos;s work file %1. Open it and follow it while the wizard writes it?</source>
        <translation>В этой папке есть рабочий файл мастера %1. Открыть его и следить за ним, пока мастер его пишет?</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Show ignored warnings</source>
        <translation type="vanished">Показать скрытые предупреждения</translation>
    </message>
    <message>
        <source>Delete intersection %1</source>
        <translation>Удаление перекрёстка %1</translation>
    </message>
    <message numerus="yes">
        <source>Intersection %1 has %n additional point(s) on its links: %2.</source>
        <translation>
            <numerusform>На связях перекрёстка %1 %n дополнительная точка: %2.</numerusform>
            <numerusform>На связях перекрёстка %1 %n дополнительные точки: %2.</numerusform>
            <numerusform>На связях перекрёстка %1 %n дополнительных точек: %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete them with it, in the same step? Kept, their positions name no intersection any more.</source>
        <translation>Удалить их вместе с ним, одним шагом? Если их оставить, их положения больше не будут называть перекрёсток.</translation>
    </message>
    <message>
        <source>Delete Them Too</source>
        <translation>Удалить и их</translation>
    </message>
    <message>
        <source>Keep Them</source>
        <translation>Оставить их</translation>
    </message>
    <message>
        <source>The background picture %1 cannot be read: %2.</source>
        <translation type="vanished">Фоновый рисунок %1 не читается: %2.</translation>
    </message>
    <message>
        <source>Fit &amp;Picture</source>
        <translation>Весь &amp;рисунок</translation>
    </message>
    <message>
        <source>Map &amp;Legend</source>
        <translation>&amp;Легенда карты</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить &amp;всё</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Delete &amp;Selection</source>
        <translation>Удалить &amp;выделенное</translation>
    </message>
</context>
<context>
    <name>FileFollower</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Не удаётся прочитать «%1»: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes, larger than any network file can be (%3 bytes at most), so it is not read.</source>
        <translation>«%1» занимает %2 байт — больше, чем может быть файл сети (не более %3 байт), поэтому он не прочитан.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Файла «%1» нет.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a network file.</source>
        <translation>«%1» — это папка, а не файл сети.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file (a pipe or a device), so it cannot be a network file.</source>
        <translation>«%1» — не обычный файл (канал или устройство) и не может быть файлом сети.</translation>
    </message>
</context>
<context>
    <name>FileSession</name>
    <message>
        <source>The network has no intersection yet, and a network file must hold at least one (the wizard refuses a count of 0 too). Place an intersection first.</source>
        <translation>В сети ещё нет ни одного перекрёстка, а файл сети должен содержать хотя бы один (мастер тоже не принимает количество 0). Сначала поставьте перекрёсток.</translation>
    </message>
</context>
<context>
    <name>FileStatus</name>
    <message>
        <source>The file changed on disk. Reload it and drop your changes, or keep yours?</source>
        <translation>Файл изменился на диске. Перечитать его и отбросить ваши изменения или оставить ваши?</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Перечитать</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>Оставить мои</translation>
    </message>
    <message>
        <source>No file</source>
        <translation>Нет файла</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Intersections: %1</source>
        <translation>Перекрёстки: %1</translation>
    </message>
    <message>
        <source>Additional points: %1</source>
        <translation>Доп. точки: %1</translation>
    </message>
    <message>
        <source>complete</source>
        <translation>полный</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) missing</source>
        <translation>
            <numerusform>не хватает %n записи</numerusform>
            <numerusform>не хватает %n записей</numerusform>
            <numerusform>не хватает %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>not complete</source>
        <translation>неполный</translation>
    </message>
    <message>
        <source>deleted on disk</source>
        <translation>удалён на диске</translation>
    </message>
    <message>
        <source>Read-only: the wizard&apos;s work file is followed while it is written. Save As… makes a copy to edit.</source>
        <translation>Только чтение: за рабочим файлом мастера следят, пока он пишется. «Сохранить как…» создаёт копию для правки.</translation>
    </message>
    <message>
        <source>What is shown is kept, unsaved: Save or Save As writes it.</source>
        <translation>Показанное сохранено в памяти, не записано: «Сохранить» или «Сохранить как» запишет его.</translation>
    </message>
    <message>
        <source>The file is empty: it holds no records yet.</source>
        <translation>Файл пуст: в нём ещё нет записей.</translation>
    </message>
    <message numerus="yes">
        <source>The file ends before its last record (%n record(s) missing); it is followed as it grows.</source>
        <translation>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записи); за ним следят, пока он растёт.</numerusform>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записей); за ним следят, пока он растёт.</numerusform>
            <numerusform>Файл кончается раньше последней записи (не хватает %n записей); за ним следят, пока он растёт.</numerusform>
        </translation>
    </message>
    <message>
        <source>This is not a correct network file. At byte %1: %2</source>
        <translation>Это неправильный файл сети. В байте %1: %2</translation>
    </message>
</context>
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
    <message>
        <source>one possible explanation: %1</source>
        <translation>одно из возможных объяснений: %1</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 байт</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>the network header: &quot;Next&gt;&quot; of the start window pressed twice (a repeat of the header)</source>
        <translation>заголовок сети: «Next&gt;» стартового окна нажата дважды (повтор заголовка)</translation>
    </message>
    <message>
        <source>%1: &quot;SetCross&quot; pressed twice (a repeat of the cross header before it)</source>
        <translation>%1: «SetCross» нажата дважды (повтор предыдущего заголовка перекрёстка)</translation>
    </message>
    <message>
        <source>%1: &quot;SetIntForOnePoint&quot; pressed twice (a repeat of the record before it)</source>
        <translation>%1: «SetIntForOnePoint» нажата дважды (повтор предыдущей записи)</translation>
    </message>
    <message>
        <source>the additional-points header: &quot;Set&gt;&quot; pressed twice (a repeat of the header before it)</source>
        <translation>заголовок доп. точек: «Set&gt;» нажата дважды (повтор предыдущего заголовка)</translation>
    </message>
    <message>
        <source>%1: &quot;SetPoint&quot; pressed twice (a repeat of the record before it)</source>
        <translation>%1: «SetPoint» нажата дважды (повтор предыдущей записи)</translation>
    </message>
    <message>
        <source>a record pressed twice</source>
        <translation>запись нажата дважды</translation>
    </message>
    <message>
        <source>%1: its cross header stands after its four points (&quot;SetCross&quot; pressed after them)</source>
        <translation>%1: его заголовок стоит после четырёх его точек («SetCross» нажата после них)</translation>
    </message>
    <message>
        <source>%1: its cross header is missing (&quot;SetCross&quot; not pressed)</source>
        <translation>%1: нет его заголовка («SetCross» не нажата)</translation>
    </message>
    <message>
        <source>%1: 3 point records are missing (&quot;SetIntForOnePoint&quot; pressed once, not 4 times)</source>
        <translation>%1: не хватает 3 записей точек («SetIntForOnePoint» нажата один раз, а не 4)</translation>
    </message>
    <message>
        <source>%1: a point record is missing (&quot;SetIntForOnePoint&quot; pressed %2 times, not 4 times)</source>
        <translation>%1: не хватает записи точки («SetIntForOnePoint» нажата %2 раза, а не 4)</translation>
    </message>
    <message>
        <source>%1: %3 point records are missing (&quot;SetIntForOnePoint&quot; pressed %2 times, not 4 times)</source>
        <translation>%1: не хватает записей точек: %3 («SetIntForOnePoint» нажата раз: %2, а не 4)</translation>
    </message>
    <message>
        <source>the additional-points header is missing (&quot;Set&gt;&quot; not pressed)</source>
        <translation>нет заголовка доп. точек («Set&gt;» не нажата)</translation>
    </message>
    <message>
        <source>a cross header</source>
        <translation>заголовок перекрёстка</translation>
    </message>
    <message>
        <source>a point record</source>
        <translation>запись точки</translation>
    </message>
    <message>
        <source>%1: the file ends %2 into it (the record is cut short)</source>
        <translation>%1: файл обрывается через %2 от её начала (запись обрезана)</translation>
    </message>
    <message>
        <source>the file runs on %1 after the last record, too few for a record</source>
        <translation>после последней записи в файле ещё %1 — меньше, чем запись</translation>
    </message>
    <message>
        <source>%1: its constant bytes at +8..+19 are damaged</source>
        <translation>%1: её постоянные байты в +8..+19 повреждены</translation>
    </message>
    <message>
        <source>%1: a line&apos;s constant is not 0</source>
        <translation>%1: постоянное поле полосы не равно 0</translation>
    </message>
    <message>
        <source>the header counts %1 intersections, the file holds %2</source>
        <translation>в заголовке указано перекрёстков: %1, в файле их %2</translation>
    </message>
    <message>
        <source>the additional-points header counts %1, the file holds %2</source>
        <translation>в заголовке доп. точек указано %1, в файле их %2</translation>
    </message>
    <message>
        <source>from here on (%1) the records fit no order of wrong presses</source>
        <translation>отсюда и дальше (%1) записи не объясняются никаким порядком ошибочных нажатий</translation>
    </message>
    <message>
        <source>removed the repeat</source>
        <translation>повтор удалён</translation>
    </message>
    <message>
        <source>moved the cross header before its points</source>
        <translation>заголовок перекрёстка перенесён перед его точками</translation>
    </message>
    <message>
        <source>inserted a cross header with the values &quot;Add intersection&quot; uses; enter its position and speed factor</source>
        <translation>вставлен заголовок перекрёстка со значениями, как у «Добавить перекрёсток»; введите его положение и коэффициент скорости</translation>
    </message>
    <message>
        <source>appended 1 empty point record</source>
        <translation>добавлена 1 пустая запись точки</translation>
    </message>
    <message>
        <source>appended %1 empty point records</source>
        <translation>добавлено пустых записей точек: %1</translation>
    </message>
    <message>
        <source>; enter what the missing points link to</source>
        <translation>; введите, с чем связаны недостающие точки</translation>
    </message>
    <message>
        <source>inserted an additional-points header counting %1</source>
        <translation>вставлен заголовок доп. точек с числом %1</translation>
    </message>
    <message>
        <source>removed 1 byte at the end</source>
        <translation>удалён 1 байт в конце</translation>
    </message>
    <message>
        <source>removed %1 bytes at the end</source>
        <translation>удалено байт в конце: %1</translation>
    </message>
    <message>
        <source>rewrote its constants to the designed values</source>
        <translation>постоянные поля переписаны заданными значениями</translation>
    </message>
    <message>
        <source>set it to 0</source>
        <translation>установлено в 0</translation>
    </message>
    <message>
        <source>set the count to %1</source>
        <translation>число исправлено на %1</translation>
    </message>
    <message>
        <source>intersection %1, point %2: the distance %3 m to intersection %4 set to the straight line of %5 m</source>
        <translation type="vanished">перекрёсток %1, точка %2: расстояние %3 м до перекрёстка %4 заменено прямой, %5 м</translation>
    </message>
    <message>
        <source>%1: the distance %2 m to intersection %3 is shorter than the straight line of %4 m between them</source>
        <translation type="vanished">%1: расстояние %2 м до перекрёстка %3 короче прямой между ними (%4 м)</translation>
    </message>
    <message>
        <source>%1: the distance %2 m to intersection %3 is more than 3 times the straight line of %4 m between them (a digit too many?)</source>
        <translation type="vanished">%1: расстояние %2 м до перекрёстка %3 больше трёх прямых между ними (%4 м; лишняя цифра?)</translation>
    </message>
    <message>
        <source>%1 links intersection %2, but no point of intersection %2 links intersection %3</source>
        <translation>%1 связана с перекрёстком %2, но ни одна точка перекрёстка %2 не связана с перекрёстком %3</translation>
    </message>
    <message>
        <source>%1 links its own intersection</source>
        <translation>%1 связана со своим же перекрёстком</translation>
    </message>
    <message>
        <source>%1 links intersection %2, as point %3 does</source>
        <translation>%1 связана с перекрёстком %2, как и точка %3</translation>
    </message>
    <message>
        <source>%1 stands within 1 cm of intersection %2 (%3 mm apart)</source>
        <translation>%1 стоит ближе 1 см к перекрёстку %2 (в %3 мм)</translation>
    </message>
    <message>
        <source>%1 lies %2 m from the line between intersections %3 and %4 of its general position, more than a quarter of their %5 m</source>
        <translation>%1 лежит в %2 м от прямой между перекрёстками %3 и %4 своей основной позиции, дальше четверти их расстояния %5 м</translation>
    </message>
    <message>
        <source>%1 lies beyond intersection %2, off the line between intersections %3 and %4 of its general position</source>
        <translation>%1 лежит за перекрёстком %2, вне отрезка между перекрёстками %3 и %4 своей основной позиции</translation>
    </message>
    <message>
        <source>%1: its general position names intersection %2 twice</source>
        <translation>%1: основная позиция дважды называет перекрёсток %2</translation>
    </message>
    <message>
        <source>%1: its general position names intersection %2, which the file does not hold</source>
        <translation>%1: основная позиция называет перекрёсток %2, которого в файле нет</translation>
    </message>
    <message>
        <source>%1 links no other intersection, and none links it</source>
        <translation>%1 не связан ни с одним другим перекрёстком, и ни один не связан с ним</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1: intersection %2 lies %3 m higher or lower, %4 m away on the ground (a slope of %5, more than 100 %)</source>
        <translation>%1: перекрёсток %2 лежит на %3 м выше или ниже, в %4 м по земле (уклон %5, больше 100 %)</translation>
    </message>
    <message>
        <source>%1: intersection %2 lies %3 m higher or lower at the same place on the ground (one stands straight above the other)</source>
        <translation>%1: перекрёсток %2 лежит на %3 м выше или ниже, в той же точке на земле (один стоит прямо над другим)</translation>
    </message>
    <message>
        <source>%1: its general position names no intersection</source>
        <translation>%1: основная позиция не называет ни одного перекрёстка</translation>
    </message>
    <message>
        <source>%1: its real position names no point</source>
        <translation>%1: реальная позиция не называет ни одной точки</translation>
    </message>
    <message>
        <source>the straight line of %1 m between them</source>
        <translation>прямая между ними (%1 м)</translation>
    </message>
    <message numerus="yes">
        <source>its road of %1 m through %n additional point(s)</source>
        <translation>
            <numerusform>дорога (%1 м) через %n доп. точку</numerusform>
            <numerusform>дорога (%1 м) через %n доп. точки</numerusform>
            <numerusform>дорога (%1 м) через %n доп. точек</numerusform>
        </translation>
    </message>
    <message>
        <source>intersection %1, point %2: the distance %3 m to intersection %4 set to %5</source>
        <translation>перекрёсток %1, точка %2: расстояние %3 м до перекрёстка %4 заменено, теперь это %5</translation>
    </message>
    <message>
        <source>%1: the distance %2 m to intersection %3</source>
        <translation>%1: расстояние %2 м до перекрёстка %3</translation>
    </message>
    <message>
        <source>%1 is shorter than %2</source>
        <translation>%1 короче, чем %2</translation>
    </message>
    <message>
        <source>%1 is the straight line between them, not %2</source>
        <translation>%1 — прямая между ними, а не %2</translation>
    </message>
    <message>
        <source>%1 is %2 % longer than %3 (moved since it was typed?)</source>
        <translation>%1 на %2 % длиннее, чем %3 (сдвинуто после ввода?)</translation>
    </message>
    <message>
        <source>%1 is longer than %2 (moved since it was typed?)</source>
        <translation>%1 длиннее, чем %2 (сдвинуто после ввода?)</translation>
    </message>
    <message>
        <source>%1 is more than 3 times %2 (a digit too many?)</source>
        <translation>%1 более чем в 3 раза длиннее, чем %2 (лишняя цифра?)</translation>
    </message>
</context>
<context>
    <name>LinkTool</name>
    <message>
        <source>Start the drag on an intersection to link it.</source>
        <translation>Начните перетаскивание на перекрёстке, чтобы связать его.</translation>
    </message>
    <message>
        <source>End the drag on another intersection to link them.</source>
        <translation>Закончите перетаскивание на другом перекрёстке, чтобы связать их.</translation>
    </message>
</context>
<context>
    <name>MapBackground</name>
    <message>
        <source>it cannot be removed</source>
        <translation>его нельзя удалить</translation>
    </message>
    <message>
        <source>The view file %1 was not written: %2</source>
        <translation>Файл вида %1 не записан: %2</translation>
    </message>
    <message>
        <source>The background picture %1 cannot be read: %2.</source>
        <translation>Фоновый рисунок %1 не читается: %2.</translation>
    </message>
    <message>
        <source>The view file %1 was not read: %2.</source>
        <translation>Файл вида %1 не прочитан: %2.</translation>
    </message>
</context>
<context>
    <name>MapOverlay</name>
    <message>
        <source>One-way road, driven the way the arrow points</source>
        <translation>Дорога с односторонним движением, по стрелке</translation>
    </message>
    <message>
        <source>Lane: Active</source>
        <translation>Полоса: активна</translation>
    </message>
    <message>
        <source>Lane: Train</source>
        <translation>Полоса: поезд</translation>
    </message>
    <message>
        <source>Lane: Parking</source>
        <translation>Полоса: парковка</translation>
    </message>
    <message>
        <source>Problem: error</source>
        <translation>Проблема: ошибка</translation>
    </message>
    <message>
        <source>Problem: warning</source>
        <translation>Проблема: предупреждение</translation>
    </message>
    <message>
        <source>Problem: note</source>
        <translation>Проблема: замечание</translation>
    </message>
</context>
<context>
    <name>MapTool</name>
    <message>
        <source>Roads under the pointer</source>
        <translation>Дороги под указателем</translation>
    </message>
    <message>
        <source>The road between intersections %1 and %2</source>
        <translation>Дорога между перекрёстками %1 и %2</translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 км</translation>
    </message>
</context>
<context>
    <name>MeasureTool</name>
    <message>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
    <message>
        <source>Measuring: click the next point of the path (Esc clears)</source>
        <translation>Измерение: щёлкните следующую точку пути (Esc очищает)</translation>
    </message>
    <message numerus="yes">
        <source>Length along the path: %1 (%n piece(s); Esc clears)</source>
        <translation>
            <numerusform>Длина по пути: %1 (%n отрезок; Esc очищает)</numerusform>
            <numerusform>Длина по пути: %1 (%n отрезка; Esc очищает)</numerusform>
            <numerusform>Длина по пути: %1 (%n отрезков; Esc очищает)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NetworkEditor</name>
    <message>
        <source>%1: not done. %2</source>
        <translation>%1: не выполнено. %2</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Отменено: %1</translation>
    </message>
    <message>
        <source>Done: %1</source>
        <translation>Выполнено: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n reference(s) changed.</source>
        <translation>
            <numerusform>Изменена %n ссылка.</numerusform>
            <numerusform>Изменено %n ссылки.</numerusform>
            <numerusform>Изменено %n ссылок.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Check the first real position of additional point(s) %1.</source>
        <translation>
            <numerusform>Проверьте первую реальную позицию доп. точки %1.</numerusform>
            <numerusform>Проверьте первую реальную позицию доп. точек %1.</numerusform>
            <numerusform>Проверьте первую реальную позицию доп. точек %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The network now has no intersection, which the wizard never writes and a check calls an error: add one, or undo.</source>
        <translation>В сети теперь нет ни одного перекрёстка: мастер такую не записывает, а проверка считает это ошибкой. Добавьте перекрёсток или отмените шаг.</translation>
    </message>
    <message>
        <source>Add intersection</source>
        <translation>Добавление перекрёстка</translation>
    </message>
    <message>
        <source>Select a record of the intersection to delete.</source>
        <translation>Выберите запись перекрёстка, который нужно удалить.</translation>
    </message>
    <message>
        <source>Delete intersection %1</source>
        <translation>Удаление перекрёстка %1</translation>
    </message>
    <message>
        <source>Add additional point</source>
        <translation>Добавление доп. точки</translation>
    </message>
    <message>
        <source>Select the additional point to delete.</source>
        <translation>Выберите доп. точку, которую нужно удалить.</translation>
    </message>
    <message>
        <source>Delete additional point %1</source>
        <translation>Удаление доп. точки %1</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Удаление записи</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Вставка записи</translation>
    </message>
    <message>
        <source>Move record up</source>
        <translation>Перемещение записи вверх</translation>
    </message>
    <message>
        <source>Move record down</source>
        <translation>Перемещение записи вниз</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>Изменение: %1</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>Перемещение: %1</translation>
    </message>
    <message>
        <source>Fix: %1</source>
        <translation>Исправление: %1</translation>
    </message>
    <message>
        <source>Nothing to fix.</source>
        <translation>Исправлять нечего.</translation>
    </message>
    <message numerus="yes">
        <source>Fix all (%n repair(s))</source>
        <translation>
            <numerusform>Исправить всё (%n исправление)</numerusform>
            <numerusform>Исправить всё (%n исправления)</numerusform>
            <numerusform>Исправить всё (%n исправлений)</numerusform>
        </translation>
    </message>
    <message>
        <source>[%1] warnings are ignored for this file.</source>
        <translation>Предупреждения [%1] для этого файла больше не показываются.</translation>
    </message>
    <message numerus="yes">
        <source>The additional point(s) %1 on its links are kept: their positions no longer name an intersection.</source>
        <translation>
            <numerusform>Дополнительные точки %1 на его связях оставлены: их положения теперь не называют перекрёсток.</numerusform>
            <numerusform>Дополнительные точки %1 на его связях оставлены: их положения теперь не называют перекрёсток.</numerusform>
            <numerusform>Дополнительные точки %1 на его связях оставлены: их положения теперь не называют перекрёсток.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete intersection %1 and %n additional point(s) on its links</source>
        <translation>
            <numerusform>Удаление перекрёстка %1 и %n дополнительной точки на его связях</numerusform>
            <numerusform>Удаление перекрёстка %1 и %n дополнительных точек на его связях</numerusform>
            <numerusform>Удаление перекрёстка %1 и %n дополнительных точек на его связях</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete the link between %1 and %2</source>
        <translation>Удалить связь между %1 и %2</translation>
    </message>
    <message numerus="yes">
        <source>%n distance(s) followed the road.</source>
        <translation>
            <numerusform>%n расстояние пересчитано по дороге.</numerusform>
            <numerusform>%n расстояния пересчитаны по дороге.</numerusform>
            <numerusform>%n расстояний пересчитано по дороге.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Change %n record(s)</source>
        <translation>
            <numerusform>Изменить %n запись</numerusform>
            <numerusform>Изменить %n записи</numerusform>
            <numerusform>Изменить %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>Select what to delete on the map or in the records.</source>
        <translation>Выделите на карте или в записях то, что нужно удалить.</translation>
    </message>
    <message numerus="yes">
        <source>Delete %n selected item(s)</source>
        <translation>
            <numerusform>Удалить %n выделенный объект</numerusform>
            <numerusform>Удалить %n выделенных объекта</numerusform>
            <numerusform>Удалить %n выделенных объектов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PictureFit</name>
    <message>
        <source>at least two points are needed</source>
        <translation>нужны хотя бы две точки</translation>
    </message>
    <message>
        <source>a number of point %1 is not finite</source>
        <translation>число точки %1 не конечно</translation>
    </message>
    <message>
        <source>the points lie on one pixel of the picture</source>
        <translation>точки лежат на одном пикселе рисунка</translation>
    </message>
    <message>
        <source>the numbers of the points are too large to place the picture</source>
        <translation>числа точек слишком велики, чтобы привязать рисунок</translation>
    </message>
    <message>
        <source>the points name one place in the game</source>
        <translation>точки указывают одно место в игре</translation>
    </message>
    <message>
        <source>%1 m per pixel, turned %2°</source>
        <translation>%1 м на пиксель, поворот %2°</translation>
    </message>
    <message>
        <source>; the points lie %1 m from where it puts them (root mean square), point %2 farthest: %3 m</source>
        <translation>; точки лежат в %1 м от мест, куда она их ставит (среднеквадратично), дальше всех точка %2: %3 м</translation>
    </message>
</context>
<context>
    <name>PointerLabel</name>
    <message>
        <source>Pointer position</source>
        <translation>Положение указателя</translation>
    </message>
    <message>
        <source>X %1  Y %2</source>
        <translation>X %1  Y %2</translation>
    </message>
</context>
<context>
    <name>ProblemListModel</name>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>note</source>
        <translation>примечание</translation>
    </message>
    <message>
        <source>can be fixed: %1</source>
        <translation>можно исправить: %1</translation>
    </message>
</context>
<context>
    <name>ProblemListView</name>
    <message>
        <source>Fix</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Игнорировать</translation>
    </message>
    <message>
        <source>Ignore every [%1] warning of this file</source>
        <translation>Игнорировать все предупреждения [%1] этого файла</translation>
    </message>
</context>
<context>
    <name>ProblemPane</name>
    <message>
        <source>Fix all</source>
        <translation>Исправить всё</translation>
    </message>
    <message>
        <source>Show ignored warnings</source>
        <translation>Показать скрытые предупреждения</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <source>Apply every mechanical repair of the records, as one step. A distance and a possible explanation are fixed row by row, with their own Fix.</source>
        <translation>Применить все механические исправления записей одним шагом. Расстояние и возможное объяснение исправляются по строке, своей кнопкой «Исправить».</translation>
    </message>
    <message>
        <source>Switch every consistency check ignored for this file on again</source>
        <translation>Снова включить все проверки согласованности, скрытые для этого файла</translation>
    </message>
</context>
<context>
    <name>RecordInspector</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Apply every changed field of this record as one step (Enter)</source>
        <translation>Применить все изменённые поля этой записи одним шагом (Enter)</translation>
    </message>
    <message>
        <source>Line %1 state</source>
        <translation>Полоса %1: состояние</translation>
    </message>
    <message>
        <source>Line %1 distance</source>
        <translation>Полоса %1: расстояние</translation>
    </message>
    <message>
        <source>Line %1 constant</source>
        <translation>Полоса %1: константа</translation>
    </message>
    <message>
        <source>Line %1 fill</source>
        <translation>Полоса %1: заполнитель</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Intersection count</source>
        <translation>Число перекрёстков</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Резерв</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Traffic light</source>
        <translation>Светофор</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заполнитель</translation>
    </message>
    <message>
        <source>Speed factor</source>
        <translation>Коэффициент скорости</translation>
    </message>
    <message>
        <source>Additional point 1</source>
        <translation>Доп. точка 1</translation>
    </message>
    <message>
        <source>Additional point 2</source>
        <translation>Доп. точка 2</translation>
    </message>
    <message>
        <source>Additional point 3</source>
        <translation>Доп. точка 3</translation>
    </message>
    <message>
        <source>Additional point 4</source>
        <translation>Доп. точка 4</translation>
    </message>
    <message>
        <source>Linked point</source>
        <translation>Связанная точка</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message>
        <source>Constant (float bits)</source>
        <translation>Константа (биты float)</translation>
    </message>
    <message>
        <source>Constant byte</source>
        <translation>Константа-байт</translation>
    </message>
    <message>
        <source>Constant fill</source>
        <translation>Заполнитель константы</translation>
    </message>
    <message>
        <source>Constant word</source>
        <translation>Константа-слово</translation>
    </message>
    <message>
        <source>Constant zero</source>
        <translation>Нулевая константа</translation>
    </message>
    <message>
        <source>Constant fill 2</source>
        <translation>Заполнитель константы 2</translation>
    </message>
    <message>
        <source>Additional point count</source>
        <translation>Число доп. точек</translation>
    </message>
    <message>
        <source>Real position 1</source>
        <translation>Реальная позиция 1</translation>
    </message>
    <message>
        <source>Real position 2</source>
        <translation>Реальная позиция 2</translation>
    </message>
    <message>
        <source>General position 1</source>
        <translation>Общая позиция 1</translation>
    </message>
    <message>
        <source>General position 2</source>
        <translation>Общая позиция 2</translation>
    </message>
    <message>
        <source>Select a record to see its fields.</source>
        <translation>Выберите запись, чтобы увидеть её поля.</translation>
    </message>
    <message>
        <source>%1 at byte %2</source>
        <translation>%1, байт %2</translation>
    </message>
    <message numerus="yes">
        <source>These %n byte(s) are not placed as any record. They can be deleted or moved as they are:</source>
        <translation>
            <numerusform>Этот %n байт не относится ни к одной записи. Его можно удалить или переместить как есть:</numerusform>
            <numerusform>Эти %n байта не относятся ни к одной записи. Их можно удалить или переместить как есть:</numerusform>
            <numerusform>Эти %n байт не относятся ни к одной записи. Их можно удалить или переместить как есть:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: problem</source>
        <translation>%1: ошибка</translation>
    </message>
    <message>
        <source>Not active</source>
        <translation type="vanished">Не активна</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Есть</translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation>Неизвестно (%1)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Out of range: a count is 0 to 65535.</source>
        <translation>Вне диапазона: число должно быть от 0 до 65535.</translation>
    </message>
    <message>
        <source>Out of range: a point number is 0 to 65534; choose “none” for no reference.</source>
        <translation>Вне диапазона: номер точки — от 0 до 65534; для отсутствия ссылки выберите «нет».</translation>
    </message>
    <message>
        <source>Out of range: beyond single precision (about ±3.4e38).</source>
        <translation>Вне диапазона: больше одинарной точности (около ±3,4e38).</translation>
    </message>
    <message>
        <source>Not a number. Use “%1” as the decimal separator.</source>
        <translation>Это не число. Десятичный разделитель — «%1».</translation>
    </message>
    <message>
        <source>Not a whole number.</source>
        <translation>Это не целое число.</translation>
    </message>
    <message>
        <source>A network has at least one intersection: the count is 1 to 65535.</source>
        <translation>В сети есть хотя бы один перекрёсток: число должно быть от 1 до 65535.</translation>
    </message>
    <message>
        <source>Additional point %1 cannot be referred to: it would be stored as “none”.</source>
        <translation>На доп. точку %1 сослаться нельзя: она записалась бы как «нет».</translation>
    </message>
    <message>
        <source>Both directions</source>
        <translation>Оба направления</translation>
    </message>
    <message>
        <source>Set the road&apos;s fields for both directions at once; off, each direction on its own</source>
        <translation>Задавать поля дороги сразу для обоих направлений; если выключено — для каждого направления отдельно</translation>
    </message>
    <message>
        <source>%1, back</source>
        <translation>%1, обратно</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Разные</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) selected</source>
        <translation>
            <numerusform>Выделен %n объект</numerusform>
            <numerusform>Выделено %n объекта</numerusform>
            <numerusform>Выделено %n объектов</numerusform>
        </translation>
    </message>
    <message>
        <source>Intersections: %1</source>
        <translation>Перекрёстки: %1</translation>
    </message>
    <message>
        <source>Roads: %1</source>
        <translation>Дороги: %1</translation>
    </message>
    <message>
        <source>Additional points: %1</source>
        <translation>Доп. точки: %1</translation>
    </message>
</context>
<context>
    <name>RecordTableModel</name>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>point %1</source>
        <translation>точка %1</translation>
    </message>
    <message>
        <source>additional point %1</source>
        <translation>доп. точка %1</translation>
    </message>
    <message>
        <source>Not active</source>
        <translation>Не активна</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Поезд</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Стоянка</translation>
    </message>
    <message>
        <source>state %1</source>
        <translation>состояние %1</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Поля</translation>
    </message>
    <message>
        <source>Network header</source>
        <translation>Заголовок сети</translation>
    </message>
    <message>
        <source>Intersection %1</source>
        <translation>Перекрёсток %1</translation>
    </message>
    <message>
        <source>Intersection %1, point %2</source>
        <translation>Перекрёсток %1, точка %2</translation>
    </message>
    <message>
        <source>Additional-points header</source>
        <translation>Заголовок доп. точек</translation>
    </message>
    <message>
        <source>Additional point %1</source>
        <translation>Доп. точка %1</translation>
    </message>
    <message>
        <source>Unknown bytes</source>
        <translation>Неизвестные байты</translation>
    </message>
    <message>
        <source>format %1, intersections %2</source>
        <translation>формат %1, перекрёстков %2</translation>
    </message>
    <message>
        <source>X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9</source>
        <translation>X %1, Y %2, Z %3, светофор %4, коэффициент скорости %5, доп. точки %6, %7, %8, %9</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>%1 at %2 m</source>
        <translation>%1 в %2 м</translation>
    </message>
    <message>
        <source>linked %1, distance %2, lines: %3</source>
        <translation>связь: %1, расстояние %2, полосы: %3</translation>
    </message>
    <message>
        <source>additional points %1</source>
        <translation>доп. точек %1</translation>
    </message>
    <message>
        <source>X %1, Y %2, Z %3, speed factor %4, real position %5 and %6, general position %7 and %8</source>
        <translation>X %1, Y %2, Z %3, коэффициент скорости %4, реальное положение %5 и %6, общее положение %7 и %8</translation>
    </message>
</context>
<context>
    <name>SaveQuestions</name>
    <message>
        <source>Replace the file a link leads to?</source>
        <translation>Заменить файл, на который указывает ссылка?</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to “%2”. Saving replaces that file with this network. Save anyway?</source>
        <translation>%1 — символическая ссылка на «%2». При сохранении этот файл будет заменён данной сетью. Всё равно сохранить?</translation>
    </message>
    <message>
        <source>Replace a read-only file?</source>
        <translation>Заменить файл, доступный только для чтения?</translation>
    </message>
    <message>
        <source>“%1” is read-only. Saving replaces it all the same, and the new file stays read-only. Save anyway?</source>
        <translation>«%1» доступен только для чтения. При сохранении он всё равно будет заменён, а новый файл останется доступным только для чтения. Всё равно сохранить?</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Shows and changes a network file, or follows the wizard&apos;s work file while it grows.</source>
        <translation>Показывает и изменяет файл сети или следит за рабочим файлом мастера, пока он растёт.</translation>
    </message>
    <message>
        <source>The network file to open.</source>
        <translation>Файл сети, который нужно открыть.</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see zarn-editor --help)</source>
        <translation>неизвестный параметр «%1» (см. zarn-editor --help)</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value (see zarn-editor --help)</source>
        <translation>параметру «%1» нужно значение (см. zarn-editor --help)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a second file; the editor opens one at a time (see zarn-editor --help)</source>
        <translation>«%1» — второй файл; редактор открывает по одному (см. zarn-editor --help)</translation>
    </message>
    <message>
        <source>The options every Qt program takes (-platform, -style, -display, ...) are taken as well.</source>
        <translation>Принимаются и параметры, общие для всех программ на Qt (-platform, -style, -display, ...).</translation>
    </message>
    <message>
        <source>Shows this help and exits.</source>
        <translation>Показывает эту справку и завершает работу.</translation>
    </message>
</context>
</TS>
