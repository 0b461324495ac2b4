<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Velmora</name>
    <message>
        <source>Radius of receptive field</source>
        <translation>Radio del campo receptivo</translation>
    </message>
    <message>
        <source>Dendritic attenuation (exponential decay constant)</source>
        <translation>Atenuación dendrítica (constante de decaimiento exponencial)</translation>
    </message>
    <message>
        <source>Distance to soma</source>
        <translation>Distancia al soma</translation>
    </message>
    <message>
        <source>Parameter #1</source>
        <translation>Parámetro n.º 1</translation>
    </message>
    <message>
        <source>Parameter #2</source>
        <translation>Parámetro n.º 2</translation>
    </message>
    <message>
        <source>Create neuron</source>
        <translation>Crear neurona</translation>
    </message>
    <message>
        <source>Reset neuron  settings</source>
        <translation>Restablecer los ajustes de la neurona</translation>
    </message>
    <message>
        <source>Stimulus type</source>
        <translation>Tipo de estímulo</translation>
    </message>
    <message>
        <source>Circular stimulus</source>
        <translation>Estímulo circular</translation>
    </message>
    <message>
        <source>Grating stimulus</source>
        <translation>Estímulo de rejilla</translation>
    </message>
    <message>
        <source>Size of stimulus</source>
        <translation>Tamaño del estímulo</translation>
    </message>
    <message>
        <source>Stimulus X offset</source>
        <translation>Desplazamiento X del estímulo</translation>
    </message>
    <message>
        <source>Stimulus Y offset</source>
        <translation>Desplazamiento Y del estímulo</translation>
    </message>
    <message>
        <source>Rotation of stimulus (degrees)</source>
        <translation>Rotación del estímulo (grados)</translation>
    </message>
    <message>
        <source>Create stimulus</source>
        <translation>Crear estímulo</translation>
    </message>
    <message>
        <source>Inverted stimulus</source>
        <translation>Estímulo invertido</translation>
    </message>
    <message>
        <source>Reset stimulus  settings</source>
        <translation>Restablecer los ajustes del estímulo</translation>
    </message>
    <message>
        <source>Range of PSTH output for calculation of average spike frequency</source>
        <translation>Rango de la salida PSTH para la frecuencia media de disparo</translation>
    </message>
    <message>
        <source>begin from (PSTH output starting point)</source>
        <translation>empezar en (punto inicial de la salida PSTH)</translation>
    </message>
    <message>
        <source>end at (PSTH output ending point)</source>
        <translation>terminar en (punto final de la salida PSTH)</translation>
    </message>
    <message>
        <source>Run experiment</source>
        <translation>Iniciar experimento</translation>
    </message>
    <message>
        <source>Stop experiment</source>
        <translation>Detener experimento</translation>
    </message>
    <message>
        <source>Experiment progress</source>
        <translation>Progreso del experimento</translation>
    </message>
    <message>
        <source>Reset circular experiment settings</source>
        <translation>Restablecer los ajustes del experimento circular</translation>
    </message>
    <message>
        <source>Spontaneous activity</source>
        <translation>Actividad espontánea</translation>
    </message>
    <message>
        <source>Time scale</source>
        <translation>Escala de tiempo</translation>
    </message>
    <message>
        <source>Calculate peri-stimulus-time-histogram (PSTH)</source>
        <translation>Calcular el histograma peri-estímulo (PSTH)</translation>
    </message>
    <message>
        <source>Reset PSTH settings</source>
        <translation>Restablecer los ajustes del PSTH</translation>
    </message>
    <message>
        <source>Receptive field</source>
        <translation>Campo receptivo</translation>
    </message>
    <message>
        <source>Stimulus</source>
        <translation>Estímulo</translation>
    </message>
    <message>
        <source>Circular stimulus of variable radius experiment</source>
        <translation>Experimento de estímulo circular de radio variable</translation>
    </message>
    <message>
        <source>Peri-stimulus-time-histogram (PSTH)</source>
        <translation>Histograma peri-estímulo (PSTH)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Experiment</source>
        <translation>Experimento</translation>
    </message>
    <message>
        <source>PSTH</source>
        <translation>PSTH</translation>
    </message>
    <message>
        <source>Lit by the stimulus</source>
        <translation>Iluminado por el estímulo</translation>
    </message>
    <message>
        <source>Time (time units)</source>
        <translation>Tiempo (unidades de tiempo)</translation>
    </message>
    <message>
        <source>Spike frequency (spikes/s)</source>
        <translation>Frecuencia de disparo (disparos/s)</translation>
    </message>
    <message>
        <source>Radius of stimulus (pixels)</source>
        <translation>Radio del estímulo (píxeles)</translation>
    </message>
    <message>
        <source>Average spike frequency (spikes/s)</source>
        <translation>Frecuencia media de disparo (disparos/s)</translation>
    </message>
    <message>
        <source>Color markings and their meanings</source>
        <translation>Marcas de color y su significado</translation>
    </message>
    <message>
        <source>Peri-stimulus-time-histogram (PSTH):</source>
        <translation>Histograma peri-estímulo (PSTH):</translation>
    </message>
    <message>
        <source>signal ON (yellow)</source>
        <translation>señal ON (amarillo)</translation>
    </message>
    <message>
        <source>signal ON (sky blue)</source>
        <translation>señal ON (azul cielo)</translation>
    </message>
    <message>
        <source>signal OFF (gray)</source>
        <translation>señal OFF (gris)</translation>
    </message>
    <message>
        <source>Stimulus signal field (white)</source>
        <translation>Campo de señal del estímulo (blanco)</translation>
    </message>
    <message>
        <source>Receptive field of the neuron:</source>
        <translation>Campo receptivo de la neurona:</translation>
    </message>
    <message>
        <source>ON field (green)</source>
        <translation>campo ON (verde)</translation>
    </message>
    <message>
        <source>OFF field (red)</source>
        <translation>campo OFF (rojo)</translation>
    </message>
    <message>
        <source>end of field (blue)</source>
        <translation>fin del campo (azul)</translation>
    </message>
    <message>
        <source>ON field (blue)</source>
        <translation>campo ON (azul)</translation>
    </message>
    <message>
        <source>OFF field (orange)</source>
        <translation>campo OFF (naranja)</translation>
    </message>
    <message>
        <source>end of field (yellow)</source>
        <translation>fin del campo (amarillo)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Spike frequency</source>
        <translation>Frecuencia de disparo</translation>
    </message>
    <message>
        <source>Radius of stimulus</source>
        <translation>Radio del estímulo</translation>
    </message>
    <message>
        <source>Average spike frequency</source>
        <translation>Frecuencia media de disparo</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Load neuron parameters</source>
        <translation>&amp;Cargar parámetros de la neurona</translation>
    </message>
    <message>
        <source>&amp;Save neuron parameters</source>
        <translation>&amp;Guardar parámetros de la neurona</translation>
    </message>
    <message>
        <source>Save neu&amp;ron receptive field image</source>
        <translation>Guardar imagen del campo &amp;receptivo</translation>
    </message>
    <message>
        <source>Save s&amp;timulus image</source>
        <translation>Guardar imagen del es&amp;tímulo</translation>
    </message>
    <message>
        <source>Save &amp;PSTH image</source>
        <translation>Guardar imagen del &amp;PSTH</translation>
    </message>
    <message>
        <source>Save PSTH &amp;data</source>
        <translation>Guardar &amp;datos del PSTH</translation>
    </message>
    <message>
        <source>Save PSTH data as &amp;CSV</source>
        <translation>Guardar datos del PSTH como CS&amp;V</translation>
    </message>
    <message>
        <source>Save experiment res&amp;ults</source>
        <translation>Guardar res&amp;ultados del experimento</translation>
    </message>
    <message>
        <source>Save experiment ima&amp;ge</source>
        <translation>Guardar imagen del e&amp;xperimento</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Copy neu&amp;ron receptive field image to clipboard</source>
        <translation>Copiar imagen del campo &amp;receptivo al portapapeles</translation>
    </message>
    <message>
        <source>Copy s&amp;timulus image to clipboard</source>
        <translation>Copiar imagen del es&amp;tímulo al portapapeles</translation>
    </message>
    <message>
        <source>Copy &amp;PSTH image to clipboard</source>
        <translation>Copiar imagen del &amp;PSTH al portapapeles</translation>
    </message>
    <message>
        <source>Copy PSTH &amp;data to clipboard</source>
        <translation>Copiar &amp;datos del PSTH al portapapeles</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>&amp;Guía del usuario</translation>
    </message>
    <message>
        <source>&amp;Lessons</source>
        <translation>&amp;Lecciones</translation>
    </message>
    <message>
        <source>No lesson files are installed</source>
        <translation>No hay archivos de lección instalados</translation>
    </message>
    <message>
        <source>Velmora user guide</source>
        <translation>Guía del usuario de Velmora</translation>
    </message>
    <message>
        <source>WINDOW_LANGUAGE</source>
        <translation>es</translation>
    </message>
    <message>
        <source>A small disc on the ON centre: the cell fires far above its resting rate</source>
        <translation>Un disco pequeño en el centro ON: la célula dispara muy por encima de su reposo</translation>
    </message>
    <message>
        <source>A deeper soma turns the centre OFF: the same disc silences the cell</source>
        <translation>Un soma más profundo vuelve OFF el centro: el mismo disco silencia la célula</translation>
    </message>
    <message>
        <source>A vertical grating: compare it with the horizontal one</source>
        <translation>Una rejilla vertical: compárela con la horizontal</translation>
    </message>
    <message>
        <source>A horizontal grating: a centre-surround cell prefers no orientation</source>
        <translation>Una rejilla horizontal: una célula centro-periferia no prefiere orientación</translation>
    </message>
    <message>
        <source>An inverted disc lights only the OFF surround: the cell is inhibited</source>
        <translation>Un disco invertido ilumina solo la periferia OFF: la célula se inhibe</translation>
    </message>
    <message>
        <source>Run the experiment: the response grows with the disc, then falls</source>
        <translation>Inicie el experimento: la respuesta crece con el disco y luego baja</translation>
    </message>
    <message>
        <source>&amp;Colour-blind-safe palette</source>
        <translation>&amp;Paleta apta para daltónicos</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Please enter value from %1 to %2</source>
        <translation>Introduzca un valor de %1 a %2</translation>
    </message>
    <message>
        <source>Error: stimulus does not cover the receptive field of neuron.</source>
        <translation>Error: el estímulo no cubre el campo receptivo de la neurona.</translation>
    </message>
    <message>
        <source>Receptive field picture</source>
        <translation>Imagen del campo receptivo</translation>
    </message>
    <message>
        <source>Stimulus picture</source>
        <translation>Imagen del estímulo</translation>
    </message>
    <message>
        <source>Experiment picture</source>
        <translation>Imagen del experimento</translation>
    </message>
    <message>
        <source>PSTH picture</source>
        <translation>Imagen del PSTH</translation>
    </message>
    <message>
        <source>PSTH table</source>
        <translation>Tabla del PSTH</translation>
    </message>
    <message>
        <source>Experiment table</source>
        <translation>Tabla del experimento</translation>
    </message>
    <message>
        <source>A teaching tool for students, teachers and scientists of neuroscience, biophysics, biomedical engineering and artificial intelligence.</source>
        <translation>Una herramienta didáctica para estudiantes, docentes y científicos de neurociencia, biofísica, ingeniería biomédica e inteligencia artificial.</translation>
    </message>
    <message>
        <source>Velmora simulates the following features of real biological neuron:</source>
        <translation>Velmora simula las siguientes propiedades de una neurona biológica real:</translation>
    </message>
    <message>
        <source>1) antagonistic Receptive Fields (RF)</source>
        <translation>1) campos receptivos antagónicos (RF)</translation>
    </message>
    <message>
        <source>2) Peristimulus Time Histogram (PSTH output signal).</source>
        <translation>2) histograma peri-estímulo (señal de salida PSTH).</translation>
    </message>
    <message>
        <source>Velmora is free to use for academic and educational purposes.</source>
        <translation>Velmora es de uso libre con fines académicos y educativos.</translation>
    </message>
    <message>
        <source>Full description is available at the address:</source>
        <translation>La descripción completa está disponible en la dirección:</translation>
    </message>
    <message>
        <source>Last updated: 2021-06-27</source>
        <translation>Última actualización: 2021-06-27</translation>
    </message>
    <message>
        <source>Please check out official "Tarnwick" site which is available at the address:</source>
        <translation>Visite también el sitio oficial de «Tarnwick» en la dirección:</translation>
    </message>
    <message>
        <source>INI file location:</source>
        <translation>Ubicación del archivo INI:</translation>
    </message>
    <message>
        <source>Preferred radius</source>
        <translation>Radio preferido</translation>
    </message>
    <message>
        <source>Peak response</source>
        <translation>Respuesta máxima</translation>
    </message>
    <message>
        <source>Summation radius</source>
        <translation>Radio de suma</translation>
    </message>
    <message>
        <source>Response at largest radius</source>
        <translation>Respuesta en el radio mayor</translation>
    </message>
    <message>
        <source>Suppression index</source>
        <translation>Índice de supresión</translation>
    </message>
    <message>
        <source>Keep curve</source>
        <translation>Conservar curva</translation>
    </message>
    <message>
        <source>Clear kept curves</source>
        <translation>Borrar curvas conservadas</translation>
    </message>
    <message>
        <source>Size tuning</source>
        <translation>Sintonía de tamaño</translation>
    </message>
    <message>
        <source>Copy experi&amp;ment image to clipboard</source>
        <translation>Copiar i&amp;magen del experimento al portapapeles</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number; the default %3 is used</source>
        <translation>%1: "%2" no es un número; se usa el valor predeterminado %3</translation>
    </message>
    <message>
        <source>%1: "%2" is not a whole number; the default %3 is used</source>
        <translation>%1: "%2" no es un número entero; se usa el valor predeterminado %3</translation>
    </message>
    <message>
        <source>%1: "%2" is beyond the range of numbers; the default %3 is used</source>
        <translation>%1: "%2" está fuera del rango de los números; se usa el valor predeterminado %3</translation>
    </message>
    <message>
        <source>%1: unknown key in [%2], not read (did you mean %3?)</source>
        <translation>%1: clave desconocida en [%2], no leída (¿quiso decir %3?)</translation>
    </message>
    <message>
        <source>%1: unknown key in [%2], not read</source>
        <translation>%1: clave desconocida en [%2], no leída</translation>
    </message>
    <message>
        <source>%1: not read in [%2]; it belongs in [%3]</source>
        <translation>%1: no leída en [%2]; pertenece a [%3]</translation>
    </message>
    <message>
        <source>[%1]: unknown section, not read (did you mean [%2]?)</source>
        <translation>[%1]: sección desconocida, no leída (¿quiso decir [%2]?)</translation>
    </message>
    <message>
        <source>%1: given again in [%2]; "%3" is not read, the first "%4" counts</source>
        <translation>%1: repetida en [%2]; "%3" no se lee, vale la primera "%4"</translation>
    </message>
    <message>
        <source>Notes not shown: %1</source>
        <translation>Notas no mostradas: %1</translation>
    </message>
    <message>
        <source>Not all of "%1" was read as it stands:</source>
        <translation>No todo "%1" se leyó tal como está:</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Please create new stimulus which covers the receptive field of neuron.</source>
        <translation>Cree un nuevo estímulo que cubra el campo receptivo de la neurona.</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>de %1 a %2</translation>
    </message>
    <message>
        <source>Parameter #1 must not be 0: the signals would never reach the soma. The receptive field was not recomputed.</source>
        <translation>El parámetro n.º 1 no puede ser 0: las señales nunca llegarían al soma. El campo receptivo no se ha vuelto a calcular.</translation>
    </message>
    <message>
        <source>Parameter #2 must not be 0: the receptive field would have no period. The receptive field was not recomputed.</source>
        <translation>El parámetro n.º 2 no puede ser 0: el campo receptivo no tendría período. El campo receptivo no se ha vuelto a calcular.</translation>
    </message>
    <message>
        <source>Time scale must be above 0; the PSTH holds only the spontaneous activity. Please enter a time scale from 0.001 to 1.</source>
        <translation>La escala de tiempo debe ser mayor que 0; el PSTH solo contiene la actividad espontánea. Introduzca una escala de tiempo de 0.001 a 1.</translation>
    </message>
    <message>
        <source>The experiment was not run: the PSTH range to average must end above its beginning (begin from %1, end at %2).</source>
        <translation>El experimento no se ha ejecutado: el rango del PSTH que se promedia debe terminar por encima de su inicio (comienzo en %1, fin en %2).</translation>
    </message>
    <message>
        <source>The experiment was not run: the PSTH range to average (%1 to %2) holds none of the bins 0 to %3.</source>
        <translation>El experimento no se ha ejecutado: el rango del PSTH que se promedia (%1 a %2) no contiene ninguno de los intervalos 0 a %3.</translation>
    </message>
    <message>
        <source>%1 = %2 takes the model beyond the range of numbers; the PSTH was not computed. Please enter a value nearer its default, %3.</source>
        <translation>%1 = %2 lleva el modelo fuera del rango de los números; el PSTH no se ha calculado. Introduzca un valor más cercano a su valor predeterminado, %3.</translation>
    </message>
    <message>
        <source>These parameters together take the model beyond the range of numbers; the PSTH was not computed.</source>
        <translation>Estos parámetros juntos llevan el modelo fuera del rango de los números; el PSTH no se ha calculado.</translation>
    </message>
    <message>
        <source>The stimulus radius with the strongest response in the direction of the centre: above the spontaneous activity for an ON centre, below it for an OFF centre.</source>
        <translation>El radio de estímulo con la respuesta más fuerte en la dirección del centro: por encima de la actividad espontánea para un centro ON, por debajo para un centro OFF.</translation>
    </message>
    <message>
        <source>The average spike frequency at the preferred radius.</source>
        <translation>La frecuencia media de disparo en el radio preferido.</translation>
    </message>
    <message>
        <source>The smallest radius that already gives 95 % of the peak's evoked response: how far the centre sums light.</source>
        <translation>El radio más pequeño que ya da el 95 % de la respuesta evocada del máximo: hasta dónde suma luz el centro.</translation>
    </message>
    <message>
        <source>The average spike frequency of the largest radius of the run: the whole field lit.</source>
        <translation>La frecuencia media de disparo en el radio más grande de la ejecución: todo el campo iluminado.</translation>
    </message>
    <message>
        <source>How far the response falls back from the peak as the disc covers the surround: 0 not at all, 1 back to the spontaneous activity, above 1 below it.</source>
        <translation>Cuánto cae la respuesta desde el máximo cuando el disco cubre el entorno: 0 nada, 1 hasta la actividad espontánea, más de 1 por debajo de ella.</translation>
    </message>
    <message>
        <source>Keep this run's curve in the picture to compare it with the next runs (up to %1 curves).</source>
        <translation>Conservar la curva de esta ejecución en la imagen para compararla con las siguientes (hasta %1 curvas).</translation>
    </message>
    <message>
        <source>Remove every kept curve from the picture.</source>
        <translation>Quitar de la imagen todas las curvas conservadas.</translation>
    </message>
    <message>
        <source>No tuning metrics: the experiment computed no stimulus radius.</source>
        <translation>Sin métricas de sintonía de tamaño: el experimento no calculó ningún radio de estímulo.</translation>
    </message>
    <message>
        <source>No tuning metrics: the response never departs from the spontaneous activity by 1e-6 spikes/s or more.</source>
        <translation>Sin métricas de sintonía de tamaño: la respuesta nunca se aparta de la actividad espontánea en 1e-6 disparos/s o más.</translation>
    </message>
    <message>
        <source>No tuning metrics: the run stopped at radius %1 of %2.</source>
        <translation>Sin métricas de sintonía de tamaño: la ejecución se detuvo en el radio %1 de %2.</translation>
    </message>
    <message>
        <source>Stopped at radius %1 of %2</source>
        <translation>Detenido en el radio %1 de %2</translation>
    </message>
    <message>
        <source>Receptive field radius %1</source>
        <translation>Radio del campo receptivo %1</translation>
    </message>
    <message>
        <source>Computed for other parameters — run again</source>
        <translation>Calculado para otros parámetros — vuelva a ejecutar</translation>
    </message>
    <message>
        <source>Computed for %1 — run again</source>
        <translation>Calculado para %1 — vuelva a ejecutar</translation>
    </message>
    <message>
        <source>The file gives %1 = %2, which the model cannot compute with; %3 is kept.</source>
        <translation>El archivo indica %1 = %2, con lo que el modelo no puede calcular; se mantiene %3.</translation>
    </message>
    <message>
        <source>Parameter map</source>
        <translation>Mapa de parámetros</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>Across (x):</source>
        <translation>Horizontal (x):</translation>
    </message>
    <message>
        <source>Upwards (y):</source>
        <translation>Vertical (y):</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valor:</translation>
    </message>
    <message>
        <source>Compute</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Computing %1 cells on %2 cores...</source>
        <translation>Calculando %1 celdas en %2 núcleos...</translation>
    </message>
    <message>
        <source>Cancelled; the map shown before stays.</source>
        <translation>Cancelado; el mapa mostrado antes se mantiene.</translation>
    </message>
    <message>
        <source>Click a cell to load its parameters into the controls.</source>
        <translation>Haga clic en una celda para cargar sus parámetros en los controles.</translation>
    </message>
    <message>
        <source>Loaded %1 = %2 and %3 = %4 into the controls; %5 there: %6.</source>
        <translation>Se cargaron %1 = %2 y %3 = %4 en los controles; %5 allí: %6.</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>sin valor</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <source>Parameter &amp;map...</source>
        <translation>&amp;Mapa de parámetros...</translation>
    </message>
    <message>
        <source>The cell was not loaded: the model cannot compute with %1 = %2.</source>
        <translation>La celda no se cargó: el modelo no puede calcular con %1 = %2.</translation>
    </message>
    <message>
        <source>The cell was not loaded: %1 takes whole numbers only, not %2.</source>
        <translation>La celda no se cargó: %1 solo admite números enteros, no %2.</translation>
    </message>
    <message>
        <source>The cell was not loaded: %1 = %2 lies beyond what its control holds, from %3 to %4.</source>
        <translation>La celda no se cargó: %1 = %2 queda fuera de lo que admite su control, de %3 a %4.</translation>
    </message>
    <message>
        <source>No receptive field: its weights do not change their sign twice within the %1 pixels from the centre to the picture's edge (the wave of Parameter #1 x Parameter #2 is %2 pixels long), so the field's edge lies outside the picture, its radius is 0 and nothing is drawn. A smaller Parameter #1 or Parameter #2 brings the field back into the picture.</source>
        <translation>Sin campo receptivo: sus pesos no cambian de signo dos veces en los %1 píxeles que van del centro al borde de la imagen (la onda de Parámetro n.º 1 x Parámetro n.º 2 mide %2 píxeles), así que el borde del campo queda fuera de la imagen, su radio es 0 y no se dibuja nada. Un Parámetro n.º 1 o un Parámetro n.º 2 menor devuelve el campo a la imagen.</translation>
    </message>
</context>
</TS>
