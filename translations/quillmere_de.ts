<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Quillmere</source>
        <translation>Über Quillmere</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>&lt;b&gt;Author:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Autorin:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Disclaimer:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Haftungsausschluss:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;font size=&quot;10&quot;&gt;This software is provided as is, without warranty of any kind, express or implied, including but not limited to the warranties of merchantability and fitness for a particular purpose. In no event shall the author or the rights holders be liable for any claim, damages or other liability arising from the use of this software or the inability to use it.&lt;/font&gt;</source>
        <translation>&lt;font size=&quot;10&quot;&gt;Diese Software wird ohne Mängelgewähr bereitgestellt, ohne ausdrückliche oder stillschweigende Garantie jeglicher Art, einschließlich, aber nicht beschränkt auf die Garantie der Marktgängigkeit und der Eignung für einen bestimmten Zweck. In keinem Fall haften die Autorin oder die Rechteinhaber für Ansprüche, Schäden oder sonstige Haftung, die aus der Nutzung dieser Software oder der Unmöglichkeit ihrer Nutzung entstehen.&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>Esc or Ctrl+W closes the window</source>
        <translation>Esc oder Strg+W schließt das Fenster</translation>
    </message>
</context>
<context>
    <name>AppPrefs</name>
    <message>
        <source>Quillmere - Reset Settings?</source>
        <translation>Quillmere – Einstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>Do you want to revert to the application default settings?

The current application preferences will be overwritten.</source>
        <translation>Möchten Sie die Standardeinstellungen des Programms wiederherstellen?

Die aktuellen Programmeinstellungen werden überschrieben.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Quillmere</source>
        <translation>Quillmere</translation>
    </message>
    <message>
        <source>Arithmetic Worksheets</source>
        <translation>Rechenblätter</translation>
    </message>
    <message>
        <source>Make printable arithmetic practice sheets</source>
        <translation>Druckbare Übungsblätter zum Rechnen erstellen</translation>
    </message>
    <message>
        <source>Quillmere Settings</source>
        <translation>Quillmere-Einstellungen</translation>
    </message>
    <message>
        <source>arithmetic;math;maths;worksheet;sums;practice;school;addition;subtraction;multiplication;division</source>
        <extracomment>Search words for the application menu, separated by semicolons.</extracomment>
        <translation>Rechnen;Mathematik;Arbeitsblatt;Übungsblatt;Aufgaben;Üben;Schule;Addition;Subtraktion;Multiplikation;Division;Einmaleins</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>%1 sheets for each of %2 names make %3 sheets; a run makes at most %4.</source>
        <translation>%1 Blätter für jeden der %2 Namen ergeben %3 Blätter; ein Durchgang erstellt höchstens %4.</translation>
    </message>
    <message>
        <source> for 1 name</source>
        <translation> für 1 Namen</translation>
    </message>
    <message>
        <source> for each of %1 names</source>
        <translation> für jeden der %1 Namen</translation>
    </message>
    <message>
        <source>cannot read the class list %1: %2</source>
        <translation>die Klassenliste %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>1 sheet with solutions</source>
        <translation>1 Blatt mit Lösungen</translation>
    </message>
    <message>
        <source>%1 sheets with solutions</source>
        <translation>%1 Blätter mit Lösungen</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 Blatt</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 Blätter</translation>
    </message>
    <message>
        <source>%1 of %2 problems could not be made within the ranges</source>
        <translation>%1 von %2 Aufgaben konnten nicht innerhalb der Bereiche gebildet werden</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>die Standardausgabe</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Wrote 1 page (%1) to %2</source>
        <translation>1 Seite (%1) nach %2 geschrieben</translation>
    </message>
    <message>
        <source>Wrote %1 pages (%2) to %3</source>
        <translation>%1 Seiten (%2) nach %3 geschrieben</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the picture set &quot;%1&quot; could not be written to %2: %3. Nothing in the folder was changed.</source>
        <translation>die Bildreihe „%1“ konnte nicht in %2 geschrieben werden: %3. Im Ordner wurde nichts geändert.</translation>
    </message>
    <message>
        <source>the picture set &quot;%1&quot; in %2 is incomplete: %3</source>
        <translation>die Bildreihe „%1“ in %2 ist unvollständig: %3</translation>
    </message>
    <message>
        <source>Wrote 1 picture (%1, %2 pixels) to %3: %4</source>
        <translation>1 Bild (%1, %2 Pixel) nach %3 geschrieben: %4</translation>
    </message>
    <message>
        <source>Wrote %1 pictures (%2, %3 pixels) to %4: %5 to %6</source>
        <translation>%1 Bilder (%2, %3 Pixel) nach %4 geschrieben: %5 bis %6</translation>
    </message>
    <message>
        <source>Removed %1 older pictures of the set &quot;%2&quot; that the new set does not replace</source>
        <translation>%1 ältere Bilder der Reihe „%2“ entfernt, die die neue Reihe nicht ersetzt</translation>
    </message>
    <message>
        <source>cannot read the settings file %1: %2</source>
        <translation>die Einstellungsdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot read the settings file %1</source>
        <translation>die Einstellungsdatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--class needs a file name.</source>
        <translation>--class braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>--%1 needs --pdf or --png.</source>
        <translation>--%1 braucht --pdf oder --png.</translation>
    </message>
    <message>
        <source>Use either --pdf or --png, not both.</source>
        <translation>Entweder --pdf oder --png angeben, nicht beide.</translation>
    </message>
    <message>
        <source>--name and --size go with --png only.</source>
        <translation>--name und --size gehören nur zu --png.</translation>
    </message>
    <message>
        <source>Give at most one settings file.</source>
        <translation>Höchstens eine Einstellungsdatei angeben.</translation>
    </message>
    <message>
        <source>--%1 needs a file or folder name.</source>
        <translation>--%1 braucht einen Datei- oder Ordnernamen.</translation>
    </message>
    <message>
        <source>Invalid --name &quot;%1&quot;: the name must not be empty, contain &quot;/&quot; or &quot;\&quot;, or be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Ungültiges --name „%1“: Der Name darf nicht leer sein, weder „/“ noch „\“ enthalten und nicht „.“ oder „..“ lauten.</translation>
    </message>
    <message>
        <source>Invalid --size &quot;%1&quot;: expected WIDTHxHEIGHT, each from 1 to %2 pixels.</source>
        <translation>Ungültiges --size „%1“: erwartet wird BREITExHÖHE, jeweils 1 bis %2 Pixel.</translation>
    </message>
    <message>
        <source>Invalid --sheets &quot;%1&quot;: expected a whole number from 1 to %2.</source>
        <translation>Ungültiges --sheets „%1“: erwartet wird eine ganze Zahl von 1 bis %2.</translation>
    </message>
    <message>
        <source>Use either --solutions or --no-solutions, not both.</source>
        <translation>Entweder --solutions oder --no-solutions angeben, nicht beide.</translation>
    </message>
    <message>
        <source>Invalid --code &quot;%1&quot;: %2</source>
        <translation>Ungültiges --code „%1“: %2</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>die Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Try &quot;quillmere --help&quot; for more.</source>
        <translation>Mehr mit „quillmere --help“.</translation>
    </message>
</context>
<context>
    <name>DistinctProblems</name>
    <message>
        <source>Distinct problems: %1</source>
        <translation>Verschiedene Aufgaben: %1</translation>
    </message>
    <message>
        <source>Distinct problems: more than the sheet holds</source>
        <translation>Verschiedene Aufgaben: mehr als auf ein Blatt passen</translation>
    </message>
    <message>
        <source>Distinct problems: at least %1</source>
        <translation>Verschiedene Aufgaben: mindestens %1</translation>
    </message>
</context>
<context>
    <name>ErrorUtilities</name>
    <message>
        <source>No Error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <source>Destination does not exist</source>
        <translation>Das Ziel existiert nicht</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>Datei wird verwendet</translation>
    </message>
    <message>
        <source>Invalid name</source>
        <translation>Ungültiger Name</translation>
    </message>
    <message>
        <source>FileRef Error %1</source>
        <translation>Dateifehler %1</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>ExportPdf</name>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>Exporting PDF...</source>
        <translation>PDF wird exportiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The PDF file could not be written.</source>
        <translation>Die PDF-Datei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>FactList</name>
    <message>
        <source>&quot;%1&quot; is not a whole number or a range such as 2-5.</source>
        <translation>„%1“ ist keine ganze Zahl und kein Bereich wie 2-5.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the numbers of the list go up to %2.</source>
        <translation>„%1“: Die Zahlen der Liste gehen bis %2.</translation>
    </message>
    <message>
        <source>The list holds at most %1 numbers.</source>
        <translation>Die Liste fasst höchstens %1 Zahlen.</translation>
    </message>
</context>
<context>
    <name>InfoResources</name>
    <message>
        <source>Copyright © %1 %2.
All rights reserved.</source>
        <translation>Copyright © %1 %2.
Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>&amp;Class List...</source>
        <translation>&amp;Klassenliste...</translation>
    </message>
    <message>
        <source>&amp;About Quillmere</source>
        <translation>Ü&amp;ber Quillmere</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Load Settings...</source>
        <translation>Einstellungen &amp;laden...</translation>
    </message>
    <message>
        <source>&amp;Save Settings...</source>
        <translation>Einstellungen &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>Seite &amp;einrichten...</translation>
    </message>
    <message>
        <source>&amp;Export PDF...</source>
        <translation>PDF e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>&amp;Spenden...</translation>
    </message>
    <message>
        <source>&amp;Check for Update</source>
        <translation>Nach &amp;Updates suchen</translation>
    </message>
    <message>
        <source>&amp;Visit Website</source>
        <translation>&amp;Website besuchen</translation>
    </message>
    <message>
        <source>About Quillmere</source>
        <translation>Ü&amp;ber Quillmere</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>es ist ein Gerät, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is a pipe, not a regular file</source>
        <translation>es ist eine Pipe, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the file was not finished</source>
        <translation>die Datei wurde nicht fertig geschrieben</translation>
    </message>
</context>
<context>
    <name>PageLayout</name>
    <message>
        <source>Answers — %1</source>
        <translation>Lösungen — %1</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Code %1</source>
        <translation>Code %1</translation>
    </message>
</context>
<context>
    <name>PdfExport</name>
    <message>
        <source>The PDF document could not be started.</source>
        <translation>Das PDF-Dokument konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The PDF document could not be completed.</source>
        <translation>Das PDF-Dokument konnte nicht fertiggestellt werden.</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Error reading preferences.</source>
        <translation>Fehler beim Lesen der Optionen.</translation>
    </message>
    <message>
        <source>A new preferences file will be created.</source>
        <translation>Eine neue Optionsdatei wird angelegt.</translation>
    </message>
    <message>
        <source>Error creating preferences file.</source>
        <translation>Fehler beim Anlegen der Optionsdatei.</translation>
    </message>
    <message>
        <source>Error: FileRef is NIL</source>
        <translation>Fehler: keine Dateiangabe</translation>
    </message>
    <message>
        <source>Can&apos;t read preferences because no filename has been set</source>
        <translation>Die Optionen können nicht gelesen werden, weil kein Dateiname festgelegt ist</translation>
    </message>
    <message>
        <source>Can&apos;t write preferences because no filename has been set</source>
        <translation>Die Optionen können nicht geschrieben werden, weil kein Dateiname festgelegt ist</translation>
    </message>
    <message>
        <source>Can&apos;t write preferences because none have been set</source>
        <translation>Die Optionen können nicht geschrieben werden, weil keine festgelegt sind</translation>
    </message>
    <message>
        <source>can&apos;t write page preferences because no filename has been set</source>
        <translation>Die Seiteneinstellungen können nicht geschrieben werden, weil kein Dateiname festgelegt ist</translation>
    </message>
    <message>
        <source>couldn&apos;t write page preferences File</source>
        <translation>Die Datei der Seiteneinstellungen konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Missing Font</source>
        <translation>Schriftart fehlt</translation>
    </message>
    <message>
        <source>The font &quot;%1&quot; is not installed on this system.

The default font will be used instead</source>
        <translation>Die Schriftart „%1“ ist auf diesem System nicht installiert.

Stattdessen wird die Standardschrift verwendet</translation>
    </message>
    <message>
        <source>Error writing settings file</source>
        <translation>Fehler beim Schreiben der Einstellungsdatei</translation>
    </message>
    <message>
        <source>Error reading settings</source>
        <translation>Fehler beim Lesen der Einstellungen</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <source>No line is a known setting</source>
        <translation>Keine Zeile ist eine bekannte Einstellung</translation>
    </message>
</context>
<context>
    <name>SheetCode</name>
    <message>
        <source>A sheet code has %1 characters from %2.</source>
        <translation>Ein Blattcode hat %1 Zeichen aus %2.</translation>
    </message>
</context>
<context>
    <name>StoreOutcome</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Your version is up to date.</source>
        <translation>Ihre Version ist aktuell.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Your version is newer than the online version.</source>
        <translation>Ihre Version ist neuer als die online verfügbare.</translation>
    </message>
    <message>
        <source>Your version: %1
Online version: %2</source>
        <translation>Ihre Version: %1
Online-Version: %2</translation>
    </message>
    <message>
        <source>A new version is available online.</source>
        <translation>Eine neue Version ist online verfügbar.</translation>
    </message>
    <message>
        <source>Your version: %1
New version: %2</source>
        <translation>Ihre Version: %1
Neue Version: %2</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Website besuchen</translation>
    </message>
</context>
<context>
    <name>UserMessage</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WinPrefs</name>
    <message>
        <source>Answers</source>
        <translation>Lösungen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Answer Key</source>
        <translation>Lösungen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Font Settings</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Symbol Settings</source>
        <translation>Rechenzeichen</translation>
    </message>
    <message>
        <source>Multiply:</source>
        <translation>Mal:</translation>
    </message>
    <message>
        <source>Divide:</source>
        <translation>Geteilt:</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>Jetzt suchen</translation>
    </message>
    <message>
        <source>Include development releases</source>
        <translation>Auch Entwicklungsversionen</translation>
    </message>
    <message>
        <source>Check for updates at startup</source>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Use HTTP Proxy</source>
        <translation>HTTP-Proxy verwenden</translation>
    </message>
    <message>
        <source>Proxy Server:</source>
        <translation>Proxyserver:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Proxy Server requires Authentication</source>
        <translation>Proxyserver erfordert Anmeldung</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Problems on a Sheet</source>
        <translation>Aufgaben auf einem Blatt</translation>
    </message>
    <message>
        <source>No repeated problems on a sheet</source>
        <translation>Keine Aufgabe doppelt auf einem Blatt</translation>
    </message>
    <message>
        <source>Each problem appears at most once per sheet. When the ranges allow fewer problems than a sheet holds, each is repeated as few times as possible.</source>
        <translation>Jede Aufgabe kommt höchstens einmal pro Blatt vor. Erlauben die Zahlenbereiche weniger Aufgaben, als auf ein Blatt passen, wird jede so selten wie möglich wiederholt.</translation>
    </message>
    <message>
        <source>Addition:</source>
        <translation>Addition:</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>No carrying</source>
        <translation>Ohne Übertrag</translation>
    </message>
    <message>
        <source>Carrying in at least one column</source>
        <translation>Mit Übertrag in mindestens einer Stelle</translation>
    </message>
    <message>
        <source>Subtraction:</source>
        <translation>Subtraktion:</translation>
    </message>
    <message>
        <source>No borrowing</source>
        <translation>Ohne Übertrag</translation>
    </message>
    <message>
        <source>Borrowing in at least one column</source>
        <translation>Mit Übertrag in mindestens einer Stelle</translation>
    </message>
    <message>
        <source>Fewer trivial problems</source>
        <translation>Weniger triviale Aufgaben</translation>
    </message>
    <message>
        <source>Leaves out 0 and 1 as factors, 0 as dividend, 1 as divisor and 0 in sums and differences, as long as the ranges allow other problems.</source>
        <translation>Lässt 0 und 1 als Faktor, 0 als Dividend, 1 als Divisor und 0 in Summen und Differenzen weg, solange die Zahlenbereiche andere Aufgaben erlauben.</translation>
    </message>
    <message>
        <source>Answer Pages</source>
        <translation>Lösungsblätter</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Print a title at the top of every answer page, in place of the name line</source>
        <translation>Über jedes Lösungsblatt einen Titel drucken, anstelle der Namenszeile</translation>
    </message>
    <message>
        <source>The title of the answer pages</source>
        <translation>Der Titel der Lösungsblätter</translation>
    </message>
    <message>
        <source>Number the problems and their answers</source>
        <translation>Aufgaben und Lösungen nummerieren</translation>
    </message>
    <message>
        <source>Number the problems on every sheet and on its answer page, so that answer 7 belongs to problem 7</source>
        <translation>Die Aufgaben auf jedem Blatt und seinem Lösungsblatt nummerieren, sodass Lösung 7 zu Aufgabe 7 gehört</translation>
    </message>
    <message>
        <source>Answer pages:</source>
        <translation>Lösungsblätter:</translation>
    </message>
    <message>
        <source>After each sheet</source>
        <translation>Nach jedem Blatt</translation>
    </message>
    <message>
        <source>All at the end</source>
        <translation>Alle am Schluss</translation>
    </message>
    <message>
        <source>Where the answer pages go when printing and exporting: each after its sheet, or all after the last sheet</source>
        <translation>Wo die Lösungsblätter beim Drucken und Exportieren stehen: jedes nach seinem Blatt oder alle nach dem letzten Blatt</translation>
    </message>
    <message>
        <source>Sheet Code</source>
        <translation>Blattcode</translation>
    </message>
    <message>
        <source>Show the code in the footer</source>
        <translation>Code in der Fußzeile zeigen</translation>
    </message>
    <message>
        <source>Every print or export draws a code from which all its problems follow; show it small at the foot of each page</source>
        <translation>Jeder Druck und jeder Export erhält einen Code, aus dem alle seine Aufgaben folgen; ihn klein am Fuß jeder Seite zeigen</translation>
    </message>
    <message>
        <source>Make the set of this code again:</source>
        <translation>Satz zu diesem Code neu erstellen:</translation>
    </message>
    <message>
        <source>new set each time</source>
        <translation>jedes Mal neu</translation>
    </message>
    <message>
        <source>Type a code from a page&apos;s footer to print or export exactly that set again, answers included; leave empty for new problems each time</source>
        <translation>Einen Code aus einer Fußzeile eingeben, um genau diesen Satz samt Lösungen noch einmal zu drucken oder zu exportieren; leer lassen für jedes Mal neue Aufgaben</translation>
    </message>
    <message>
        <source>Preference pages</source>
        <translation>Seiten der Optionen</translation>
    </message>
    <message>
        <source>Choose the page of settings to show</source>
        <translation>Die Seite mit Einstellungen wählen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>The typeface of the problems</source>
        <translation>Die Schriftart der Aufgaben</translation>
    </message>
    <message>
        <source>Draw the problems in bold</source>
        <translation>Aufgaben fett darstellen</translation>
    </message>
    <message>
        <source>Draw the problems in italics</source>
        <translation>Aufgaben kursiv darstellen</translation>
    </message>
    <message>
        <source>Multiplication sign</source>
        <translation>Malzeichen</translation>
    </message>
    <message>
        <source>The sign written for multiplication</source>
        <translation>Das Zeichen für Malaufgaben</translation>
    </message>
    <message>
        <source>Division sign</source>
        <translation>Geteiltzeichen</translation>
    </message>
    <message>
        <source>The sign written for division</source>
        <translation>Das Zeichen für Geteiltaufgaben</translation>
    </message>
    <message>
        <source>Multiplication example</source>
        <translation>Beispiel Malaufgabe</translation>
    </message>
    <message>
        <source>A multiplication in the chosen font and sign</source>
        <translation>Eine Malaufgabe in der gewählten Schrift, mit dem gewählten Zeichen</translation>
    </message>
    <message>
        <source>Division example</source>
        <translation>Beispiel Geteiltaufgabe</translation>
    </message>
    <message>
        <source>A division in the chosen font and sign</source>
        <translation>Eine Geteiltaufgabe in der gewählten Schrift, mit dem gewählten Zeichen</translation>
    </message>
    <message>
        <source>Check for updates now</source>
        <translation>Jetzt nach Updates suchen</translation>
    </message>
    <message>
        <source>Look for a newer version now, with the settings shown here</source>
        <translation>Jetzt nach einer neueren Version suchen, mit den hier gezeigten Einstellungen</translation>
    </message>
    <message>
        <source>Also tell of test versions that are not final yet</source>
        <translation>Auch Testversionen melden, die noch nicht fertig sind</translation>
    </message>
    <message>
        <source>Look for a newer version each time the program starts</source>
        <translation>Bei jedem Programmstart nach einer neueren Version suchen</translation>
    </message>
    <message>
        <source>Use HTTP proxy</source>
        <translation>HTTP-Proxy verwenden</translation>
    </message>
    <message>
        <source>Reach the update server through a proxy server</source>
        <translation>Den Update-Server über einen Proxyserver erreichen</translation>
    </message>
    <message>
        <source>Proxy server</source>
        <translation>Proxyserver</translation>
    </message>
    <message>
        <source>Host name or address of the proxy server</source>
        <translation>Hostname oder Adresse des Proxyservers</translation>
    </message>
    <message>
        <source>Proxy port</source>
        <translation>Proxy-Port</translation>
    </message>
    <message>
        <source>Port number of the proxy server</source>
        <translation>Portnummer des Proxyservers</translation>
    </message>
    <message>
        <source>Proxy server requires authentication</source>
        <translation>Proxyserver erfordert Anmeldung</translation>
    </message>
    <message>
        <source>The proxy server asks for a user name and password</source>
        <translation>Der Proxyserver verlangt Benutzername und Passwort</translation>
    </message>
    <message>
        <source>Proxy user name</source>
        <translation>Proxy-Benutzername</translation>
    </message>
    <message>
        <source>User name for the proxy server</source>
        <translation>Benutzername für den Proxyserver</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Proxy-Passwort</translation>
    </message>
    <message>
        <source>Addition, carrying</source>
        <translation>Addition, Übertrag</translation>
    </message>
    <message>
        <source>Subtraction, borrowing</source>
        <translation>Subtraktion, Übertrag</translation>
    </message>
    <message>
        <source>Title on answer pages</source>
        <translation>Titel auf den Lösungsblättern</translation>
    </message>
    <message>
        <source>Answer page title</source>
        <translation>Titel der Lösungsblätter</translation>
    </message>
    <message>
        <source>Place of the answer pages</source>
        <translation>Position der Lösungsblätter</translation>
    </message>
    <message>
        <source>Show the sheet code in the footer</source>
        <translation>Blattcode in der Fußzeile zeigen</translation>
    </message>
    <message>
        <source>Sheet code to make again</source>
        <translation>Blattcode zum Neuerstellen</translation>
    </message>
    <message>
        <source>Empty: new problems each time</source>
        <translation>Leer: jedes Mal neue Aufgaben</translation>
    </message>
    <message>
        <source>Close and leave the preferences as they were</source>
        <translation>Schließen, ohne die Optionen zu ändern</translation>
    </message>
    <message>
        <source>Keep the changes and close</source>
        <translation>Änderungen übernehmen und schließen</translation>
    </message>
    <message>
        <source>Example problem: %1 %2 %3</source>
        <translation>Beispielaufgabe: %1 %2 %3</translation>
    </message>
    <message>
        <source>Password for the proxy server. It is stored scrambled, not encrypted, in the preferences file, which only your user account can read.</source>
        <translation>Passwort für den Proxyserver. Es wird verschleiert, nicht verschlüsselt, in der Optionsdatei gespeichert, die nur Ihr Benutzerkonto lesen kann.</translation>
    </message>
    <message>
        <source>Missing number</source>
        <translation>Fehlende Zahl</translation>
    </message>
    <message>
        <source>Decimal places</source>
        <translation>Dezimalstellen</translation>
    </message>
    <message>
        <source>Times tables</source>
        <translation>Einmaleinsreihen</translation>
    </message>
    <message>
        <source>Empty: the bottom number&apos;s range applies</source>
        <translation>Leer: Es gilt der Bereich der unteren Zahl</translation>
    </message>
    <message>
        <source>Carrying column by column as on paper, decimal places included. With a negative number the work a child does counts: when the signs agree the numbers without their signs are added, otherwise the smaller is taken from the larger, so -50 + 33 is worked as 50 - 33 and its borrowing counts.</source>
        <translation>Übertrag Stelle für Stelle wie auf Papier, Nachkommastellen eingeschlossen. Bei einer negativen Zahl zählt, was das Kind rechnet: Bei gleichen Vorzeichen werden die Zahlen ohne Vorzeichen addiert, sonst wird die kleinere von der größeren abgezogen; -50 + 33 wird also als 50 - 33 gerechnet, und dessen Übertrag zählt.</translation>
    </message>
    <message>
        <source>Borrowing column by column as on paper, decimal places included. With a negative number the work a child does counts: when the signs differ the numbers without their signs are added, so 13 - (-31) is worked as 13 + 31 and its carrying counts; otherwise the smaller is taken from the larger.</source>
        <translation>Übertrag Stelle für Stelle wie auf Papier, Nachkommastellen eingeschlossen. Bei einer negativen Zahl zählt, was das Kind rechnet: Bei verschiedenen Vorzeichen werden die Zahlen ohne Vorzeichen addiert, 13 - (-31) wird also als 13 + 31 gerechnet, und dessen Übertrag zählt; sonst wird die kleinere von der größeren abgezogen.</translation>
    </message>
    <message>
        <source>Kinds of Problems</source>
        <translation>Aufgabenarten</translation>
    </message>
    <message>
        <source>Missing number:</source>
        <translation>Fehlende Zahl:</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Top number</source>
        <translation>Obere Zahl</translation>
    </message>
    <message>
        <source>Bottom number</source>
        <translation>Untere Zahl</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Gemischt</translation>
    </message>
    <message>
        <source>Which number of each problem is left blank for the child to find; Mixed picks one at random for each problem. The answer pages write it in.</source>
        <translation>Welche Zahl jeder Aufgabe leer bleibt, damit das Kind sie findet; Gemischt wählt sie für jede Aufgabe zufällig. Die Lösungsblätter tragen sie ein.</translation>
    </message>
    <message>
        <source>Decimal places:</source>
        <translation>Dezimalstellen:</translation>
    </message>
    <message>
        <source>Places after the decimal point of the numbers and results; 0 for whole numbers. The number ranges in the main window take as many places.</source>
        <translation>Stellen nach dem Komma für die Zahlen und Ergebnisse; 0 für ganze Zahlen. Die Zahlenbereiche im Hauptfenster nehmen ebenso viele Stellen an.</translation>
    </message>
    <message>
        <source>Times tables:</source>
        <translation>Einmaleinsreihen:</translation>
    </message>
    <message>
        <source>e.g. 3, 4, 7 or 2-5</source>
        <translation>z. B. 3, 4, 7 oder 2-5</translation>
    </message>
    <message>
        <source>Numbers to multiply by and divide by, such as 3, 4, 7 or 2-5; each comes up equally often. Empty: the bottom number&apos;s range applies.</source>
        <translation>Zahlen, mit denen multipliziert und durch die geteilt wird, etwa 3, 4, 7 oder 2-5; jede kommt gleich oft vor. Leer: Es gilt der Bereich der unteren Zahl.</translation>
    </message>
</context>
<context>
    <name>WinSplash</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>winHelp</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&lt;b&gt;The help text could not be found.&lt;/b&gt;

It is read from the file &quot;%1&quot; in the folder &quot;%2&quot;. Installing the program again puts it back.</source>
        <translation>&lt;b&gt;Der Hilfetext wurde nicht gefunden.&lt;/b&gt;

Er wird aus der Datei „%1“ im Ordner „%2“ gelesen. Eine erneute Installation des Programms stellt ihn wieder her.</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Esc or Ctrl+W closes the window</source>
        <translation>Esc oder Strg+W schließt das Fenster</translation>
    </message>
</context>
<context>
    <name>winMain</name>
    <message>
        <source>1 name</source>
        <translation>1 Namen</translation>
    </message>
    <message>
        <source>%1 names</source>
        <translation>%1 Namen</translation>
    </message>
    <message>
        <source>Class List</source>
        <translation>Klassenliste</translation>
    </message>
    <message>
        <source>The class list &quot;%1&quot; holds %2.</source>
        <translation>Die Klassenliste „%1“ enthält %2.</translation>
    </message>
    <message>
        <source>Printing, the PDF and the pictures make one copy of the set for each name, in list order.</source>
        <translation>Drucken, PDF und Bilder erstellen für jeden Namen ein Exemplar des Satzes, in der Reihenfolge der Liste.</translation>
    </message>
    <message>
        <source>Choose Another List...</source>
        <translation>Andere Liste wählen...</translation>
    </message>
    <message>
        <source>No Class List</source>
        <translation>Keine Klassenliste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select a text file with one name a line</source>
        <translation>Wählen Sie eine Textdatei mit einem Namen pro Zeile</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Read %1 from &quot;%2&quot;.</source>
        <translation>%1 aus „%2“ gelesen.</translation>
    </message>
    <message>
        <source>Printing, the PDF and the pictures now make one copy of the set for each name, in list order, with the name on its sheets.</source>
        <translation>Drucken, PDF und Bilder erstellen jetzt für jeden Namen ein Exemplar des Satzes, in der Reihenfolge der Liste, mit dem Namen auf seinen Blättern.</translation>
    </message>
    <message>
        <source>Math Settings</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Print Settings</source>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>Top Operand:</source>
        <translation>Obere Zahl:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Bottom Operand:</source>
        <translation>Untere Zahl:</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <source>Operator(s):</source>
        <translation>Rechenart(en):</translation>
    </message>
    <message>
        <source>Refresh Example</source>
        <translation>Neues Beispiel</translation>
    </message>
    <message>
        <source>How many different problems the ranges, operators and problem options allow; a sheet without repeats can hold that many.</source>
        <translation>Wie viele verschiedene Aufgaben die Zahlenbereiche, Rechenarten und Aufgabenoptionen erlauben; so viele fasst ein Blatt ohne Wiederholungen.</translation>
    </message>
    <message>
        <source>Include Name Field</source>
        <translation>Namenszeile</translation>
    </message>
    <message>
        <source>Include Page Numbers</source>
        <translation>Seitenzahlen</translation>
    </message>
    <message>
        <source>Columns per Sheet:</source>
        <translation>Spalten pro Blatt:</translation>
    </message>
    <message>
        <source>No. of Sheets:</source>
        <translation>Anzahl Blätter:</translation>
    </message>
    <message>
        <source>Include Solutions</source>
        <translation>Lösungsblätter</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Seite einrichten...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Save Sheets as Images...</source>
        <translation>Blätter als Bilder speichern...</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Select a filename and destination for the current settings</source>
        <translation>Dateiname und Ort für die aktuellen Einstellungen wählen</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Einstellungen laden</translation>
    </message>
    <message>
        <source>Select a settings file to be loaded</source>
        <translation>Die zu ladende Einstellungsdatei wählen</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Top operand, minimum</source>
        <translation>Obere Zahl, Minimum</translation>
    </message>
    <message>
        <source>Smallest number for the top operand</source>
        <translation>Kleinster Wert der oberen Zahl</translation>
    </message>
    <message>
        <source>Top operand, maximum</source>
        <translation>Obere Zahl, Maximum</translation>
    </message>
    <message>
        <source>Largest number for the top operand</source>
        <translation>Größter Wert der oberen Zahl</translation>
    </message>
    <message>
        <source>Bottom operand, minimum</source>
        <translation>Untere Zahl, Minimum</translation>
    </message>
    <message>
        <source>Smallest number for the bottom operand</source>
        <translation>Kleinster Wert der unteren Zahl</translation>
    </message>
    <message>
        <source>Bottom operand, maximum</source>
        <translation>Untere Zahl, Maximum</translation>
    </message>
    <message>
        <source>Largest number for the bottom operand</source>
        <translation>Größter Wert der unteren Zahl</translation>
    </message>
    <message>
        <source>Result range typed in</source>
        <translation>Ergebnisbereich selbst eingeben</translation>
    </message>
    <message>
        <source>Checked: you type the smallest and largest result. Unchecked: the program works the result range out from the operands.</source>
        <translation>Aktiviert: Sie geben das kleinste und das größte Ergebnis ein. Deaktiviert: Das Programm ermittelt den Ergebnisbereich aus den beiden Zahlen.</translation>
    </message>
    <message>
        <source>Checked: you type the result range.
Unchecked: the program works it out from the operands.</source>
        <translation>Aktiviert: Sie geben den Ergebnisbereich ein.
Deaktiviert: Das Programm ermittelt ihn aus den beiden Zahlen.</translation>
    </message>
    <message>
        <source>Result, minimum</source>
        <translation>Ergebnis, Minimum</translation>
    </message>
    <message>
        <source>Smallest result a problem may have</source>
        <translation>Kleinstes Ergebnis, das eine Aufgabe haben darf</translation>
    </message>
    <message>
        <source>Result, maximum</source>
        <translation>Ergebnis, Maximum</translation>
    </message>
    <message>
        <source>Largest result a problem may have</source>
        <translation>Größtes Ergebnis, das eine Aufgabe haben darf</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Rechenarten</translation>
    </message>
    <message>
        <source>Which kinds of problems the sheets hold</source>
        <translation>Welche Rechenarten auf den Blättern vorkommen</translation>
    </message>
    <message>
        <source>Refresh example</source>
        <translation>Neues Beispiel</translation>
    </message>
    <message>
        <source>New example problem and new problems in the preview</source>
        <translation>Neue Beispielaufgabe und neue Aufgaben in der Vorschau</translation>
    </message>
    <message>
        <source>Example problem</source>
        <translation>Beispielaufgabe</translation>
    </message>
    <message>
        <source>A problem made with these settings</source>
        <translation>Eine Aufgabe mit diesen Einstellungen</translation>
    </message>
    <message>
        <source>Include name field</source>
        <translation>Mit Namenszeile</translation>
    </message>
    <message>
        <source>A line for the pupil&apos;s name at the top of each sheet</source>
        <translation>Eine Zeile für den Namen oben auf jedem Blatt</translation>
    </message>
    <message>
        <source>Include page numbers</source>
        <translation>Mit Seitenzahlen</translation>
    </message>
    <message>
        <source>The page number at the foot of each sheet</source>
        <translation>Die Seitenzahl unten auf jedem Blatt</translation>
    </message>
    <message>
        <source>Columns per sheet</source>
        <translation>Spalten pro Blatt</translation>
    </message>
    <message>
        <source>From 1 to 9</source>
        <translation>Von 1 bis 9</translation>
    </message>
    <message>
        <source>Columns of problems on a sheet, 1 to 9</source>
        <translation>Aufgabenspalten auf einem Blatt, 1 bis 9</translation>
    </message>
    <message>
        <source>Number of sheets</source>
        <translation>Anzahl Blätter</translation>
    </message>
    <message>
        <source>From 1 to 99</source>
        <translation>Von 1 bis 99</translation>
    </message>
    <message>
        <source>Sheets to print or save, 1 to 99, each with new problems</source>
        <translation>Blätter zum Drucken oder Speichern, 1 bis 99, jedes mit neuen Aufgaben</translation>
    </message>
    <message>
        <source>Include solutions</source>
        <translation>Mit Lösungsblättern</translation>
    </message>
    <message>
        <source>Answer pages with the results as well</source>
        <translation>Zusätzlich Lösungsblätter mit den Ergebnissen</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Paper size, orientation and margins</source>
        <translation>Papierformat, Ausrichtung und Ränder</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the sheets</source>
        <translation>Die Blätter drucken</translation>
    </message>
    <message>
        <source>Save sheets as images</source>
        <translation>Blätter als Bilder speichern</translation>
    </message>
    <message>
        <source>Save each sheet as a PNG picture in a folder</source>
        <translation>Jedes Blatt als PNG-Bild in einem Ordner speichern</translation>
    </message>
    <message>
        <source>Sheet preview</source>
        <translation>Blattvorschau</translation>
    </message>
    <message>
        <source>The first sheet as it will be printed, reduced</source>
        <translation>Das erste Blatt verkleinert, so wie es gedruckt wird</translation>
    </message>
    <message>
        <source>Preview of sheet 1 of %1, 1 problem</source>
        <translation>Vorschau von Blatt 1 von %1, 1 Aufgabe</translation>
    </message>
    <message>
        <source>Preview of sheet 1 of %1, %2 problems</source>
        <translation>Vorschau von Blatt 1 von %1, %2 Aufgaben</translation>
    </message>
    <message>
        <source>%1, with solutions</source>
        <translation>%1, mit Lösungen</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>Schreibweise:</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Untereinander</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Nebeneinander</translation>
    </message>
    <message>
        <source>Form of the problems</source>
        <translation>Schreibweise der Aufgaben</translation>
    </message>
    <message>
        <source>Column: the numbers one above the other, as on paper.
Row: side by side, such as 47 + 12 = ___</source>
        <translation>Untereinander: die Zahlen übereinander, wie auf Papier.
Nebeneinander: in einer Zeile, etwa 47 + 12 = ___</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>times</source>
        <translation>mal</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>geteilt durch</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>Lücke</translation>
    </message>
    <message>
        <source>Example problem: %1 %2 %3 equals %4</source>
        <translation>Beispielaufgabe: %1 %2 %3 gleich %4</translation>
    </message>
</context>
<context>
    <name>winSavePics</name>
    <message>
        <source>Save as Images</source>
        <translation>Als Bilder speichern</translation>
    </message>
    <message>
        <source>Image Width:</source>
        <translation>Bildbreite:</translation>
    </message>
    <message>
        <source>Image Height:</source>
        <translation>Bildhöhe:</translation>
    </message>
    <message>
        <source>Image Set Name:</source>
        <translation>Name der Reihe:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Select destination directory</source>
        <translation>Zielordner wählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Please enter a name for the image set.</source>
        <translation>Bitte geben Sie einen Namen für die Bildreihe ein.</translation>
    </message>
    <message>
        <source>The image set name &quot;%1&quot; cannot be used. The name must not contain &quot;/&quot; or &quot;\&quot; and must not be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Der Name „%1“ kann für die Bildreihe nicht verwendet werden. Der Name darf weder „/“ noch „\“ enthalten und nicht „.“ oder „..“ lauten.</translation>
    </message>
    <message>
        <source>The image width and height must be whole numbers from 1 to %1 pixels.</source>
        <translation>Bildbreite und Bildhöhe müssen ganze Zahlen von 1 bis %1 Pixel sein.</translation>
    </message>
    <message>
        <source>Image Set &quot;%1&quot; already exists.
Do you want to replace it?

An image set with the same name seems to exist already in this location. Replacing it will overwrite the current set.</source>
        <translation>Die Bildreihe „%1“ existiert bereits.
Möchten Sie sie ersetzen?

An diesem Ort scheint schon eine Bildreihe mit demselben Namen zu liegen. Beim Ersetzen wird die vorhandene Reihe überschrieben.</translation>
    </message>
    <message>
        <source>Show Destination Folder...</source>
        <translation>Zielordner zeigen...</translation>
    </message>
    <message>
        <source>Image creation successful.</source>
        <translation>Die Bilder wurden erstellt.</translation>
    </message>
    <message>
        <source>The image set &quot;%1&quot; was successfully created in  &quot;%2&quot;.</source>
        <translation>Die Bildreihe „%1“ wurde in „%2“ erstellt.</translation>
    </message>
    <message>
        <source>The image set &quot;%1&quot; in &quot;%2&quot; is incomplete.
%3</source>
        <translation>Die Bildreihe „%1“ in „%2“ ist unvollständig.
%3</translation>
    </message>
    <message>
        <source>Image width in pixels</source>
        <translation>Bildbreite in Pixeln</translation>
    </message>
    <message>
        <source>Width of each picture in pixels</source>
        <translation>Breite jedes Bildes in Pixeln</translation>
    </message>
    <message>
        <source>Image height in pixels</source>
        <translation>Bildhöhe in Pixeln</translation>
    </message>
    <message>
        <source>Height of each picture in pixels</source>
        <translation>Höhe jedes Bildes in Pixeln</translation>
    </message>
    <message>
        <source>Image set name</source>
        <translation>Name der Bildreihe</translation>
    </message>
    <message>
        <source>The pictures are named after it and numbered</source>
        <translation>Die Bilder erhalten diesen Namen und eine Nummer</translation>
    </message>
    <message>
        <source>Sheets saved</source>
        <translation>Gespeicherte Blätter</translation>
    </message>
    <message>
        <source>Choose a folder and save the pictures there</source>
        <translation>Einen Ordner wählen und die Bilder dort speichern</translation>
    </message>
    <message>
        <source>The image set could not be saved.</source>
        <translation>Die Bildreihe konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Nothing in &quot;%1&quot; was changed.
%2</source>
        <translation>In „%1“ wurde nichts geändert.
%2</translation>
    </message>
</context>
<context>
    <name>ClassList</name>
    <message>
        <source>The file is in UTF-16. Save it as UTF-8 text.</source>
        <translation>Die Datei ist in UTF-16. Speichern Sie sie als UTF-8-Text.</translation>
    </message>
    <message>
        <source>Line %1 holds binary data: this is not a text file.</source>
        <translation>Zeile %1 enthält Binärdaten: Dies ist keine Textdatei.</translation>
    </message>
    <message>
        <source>Line %1 is not UTF-8 text. Save the list as UTF-8.</source>
        <translation>Zeile %1 ist kein UTF-8-Text. Speichern Sie die Liste als UTF-8.</translation>
    </message>
    <message>
        <source>Line %1 holds control characters: this is not a text file.</source>
        <translation>Zeile %1 enthält Steuerzeichen: Dies ist keine Textdatei.</translation>
    </message>
    <message>
        <source>Line %1: the name has %2 characters; a name may have at most %3.</source>
        <translation>Zeile %1: Der Name hat %2 Zeichen; ein Name darf höchstens %3 haben.</translation>
    </message>
    <message>
        <source>Line %1: the list holds more than %2 names.</source>
        <translation>Zeile %1: Die Liste enthält mehr als %2 Namen.</translation>
    </message>
    <message>
        <source>The file holds no names: every line is blank or a comment.</source>
        <translation>Die Datei enthält keine Namen: Jede Zeile ist leer oder ein Kommentar.</translation>
    </message>
    <message>
        <source>The class list could not be read.</source>
        <translation>Die Klassenliste konnte nicht gelesen werden.</translation>
    </message>
</context>
</TS>
