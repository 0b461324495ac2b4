<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Velmora</name>
    <message>
        <source>Radius of receptive field</source>
        <translation>Radius des rezeptiven Feldes</translation>
    </message>
    <message>
        <source>Dendritic attenuation (exponential decay constant)</source>
        <translation>Dendritische Dämpfung (exponentielle Abklingkonstante)</translation>
    </message>
    <message>
        <source>Distance to soma</source>
        <translation>Abstand zum Soma</translation>
    </message>
    <message>
        <source>Parameter #1</source>
        <translation>Parameter Nr. 1</translation>
    </message>
    <message>
        <source>Parameter #2</source>
        <translation>Parameter Nr. 2</translation>
    </message>
    <message>
        <source>Create neuron</source>
        <translation>Neuron erzeugen</translation>
    </message>
    <message>
        <source>Reset neuron  settings</source>
        <translation>Neuron-Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Stimulus type</source>
        <translation>Reiztyp</translation>
    </message>
    <message>
        <source>Circular stimulus</source>
        <translation>Kreisförmiger Reiz</translation>
    </message>
    <message>
        <source>Grating stimulus</source>
        <translation>Gitterreiz</translation>
    </message>
    <message>
        <source>Size of stimulus</source>
        <translation>Größe des Reizes</translation>
    </message>
    <message>
        <source>Stimulus X offset</source>
        <translation>X-Versatz des Reizes</translation>
    </message>
    <message>
        <source>Stimulus Y offset</source>
        <translation>Y-Versatz des Reizes</translation>
    </message>
    <message>
        <source>Rotation of stimulus (degrees)</source>
        <translation>Drehung des Reizes (Grad)</translation>
    </message>
    <message>
        <source>Create stimulus</source>
        <translation>Reiz erzeugen</translation>
    </message>
    <message>
        <source>Inverted stimulus</source>
        <translation>Umgekehrter Reiz</translation>
    </message>
    <message>
        <source>Reset stimulus  settings</source>
        <translation>Reiz-Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Range of PSTH output for calculation of average spike frequency</source>
        <translation>Bereich der PSTH-Ausgabe für die mittlere Spikefrequenz</translation>
    </message>
    <message>
        <source>begin from (PSTH output starting point)</source>
        <translation>beginnen bei (Startpunkt der PSTH-Ausgabe)</translation>
    </message>
    <message>
        <source>end at (PSTH output ending point)</source>
        <translation>enden bei (Endpunkt der PSTH-Ausgabe)</translation>
    </message>
    <message>
        <source>Run experiment</source>
        <translation>Experiment starten</translation>
    </message>
    <message>
        <source>Stop experiment</source>
        <translation>Experiment anhalten</translation>
    </message>
    <message>
        <source>Experiment progress</source>
        <translation>Fortschritt des Experiments</translation>
    </message>
    <message>
        <source>Reset circular experiment settings</source>
        <translation>Einstellungen des Kreisexperiments zurücksetzen</translation>
    </message>
    <message>
        <source>Spontaneous activity</source>
        <translation>Spontanaktivität</translation>
    </message>
    <message>
        <source>Time scale</source>
        <translation>Zeitskala</translation>
    </message>
    <message>
        <source>Calculate peri-stimulus-time-histogram (PSTH)</source>
        <translation>Peristimulus-Zeithistogramm (PSTH) berechnen</translation>
    </message>
    <message>
        <source>Reset PSTH settings</source>
        <translation>PSTH-Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Receptive field</source>
        <translation>Rezeptives Feld</translation>
    </message>
    <message>
        <source>Stimulus</source>
        <translation>Reiz</translation>
    </message>
    <message>
        <source>Circular stimulus of variable radius experiment</source>
        <translation>Experiment mit kreisförmigem Reiz variablen Radius</translation>
    </message>
    <message>
        <source>Peri-stimulus-time-histogram (PSTH)</source>
        <translation>Peristimulus-Zeithistogramm (PSTH)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Experiment</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>PSTH</source>
        <translation>PSTH</translation>
    </message>
    <message>
        <source>Lit by the stimulus</source>
        <translation>Vom Reiz beleuchtet</translation>
    </message>
    <message>
        <source>Time (time units)</source>
        <translation>Zeit (Zeiteinheiten)</translation>
    </message>
    <message>
        <source>Spike frequency (spikes/s)</source>
        <translation>Spikefrequenz (Spikes/s)</translation>
    </message>
    <message>
        <source>Radius of stimulus (pixels)</source>
        <translation>Radius des Reizes (Pixel)</translation>
    </message>
    <message>
        <source>Average spike frequency (spikes/s)</source>
        <translation>Mittlere Spikefrequenz (Spikes/s)</translation>
    </message>
    <message>
        <source>Color markings and their meanings</source>
        <translation>Farbmarkierungen und ihre Bedeutung</translation>
    </message>
    <message>
        <source>Peri-stimulus-time-histogram (PSTH):</source>
        <translation>Peristimulus-Zeithistogramm (PSTH):</translation>
    </message>
    <message>
        <source>signal ON (yellow)</source>
        <translation>Signal AN (gelb)</translation>
    </message>
    <message>
        <source>signal ON (sky blue)</source>
        <translation>Signal AN (himmelblau)</translation>
    </message>
    <message>
        <source>signal OFF (gray)</source>
        <translation>Signal AUS (grau)</translation>
    </message>
    <message>
        <source>Stimulus signal field (white)</source>
        <translation>Reizsignalfeld (weiß)</translation>
    </message>
    <message>
        <source>Receptive field of the neuron:</source>
        <translation>Rezeptives Feld des Neurons:</translation>
    </message>
    <message>
        <source>ON field (green)</source>
        <translation>ON-Feld (grün)</translation>
    </message>
    <message>
        <source>OFF field (red)</source>
        <translation>OFF-Feld (rot)</translation>
    </message>
    <message>
        <source>end of field (blue)</source>
        <translation>Feldende (blau)</translation>
    </message>
    <message>
        <source>ON field (blue)</source>
        <translation>ON-Feld (blau)</translation>
    </message>
    <message>
        <source>OFF field (orange)</source>
        <translation>OFF-Feld (orange)</translation>
    </message>
    <message>
        <source>end of field (yellow)</source>
        <translation>Feldende (gelb)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Spike frequency</source>
        <translation>Spikefrequenz</translation>
    </message>
    <message>
        <source>Radius of stimulus</source>
        <translation>Radius des Reizes</translation>
    </message>
    <message>
        <source>Average spike frequency</source>
        <translation>Mittlere Spikefrequenz</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Load neuron parameters</source>
        <translation>Neuronparameter &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Save neuron parameters</source>
        <translation>Neuronparameter &amp;speichern</translation>
    </message>
    <message>
        <source>Save neu&amp;ron receptive field image</source>
        <translation>Bild des &amp;rezeptiven Feldes speichern</translation>
    </message>
    <message>
        <source>Save s&amp;timulus image</source>
        <translation>Rei&amp;zbild speichern</translation>
    </message>
    <message>
        <source>Save &amp;PSTH image</source>
        <translation>&amp;PSTH-Bild speichern</translation>
    </message>
    <message>
        <source>Save PSTH &amp;data</source>
        <translation>PSTH-&amp;Daten speichern</translation>
    </message>
    <message>
        <source>Save PSTH data as &amp;CSV</source>
        <translation>PSTH-Daten als &amp;CSV speichern</translation>
    </message>
    <message>
        <source>Save experiment res&amp;ults</source>
        <translation>&amp;Ergebnisse des Experiments speichern</translation>
    </message>
    <message>
        <source>Save experiment ima&amp;ge</source>
        <translation>Bild des E&amp;xperiments speichern</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Copy neu&amp;ron receptive field image to clipboard</source>
        <translation>Bild des &amp;rezeptiven Feldes in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy s&amp;timulus image to clipboard</source>
        <translation>Rei&amp;zbild in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;PSTH image to clipboard</source>
        <translation>&amp;PSTH-Bild in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy PSTH &amp;data to clipboard</source>
        <translation>PSTH-&amp;Daten in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>Benutzer&amp;handbuch</translation>
    </message>
    <message>
        <source>&amp;Lessons</source>
        <translation>&amp;Lektionen</translation>
    </message>
    <message>
        <source>No lesson files are installed</source>
        <translation>Es sind keine Lektionsdateien installiert</translation>
    </message>
    <message>
        <source>Velmora user guide</source>
        <translation>Velmora-Benutzerhandbuch</translation>
    </message>
    <message>
        <source>WINDOW_LANGUAGE</source>
        <translation>de</translation>
    </message>
    <message>
        <source>A small disc on the ON centre: the cell fires far above its resting rate</source>
        <translation>Eine kleine Scheibe auf dem ON-Zentrum: Die Zelle feuert weit über ihrer Ruherate</translation>
    </message>
    <message>
        <source>A deeper soma turns the centre OFF: the same disc silences the cell</source>
        <translation>Ein tieferes Soma macht das Zentrum zu OFF: Dieselbe Scheibe bringt die Zelle zum Schweigen</translation>
    </message>
    <message>
        <source>A vertical grating: compare it with the horizontal one</source>
        <translation>Ein senkrechtes Gitter: Vergleichen Sie es mit dem waagerechten</translation>
    </message>
    <message>
        <source>A horizontal grating: a centre-surround cell prefers no orientation</source>
        <translation>Ein waagerechtes Gitter: Eine Zentrum-Umfeld-Zelle bevorzugt keine Orientierung</translation>
    </message>
    <message>
        <source>An inverted disc lights only the OFF surround: the cell is inhibited</source>
        <translation>Eine umgekehrte Scheibe beleuchtet nur das OFF-Umfeld: Die Zelle wird gehemmt</translation>
    </message>
    <message>
        <source>Run the experiment: the response grows with the disc, then falls</source>
        <translation>Starten Sie das Experiment: Die Antwort wächst mit der Scheibe und fällt dann</translation>
    </message>
    <message>
        <source>&amp;Colour-blind-safe palette</source>
        <translation>&amp;Farbenblind-sichere Palette</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Please enter value from %1 to %2</source>
        <translation>Bitte einen Wert von %1 bis %2 eingeben</translation>
    </message>
    <message>
        <source>Error: stimulus does not cover the receptive field of neuron.</source>
        <translation>Fehler: Der Reiz deckt das rezeptive Feld des Neurons nicht ab.</translation>
    </message>
    <message>
        <source>Receptive field picture</source>
        <translation>Bild des rezeptiven Feldes</translation>
    </message>
    <message>
        <source>Stimulus picture</source>
        <translation>Reizbild</translation>
    </message>
    <message>
        <source>Experiment picture</source>
        <translation>Bild des Experiments</translation>
    </message>
    <message>
        <source>PSTH picture</source>
        <translation>PSTH-Bild</translation>
    </message>
    <message>
        <source>PSTH table</source>
        <translation>PSTH-Tabelle</translation>
    </message>
    <message>
        <source>Experiment table</source>
        <translation>Tabelle des Experiments</translation>
    </message>
    <message>
        <source>A teaching tool for students, teachers and scientists of neuroscience, biophysics, biomedical engineering and artificial intelligence.</source>
        <translation>Ein Lehrwerkzeug für Studierende, Lehrende und Forschende der Neurowissenschaften, Biophysik, Biomedizintechnik und künstlichen Intelligenz.</translation>
    </message>
    <message>
        <source>Velmora simulates the following features of real biological neuron:</source>
        <translation>Velmora simuliert folgende Eigenschaften eines echten biologischen Neurons:</translation>
    </message>
    <message>
        <source>1) antagonistic Receptive Fields (RF)</source>
        <translation>1) antagonistische rezeptive Felder (RF)</translation>
    </message>
    <message>
        <source>2) Peristimulus Time Histogram (PSTH output signal).</source>
        <translation>2) Peristimulus-Zeithistogramm (PSTH-Ausgangssignal).</translation>
    </message>
    <message>
        <source>Velmora is free to use for academic and educational purposes.</source>
        <translation>Velmora ist für akademische und Lehrzwecke frei nutzbar.</translation>
    </message>
    <message>
        <source>Full description is available at the address:</source>
        <translation>Eine vollständige Beschreibung gibt es unter der Adresse:</translation>
    </message>
    <message>
        <source>Last updated: 2021-06-27</source>
        <translation>Zuletzt aktualisiert: 2021-06-27</translation>
    </message>
    <message>
        <source>Please check out official "Tarnwick" site which is available at the address:</source>
        <translation>Besuchen Sie auch die offizielle „Tarnwick“-Seite unter der Adresse:</translation>
    </message>
    <message>
        <source>INI file location:</source>
        <translation>Ort der INI-Datei:</translation>
    </message>
    <message>
        <source>Preferred radius</source>
        <translation>Bevorzugter Radius</translation>
    </message>
    <message>
        <source>Peak response</source>
        <translation>Spitzenantwort</translation>
    </message>
    <message>
        <source>Summation radius</source>
        <translation>Summationsradius</translation>
    </message>
    <message>
        <source>Response at largest radius</source>
        <translation>Antwort beim größten Radius</translation>
    </message>
    <message>
        <source>Suppression index</source>
        <translation>Suppressionsindex</translation>
    </message>
    <message>
        <source>Keep curve</source>
        <translation>Kurve behalten</translation>
    </message>
    <message>
        <source>Clear kept curves</source>
        <translation>Behaltene Kurven löschen</translation>
    </message>
    <message>
        <source>Size tuning</source>
        <translation>Größenabstimmung</translation>
    </message>
    <message>
        <source>Copy experi&amp;ment image to clipboard</source>
        <translation>Experi&amp;mentbild in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number; the default %3 is used</source>
        <translation>%1: "%2" ist keine Zahl; der Standardwert %3 wird verwendet</translation>
    </message>
    <message>
        <source>%1: "%2" is not a whole number; the default %3 is used</source>
        <translation>%1: "%2" ist keine ganze Zahl; der Standardwert %3 wird verwendet</translation>
    </message>
    <message>
        <source>%1: "%2" is beyond the range of numbers; the default %3 is used</source>
        <translation>%1: "%2" liegt außerhalb des Zahlenbereichs; der Standardwert %3 wird verwendet</translation>
    </message>
    <message>
        <source>%1: unknown key in [%2], not read (did you mean %3?)</source>
        <translation>%1: unbekannter Schlüssel in [%2], nicht gelesen (meinten Sie %3?)</translation>
    </message>
    <message>
        <source>%1: unknown key in [%2], not read</source>
        <translation>%1: unbekannter Schlüssel in [%2], nicht gelesen</translation>
    </message>
    <message>
        <source>%1: not read in [%2]; it belongs in [%3]</source>
        <translation>%1: in [%2] nicht gelesen; der Schlüssel gehört in [%3]</translation>
    </message>
    <message>
        <source>[%1]: unknown section, not read (did you mean [%2]?)</source>
        <translation>[%1]: unbekannter Abschnitt, nicht gelesen (meinten Sie [%2]?)</translation>
    </message>
    <message>
        <source>%1: given again in [%2]; "%3" is not read, the first "%4" counts</source>
        <translation>%1: in [%2] noch einmal angegeben; "%3" wird nicht gelesen, das erste "%4" gilt</translation>
    </message>
    <message>
        <source>Notes not shown: %1</source>
        <translation>Nicht gezeigte Hinweise: %1</translation>
    </message>
    <message>
        <source>Not all of "%1" was read as it stands:</source>
        <translation>Nicht alles aus "%1" wurde so gelesen, wie es dasteht:</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Please create new stimulus which covers the receptive field of neuron.</source>
        <translation>Bitte einen neuen Reiz erzeugen, der das rezeptive Feld des Neurons abdeckt.</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>von %1 bis %2</translation>
    </message>
    <message>
        <source>Parameter #1 must not be 0: the signals would never reach the soma. The receptive field was not recomputed.</source>
        <translation>Parameter Nr. 1 darf nicht 0 sein: die Signale würden das Soma nie erreichen. Das rezeptive Feld wurde nicht neu berechnet.</translation>
    </message>
    <message>
        <source>Parameter #2 must not be 0: the receptive field would have no period. The receptive field was not recomputed.</source>
        <translation>Parameter Nr. 2 darf nicht 0 sein: das rezeptive Feld hätte keine Periode. Das rezeptive Feld wurde nicht neu berechnet.</translation>
    </message>
    <message>
        <source>Time scale must be above 0; the PSTH holds only the spontaneous activity. Please enter a time scale from 0.001 to 1.</source>
        <translation>Die Zeitskala muss über 0 liegen; das PSTH enthält nur die Spontanaktivität. Bitte eine Zeitskala von 0.001 bis 1 eingeben.</translation>
    </message>
    <message>
        <source>The experiment was not run: the PSTH range to average must end above its beginning (begin from %1, end at %2).</source>
        <translation>Das Experiment wurde nicht ausgeführt: der zu mittelnde PSTH-Bereich muss über seinem Anfang enden (Beginn bei %1, Ende bei %2).</translation>
    </message>
    <message>
        <source>The experiment was not run: the PSTH range to average (%1 to %2) holds none of the bins 0 to %3.</source>
        <translation>Das Experiment wurde nicht ausgeführt: der zu mittelnde PSTH-Bereich (%1 bis %2) enthält keines der Bins 0 bis %3.</translation>
    </message>
    <message>
        <source>%1 = %2 takes the model beyond the range of numbers; the PSTH was not computed. Please enter a value nearer its default, %3.</source>
        <translation>%1 = %2 führt das Modell über den Zahlenbereich hinaus; das PSTH wurde nicht berechnet. Bitte einen Wert näher am Standardwert %3 eingeben.</translation>
    </message>
    <message>
        <source>These parameters together take the model beyond the range of numbers; the PSTH was not computed.</source>
        <translation>Diese Parameter führen das Modell zusammen über den Zahlenbereich hinaus; das PSTH wurde nicht berechnet.</translation>
    </message>
    <message>
        <source>The stimulus radius with the strongest response in the direction of the centre: above the spontaneous activity for an ON centre, below it for an OFF centre.</source>
        <translation>Der Reizradius mit der stärksten Antwort in der Richtung des Zentrums: über der Spontanaktivität bei einem ON-Zentrum, darunter bei einem OFF-Zentrum.</translation>
    </message>
    <message>
        <source>The average spike frequency at the preferred radius.</source>
        <translation>Die mittlere Spike-Frequenz beim bevorzugten Radius.</translation>
    </message>
    <message>
        <source>The smallest radius that already gives 95 % of the peak's evoked response: how far the centre sums light.</source>
        <translation>Der kleinste Radius, der schon 95 % der evozierten Antwort des Maximums ergibt: wie weit das Zentrum Licht summiert.</translation>
    </message>
    <message>
        <source>The average spike frequency of the largest radius of the run: the whole field lit.</source>
        <translation>Die mittlere Spike-Frequenz beim größten Radius des Durchlaufs: das ganze Feld beleuchtet.</translation>
    </message>
    <message>
        <source>How far the response falls back from the peak as the disc covers the surround: 0 not at all, 1 back to the spontaneous activity, above 1 below it.</source>
        <translation>Wie weit die Antwort vom Maximum zurückfällt, wenn die Scheibe das Umfeld bedeckt: 0 gar nicht, 1 zurück auf die Spontanaktivität, über 1 darunter.</translation>
    </message>
    <message>
        <source>Keep this run's curve in the picture to compare it with the next runs (up to %1 curves).</source>
        <translation>Die Kurve dieses Durchlaufs im Bild behalten, um sie mit den nächsten zu vergleichen (bis zu %1 Kurven).</translation>
    </message>
    <message>
        <source>Remove every kept curve from the picture.</source>
        <translation>Alle behaltenen Kurven aus dem Bild entfernen.</translation>
    </message>
    <message>
        <source>No tuning metrics: the experiment computed no stimulus radius.</source>
        <translation>Keine Kennwerte der Größenabstimmung: das Experiment hat keinen Reizradius berechnet.</translation>
    </message>
    <message>
        <source>No tuning metrics: the response never departs from the spontaneous activity by 1e-6 spikes/s or more.</source>
        <translation>Keine Kennwerte der Größenabstimmung: die Antwort weicht nie um 1e-6 Spikes/s oder mehr von der Spontanaktivität ab.</translation>
    </message>
    <message>
        <source>No tuning metrics: the run stopped at radius %1 of %2.</source>
        <translation>Keine Kennwerte der Größenabstimmung: der Lauf wurde bei Radius %1 von %2 angehalten.</translation>
    </message>
    <message>
        <source>Stopped at radius %1 of %2</source>
        <translation>Angehalten bei Radius %1 von %2</translation>
    </message>
    <message>
        <source>Receptive field radius %1</source>
        <translation>Radius des rezeptiven Feldes %1</translation>
    </message>
    <message>
        <source>Computed for other parameters — run again</source>
        <translation>Für andere Parameter berechnet — erneut ausführen</translation>
    </message>
    <message>
        <source>Computed for %1 — run again</source>
        <translation>Berechnet für %1 — erneut ausführen</translation>
    </message>
    <message>
        <source>The file gives %1 = %2, which the model cannot compute with; %3 is kept.</source>
        <translation>Die Datei gibt %1 = %2 an, womit das Modell nicht rechnen kann; %3 bleibt erhalten.</translation>
    </message>
    <message>
        <source>Parameter map</source>
        <translation>Parameterkarte</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Across (x):</source>
        <translation>Waagerecht (x):</translation>
    </message>
    <message>
        <source>Upwards (y):</source>
        <translation>Senkrecht (y):</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Compute</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Computing %1 cells on %2 cores...</source>
        <translation>Berechne %1 Zellen auf %2 Kernen...</translation>
    </message>
    <message>
        <source>Cancelled; the map shown before stays.</source>
        <translation>Abgebrochen; die zuvor gezeigte Karte bleibt.</translation>
    </message>
    <message>
        <source>Click a cell to load its parameters into the controls.</source>
        <translation>Klicken Sie auf eine Zelle, um ihre Parameter in die Regler zu laden.</translation>
    </message>
    <message>
        <source>Loaded %1 = %2 and %3 = %4 into the controls; %5 there: %6.</source>
        <translation>%1 = %2 und %3 = %4 in die Regler geladen; %5 dort: %6.</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>kein Wert</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>Parameter &amp;map...</source>
        <translation>Parameter&amp;karte...</translation>
    </message>
    <message>
        <source>The cell was not loaded: the model cannot compute with %1 = %2.</source>
        <translation>Die Zelle wurde nicht geladen: Mit %1 = %2 kann das Modell nicht rechnen.</translation>
    </message>
    <message>
        <source>The cell was not loaded: %1 takes whole numbers only, not %2.</source>
        <translation>Die Zelle wurde nicht geladen: %1 nimmt nur ganze Zahlen, nicht %2.</translation>
    </message>
    <message>
        <source>The cell was not loaded: %1 = %2 lies beyond what its control holds, from %3 to %4.</source>
        <translation>Die Zelle wurde nicht geladen: %1 = %2 liegt außerhalb dessen, was sein Regler fasst, von %3 bis %4.</translation>
    </message>
    <message>
        <source>No receptive field: its weights do not change their sign twice within the %1 pixels from the centre to the picture's edge (the wave of Parameter #1 x Parameter #2 is %2 pixels long), so the field's edge lies outside the picture, its radius is 0 and nothing is drawn. A smaller Parameter #1 or Parameter #2 brings the field back into the picture.</source>
        <translation>Kein rezeptives Feld: Seine Gewichte wechseln ihr Vorzeichen innerhalb der %1 Pixel von der Mitte bis zum Bildrand nicht zweimal (die Welle aus Parameter Nr. 1 x Parameter Nr. 2 ist %2 Pixel lang); der Rand des Feldes liegt also außerhalb des Bildes, sein Radius ist 0, und nichts wird gezeichnet. Ein kleinerer Parameter Nr. 1 oder Parameter Nr. 2 bringt das Feld ins Bild zurück.</translation>
    </message>
</context>
</TS>
