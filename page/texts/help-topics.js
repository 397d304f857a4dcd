// Topics of the help view, German and English in the same order: each a
// category, a question and a one-paragraph answer in plain text.

/** Where the sanctioning body publishes its rule books (shown in the help view). */
export const RULEBOOKS_URL = 'https://www.bdsnet.de/';

const de = [
  {
    cat: 'Einstieg',
    title: 'Wie lege ich ein neues Match an?',
    body: 'Klicken Sie in der Seitenleiste auf "+ Neues Match". Der Assistent führt in drei Schritten durch die Anlage: 1) die Match-Daten mit Name, Level, Disziplin, Datum, Verein, Ort und Anzahl der Stages; 2) die Schießanlage aus der Library wählen oder direkt eine neue anlegen; 3) jeder Stage eine Range der Anlage zuordnen. "Match anlegen ✓" erstellt das Match, speichert es und öffnet das Formular "Allgemein". Ist noch kein Match gespeichert, öffnet sich der Assistent beim Start von selbst.',
  },
  {
    cat: 'Einstieg',
    title: 'Wo finde ich Match-Daten zum Bearbeiten?',
    body: 'Im Menü unter Match-Daten → "Allgemein". Dort bearbeiten Sie Match-Name, Level, Hauptdisziplin, Datum, Ort und Verein, das Club-Logo, die Divisionen und Kategorien (Chips zum An- und Abwählen), die Funktionäre und die Kontakt-Person. Jede Änderung wird gespeichert, sobald Sie ein Feld verlassen.',
  },
  {
    cat: 'Stage-Designer',
    title: 'Wie platziere ich Targets?',
    body: 'Öffnen Sie den Stage-Designer und wechseln Sie in Phase 2 "Targets & Carriers". Wählen Sie links in der Werkzeugleiste ein Werkzeug (Paper Target, Popper, Plate, Carrier …) und klicken Sie dann auf die Range. Das Werkzeug bleibt aktiv, jeder weitere Klick setzt ein weiteres Target. "Werkzeug abwählen" beendet das Platzieren. Bei eingeschaltetem Raster (⊞) rasten die Positionen auf 1/3 m ein.',
  },
  {
    cat: 'Stage-Designer',
    title: 'Wie passe ich Treffer pro Target an?',
    body: 'Klicken Sie ohne aktives Werkzeug auf ein Paper Target. Im Inspector rechts (Tab "Properties") steht das Feld "Treffer erforderlich": 1 bis 9 Treffer, Standard 2. Stahlziele zählen immer 1 Treffer, No-Shoots haben kein Trefferfeld. Die Paper-Slots eines Carriers haben ein eigenes Trefferfeld. Die Schusszahl der Stage folgt sofort.',
  },
  {
    cat: 'Stage-Designer',
    title: 'Wie erstelle ich eine Wand oder Fault-Line?',
    body: 'Wechseln Sie in Phase 3 "Geometrie" und wählen Sie "Wand" oder "Fault Line". Jeder Klick auf die Range setzt einen Punkt der Linie. Doppelklick, Enter oder "Fertig" beenden die Linie, Esc oder "Abbrechen" verwerfen sie; eine Linie braucht mindestens zwei Punkte. Ein Punkt näher als 0,4 m an einem Endpunkt einer bestehenden Linie oder am ersten Punkt der aktuellen Linie rastet genau dort ein, so schließen Ecken und Räume sauber.',
  },
  {
    cat: 'Stage-Designer',
    title: 'Mehrere Objekte gleichzeitig verschieben?',
    body: 'Ziehen Sie ohne aktives Werkzeug mit der linken Maustaste von einer freien Stelle des Canvas ein Auswahlfenster auf. Es wählt alle Targets, Carrier, Startpositionen und Props darin und die Linien, die ganz im Fenster liegen. Ziehen Sie dann eines der gewählten Objekte: Die ganze Gruppe bewegt sich mit und rastet beim Loslassen auf das Raster ein.',
  },
  {
    cat: 'Stage-Designer',
    title: 'Wie kopiere ich Targets?',
    body: 'Wählen Sie ein Objekt oder mehrere (Auswahlfenster) und drücken Sie Strg+C (Mac: Cmd+C). Bewegen Sie die Maus an die gewünschte Stelle der Range und drücken Sie Strg+V: Die Kopie wird an der Cursor-Position eingefügt, auch in einer anderen Stage. Strg+D dupliziert die Auswahl in einem Schritt neben das Original, Strg+Z nimmt das Einfügen zurück. Jede Änderung an einer Stage ist ein Schritt, den Strg+Z zurücknimmt.',
  },
  {
    cat: 'Stage-Designer',
    title: 'Wie linke ich einen Aktivator mit einem Mover?',
    body: 'Geben Sie dem beweglichen Target zuerst im Inspector einen Motion-Typ (z.B. swinger, bobber). Wechseln Sie dann in Phase 4 "Aktivatoren": Klicken Sie zuerst auf den Aktivator (Popper, Plate oder einen Sonderauslöser wie Trittplatte oder Seilzug), danach auf das bewegliche Target oder den Carrier. Die Verknüpfung erscheint als Linie im Canvas und im Briefing; "✕" in der Mover-Liste löst sie wieder.',
  },
  {
    cat: 'Stage-Designer',
    title: 'Was ist ein Reveal-Pair (RP)?',
    body: 'Ein Reveal-Pair ist ein Carrier aus zwei Zielen: einem Mini-Popper als Aktivator und einem IPSC-Target, das erst sichtbar wird, wenn der Popper fällt. Sie finden es in Phase 2 unter "Special Movers" (RP). Es arbeitet von selbst und kann zusätzlich weitere Mover auslösen. Auf dem Stage-Plan verbindet eine gestrichelte blaue Linie mit der Beschriftung "RP" die beiden Ziele.',
  },
  {
    cat: 'Stages',
    title: 'Stage umbenennen oder löschen?',
    body: 'Jeder Stage-Reiter über dem Canvas zeigt kleine Knöpfe, sobald die Maus darüber steht: "✎" benennt die Stage um, "×" löscht sie nach einer Rückfrage (eine Stage bleibt immer erhalten), "‹" und "›" verschieben sie. Reiter lassen sich auch per Drag & Drop umsortieren; die Stages werden dabei neu nummeriert. "+ Stage", "Duplizieren" und "Löschen" im Kopf des Designers wirken auf die aktuelle Stage.',
  },
  {
    cat: 'PDFs',
    title: 'Wie exportiere ich den Stage-Plan als PDF?',
    body: 'Unter "Export & PDFs" erzeugt die Karte "Stage-Plan (1)" ein A4-PDF der aktuellen Stage mit Skizze und Briefing, "Alle Stages" ein Booklet mit einer Seite pro Stage. Dieselben Exporte bietet Phase 5 "Review" im Stage-Designer. In der Desktop-App wählen Sie den Speicherort, im Browser landet die Datei in den Downloads.',
  },
  {
    cat: 'PDFs',
    title: 'Wo lade ich das Club-Logo hoch?',
    body: 'Unter "Allgemein" im Feld "Club-Logo": PNG oder JPG bis 500 KB. Das Logo erscheint oben rechts auf jedem Stage-Plan und im Kopf von Ausschreibung und Sanktionierungsantrag. "✕ Entfernen" nimmt es wieder heraus.',
  },
  {
    cat: 'Validierung',
    title: 'Was bedeuten die Warnungen im Review-Tab?',
    body: 'In Phase 5 "Review" prüft Parcora die aktuelle Stage gegen Regeln von BDS und IPSC: Wertungsziele und No-Shoots, das Verhältnis von Steel zu Paper, Treffer pro Target und Schusszahl, bewegliche Ziele ohne Aktivator, fehlende Range oder Startposition und Elemente außerhalb der Range. Fehler (rot), Warnungen (gelb) und Hinweise stehen im Inspector im Tab "Validation", dessen Zähler Fehler und Warnungen zählt. Die Prüfung ist nur ein Rat: Sie blockiert weder das Speichern noch einen Export.',
  },
];

const en = [
  {
    cat: 'Getting Started',
    title: 'How do I create a new match?',
    body: 'Click "+ New Match" in the sidebar. The wizard takes you through three steps: 1) the match data with name, level, discipline, dates, club, city and number of stages; 2) pick the shooting facility from the library or create a new one on the spot; 3) assign one of the facility\'s ranges to every stage. "Match anlegen ✓" creates the match, saves it and opens the "General" form. When no match has been saved yet, the wizard opens by itself at start.',
  },
  {
    cat: 'Getting Started',
    title: 'Where do I edit match data?',
    body: 'In the menu under Match Data → "General". There you edit the match name, level, main discipline, dates, city and club, the club logo, the divisions and categories (chips that switch on and off), the officials and the contact person. Every change is saved as soon as you leave a field.',
  },
  {
    cat: 'Stage Designer',
    title: 'How do I place targets?',
    body: 'Open the Stage Designer and switch to phase 2 "Targets & Carriers". Choose a tool in the toolbox on the left (paper target, popper, plate, carrier …), then click on the range. The tool stays active, so every further click places another target. "Deselect tool" ends placing. With the grid switched on (⊞), positions snap to 1/3 m.',
  },
  {
    cat: 'Stage Designer',
    title: 'How do I set hits per target?',
    body: 'With no tool active, click a paper target. The inspector on the right ("Properties" tab) shows the field "Hits required": 1 to 9 hits, default 2. Steel targets always count 1 hit, no-shoots have no hits field. The paper slots of a carrier have a hits field of their own. The stage\'s round count follows at once.',
  },
  {
    cat: 'Stage Designer',
    title: 'How do I draw a wall or fault line?',
    body: 'Switch to phase 3 "Geometrie" and choose "Wall" or "Fault Line". Every click on the range adds a point to the line. Double-click, Enter or "Fertig" finishes the line, Esc or "Abbrechen" discards it; a line needs at least two points. A point closer than 0.4 m to an end point of an existing line, or to the first point of the current line, snaps exactly onto it, so corners and closed rooms join cleanly.',
  },
  {
    cat: 'Stage Designer',
    title: 'Move multiple objects at once?',
    body: 'With no tool active, drag a selection window with the left mouse button from an empty spot of the canvas. It selects every target, carrier, start position and prop inside it, and the lines that lie wholly within it. Then drag any of the selected objects: the whole group moves along and snaps to the grid when you let go.',
  },
  {
    cat: 'Stage Designer',
    title: 'How do I copy targets?',
    body: 'Select one object or several (selection window) and press Ctrl+C (Mac: Cmd+C). Move the mouse to the spot you want on the range and press Ctrl+V: the copy is pasted at the cursor position, in another stage too. Ctrl+D duplicates the selection in one step beside the original, Ctrl+Z takes the paste back. Every change to a stage is one step that Ctrl+Z takes back.',
  },
  {
    cat: 'Stage Designer',
    title: 'How do I link an activator to a mover?',
    body: 'First give the moving target a motion type in the inspector (e.g. swinger, bobber). Then switch to phase 4 "Aktivatoren": click the activator first (a popper, a plate or a special activator such as a pressure plate or a rope pull), then the moving target or carrier. The link shows as a line on the canvas and in the briefing; "✕" in the list of movers removes it again.',
  },
  {
    cat: 'Stage Designer',
    title: 'What is a Reveal-Pair (RP)?',
    body: 'A Reveal-Pair is a carrier of two targets: a mini popper as the activator and an IPSC target that only comes into view when the popper falls. You find it in phase 2 under "Special Movers" (RP). It works by itself and can also start further movers. On the stage sheet a dashed blue line labelled "RP" joins the two targets.',
  },
  {
    cat: 'Stages',
    title: 'Rename or delete a stage?',
    body: 'Every stage tab above the canvas shows small buttons when the mouse is over it: "✎" renames the stage, "×" deletes it after a confirmation (one stage always stays), "‹" and "›" move it. Tabs can also be reordered by drag and drop; the stages are renumbered. "+ Stage", "Duplizieren" and "Löschen" in the designer\'s header act on the current stage.',
  },
  {
    cat: 'PDFs',
    title: 'How do I export a stage plan PDF?',
    body: 'Under "Export & PDFs" the card "Stage-Plan (1)" creates an A4 PDF of the current stage with sketch and briefing, "Alle Stages" a booklet with one page per stage. Phase 5 "Review" of the Stage Designer offers the same exports. In the desktop app you choose where to save; in a browser the file goes to your downloads.',
  },
  {
    cat: 'PDFs',
    title: 'Where do I upload the club logo?',
    body: 'In "General", field "Club logo": PNG or JPG up to 500 KB. The logo appears at the top right of every stage sheet and in the header of the match announcement and the sanction application. "✕ Remove" takes it out again.',
  },
  {
    cat: 'Validation',
    title: 'What do the warnings in Review mean?',
    body: 'In phase 5 "Review" Parcora checks the current stage against rules of BDS and IPSC: scoring targets and no-shoots, the ratio of steel to paper, hits per target and round count, moving targets without an activator, a missing range or start position and elements outside the range. Errors (red), warnings (yellow) and notes are listed in the inspector\'s "Validation" tab, whose badge counts the errors and warnings. The check is advice only: it never blocks saving or an export.',
  },
];

/** The help topics of each language, 13 each, in the same order. */
export const HELP_TOPICS = { de, en };
