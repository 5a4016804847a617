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
</context>
<context>
    <name>FileFollower</name>
    <message>
        <location filename="../FileFollower.cpp" line="99"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="118"/>
        <location filename="../FileFollower.cpp" line="150"/>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="119"/>
        <location filename="../FileFollower.cpp" line="122"/>
        <location filename="../FileFollower.cpp" line="151"/>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="124"/>
        <source>&quot;%1&quot; is a folder, not a network file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../FileFollower.cpp" line="126"/>
        <source>&quot;%1&quot; is not a regular file (a pipe or a device), so it cannot be a network file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <location filename="../MapView.cpp" line="279"/>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 km</source>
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
        <location filename="../RecordTableModel.cpp" line="93"/>
        <source>Network header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="94"/>
        <source>Intersection %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="95"/>
        <source>Intersection %1, point %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="96"/>
        <source>Additional-points header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="97"/>
        <source>Additional point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="100"/>
        <source>Unknown bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="108"/>
        <source>format %1, intersections %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="112"/>
        <source>X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="113"/>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="113"/>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="121"/>
        <source>%1 at %2 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="122"/>
        <source>linked %1, distance %2, lines: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="126"/>
        <source>additional points %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="130"/>
        <source>X %1, Y %2, Z %3, speed factor %4, real position %5 and %6, general position %7 and %8</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <location filename="../EditorWindow.cpp" line="68"/>
        <source>Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="75"/>
        <source>Problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="106"/>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="107"/>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="109"/>
        <source>Open &amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="110"/>
        <source>Re&amp;load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="113"/>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="117"/>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="118"/>
        <source>&amp;Fit Whole Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="120"/>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="122"/>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="129"/>
        <source>Open Network File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="130"/>
        <source>Network files (*.bin *.tmp);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="155"/>
        <source>Open the work file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="156"/>
        <source>This folder holds the wizard&apos;s work file %1. Open it and follow it while the wizard writes it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="246"/>
        <source>The file is empty: it holds no records yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="252"/>
        <source>This is not a correct network file. At byte %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="324"/>
        <source>not complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="248"/>
        <source>The file ends before its last record (%n record(s) missing); it is followed as it grows.</source>
        <translation>
            <numerusform>The file ends before its last record (%n record missing); it is followed as it grows.</numerusform>
            <numerusform>The file ends before its last record (%n records missing); it is followed as it grows.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="272"/>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="273"/>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="274"/>
        <source>note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="310"/>
        <source>No file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="311"/>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="313"/>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="315"/>
        <source>Intersections: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="316"/>
        <source>Additional points: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="320"/>
        <source>complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../EditorWindow.cpp" line="322"/>
        <source>%n record(s) missing</source>
        <translation>
            <numerusform>%n record missing</numerusform>
            <numerusform>%n records missing</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../main.cpp" line="30"/>
        <source>Shows a network file and follows it while it changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../main.cpp" line="32"/>
        <source>The network file to open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
