<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FindingText</name>
    <message>
        <source>intersection %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>intersection %1, point %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>intersection %1, point %2, line %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>additional point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speed factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is NaN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is infinite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends early: expected %1 (only %2 bytes of it are there)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends early: expected %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a network file: the format value is %1, expected %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header counts 0 intersections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the network header&apos;s reserved field is %1, not 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is larger than any network file can be (%1 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: found a cross header instead of a point record (a point record is missing, or &quot;SetCross&quot; was pressed twice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the header counts %2 intersections, but another cross header follows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: expected its cross header, found a point record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a point record after its four points (a point record doubled, or &quot;SetIntForOnePoint&quot; pressed once too often)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a point record: the constant bytes at +%2..+%3 are %4, a point record has %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header counts %1 intersections, but the file holds 0 (the additional-points header follows the network header directly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header counts %1 intersections, but the file holds %2 (the additional-points header follows intersection %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the additional-points header&apos;s reserved field is %1, not 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: linked point %2 is neither 65535 (an empty point) nor an intersection of the file (0 to %3 - 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: state byte %2 is none of 0 to 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: constant is %2, not 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: real position&apos;s additional point %2 is not below the additional-point count %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: additional point %2 refers to additional point %3, not below the additional-point count %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the network header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>intersection %1&apos;s cross header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the additional-points header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file runs on %1 bytes after the last expected record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not checked from here on (%1 bytes up to the end of the file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>, %n record(s) missing besides the intersections and additional points</source>
        <translation>
            <numerusform>, %n record missing besides the intersections and additional points</numerusform>
            <numerusform>, %n records missing besides the intersections and additional points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n record(s) missing besides the additional points</source>
        <translation>
            <numerusform>, %n record missing besides the additional points</numerusform>
            <numerusform>, %n records missing besides the additional points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n record(s) missing</source>
        <translation>
            <numerusform>, %n record missing</numerusform>
            <numerusform>, %n records missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more finding(s) from here on are counted but not listed</source>
        <translation>
            <numerusform>%n more findings from here on are counted but not listed</numerusform>
            <numerusform>%n more findings from here on are counted but not listed</numerusform>
        </translation>
    </message>
    <message>
        <source>one possible explanation: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the network header: &quot;Next&gt;&quot; of the start window pressed twice (a repeat of the header)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;SetCross&quot; pressed twice (a repeat of the cross header before it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;SetIntForOnePoint&quot; pressed twice (a repeat of the record before it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the additional-points header: &quot;Set&gt;&quot; pressed twice (a repeat of the header before it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;SetPoint&quot; pressed twice (a repeat of the record before it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a record pressed twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its cross header stands after its four points (&quot;SetCross&quot; pressed after them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its cross header is missing (&quot;SetCross&quot; not pressed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: 3 point records are missing (&quot;SetIntForOnePoint&quot; pressed once, not 4 times)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a point record is missing (&quot;SetIntForOnePoint&quot; pressed %2 times, not 4 times)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %3 point records are missing (&quot;SetIntForOnePoint&quot; pressed %2 times, not 4 times)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the additional-points header is missing (&quot;Set&gt;&quot; not pressed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a cross header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a point record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file ends %2 into it (the record is cut short)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file runs on %1 after the last record, too few for a record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its constant bytes at +8..+19 are damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a line&apos;s constant is not 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header counts %1 intersections, the file holds %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the additional-points header counts %1, the file holds %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from here on (%1) the records fit no order of wrong presses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removed the repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moved the cross header before its points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inserted a cross header with the values &quot;Add intersection&quot; uses; enter its position and speed factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>appended 1 empty point record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>appended %1 empty point records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; enter what the missing points link to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inserted an additional-points header counting %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removed 1 byte at the end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removed %1 bytes at the end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rewrote its constants to the designed values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set it to 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set the count to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <location filename="../EditorWindow.cpp" line="110"/>
        <source>Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="111"/>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="121"/>
        <location filename="../EditorWindow.cpp" line="122"/>
        <source>Fix all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="123"/>
        <source>Apply every mechanical repair, as one step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="130"/>
        <source>Problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="193"/>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="194"/>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="196"/>
        <source>Open &amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="197"/>
        <source>Re&amp;load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="200"/>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="202"/>
        <source>Save &amp;As…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="205"/>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="210"/>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="211"/>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="215"/>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="222"/>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="223"/>
        <source>&amp;Fit Whole Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="225"/>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="227"/>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="239"/>
        <source>Add &amp;Intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="240"/>
        <source>&amp;Delete Intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="241"/>
        <source>Add Additional &amp;Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="242"/>
        <source>Delete Additional Poin&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="244"/>
        <source>Delete &amp;Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="245"/>
        <source>Insert Point Record Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="246"/>
        <source>Insert Cross Header Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="247"/>
        <source>Insert Additional-Points Header Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="248"/>
        <source>Move Record &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="249"/>
        <source>Move Record Do&amp;wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="285"/>
        <source>%1: not done. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="293"/>
        <source>Add intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="300"/>
        <source>Select a record of the intersection to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="303"/>
        <source>Delete intersection %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="310"/>
        <source>Add additional point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="317"/>
        <source>Select the additional point to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="320"/>
        <source>Delete additional point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="329"/>
        <source>Delete record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="336"/>
        <source>Insert record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="346"/>
        <source>Move record up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="346"/>
        <source>Move record down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="374"/>
        <source>Move %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="386"/>
        <source>Fix: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="398"/>
        <source>Nothing to fix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="411"/>
        <source>Fix all (%n repair(s))</source>
        <translation>
            <numerusform>Fix all (%n repair)</numerusform>
            <numerusform>Fix all (%n repairs)</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="417"/>
        <source>Open Network File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="418"/>
        <source>Network files (*.bin *.tmp);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="426"/>
        <source>Save Network File As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="427"/>
        <source>Network files (*.bin);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="459"/>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="460"/>
        <source>%1 has changes that are not saved. Save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="481"/>
        <source>File changed on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="482"/>
        <source>%1 changed on disk since it was read. Save over it, losing that change?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="496"/>
        <source>Cannot save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="497"/>
        <source>%1 could not be saved: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="519"/>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="564"/>
        <source>Undone: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="564"/>
        <source>Done: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="565"/>
        <source>%n reference(s) changed.</source>
        <translation>
            <numerusform>%n reference changed.</numerusform>
            <numerusform>%n references changed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="570"/>
        <source>Check the first real position of additional point(s) %1.</source>
        <translation>
            <numerusform>Check the first real position of additional point %1.</numerusform>
            <numerusform>Check the first real position of additional points %1.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="580"/>
        <source>Change %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="595"/>
        <source>Read-only: the wizard&apos;s work file is followed while it is written. Save As… makes a copy to edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="614"/>
        <source>Open the work file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="615"/>
        <source>This folder holds the wizard&apos;s work file %1. Open it and follow it while the wizard writes it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="745"/>
        <source>The file is empty: it holds no records yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="751"/>
        <source>This is not a correct network file. At byte %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="825"/>
        <source>can be fixed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="840"/>
        <location filename="../EditorWindow.cpp" line="841"/>
        <source>Fix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="872"/>
        <source>not complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="747"/>
        <source>The file ends before its last record (%n record(s) missing); it is followed as it grows.</source>
        <translation>
            <numerusform>The file ends before its last record (%n record missing); it is followed as it grows.</numerusform>
            <numerusform>The file ends before its last record (%n records missing); it is followed as it grows.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="73"/>
        <source>The file changed on disk. Reload it and drop your changes, or keep yours?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="76"/>
        <location filename="../EditorWindow.cpp" line="77"/>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="78"/>
        <location filename="../EditorWindow.cpp" line="79"/>
        <source>Keep mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="771"/>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="772"/>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="773"/>
        <source>note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="858"/>
        <source>No file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="859"/>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="861"/>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="863"/>
        <source>Intersections: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="864"/>
        <source>Additional points: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="868"/>
        <source>complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="870"/>
        <source>%n record(s) missing</source>
        <translation>
            <numerusform>%n record missing</numerusform>
            <numerusform>%n records missing</numerusform>
        </translation>
    </message>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network now has no intersection, which the wizard never writes and a check calls an error: add one, or undo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileFollower</name>
    <message>
        <location filename="../FileFollower.cpp" line="90"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="100"/>
        <source>&quot;%1&quot; is %2 bytes, larger than any network file can be (%3 bytes at most), so it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="112"/>
        <location filename="../FileFollower.cpp" line="149"/>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="113"/>
        <location filename="../FileFollower.cpp" line="116"/>
        <location filename="../FileFollower.cpp" line="150"/>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="118"/>
        <source>&quot;%1&quot; is a folder, not a network file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="120"/>
        <source>&quot;%1&quot; is not a regular file (a pipe or a device), so it cannot be a network file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <location filename="../MapView.cpp" line="339"/>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInspector</name>
    <message>
        <location filename="../RecordInspector.cpp" line="73"/>
        <location filename="../RecordInspector.cpp" line="79"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="80"/>
        <source>Apply every changed field of this record as one step (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="105"/>
        <source>Line %1 state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="107"/>
        <source>Line %1 distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="109"/>
        <source>Line %1 constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="110"/>
        <source>Line %1 fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="113"/>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="114"/>
        <source>Intersection count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="115"/>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="116"/>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="117"/>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="118"/>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="119"/>
        <source>Traffic light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="120"/>
        <source>Fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="121"/>
        <source>Speed factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="122"/>
        <source>Additional point 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="123"/>
        <source>Additional point 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="124"/>
        <source>Additional point 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="125"/>
        <source>Additional point 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="126"/>
        <source>Linked point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="127"/>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="128"/>
        <source>Constant (float bits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="129"/>
        <source>Constant byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="130"/>
        <source>Constant fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="131"/>
        <source>Constant word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="132"/>
        <source>Constant zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="133"/>
        <source>Constant fill 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="134"/>
        <source>Additional point count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="135"/>
        <source>Real position 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="136"/>
        <source>Real position 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="137"/>
        <source>General position 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="138"/>
        <source>General position 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="170"/>
        <source>Select a record to see its fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="176"/>
        <source>%1 at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../RecordInspector.cpp" line="194"/>
        <source>These %n byte(s) are not placed as any record. They can be deleted or moved as they are:</source>
        <translation>
            <numerusform>This %n byte is not placed as any record. It can be deleted or moved as it is:</numerusform>
            <numerusform>These %n bytes are not placed as any record. They can be deleted or moved as they are:</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="234"/>
        <source>%1: problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="256"/>
        <source>Not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="256"/>
        <source>Train</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="256"/>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="256"/>
        <source>Parking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="257"/>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="257"/>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="261"/>
        <source>Unknown (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="272"/>
        <location filename="../RecordInspector.cpp" line="339"/>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="331"/>
        <source>Out of range: a count is 0 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="345"/>
        <source>Out of range: a point number is 0 to 65534; choose “none” for no reference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="349"/>
        <source>Additional point 32767 cannot be referred to: it would be stored as “none”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="361"/>
        <source>Out of range: beyond single precision (about ±3.4e38).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="362"/>
        <source>Not a number. Use “%1” as the decimal separator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordInspector.cpp" line="365"/>
        <source>Not a whole number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A network has at least one intersection: the count is 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordTableModel</name>
    <message>
        <location filename="../RecordTableModel.cpp" line="26"/>
        <location filename="../RecordTableModel.cpp" line="31"/>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="26"/>
        <source>point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="31"/>
        <source>additional point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="37"/>
        <source>Not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="38"/>
        <source>Train</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="39"/>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="40"/>
        <source>Parking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="41"/>
        <source>state %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="63"/>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="64"/>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="65"/>
        <source>Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="96"/>
        <source>Network header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="97"/>
        <source>Intersection %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="98"/>
        <source>Intersection %1, point %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="99"/>
        <source>Additional-points header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="100"/>
        <source>Additional point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="103"/>
        <source>Unknown bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="111"/>
        <source>format %1, intersections %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="115"/>
        <source>X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="116"/>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="116"/>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="124"/>
        <source>%1 at %2 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="125"/>
        <source>linked %1, distance %2, lines: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="129"/>
        <source>additional points %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="133"/>
        <source>X %1, Y %2, Z %3, speed factor %4, real position %5 and %6, general position %7 and %8</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveQuestions</name>
    <message>
        <source>Replace the file a link leads to?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a symbolic link to “%2”. Saving replaces that file with this network. Save anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace a read-only file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is read-only. Saving replaces it all the same, and the new file stays read-only. Save anyway?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../main.cpp" line="27"/>
        <source>Shows and changes a network file, or follows the wizard&apos;s work file while it grows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../main.cpp" line="30"/>
        <source>The network file to open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
