// German or Spanish by the browser's language, English otherwise. The texts the desktop window
// shares come from its translation files (velmora_de.ts, velmora_es.ts), read as they are; the
// web page's own texts are here.
"use strict";

const kWebTexts = {
  de: {
    "One visual neuron: receptive field, stimulus, PSTH and the area-summation experiment":
      "Ein Neuron des Sehsystems: rezeptives Feld, Reiz, PSTH und das Experiment zur Flächensummation",
    "Stimulus type": "Art des Reizes",
    "Disc": "Scheibe",
    "Grating": "Gitter",
    "Inverted": "Invertiert",
    "Bin": "Bin",
    "Download the PSTH as CSV": "Das PSTH als CSV herunterladen",
    "Download the experiment as CSV": "Das Experiment als CSV herunterladen",
    "Download the PSTH's parameters (JSON)": "Die Parameter des PSTH herunterladen (JSON)",
    "Download the picture as PNG": "Das Bild als PNG herunterladen",
    "Drag inside the stimulus to move it, on its rim to resize it; on a focused picture the arrow keys move it and + and - resize it.":
      "Ziehen Sie im Reiz, um ihn zu verschieben, an seinem Rand, um seine Größe zu ändern; auf einem ausgewählten Bild verschieben ihn die Pfeiltasten, + und - ändern seine Größe.",
    "Download the experiment's parameters (JSON)": "Die Parameter des Experiments herunterladen (JSON)",
    "Run the experiment": "Experiment starten",
    "Stop": "Anhalten",
    "Experiment progress": "Fortschritt des Experiments",
    "Velmora models one visual neuron: a receptive field whose points reach the soma with a delay and a weight, a disc or grating stimulus, the peri-stimulus time histogram (PSTH) of the neuron's answer, and the area-summation experiment, in which a centred disc grows from radius 0 to the edge of the field.":
      "Velmora bildet ein Neuron des Sehsystems nach: ein rezeptives Feld, dessen Punkte das Soma mit einer Verzögerung und einem Gewicht erreichen, einen Reiz als Scheibe oder Gitter, das Peristimulus-Zeit-Histogramm (PSTH) der Antwort des Neurons und das Experiment zur Flächensummation, in dem eine zentrierte Scheibe vom Radius 0 bis zum Rand des Feldes wächst.",
    "This web edition computes in your browser with the same model as the desktop program and needs no server: after the first visit it also works offline. The address of the page holds every parameter you changed, so a link brings back exactly what you see.":
      "Diese Web-Ausgabe rechnet in Ihrem Browser mit demselben Modell wie das Desktop-Programm und braucht keinen Server: Nach dem ersten Besuch funktioniert sie auch offline. Die Adresse der Seite enthält jeden geänderten Parameter, sodass ein Link genau das wiederherstellt, was Sie sehen.",
    "radii computed": "Radien berechnet",
    "Stopped after %1 radii.": "Angehalten nach %1 Radien.",
    "%1 radii computed.": "%1 Radien berechnet.",
    "Running…": "Läuft …",
    "Kept": "Behalten",
    "Last run": "Letzter Lauf",
    "defaults": "Voreinstellungen",
    "The link asked for what cannot be shown, and was ignored there: %1.":
      "Der Link verlangte, was nicht gezeigt werden kann; das wurde übergangen: %1.",
    "Copy link": "Link kopieren",
    "Link copied.": "Link kopiert.",
    "%1 holds a stray %, left out": "%1 enthält ein einzelnes %, das ausgelassen wurde",
    "the link is %1 characters long; what follows the first %2 is not read":
      "der Link ist %1 Zeichen lang; was nach den ersten %2 folgt, wird nicht gelesen",
    "%1 is given more than once; the last is taken":
      "%1 ist mehrfach angegeben; die letzte Angabe gilt",
    "no page %1": "keine Seite %1",
    "unknown parameter %1": "unbekannter Parameter %1",
    "%1 is no value for %2": "%1 ist kein Wert für %2",
    "%1 more": "%1 weitere",
    "%1 is not a number; %2 stays": "%1 ist keine Zahl; es bleibt %2",
    "%1 is not a whole number; %2 stays": "%1 ist keine ganze Zahl; es bleibt %2",
    "This browser does not run WebAssembly, with which Velmora computes. Open the page in a current Firefox, Chrome, Edge or Safari with WebAssembly allowed.":
      "Dieser Browser führt kein WebAssembly aus, mit dem Velmora rechnet. Öffnen Sie die Seite in einem aktuellen Firefox, Chrome, Edge oder Safari mit erlaubtem WebAssembly.",
    "Velmora cannot start from a file (file://): browsers do not let such a page load its model. Serve its folder instead: run python3 -m http.server 8000 in that folder and open http://localhost:8000/ (the README explains this and other ways).":
      "Velmora kann nicht aus einer Datei (file://) starten: Browser lassen eine so geöffnete Seite ihr Modell nicht laden. Stellen Sie den Ordner stattdessen bereit: Führen Sie in diesem Ordner python3 -m http.server 8000 aus und öffnen Sie http://localhost:8000/ (die README erklärt dies und andere Wege).",
    "The site's Content-Security-Policy forbids WebAssembly, with which Velmora computes. Whoever publishes the page must allow 'wasm-unsafe-eval' in its script-src (the README shows a header that works).":
      "Die Content-Security-Policy der Website verbietet WebAssembly, mit dem Velmora rechnet. Wer die Seite bereitstellt, muss 'wasm-unsafe-eval' in ihrer script-src erlauben (die README zeigt einen passenden Header).",
    "Velmora could not start: %1. Reload the page; if this stays, open it in another browser.":
      "Velmora konnte nicht starten: %1. Laden Sie die Seite neu; bleibt es dabei, öffnen Sie sie in einem anderen Browser.",
    "unknown error": "unbekannter Fehler",
  },
  es: {
    "One visual neuron: receptive field, stimulus, PSTH and the area-summation experiment":
      "Una neurona visual: campo receptivo, estímulo, PSTH y el experimento de suma espacial",
    "Stimulus type": "Tipo de estímulo",
    "Disc": "Disco",
    "Grating": "Rejilla",
    "Inverted": "Invertido",
    "Bin": "Intervalo",
    "Download the PSTH as CSV": "Descargar el PSTH como CSV",
    "Download the experiment as CSV": "Descargar el experimento como CSV",
    "Download the PSTH's parameters (JSON)": "Descargar los parámetros del PSTH (JSON)",
    "Download the picture as PNG": "Descargar la imagen como PNG",
    "Drag inside the stimulus to move it, on its rim to resize it; on a focused picture the arrow keys move it and + and - resize it.":
      "Arrastre dentro del estímulo para moverlo y en su borde para cambiar su tamaño; en una imagen con el foco, las flechas lo mueven y + y - cambian su tamaño.",
    "Download the experiment's parameters (JSON)": "Descargar los parámetros del experimento (JSON)",
    "Run the experiment": "Ejecutar el experimento",
    "Stop": "Detener",
    "Experiment progress": "Progreso del experimento",
    "Velmora models one visual neuron: a receptive field whose points reach the soma with a delay and a weight, a disc or grating stimulus, the peri-stimulus time histogram (PSTH) of the neuron's answer, and the area-summation experiment, in which a centred disc grows from radius 0 to the edge of the field.":
      "Velmora modela una neurona visual: un campo receptivo cuyos puntos llegan al soma con un retardo y un peso, un estímulo de disco o de rejilla, el histograma peri-estímulo (PSTH) de la respuesta de la neurona y el experimento de suma espacial, en el que un disco centrado crece desde el radio 0 hasta el borde del campo.",
    "This web edition computes in your browser with the same model as the desktop program and needs no server: after the first visit it also works offline. The address of the page holds every parameter you changed, so a link brings back exactly what you see.":
      "Esta edición web calcula en su navegador con el mismo modelo que el programa de escritorio y no necesita servidor: tras la primera visita funciona también sin conexión. La dirección de la página guarda cada parámetro que usted cambió, de modo que un enlace devuelve exactamente lo que ve.",
    "Stopped after %1 radii.": "Detenido tras %1 radios.",
    "%1 radii computed.": "%1 radios calculados.",
    "Running…": "En curso…",
    "Kept": "Conservada",
    "Last run": "Última ejecución",
    "defaults": "valores por defecto",
    "The link asked for what cannot be shown, and was ignored there: %1.":
      "El enlace pedía lo que no se puede mostrar, y se ignoró: %1.",
    "Copy link": "Copiar enlace",
    "Link copied.": "Enlace copiado.",
    "%1 holds a stray %, left out": "%1 contiene un % suelto, que se omitió",
    "the link is %1 characters long; what follows the first %2 is not read":
      "el enlace tiene %1 caracteres; lo que sigue a los primeros %2 no se lee",
    "%1 is given more than once; the last is taken":
      "%1 aparece más de una vez; se toma la última",
    "no page %1": "no hay página %1",
    "unknown parameter %1": "parámetro desconocido %1",
    "%1 is no value for %2": "%1 no es un valor para %2",
    "%1 more": "%1 más",
    "%1 is not a number; %2 stays": "%1 no es un número; se mantiene %2",
    "%1 is not a whole number; %2 stays": "%1 no es un número entero; se mantiene %2",
    "This browser does not run WebAssembly, with which Velmora computes. Open the page in a current Firefox, Chrome, Edge or Safari with WebAssembly allowed.":
      "Este navegador no ejecuta WebAssembly, con el que calcula Velmora. Abra la página en un Firefox, Chrome, Edge o Safari actual con WebAssembly permitido.",
    "Velmora cannot start from a file (file://): browsers do not let such a page load its model. Serve its folder instead: run python3 -m http.server 8000 in that folder and open http://localhost:8000/ (the README explains this and other ways).":
      "Velmora no puede iniciarse desde un archivo (file://): los navegadores no dejan que una página así cargue su modelo. Sirva su carpeta en su lugar: ejecute python3 -m http.server 8000 en esa carpeta y abra http://localhost:8000/ (el README explica esta y otras formas).",
    "The site's Content-Security-Policy forbids WebAssembly, with which Velmora computes. Whoever publishes the page must allow 'wasm-unsafe-eval' in its script-src (the README shows a header that works).":
      "La Content-Security-Policy del sitio prohíbe WebAssembly, con el que calcula Velmora. Quien publique la página debe permitir 'wasm-unsafe-eval' en su script-src (el README muestra una cabecera que funciona).",
    "Velmora could not start: %1. Reload the page; if this stays, open it in another browser.":
      "Velmora no pudo iniciarse: %1. Recargue la página; si esto persiste, ábrala en otro navegador.",
    "unknown error": "error desconocido",
  },
};

// The decimal separator the page writes and reads typed numbers with.
const kDecimalSeparators = { de: ",", es: "," };
const language = { code: "en", texts: new Map(), separator: "." };

const normalised = (text) => text.replace(/\s+/g, " ").trim();
// Menu texts carry their keyboard accelerator as "&", which a web page does not show.
const withoutAccelerator = (text) => text.replace(/&(?=\S)/g, "");

// The language of the browser and its texts: the desktop's translation file, then the page's own.
function loadLanguage() {
  const code = (navigator.language || "en").slice(0, 2).toLowerCase();
  if (!kWebTexts[code]) return Promise.resolve();
  language.code = code;
  language.separator = kDecimalSeparators[code] || ".";
  // The page's own texts first: they say why the page did not start even when the
  // translation file cannot be read.
  for (const [english, translated] of Object.entries(kWebTexts[code]))
    language.texts.set(english, translated);
  return fetch(`velmora_${code}.ts`).then((response) => response.text()).then((text) => {
    const document = new DOMParser().parseFromString(text, "application/xml");
    for (const message of document.querySelectorAll("message")) {
      const source = message.querySelector("source");
      const translation = message.querySelector("translation");
      if (!source || !translation || translation.getAttribute("type") === "unfinished") continue;
      language.texts.set(withoutAccelerator(normalised(source.textContent)),
                         withoutAccelerator(normalised(translation.textContent)));
    }
    for (const [english, translated] of Object.entries(kWebTexts[code]))
      language.texts.set(english, translated);
  }).catch(() => {}); // without its file the page stays in English
}

// The text in the page's language; %1 is replaced by the argument.
function tr(text, argument) {
  const translated = language.texts.get(text) || text;
  return argument === undefined ? translated : translated.replace("%1", argument);
}

// The text in the page's language with its arguments put in for %1, %2, ... in one pass, so
// that an argument holding "%2" stays as it is.
function trWith(text, ...args) {
  return tr(text).replace(/%([1-9])/g, (placeholder, n) => String(args[n - 1] ?? placeholder));
}

function translatePage() {
  document.documentElement.lang = language.code;
  for (const element of document.querySelectorAll("[data-tr]"))
    element.textContent = tr(normalised(element.textContent));
  for (const element of document.querySelectorAll("[data-tr-label]"))
    element.setAttribute("aria-label", tr(element.getAttribute("aria-label")));
}
