<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AddAdditionalPointTool</name>
    <message>
        <source>Click on a link to add an additional point on it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackgroundDialog</name>
    <message>
        <source>&amp;Show the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Choose…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture preview: a click sets the chosen point&apos;s pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point &amp;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point %1: pixel X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point %1: pixel Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point %1: game X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point %1: game Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Picture of the Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a PNG or JPEG picture of the game map.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture cannot be read (%1): choose a PNG or JPEG file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The points cannot place the picture: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points are picked more closely on the map itself, at any zoom: File &gt; Calibrate Picture.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackgroundPicture</name>
    <message>
        <source>a number of point %1 is not finite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>points 1 and 2 lie on one pixel of the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>points 1 and 2 name one place in the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the numbers of the points are too large to place the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a pair of numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; holds a number that is not finite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be the name of a picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a list of two points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be true or false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is too large: %1 × %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name of the view file cannot be written as text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrateTool</name>
    <message>
        <source>Reference Point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel %1, %2 of the picture. Which place of the game is it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place the Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The %n point(s) place the picture at %1.</source>
        <translation>
            <numerusform>The %n point places the picture at %1.</numerusform>
            <numerusform>The %n points place the picture at %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep this placing, or pick another point to place it better?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Another Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no picture to place: choose one with File &gt; Background Picture…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That place is off the picture: click a place on the picture whose game X/Y you know.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point 1 taken: click a second place whose game X/Y you know (Esc drops the points).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point %1 was not taken: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The picture is placed by %n point(s): %1.</source>
        <translation>
            <numerusform>The picture is placed by %n point: %1.</numerusform>
            <numerusform>The picture is placed by %n points: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Click the next place whose game X/Y you know (Esc drops the points).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture keeps its placing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The points were dropped: the picture keeps its placing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeleteTool</name>
    <message>
        <source>Click on an intersection, an additional point or a link to delete it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DrawingActions</name>
    <message>
        <source>Drawing tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select/Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a record; drag an intersection or additional point to move it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place I&amp;ntersections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to place a new intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Link Intersections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag from one intersection to another to link them (Shift: one way)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Additional Point &amp;on Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on a link to add an additional point on it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete on &amp;Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click an intersection, an additional point or a link to delete it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;nap to Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Places snap to the grid (Shift held: the other way for one step)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Grid Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;easure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click points of a path to measure its length; Esc clears</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Calibrate Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click places on the background picture and type the game X/Y of each (two or more) to place it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DrawingEditor</name>
    <message>
        <source>Place intersection %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link %1 to %2 one way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add additional point %1 between %2 and %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place intersection %1 on the road between %2 and %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>&amp;Background Picture…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new network is not saved. Save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new network: place intersections with Place Intersections, link them with Link Intersections, then save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fit Whole Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Additional &amp;Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Additional Poin&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &amp;Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Point Record Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Cross Header Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Additional-Points Header Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Record &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Record Do&amp;wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Network File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network files (*.bin *.tmp);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Network File As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network files (*.bin);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. Save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File changed on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changed on disk since it was read. Save over it, losing that change?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the work file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This folder holds the wizard&apos;s work file %1. Open it and follow it while the wizard writes it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete intersection %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Intersection %1 has %n additional point(s) on its links: %2.</source>
        <translation>
            <numerusform>Intersection %1 has %n additional point on its links: %2.</numerusform>
            <numerusform>Intersection %1 has %n additional points on its links: %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete them with it, in the same step? Kept, their positions name no intersection any more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Them Too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit &amp;Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map &amp;Legend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &amp;Selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileFollower</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes, larger than any network file can be (%3 bytes at most), so it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a network file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file (a pipe or a device), so it cannot be a network file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSession</name>
    <message>
        <source>The network has no intersection yet, and a network file must hold at least one (the wizard refuses a count of 0 too). Place an intersection first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileStatus</name>
    <message>
        <source>The file changed on disk. Reload it and drop your changes, or keep yours?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intersections: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional points: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) missing</source>
        <translation>
            <numerusform>%n record missing</numerusform>
            <numerusform>%n records missing</numerusform>
        </translation>
    </message>
    <message>
        <source>not complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deleted on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only: the wizard&apos;s work file is followed while it is written. Save As… makes a copy to edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is shown is kept, unsaved: Save or Save As writes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is empty: it holds no records yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The file ends before its last record (%n record(s) missing); it is followed as it grows.</source>
        <translation>
            <numerusform>The file ends before its last record (%n record missing); it is followed as it grows.</numerusform>
            <numerusform>The file ends before its last record (%n records missing); it is followed as it grows.</numerusform>
        </translation>
    </message>
    <message>
        <source>This is not a correct network file. At byte %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <message>
        <source>%1 links intersection %2, but no point of intersection %2 links intersection %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 links its own intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 links intersection %2, as point %3 does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stands within 1 cm of intersection %2 (%3 mm apart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lies %2 m from the line between intersections %3 and %4 of its general position, more than a quarter of their %5 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lies beyond intersection %2, off the line between intersections %3 and %4 of its general position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its general position names intersection %2 twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its general position names intersection %2, which the file does not hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 links no other intersection, and none links it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: intersection %2 lies %3 m higher or lower, %4 m away on the ground (a slope of %5, more than 100 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: intersection %2 lies %3 m higher or lower at the same place on the ground (one stands straight above the other)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its general position names no intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its real position names no point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the straight line of %1 m between them</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>its road of %1 m through %n additional point(s)</source>
        <translation>
            <numerusform>its road of %1 m through %n additional point</numerusform>
            <numerusform>its road of %1 m through %n additional points</numerusform>
        </translation>
    </message>
    <message>
        <source>intersection %1, point %2: the distance %3 m to intersection %4 set to %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the distance %2 m to intersection %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is shorter than %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the straight line between them, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2 % longer than %3 (moved since it was typed?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is longer than %2 (moved since it was typed?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is more than 3 times %2 (a digit too many?)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkTool</name>
    <message>
        <source>Start the drag on an intersection to link it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End the drag on another intersection to link them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapBackground</name>
    <message>
        <source>it cannot be removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view file %1 was not written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The background picture %1 cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view file %1 was not read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapOverlay</name>
    <message>
        <source>One-way road, driven the way the arrow points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lane: Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lane: Train</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lane: Parking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem: error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem: warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem: note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapTool</name>
    <message>
        <source>Roads under the pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The road between intersections %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasureTool</name>
    <message>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring: click the next point of the path (Esc clears)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Length along the path: %1 (%n piece(s); Esc clears)</source>
        <translation>
            <numerusform>Length along the path: %1 (%n piece; Esc clears)</numerusform>
            <numerusform>Length along the path: %1 (%n pieces; Esc clears)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NetworkEditor</name>
    <message>
        <source>%1: not done. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n reference(s) changed.</source>
        <translation>
            <numerusform>%n reference changed.</numerusform>
            <numerusform>%n references changed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Check the first real position of additional point(s) %1.</source>
        <translation>
            <numerusform>Check the first real position of additional point %1.</numerusform>
            <numerusform>Check the first real position of additional points %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The network now has no intersection, which the wizard never writes and a check calls an error: add one, or undo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a record of the intersection to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete intersection %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add additional point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the additional point to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete additional point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move record up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move record down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to fix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Fix all (%n repair(s))</source>
        <translation>
            <numerusform>Fix all (%n repair)</numerusform>
            <numerusform>Fix all (%n repairs)</numerusform>
        </translation>
    </message>
    <message>
        <source>[%1] warnings are ignored for this file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The additional point(s) %1 on its links are kept: their positions no longer name an intersection.</source>
        <translation>
            <numerusform>The additional point %1 on its links is kept: its positions no longer name an intersection.</numerusform>
            <numerusform>The additional points %1 on its links are kept: their positions no longer name an intersection.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete intersection %1 and %n additional point(s) on its links</source>
        <translation>
            <numerusform>Delete intersection %1 and %n additional point on its links</numerusform>
            <numerusform>Delete intersection %1 and %n additional points on its links</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete the link between %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n distance(s) followed the road.</source>
        <translation>
            <numerusform>%n distance followed the road.</numerusform>
            <numerusform>%n distances followed the road.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Change %n record(s)</source>
        <translation>
            <numerusform>Change %n record</numerusform>
            <numerusform>Change %n records</numerusform>
        </translation>
    </message>
    <message>
        <source>Select what to delete on the map or in the records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Delete %n selected item(s)</source>
        <translation>
            <numerusform>Delete %n selected item</numerusform>
            <numerusform>Delete %n selected items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PictureFit</name>
    <message>
        <source>at least two points are needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number of point %1 is not finite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the points lie on one pixel of the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the numbers of the points are too large to place the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the points name one place in the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 m per pixel, turned %2°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; the points lie %1 m from where it puts them (root mean square), point %2 farthest: %3 m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PointerLabel</name>
    <message>
        <source>Pointer position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X %1  Y %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProblemListModel</name>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can be fixed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProblemListView</name>
    <message>
        <source>Fix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore every [%1] warning of this file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProblemPane</name>
    <message>
        <source>Fix all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show ignored warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply every mechanical repair of the records, as one step. A distance and a possible explanation are fixed row by row, with their own Fix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch every consistency check ignored for this file on again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInspector</name>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply every changed field of this record as one step (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intersection count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traffic light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional point 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional point 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional point 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional point 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linked point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant (float bits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant fill 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional point count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real position 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real position 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General position 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General position 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a record to see its fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>These %n byte(s) are not placed as any record. They can be deleted or moved as they are:</source>
        <translation>
            <numerusform>This %n byte is not placed as any record. It can be deleted or moved as it is:</numerusform>
            <numerusform>These %n bytes are not placed as any record. They can be deleted or moved as they are:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of range: a count is 0 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of range: a point number is 0 to 65534; choose “none” for no reference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of range: beyond single precision (about ±3.4e38).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a number. Use “%1” as the decimal separator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a whole number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A network has at least one intersection: the count is 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional point %1 cannot be referred to: it would be stored as “none”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both directions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the road&apos;s fields for both directions at once; off, each direction on its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) selected</source>
        <translation>
            <numerusform>%n item selected</numerusform>
            <numerusform>%n items selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Intersections: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roads: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional points: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordTableModel</name>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>additional point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Train</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>state %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intersection %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intersection %1, point %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional-points header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional point %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format %1, intersections %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X %1, Y %2, Z %3, traffic light %4, speed factor %5, additional points %6, %7, %8, %9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at %2 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>linked %1, distance %2, lines: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>additional points %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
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
        <source>Shows and changes a network file, or follows the wizard&apos;s work file while it grows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network file to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see zarn-editor --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value (see zarn-editor --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a second file; the editor opens one at a time (see zarn-editor --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The options every Qt program takes (-platform, -style, -display, ...) are taken as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows this help and exits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
