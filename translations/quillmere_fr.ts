<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Quillmere</source>
        <translation>À propos de Quillmere</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>&lt;b&gt;Author:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Autrice :&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Disclaimer:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Avertissement :&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;font size=&quot;10&quot;&gt;This software is provided as is, without warranty of any kind, express or implied, including but not limited to the warranties of merchantability and fitness for a particular purpose. In no event shall the author or the rights holders be liable for any claim, damages or other liability arising from the use of this software or the inability to use it.&lt;/font&gt;</source>
        <translation>&lt;font size=&quot;10&quot;&gt;Ce logiciel est fourni tel quel, sans garantie d&apos;aucune sorte, expresse ou implicite, y compris, sans s&apos;y limiter, les garanties de qualité marchande et d&apos;adéquation à un usage particulier. En aucun cas l&apos;autrice ou les titulaires des droits ne pourront être tenus responsables de toute réclamation, de tout dommage ou de toute autre responsabilité découlant de l&apos;utilisation de ce logiciel ou de l&apos;impossibilité de l&apos;utiliser.&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Icône du programme</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Crédits</translation>
    </message>
    <message>
        <source>Esc or Ctrl+W closes the window</source>
        <translation>Échap ou Ctrl+W ferme la fenêtre</translation>
    </message>
</context>
<context>
    <name>AppPrefs</name>
    <message>
        <source>Quillmere - Reset Settings?</source>
        <translation>Quillmere – Rétablir les réglages ?</translation>
    </message>
    <message>
        <source>Do you want to revert to the application default settings?

The current application preferences will be overwritten.</source>
        <translation>Voulez-vous revenir aux réglages par défaut du programme ?

Les préférences actuelles du programme seront remplacées.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Not a regular file</source>
        <translation>N’est pas un fichier ordinaire</translation>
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
        <translation>Fiches de calcul</translation>
    </message>
    <message>
        <source>Make printable arithmetic practice sheets</source>
        <translation>Créer des fiches d’exercices de calcul à imprimer</translation>
    </message>
    <message>
        <source>Quillmere Settings</source>
        <translation>Réglages Quillmere</translation>
    </message>
    <message>
        <source>arithmetic;math;maths;worksheet;sums;practice;school;addition;subtraction;multiplication;division</source>
        <extracomment>Search words for the application menu, separated by semicolons.</extracomment>
        <translation>calcul;mathématiques;arithmétique;fiche;exercices;entraînement;école;addition;soustraction;multiplication;division</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>%1 sheets for each of %2 names make %3 sheets; a run makes at most %4.</source>
        <translation>%1 feuilles pour chacun des %2 noms font %3 feuilles ; une série en fait au plus %4.</translation>
    </message>
    <message>
        <source> for 1 name</source>
        <translation> pour 1 nom</translation>
    </message>
    <message>
        <source> for each of %1 names</source>
        <translation> pour chacun des %1 noms</translation>
    </message>
    <message>
        <source>cannot read the class list %1: %2</source>
        <translation>impossible de lire la liste de classe %1 : %2</translation>
    </message>
    <message>
        <source>1 sheet with solutions</source>
        <translation>1 feuille avec solutions</translation>
    </message>
    <message>
        <source>%1 sheets with solutions</source>
        <translation>%1 feuilles avec solutions</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 feuille</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 feuilles</translation>
    </message>
    <message>
        <source>%1 of %2 problems could not be made within the ranges</source>
        <translation>%1 opérations sur %2 n&apos;ont pas pu être formées dans les plages</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>la sortie standard</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Wrote 1 page (%1) to %2</source>
        <translation>1 page (%1) écrite dans %2</translation>
    </message>
    <message>
        <source>Wrote %1 pages (%2) to %3</source>
        <translation>%1 pages (%2) écrites dans %3</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>the picture set &quot;%1&quot; could not be written to %2: %3. Nothing in the folder was changed.</source>
        <translation>la série d&apos;images « %1 » n&apos;a pas pu être écrite dans %2 : %3. Rien n&apos;a été modifié dans le dossier.</translation>
    </message>
    <message>
        <source>the picture set &quot;%1&quot; in %2 is incomplete: %3</source>
        <translation>la série d&apos;images « %1 » dans %2 est incomplète : %3</translation>
    </message>
    <message>
        <source>Wrote 1 picture (%1, %2 pixels) to %3: %4</source>
        <translation>1 image (%1, %2 pixels) écrite dans %3 : %4</translation>
    </message>
    <message>
        <source>Wrote %1 pictures (%2, %3 pixels) to %4: %5 to %6</source>
        <translation>%1 images (%2, %3 pixels) écrites dans %4 : de %5 à %6</translation>
    </message>
    <message>
        <source>Removed %1 older pictures of the set &quot;%2&quot; that the new set does not replace</source>
        <translation>%1 images plus anciennes de la série « %2 », que la nouvelle série ne remplace pas, ont été supprimées</translation>
    </message>
    <message>
        <source>cannot read the settings file %1: %2</source>
        <translation>impossible de lire le fichier de réglages %1 : %2</translation>
    </message>
    <message>
        <source>cannot read the settings file %1</source>
        <translation>impossible de lire le fichier de réglages %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement : %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--class needs a file name.</source>
        <translation>--class demande un nom de fichier.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Option inconnue « %1 ».</translation>
    </message>
    <message>
        <source>--%1 needs --pdf or --png.</source>
        <translation>--%1 demande --pdf ou --png.</translation>
    </message>
    <message>
        <source>Use either --pdf or --png, not both.</source>
        <translation>Indiquer soit --pdf soit --png, pas les deux.</translation>
    </message>
    <message>
        <source>--name and --size go with --png only.</source>
        <translation>--name et --size ne vont qu&apos;avec --png.</translation>
    </message>
    <message>
        <source>Give at most one settings file.</source>
        <translation>Indiquer au plus un fichier de réglages.</translation>
    </message>
    <message>
        <source>--%1 needs a file or folder name.</source>
        <translation>--%1 demande un nom de fichier ou de dossier.</translation>
    </message>
    <message>
        <source>Invalid --name &quot;%1&quot;: the name must not be empty, contain &quot;/&quot; or &quot;\&quot;, or be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>--name « %1 » non valable : le nom ne doit pas être vide, contenir « / » ou « \ », ni être « . » ou « .. ».</translation>
    </message>
    <message>
        <source>Invalid --size &quot;%1&quot;: expected WIDTHxHEIGHT, each from 1 to %2 pixels.</source>
        <translation>--size « %1 » non valable : LARGEURxHAUTEUR attendu, chacune de 1 à %2 pixels.</translation>
    </message>
    <message>
        <source>Invalid --sheets &quot;%1&quot;: expected a whole number from 1 to %2.</source>
        <translation>--sheets « %1 » non valable : un nombre entier de 1 à %2 est attendu.</translation>
    </message>
    <message>
        <source>Use either --solutions or --no-solutions, not both.</source>
        <translation>Indiquer soit --solutions soit --no-solutions, pas les deux.</translation>
    </message>
    <message>
        <source>Invalid --code &quot;%1&quot;: %2</source>
        <translation>--code « %1 » non valable : %2</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>impossible d&apos;écrire sur la sortie standard : %1</translation>
    </message>
    <message>
        <source>Try &quot;quillmere --help&quot; for more.</source>
        <translation>Plus d&apos;informations avec « quillmere --help ».</translation>
    </message>
</context>
<context>
    <name>DistinctProblems</name>
    <message>
        <source>Distinct problems: %1</source>
        <translation>Opérations différentes : %1</translation>
    </message>
    <message>
        <source>Distinct problems: more than the sheet holds</source>
        <translation>Opérations différentes : plus que n&apos;en tient la feuille</translation>
    </message>
    <message>
        <source>Distinct problems: at least %1</source>
        <translation>Opérations différentes : au moins %1</translation>
    </message>
</context>
<context>
    <name>ErrorUtilities</name>
    <message>
        <source>No Error</source>
        <translation>Aucune erreur</translation>
    </message>
    <message>
        <source>Destination does not exist</source>
        <translation>La destination n&apos;existe pas</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>Fichier en cours d&apos;utilisation</translation>
    </message>
    <message>
        <source>Invalid name</source>
        <translation>Nom non valide</translation>
    </message>
    <message>
        <source>FileRef Error %1</source>
        <translation>Erreur de fichier %1</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>N’est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>ExportPdf</name>
    <message>
        <source>Export PDF</source>
        <translation>Exporter en PDF</translation>
    </message>
    <message>
        <source>Exporting PDF...</source>
        <translation>Exportation du PDF...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The PDF file could not be written.</source>
        <translation>Le fichier PDF n&apos;a pas pu être écrit.</translation>
    </message>
</context>
<context>
    <name>FactList</name>
    <message>
        <source>&quot;%1&quot; is not a whole number or a range such as 2-5.</source>
        <translation>« %1 » n&apos;est ni un nombre entier ni une plage comme 2-5.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the numbers of the list go up to %2.</source>
        <translation>« %1 » : les nombres de la liste vont jusqu&apos;à %2.</translation>
    </message>
    <message>
        <source>The list holds at most %1 numbers.</source>
        <translation>La liste compte au plus %1 nombres.</translation>
    </message>
</context>
<context>
    <name>InfoResources</name>
    <message>
        <source>Copyright © %1 %2.
All rights reserved.</source>
        <translation>Copyright © %1 %2.
Tous droits réservés.</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>&amp;Class List...</source>
        <translation>&amp;Liste de classe...</translation>
    </message>
    <message>
        <source>&amp;About Quillmere</source>
        <translation>À &amp;propos de Quillmere</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Load Settings...</source>
        <translation>&amp;Ouvrir des réglages...</translation>
    </message>
    <message>
        <source>&amp;Save Settings...</source>
        <translation>&amp;Enregistrer les réglages...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>Mise en pa&amp;ge...</translation>
    </message>
    <message>
        <source>&amp;Export PDF...</source>
        <translation>E&amp;xporter en PDF...</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>&amp;Préférences...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Faire un &amp;don...</translation>
    </message>
    <message>
        <source>&amp;Check for Update</source>
        <translation>&amp;Rechercher une mise à jour</translation>
    </message>
    <message>
        <source>&amp;Visit Website</source>
        <translation>&amp;Visiter le site web</translation>
    </message>
    <message>
        <source>About Quillmere</source>
        <translation>À &amp;propos de Quillmere</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>&amp;Aperçu avant impression...</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>c&apos;est un périphérique, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a pipe, not a regular file</source>
        <translation>c&apos;est un tube, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file was not finished</source>
        <translation>le fichier n&apos;a pas été terminé</translation>
    </message>
</context>
<context>
    <name>PageLayout</name>
    <message>
        <source>Answers — %1</source>
        <translation>Corrigé — %1</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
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
        <translation>Le document PDF n&apos;a pas pu être commencé.</translation>
    </message>
    <message>
        <source>The PDF document could not be completed.</source>
        <translation>Le document PDF n&apos;a pas pu être terminé.</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Error reading preferences.</source>
        <translation>Erreur de lecture des préférences.</translation>
    </message>
    <message>
        <source>A new preferences file will be created.</source>
        <translation>Un nouveau fichier de préférences sera créé.</translation>
    </message>
    <message>
        <source>Error creating preferences file.</source>
        <translation>Erreur de création du fichier de préférences.</translation>
    </message>
    <message>
        <source>Error: FileRef is NIL</source>
        <translation>Erreur : aucun fichier indiqué</translation>
    </message>
    <message>
        <source>Can&apos;t read preferences because no filename has been set</source>
        <translation>Impossible de lire les préférences : aucun nom de fichier n&apos;est défini</translation>
    </message>
    <message>
        <source>Can&apos;t write preferences because no filename has been set</source>
        <translation>Impossible d&apos;écrire les préférences : aucun nom de fichier n&apos;est défini</translation>
    </message>
    <message>
        <source>Can&apos;t write preferences because none have been set</source>
        <translation>Impossible d&apos;écrire les préférences : aucune n&apos;est définie</translation>
    </message>
    <message>
        <source>can&apos;t write page preferences because no filename has been set</source>
        <translation>Impossible d&apos;écrire la mise en page : aucun nom de fichier n&apos;est défini</translation>
    </message>
    <message>
        <source>couldn&apos;t write page preferences File</source>
        <translation>Le fichier de mise en page n&apos;a pas pu être écrit</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Missing Font</source>
        <translation>Police manquante</translation>
    </message>
    <message>
        <source>The font &quot;%1&quot; is not installed on this system.

The default font will be used instead</source>
        <translation>La police « %1 » n&apos;est pas installée sur ce système.

La police par défaut sera utilisée à la place</translation>
    </message>
    <message>
        <source>Error writing settings file</source>
        <translation>Erreur d&apos;écriture du fichier de réglages</translation>
    </message>
    <message>
        <source>Error reading settings</source>
        <translation>Erreur de lecture des réglages</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>« %1 » : %2</translation>
    </message>
    <message>
        <source>No line is a known setting</source>
        <translation>Aucune ligne n’est un réglage connu</translation>
    </message>
</context>
<context>
    <name>SheetCode</name>
    <message>
        <source>A sheet code has %1 characters from %2.</source>
        <translation>Un code de feuille compte %1 caractères parmi %2.</translation>
    </message>
</context>
<context>
    <name>StoreOutcome</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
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
        <translation>Votre version est à jour.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Your version is newer than the online version.</source>
        <translation>Votre version est plus récente que celle en ligne.</translation>
    </message>
    <message>
        <source>Your version: %1
Online version: %2</source>
        <translation>Votre version : %1
Version en ligne : %2</translation>
    </message>
    <message>
        <source>A new version is available online.</source>
        <translation>Une nouvelle version est disponible en ligne.</translation>
    </message>
    <message>
        <source>Your version: %1
New version: %2</source>
        <translation>Votre version : %1
Nouvelle version : %2</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visiter le site web</translation>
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
        <translation>Corrigé</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Opérations</translation>
    </message>
    <message>
        <source>Answer Key</source>
        <translation>Corrigés</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Font Settings</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Symbol Settings</source>
        <translation>Symboles</translation>
    </message>
    <message>
        <source>Multiply:</source>
        <translation>Fois :</translation>
    </message>
    <message>
        <source>Divide:</source>
        <translation>Division :</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Include development releases</source>
        <translation>Inclure les versions de développement</translation>
    </message>
    <message>
        <source>Check for updates at startup</source>
        <translation>Rechercher au démarrage</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Use HTTP Proxy</source>
        <translation>Utiliser un proxy HTTP</translation>
    </message>
    <message>
        <source>Proxy Server:</source>
        <translation>Serveur proxy :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Proxy Server requires Authentication</source>
        <translation>Le proxy demande une authentification</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Problems on a Sheet</source>
        <translation>Opérations sur une feuille</translation>
    </message>
    <message>
        <source>No repeated problems on a sheet</source>
        <translation>Pas d&apos;opération en double sur une feuille</translation>
    </message>
    <message>
        <source>Each problem appears at most once per sheet. When the ranges allow fewer problems than a sheet holds, each is repeated as few times as possible.</source>
        <translation>Chaque opération figure au plus une fois par feuille. Si les plages permettent moins d&apos;opérations que n&apos;en tient une feuille, chacune est répétée le moins possible.</translation>
    </message>
    <message>
        <source>Addition:</source>
        <translation>Addition :</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Indifférent</translation>
    </message>
    <message>
        <source>No carrying</source>
        <translation>Sans retenue</translation>
    </message>
    <message>
        <source>Carrying in at least one column</source>
        <translation>Avec au moins une retenue</translation>
    </message>
    <message>
        <source>Subtraction:</source>
        <translation>Soustraction :</translation>
    </message>
    <message>
        <source>No borrowing</source>
        <translation>Sans retenue</translation>
    </message>
    <message>
        <source>Borrowing in at least one column</source>
        <translation>Avec au moins une retenue</translation>
    </message>
    <message>
        <source>Fewer trivial problems</source>
        <translation>Moins d&apos;opérations triviales</translation>
    </message>
    <message>
        <source>Leaves out 0 and 1 as factors, 0 as dividend, 1 as divisor and 0 in sums and differences, as long as the ranges allow other problems.</source>
        <translation>Écarte 0 et 1 comme facteurs, 0 comme dividende, 1 comme diviseur et 0 dans les sommes et les différences, tant que les plages permettent d&apos;autres opérations.</translation>
    </message>
    <message>
        <source>Answer Pages</source>
        <translation>Pages de corrigé</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Print a title at the top of every answer page, in place of the name line</source>
        <translation>Imprimer un titre en haut de chaque page de corrigé, à la place de la ligne du nom</translation>
    </message>
    <message>
        <source>The title of the answer pages</source>
        <translation>Le titre des pages de corrigé</translation>
    </message>
    <message>
        <source>Number the problems and their answers</source>
        <translation>Numéroter les opérations et les réponses</translation>
    </message>
    <message>
        <source>Number the problems on every sheet and on its answer page, so that answer 7 belongs to problem 7</source>
        <translation>Numéroter les opérations de chaque feuille et de son corrigé, pour que la réponse 7 corresponde à l&apos;opération 7</translation>
    </message>
    <message>
        <source>Answer pages:</source>
        <translation>Corrigés :</translation>
    </message>
    <message>
        <source>After each sheet</source>
        <translation>Après chaque feuille</translation>
    </message>
    <message>
        <source>All at the end</source>
        <translation>Tous à la fin</translation>
    </message>
    <message>
        <source>Where the answer pages go when printing and exporting: each after its sheet, or all after the last sheet</source>
        <translation>Place des corrigés à l&apos;impression et à l&apos;exportation : chacun après sa feuille, ou tous après la dernière feuille</translation>
    </message>
    <message>
        <source>Sheet Code</source>
        <translation>Code de feuille</translation>
    </message>
    <message>
        <source>Show the code in the footer</source>
        <translation>Afficher le code en pied de page</translation>
    </message>
    <message>
        <source>Every print or export draws a code from which all its problems follow; show it small at the foot of each page</source>
        <translation>Chaque impression ou exportation tire un code dont découlent toutes ses opérations ; l&apos;afficher en petit au bas de chaque page</translation>
    </message>
    <message>
        <source>Make the set of this code again:</source>
        <translation>Refaire la série de ce code :</translation>
    </message>
    <message>
        <source>new set each time</source>
        <translation>nouvelle à chaque fois</translation>
    </message>
    <message>
        <source>Type a code from a page&apos;s footer to print or export exactly that set again, answers included; leave empty for new problems each time</source>
        <translation>Saisir le code d&apos;un pied de page pour imprimer ou exporter exactement la même série, corrigés compris ; laisser vide pour de nouvelles opérations à chaque fois</translation>
    </message>
    <message>
        <source>Preference pages</source>
        <translation>Pages des préférences</translation>
    </message>
    <message>
        <source>Choose the page of settings to show</source>
        <translation>Choisir la page de réglages à afficher</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>The typeface of the problems</source>
        <translation>La police des opérations</translation>
    </message>
    <message>
        <source>Draw the problems in bold</source>
        <translation>Afficher les opérations en gras</translation>
    </message>
    <message>
        <source>Draw the problems in italics</source>
        <translation>Afficher les opérations en italique</translation>
    </message>
    <message>
        <source>Multiplication sign</source>
        <translation>Signe de multiplication</translation>
    </message>
    <message>
        <source>The sign written for multiplication</source>
        <translation>Le signe écrit pour les multiplications</translation>
    </message>
    <message>
        <source>Division sign</source>
        <translation>Signe de division</translation>
    </message>
    <message>
        <source>The sign written for division</source>
        <translation>Le signe écrit pour les divisions</translation>
    </message>
    <message>
        <source>Multiplication example</source>
        <translation>Exemple de multiplication</translation>
    </message>
    <message>
        <source>A multiplication in the chosen font and sign</source>
        <translation>Une multiplication avec la police et le signe choisis</translation>
    </message>
    <message>
        <source>Division example</source>
        <translation>Exemple de division</translation>
    </message>
    <message>
        <source>A division in the chosen font and sign</source>
        <translation>Une division avec la police et le signe choisis</translation>
    </message>
    <message>
        <source>Check for updates now</source>
        <translation>Rechercher une mise à jour maintenant</translation>
    </message>
    <message>
        <source>Look for a newer version now, with the settings shown here</source>
        <translation>Chercher maintenant une version plus récente, avec les réglages affichés ici</translation>
    </message>
    <message>
        <source>Also tell of test versions that are not final yet</source>
        <translation>Signaler aussi les versions d&apos;essai qui ne sont pas encore définitives</translation>
    </message>
    <message>
        <source>Look for a newer version each time the program starts</source>
        <translation>Chercher une version plus récente à chaque démarrage du programme</translation>
    </message>
    <message>
        <source>Use HTTP proxy</source>
        <translation>Utiliser un proxy HTTP</translation>
    </message>
    <message>
        <source>Reach the update server through a proxy server</source>
        <translation>Joindre le serveur de mises à jour par un serveur proxy</translation>
    </message>
    <message>
        <source>Proxy server</source>
        <translation>Serveur proxy</translation>
    </message>
    <message>
        <source>Host name or address of the proxy server</source>
        <translation>Nom d&apos;hôte ou adresse du serveur proxy</translation>
    </message>
    <message>
        <source>Proxy port</source>
        <translation>Port du proxy</translation>
    </message>
    <message>
        <source>Port number of the proxy server</source>
        <translation>Numéro de port du serveur proxy</translation>
    </message>
    <message>
        <source>Proxy server requires authentication</source>
        <translation>Le proxy demande une authentification</translation>
    </message>
    <message>
        <source>The proxy server asks for a user name and password</source>
        <translation>Le serveur proxy demande un nom d&apos;utilisateur et un mot de passe</translation>
    </message>
    <message>
        <source>Proxy user name</source>
        <translation>Nom d&apos;utilisateur du proxy</translation>
    </message>
    <message>
        <source>User name for the proxy server</source>
        <translation>Nom d&apos;utilisateur pour le serveur proxy</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Mot de passe du proxy</translation>
    </message>
    <message>
        <source>Addition, carrying</source>
        <translation>Addition, retenue</translation>
    </message>
    <message>
        <source>Subtraction, borrowing</source>
        <translation>Soustraction, retenue</translation>
    </message>
    <message>
        <source>Title on answer pages</source>
        <translation>Titre sur les pages de corrigé</translation>
    </message>
    <message>
        <source>Answer page title</source>
        <translation>Titre des pages de corrigé</translation>
    </message>
    <message>
        <source>Place of the answer pages</source>
        <translation>Place des corrigés</translation>
    </message>
    <message>
        <source>Show the sheet code in the footer</source>
        <translation>Afficher le code de feuille en pied de page</translation>
    </message>
    <message>
        <source>Sheet code to make again</source>
        <translation>Code de feuille à refaire</translation>
    </message>
    <message>
        <source>Empty: new problems each time</source>
        <translation>Vide : nouvelles opérations à chaque fois</translation>
    </message>
    <message>
        <source>Close and leave the preferences as they were</source>
        <translation>Fermer sans modifier les préférences</translation>
    </message>
    <message>
        <source>Keep the changes and close</source>
        <translation>Appliquer les modifications et fermer</translation>
    </message>
    <message>
        <source>Example problem: %1 %2 %3</source>
        <translation>Exemple d&apos;opération : %1 %2 %3</translation>
    </message>
    <message>
        <source>Password for the proxy server. It is stored scrambled, not encrypted, in the preferences file, which only your user account can read.</source>
        <translation>Mot de passe pour le serveur proxy. Il est enregistré brouillé, non chiffré, dans le fichier de préférences, que seul votre compte utilisateur peut lire.</translation>
    </message>
    <message>
        <source>Missing number</source>
        <translation>Nombre manquant</translation>
    </message>
    <message>
        <source>Decimal places</source>
        <translation>Décimales</translation>
    </message>
    <message>
        <source>Times tables</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Empty: the bottom number&apos;s range applies</source>
        <translation>Vide : la plage du nombre du bas s&apos;applique</translation>
    </message>
    <message>
        <source>Carrying column by column as on paper, decimal places included. With a negative number the work a child does counts: when the signs agree the numbers without their signs are added, otherwise the smaller is taken from the larger, so -50 + 33 is worked as 50 - 33 and its borrowing counts.</source>
        <translation>Retenues colonne par colonne comme sur papier, décimales comprises. Avec un nombre négatif, c&apos;est le calcul de l&apos;enfant qui compte : si les signes sont les mêmes, on additionne les nombres sans leur signe, sinon on soustrait le plus petit du plus grand ; -50 + 33 se calcule donc comme 50 - 33, et sa retenue compte.</translation>
    </message>
    <message>
        <source>Borrowing column by column as on paper, decimal places included. With a negative number the work a child does counts: when the signs differ the numbers without their signs are added, so 13 - (-31) is worked as 13 + 31 and its carrying counts; otherwise the smaller is taken from the larger.</source>
        <translation>Retenues colonne par colonne comme sur papier, décimales comprises. Avec un nombre négatif, c&apos;est le calcul de l&apos;enfant qui compte : si les signes diffèrent, on additionne les nombres sans leur signe, 13 - (-31) se calcule donc comme 13 + 31, et sa retenue compte ; sinon on soustrait le plus petit du plus grand.</translation>
    </message>
    <message>
        <source>Kinds of Problems</source>
        <translation>Types d&apos;opérations</translation>
    </message>
    <message>
        <source>Missing number:</source>
        <translation>À trouver :</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Top number</source>
        <translation>Nombre du haut</translation>
    </message>
    <message>
        <source>Bottom number</source>
        <translation>Nombre du bas</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Au hasard</translation>
    </message>
    <message>
        <source>Which number of each problem is left blank for the child to find; Mixed picks one at random for each problem. The answer pages write it in.</source>
        <translation>Le nombre de chaque opération laissé en blanc, que l&apos;enfant doit trouver ; Au hasard le tire pour chaque opération. Les corrigés l&apos;écrivent.</translation>
    </message>
    <message>
        <source>Decimal places:</source>
        <translation>Décimales :</translation>
    </message>
    <message>
        <source>Places after the decimal point of the numbers and results; 0 for whole numbers. The number ranges in the main window take as many places.</source>
        <translation>Chiffres après la virgule des nombres et des résultats ; 0 pour des nombres entiers. Les plages de nombres de la fenêtre principale en acceptent autant.</translation>
    </message>
    <message>
        <source>Times tables:</source>
        <translation>Tables :</translation>
    </message>
    <message>
        <source>e.g. 3, 4, 7 or 2-5</source>
        <translation>ex. 3, 4, 7 ou 2-5</translation>
    </message>
    <message>
        <source>Numbers to multiply by and divide by, such as 3, 4, 7 or 2-5; each comes up equally often. Empty: the bottom number&apos;s range applies.</source>
        <translation>Nombres par lesquels on multiplie et on divise, par exemple 3, 4, 7 ou 2-5 ; chacun revient aussi souvent. Vide : la plage du nombre du bas s&apos;applique.</translation>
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
        <translation>Aide</translation>
    </message>
    <message>
        <source>&lt;b&gt;The help text could not be found.&lt;/b&gt;

It is read from the file &quot;%1&quot; in the folder &quot;%2&quot;. Installing the program again puts it back.</source>
        <translation>&lt;b&gt;Le texte d&apos;aide est introuvable.&lt;/b&gt;

Il est lu dans le fichier « %1 » du dossier « %2 ». Réinstaller le programme le remet en place.</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Texte d&apos;aide</translation>
    </message>
    <message>
        <source>Esc or Ctrl+W closes the window</source>
        <translation>Échap ou Ctrl+W ferme la fenêtre</translation>
    </message>
</context>
<context>
    <name>winMain</name>
    <message>
        <source>1 name</source>
        <translation>1 nom</translation>
    </message>
    <message>
        <source>%1 names</source>
        <translation>%1 noms</translation>
    </message>
    <message>
        <source>Class List</source>
        <translation>Liste de classe</translation>
    </message>
    <message>
        <source>The class list &quot;%1&quot; holds %2.</source>
        <translation>La liste de classe « %1 » contient %2.</translation>
    </message>
    <message>
        <source>Printing, the PDF and the pictures make one copy of the set for each name, in list order.</source>
        <translation>L&apos;impression, le PDF et les images font un exemplaire de la série pour chaque nom, dans l&apos;ordre de la liste.</translation>
    </message>
    <message>
        <source>Choose Another List...</source>
        <translation>Choisir une autre liste...</translation>
    </message>
    <message>
        <source>No Class List</source>
        <translation>Pas de liste de classe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Select a text file with one name a line</source>
        <translation>Choisissez un fichier texte avec un nom par ligne</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Fichiers texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Read %1 from &quot;%2&quot;.</source>
        <translation>Lu dans « %2 » : %1.</translation>
    </message>
    <message>
        <source>Printing, the PDF and the pictures now make one copy of the set for each name, in list order, with the name on its sheets.</source>
        <translation>L&apos;impression, le PDF et les images font désormais un exemplaire de la série pour chaque nom, dans l&apos;ordre de la liste, avec le nom sur ses feuilles.</translation>
    </message>
    <message>
        <source>Math Settings</source>
        <translation>Calculs</translation>
    </message>
    <message>
        <source>Print Settings</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Top Operand:</source>
        <translation>Nombre du haut :</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min :</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max :</translation>
    </message>
    <message>
        <source>Bottom Operand:</source>
        <translation>Nombre du bas :</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Résultat :</translation>
    </message>
    <message>
        <source>Operator(s):</source>
        <translation>Opération(s) :</translation>
    </message>
    <message>
        <source>Refresh Example</source>
        <translation>Autre exemple</translation>
    </message>
    <message>
        <source>How many different problems the ranges, operators and problem options allow; a sheet without repeats can hold that many.</source>
        <translation>Nombre d&apos;opérations différentes que permettent les plages, les opérations choisies et leurs options ; une feuille sans répétition peut en contenir autant.</translation>
    </message>
    <message>
        <source>Include Name Field</source>
        <translation>Ligne pour le nom</translation>
    </message>
    <message>
        <source>Include Page Numbers</source>
        <translation>Numéros de page</translation>
    </message>
    <message>
        <source>Columns per Sheet:</source>
        <translation>Colonnes :</translation>
    </message>
    <message>
        <source>No. of Sheets:</source>
        <translation>Nombre de feuilles :</translation>
    </message>
    <message>
        <source>Include Solutions</source>
        <translation>Avec les corrigés</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Mise en page...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Save Sheets as Images...</source>
        <translation>Enregistrer en images...</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Aperçu :</translation>
    </message>
    <message>
        <source>Select a filename and destination for the current settings</source>
        <translation>Choisissez un nom et un emplacement pour les réglages actuels</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Ouvrir des réglages</translation>
    </message>
    <message>
        <source>Select a settings file to be loaded</source>
        <translation>Choisissez le fichier de réglages à ouvrir</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Top operand, minimum</source>
        <translation>Nombre du haut, minimum</translation>
    </message>
    <message>
        <source>Smallest number for the top operand</source>
        <translation>Plus petite valeur du nombre du haut</translation>
    </message>
    <message>
        <source>Top operand, maximum</source>
        <translation>Nombre du haut, maximum</translation>
    </message>
    <message>
        <source>Largest number for the top operand</source>
        <translation>Plus grande valeur du nombre du haut</translation>
    </message>
    <message>
        <source>Bottom operand, minimum</source>
        <translation>Nombre du bas, minimum</translation>
    </message>
    <message>
        <source>Smallest number for the bottom operand</source>
        <translation>Plus petite valeur du nombre du bas</translation>
    </message>
    <message>
        <source>Bottom operand, maximum</source>
        <translation>Nombre du bas, maximum</translation>
    </message>
    <message>
        <source>Largest number for the bottom operand</source>
        <translation>Plus grande valeur du nombre du bas</translation>
    </message>
    <message>
        <source>Result range typed in</source>
        <translation>Saisir la plage de résultats</translation>
    </message>
    <message>
        <source>Checked: you type the smallest and largest result. Unchecked: the program works the result range out from the operands.</source>
        <translation>Cochée : vous saisissez le plus petit et le plus grand résultat. Décochée : le programme calcule la plage de résultats à partir des deux nombres.</translation>
    </message>
    <message>
        <source>Checked: you type the result range.
Unchecked: the program works it out from the operands.</source>
        <translation>Cochée : vous saisissez la plage de résultats.
Décochée : le programme la calcule à partir des deux nombres.</translation>
    </message>
    <message>
        <source>Result, minimum</source>
        <translation>Résultat, minimum</translation>
    </message>
    <message>
        <source>Smallest result a problem may have</source>
        <translation>Plus petit résultat permis pour une opération</translation>
    </message>
    <message>
        <source>Result, maximum</source>
        <translation>Résultat, maximum</translation>
    </message>
    <message>
        <source>Largest result a problem may have</source>
        <translation>Plus grand résultat permis pour une opération</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Opérations</translation>
    </message>
    <message>
        <source>Which kinds of problems the sheets hold</source>
        <translation>Les types d&apos;opérations que contiennent les feuilles</translation>
    </message>
    <message>
        <source>Refresh example</source>
        <translation>Autre exemple</translation>
    </message>
    <message>
        <source>New example problem and new problems in the preview</source>
        <translation>Nouvel exemple et nouvelles opérations dans l&apos;aperçu</translation>
    </message>
    <message>
        <source>Example problem</source>
        <translation>Exemple d&apos;opération</translation>
    </message>
    <message>
        <source>A problem made with these settings</source>
        <translation>Une opération créée avec ces réglages</translation>
    </message>
    <message>
        <source>Include name field</source>
        <translation>Avec ligne pour le nom</translation>
    </message>
    <message>
        <source>A line for the pupil&apos;s name at the top of each sheet</source>
        <translation>Une ligne pour le nom de l&apos;élève en haut de chaque feuille</translation>
    </message>
    <message>
        <source>Include page numbers</source>
        <translation>Avec numéros de page</translation>
    </message>
    <message>
        <source>The page number at the foot of each sheet</source>
        <translation>Le numéro de page au bas de chaque feuille</translation>
    </message>
    <message>
        <source>Columns per sheet</source>
        <translation>Colonnes par feuille</translation>
    </message>
    <message>
        <source>From 1 to 9</source>
        <translation>De 1 à 9</translation>
    </message>
    <message>
        <source>Columns of problems on a sheet, 1 to 9</source>
        <translation>Colonnes d&apos;opérations sur une feuille, de 1 à 9</translation>
    </message>
    <message>
        <source>Number of sheets</source>
        <translation>Nombre de feuilles</translation>
    </message>
    <message>
        <source>From 1 to 99</source>
        <translation>De 1 à 99</translation>
    </message>
    <message>
        <source>Sheets to print or save, 1 to 99, each with new problems</source>
        <translation>Feuilles à imprimer ou enregistrer, de 1 à 99, chacune avec de nouvelles opérations</translation>
    </message>
    <message>
        <source>Include solutions</source>
        <translation>Avec les corrigés</translation>
    </message>
    <message>
        <source>Answer pages with the results as well</source>
        <translation>Des pages de corrigé avec les résultats en plus</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Paper size, orientation and margins</source>
        <translation>Format du papier, orientation et marges</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print the sheets</source>
        <translation>Imprimer les feuilles</translation>
    </message>
    <message>
        <source>Save sheets as images</source>
        <translation>Enregistrer les feuilles en images</translation>
    </message>
    <message>
        <source>Save each sheet as a PNG picture in a folder</source>
        <translation>Enregistrer chaque feuille en image PNG dans un dossier</translation>
    </message>
    <message>
        <source>Sheet preview</source>
        <translation>Aperçu de la feuille</translation>
    </message>
    <message>
        <source>The first sheet as it will be printed, reduced</source>
        <translation>La première feuille telle qu&apos;elle sera imprimée, en réduit</translation>
    </message>
    <message>
        <source>Preview of sheet 1 of %1, 1 problem</source>
        <translation>Aperçu de la feuille 1 sur %1, 1 opération</translation>
    </message>
    <message>
        <source>Preview of sheet 1 of %1, %2 problems</source>
        <translation>Aperçu de la feuille 1 sur %1, %2 opérations</translation>
    </message>
    <message>
        <source>%1, with solutions</source>
        <translation>%1, avec corrigés</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>Disposition :</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>En colonne</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>En ligne</translation>
    </message>
    <message>
        <source>Form of the problems</source>
        <translation>Disposition des opérations</translation>
    </message>
    <message>
        <source>Column: the numbers one above the other, as on paper.
Row: side by side, such as 47 + 12 = ___</source>
        <translation>En colonne : les nombres l&apos;un sous l&apos;autre, comme sur papier.
En ligne : côte à côte, par exemple 47 + 12 = ___</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>moins</translation>
    </message>
    <message>
        <source>times</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>divisé par</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>case vide</translation>
    </message>
    <message>
        <source>Example problem: %1 %2 %3 equals %4</source>
        <translation>Exemple d&apos;opération : %1 %2 %3 égale %4</translation>
    </message>
</context>
<context>
    <name>winSavePics</name>
    <message>
        <source>Save as Images</source>
        <translation>Enregistrer en images</translation>
    </message>
    <message>
        <source>Image Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Image Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Image Set Name:</source>
        <translation>Nom de la série :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Select destination directory</source>
        <translation>Choisir le dossier de destination</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Please enter a name for the image set.</source>
        <translation>Veuillez saisir un nom pour la série d&apos;images.</translation>
    </message>
    <message>
        <source>The image set name &quot;%1&quot; cannot be used. The name must not contain &quot;/&quot; or &quot;\&quot; and must not be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Le nom de série « %1 » ne peut pas être utilisé. Le nom ne doit contenir ni « / » ni « \ » et ne doit pas être « . » ou « .. ».</translation>
    </message>
    <message>
        <source>The image width and height must be whole numbers from 1 to %1 pixels.</source>
        <translation>La largeur et la hauteur de l&apos;image doivent être des nombres entiers de 1 à %1 pixels.</translation>
    </message>
    <message>
        <source>Image Set &quot;%1&quot; already exists.
Do you want to replace it?

An image set with the same name seems to exist already in this location. Replacing it will overwrite the current set.</source>
        <translation>La série d&apos;images « %1 » existe déjà.
Voulez-vous la remplacer ?

Une série d&apos;images du même nom semble déjà se trouver à cet emplacement. La remplacer écrasera la série existante.</translation>
    </message>
    <message>
        <source>Show Destination Folder...</source>
        <translation>Afficher le dossier...</translation>
    </message>
    <message>
        <source>Image creation successful.</source>
        <translation>Les images ont été créées.</translation>
    </message>
    <message>
        <source>The image set &quot;%1&quot; was successfully created in  &quot;%2&quot;.</source>
        <translation>La série d&apos;images « %1 » a été créée dans « %2 ».</translation>
    </message>
    <message>
        <source>The image set &quot;%1&quot; in &quot;%2&quot; is incomplete.
%3</source>
        <translation>La série d&apos;images « %1 » dans « %2 » est incomplète.
%3</translation>
    </message>
    <message>
        <source>Image width in pixels</source>
        <translation>Largeur de l&apos;image en pixels</translation>
    </message>
    <message>
        <source>Width of each picture in pixels</source>
        <translation>Largeur de chaque image en pixels</translation>
    </message>
    <message>
        <source>Image height in pixels</source>
        <translation>Hauteur de l&apos;image en pixels</translation>
    </message>
    <message>
        <source>Height of each picture in pixels</source>
        <translation>Hauteur de chaque image en pixels</translation>
    </message>
    <message>
        <source>Image set name</source>
        <translation>Nom de la série d&apos;images</translation>
    </message>
    <message>
        <source>The pictures are named after it and numbered</source>
        <translation>Les images portent ce nom, suivi d&apos;un numéro</translation>
    </message>
    <message>
        <source>Sheets saved</source>
        <translation>Feuilles enregistrées</translation>
    </message>
    <message>
        <source>Choose a folder and save the pictures there</source>
        <translation>Choisir un dossier et y enregistrer les images</translation>
    </message>
    <message>
        <source>The image set could not be saved.</source>
        <translation>La série d&apos;images n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>Nothing in &quot;%1&quot; was changed.
%2</source>
        <translation>Rien n&apos;a été modifié dans « %1 ».
%2</translation>
    </message>
</context>
<context>
    <name>ClassList</name>
    <message>
        <source>The file is in UTF-16. Save it as UTF-8 text.</source>
        <translation>Le fichier est en UTF-16. Enregistrez-le en texte UTF-8.</translation>
    </message>
    <message>
        <source>Line %1 holds binary data: this is not a text file.</source>
        <translation>La ligne %1 contient des données binaires : ce n&apos;est pas un fichier texte.</translation>
    </message>
    <message>
        <source>Line %1 is not UTF-8 text. Save the list as UTF-8.</source>
        <translation>La ligne %1 n&apos;est pas du texte UTF-8. Enregistrez la liste en UTF-8.</translation>
    </message>
    <message>
        <source>Line %1 holds control characters: this is not a text file.</source>
        <translation>La ligne %1 contient des caractères de contrôle : ce n&apos;est pas un fichier texte.</translation>
    </message>
    <message>
        <source>Line %1: the name has %2 characters; a name may have at most %3.</source>
        <translation>Ligne %1 : le nom compte %2 caractères ; un nom peut en compter au plus %3.</translation>
    </message>
    <message>
        <source>Line %1: the list holds more than %2 names.</source>
        <translation>Ligne %1 : la liste contient plus de %2 noms.</translation>
    </message>
    <message>
        <source>The file holds no names: every line is blank or a comment.</source>
        <translation>Le fichier ne contient aucun nom : chaque ligne est vide ou un commentaire.</translation>
    </message>
    <message>
        <source>The class list could not be read.</source>
        <translation>La liste de classe n&apos;a pas pu être lue.</translation>
    </message>
</context>
</TS>
