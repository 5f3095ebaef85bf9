<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="es">
<context>
    <name>Almacen</name>
    <message>
        <source>Música</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Llamadas de Apple</source>
        <translation>Apple calls</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>factory</translation>
    </message>
    <message>
        <source>aprendida hoy</source>
        <translation>learned today</translation>
    </message>
    <message>
        <source>aprendida ayer</source>
        <translation>learned yesterday</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>no date</translation>
    </message>
    <message>
        <source>Medido hoy</source>
        <translation>Measured today</translation>
    </message>
    <message>
        <source>Medido ayer</source>
        <translation>Measured yesterday</translation>
    </message>
    <message>
        <source>Medido hace más de un año</source>
        <translation>Measured over a year ago</translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n días</source>
        <translation>
            <numerusform>learned %n day ago</numerusform>
            <numerusform>learned %n days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n meses</source>
        <translation>
            <numerusform>learned a month ago</numerusform>
            <numerusform>learned %n months ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n días</source>
        <translation>
            <numerusform>Measured %n day ago</numerusform>
            <numerusform>Measured %n days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n meses</source>
        <translation>
            <numerusform>Measured a month ago</numerusform>
            <numerusform>Measured %n months ago</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Atajos</name>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Izquierda</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Derecha</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Abajo</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Arriba</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Intro</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Espacio</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Retroceso</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Supr</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Inicio</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>RePág</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <source>AvPág</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <source>Intro num.</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Mayús</source>
        <translation>Shift</translation>
    </message>
</context>
<context>
    <name>CA</name>
    <message>
        <source>no permitido</source>
        <translation>not permitted</translation>
    </message>
    <message>
        <source>el objeto no tiene esa propiedad</source>
        <translation>the object has no such property</translation>
    </message>
    <message>
        <source>el objeto no existe</source>
        <translation>the object doesn&apos;t exist</translation>
    </message>
    <message>
        <source>operación no admitida</source>
        <translation>operation not supported</translation>
    </message>
    <message>
        <source>el tamaño no corresponde al valor</source>
        <translation>the size doesn&apos;t match the value</translation>
    </message>
    <message>
        <source>el servicio de audio no está en marcha</source>
        <translation>the audio service isn&apos;t running</translation>
    </message>
    <message>
        <source>fallo sin especificar</source>
        <translation>unspecified failure</translation>
    </message>
    <message>
        <source>el aparato no existe</source>
        <translation>the device doesn&apos;t exist</translation>
    </message>
    <message>
        <source>valor con otra forma</source>
        <translation>value in another format</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>error %1</translation>
    </message>
</context>
<context>
    <name>Correlometro</name>
    <message>
        <source>En oposición de fase: sumado a mono, esto pierde contenido.</source>
        <translation>Out of phase: summed to mono, this loses content.</translation>
    </message>
    <message>
        <source>Muy ancho. Revísalo en mono antes de darlo por bueno.</source>
        <translation>Very wide. Check it in mono before you call it good.</translation>
    </message>
    <message>
        <source>Prácticamente mono: los dos canales llevan lo mismo.</source>
        <translation>Practically mono: both channels carry the same.</translation>
    </message>
    <message>
        <source>Estéreo normal. Nada se pierde al sumarlo a mono.</source>
        <translation>Normal stereo. Nothing is lost when summed to mono.</translation>
    </message>
</context>
<context>
    <name>EqSlider</name>
    <message>
        <source>%1 por ciento</source>
        <translation>%1 percent</translation>
    </message>
</context>
<context>
    <name>Grabadora</name>
    <message>
        <source>No se pudo preparar la grabación.</source>
        <translation>Couldn&apos;t prepare the recording.</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo. Revisa la carpeta.</source>
        <translation>Couldn&apos;t create the file. Check the folder.</translation>
    </message>
    <message>
        <source>Se interrumpió la escritura en disco.</source>
        <translation>Writing to disk was interrupted.</translation>
    </message>
</context>
<context>
    <name>Localizacion</name>
    <message>
        <source>El audio pasa con todo su rango: lo bajo, bajo; lo alto, alto.</source>
        <translation>Audio keeps its whole range: the quiet stays quiet, the loud stays loud.</translation>
    </message>
    <message>
        <source>Los saltos grandes se recortan un poco. Para música de fondo.</source>
        <translation>Big jumps are trimmed a little. For background music.</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle; los golpes bajan. Nadie se despierta.</source>
        <translation>Dialogue is heard without turning it up; bangs come down. Nobody wakes up.</translation>
    </message>
    <message>
        <source>Izq</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Der</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Centro</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Traseros</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>Sub</source>
        <translation>Sub</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Nada se llama así.</source>
        <translation>Nothing has that name.</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Use now</translation>
    </message>
    <message>
        <source>Renombrar…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Duplicar</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Exportar curva…</source>
        <translation>Export curve…</translation>
    </message>
    <message>
        <source>Borrar…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <source>Ver la curva</source>
        <translation>View curve</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Forget</translation>
    </message>
</context>
<context>
    <name>ModeloDeReglas</name>
    <message>
        <source>silencio</source>
        <translation>silence</translation>
    </message>
    <message>
        <source>susurro</source>
        <translation>whisper</translation>
    </message>
    <message>
        <source>de fondo</source>
        <translation>background</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>la voz tal cual</source>
        <translation>the voice as it is</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>compresión y presencia</source>
        <translation>compression and presence</translation>
    </message>
    <message>
        <source>A fondo</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>y rellena los agudos</source>
        <translation>and fills in the treble</translation>
    </message>
    <message>
        <source>Es de noche entre esas horas. Va al final: no le gana a lo que suena.</source>
        <translation>It&apos;s night between those hours. It goes last: it never wins over what&apos;s playing.</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 is in a call</translation>
    </message>
    <message numerus="yes">
        <source> · y %n más</source>
        <translation>
            <numerusform> · and one more</numerusform>
            <numerusform> · and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 and one more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Presencia</name>
    <message>
        <source>Una vez al día. Sin IP. Se borra a los 90 días.</source>
        <translation>Once a day. No IP. Deleted after 90 days.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Apagado</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>el audio pasa sin tocar</source>
        <translation>audio passes untouched</translation>
    </message>
    <message>
        <source>¿Uso </source>
        <translation>Always use </translation>
    </message>
    <message>
        <source> siempre que suene </source>
        <translation> for </translation>
    </message>
    <message>
        <source>Altavoces</source>
        <translation>Speakers</translation>
    </message>
    <message>
        <source>Auriculares</source>
        <translation>Headphones</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Lo que cada aparato le declara al sistema de audio, más el tamaño del buffer. No hace falta micrófono.</source>
        <translation>What each device declares to the audio system, plus the buffer size. No microphone needed.</translation>
    </message>
    <message>
        <source>Hace falta una segunda salida conectada para comparar.</source>
        <translation>A second output must be connected to compare.</translation>
    </message>
    <message>
        <source>Elige la segunda salida con «Cambiar salidas».</source>
        <translation>Pick the second output with “Change outputs”.</translation>
    </message>
    <message>
        <source> va %1 ms atrás de </source>
        <translation> is %1 ms behind </translation>
    </message>
    <message>
        <source>. En video se nota a partir de unos 20.</source>
        <translation>. In video it shows from about 20.</translation>
    </message>
    <message>
        <source>. En video no se nota.</source>
        <translation>. In video it doesn&apos;t show.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Banda</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Filtro </source>
        <translation>Filter </translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>MEASURED</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>NO EQ</translation>
    </message>
    <message>
        <source>Aviso de Zunar</source>
        <translation>Zunar notice</translation>
    </message>
    <message>
        <source>Pausar %1</source>
        <translation>Pause %1</translation>
    </message>
    <message>
        <source>Reproducir en %1</source>
        <translation>Play in %1</translation>
    </message>
    <message>
        <source>Abrir %1 y reproducir</source>
        <translation>Open %1 and play</translation>
    </message>
    <message>
        <source>Linux no deja a Zunar controlar %1.</source>
        <translation>Linux doesn&apos;t let Zunar control %1.</translation>
    </message>
    <message>
        <source>Reproducir o pausar %1</source>
        <translation>Play or pause %1</translation>
    </message>
    <message>
        <source>Volumen %1 por ciento en %2</source>
        <translation>Volume %1 percent on %2</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>Automatic switching</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>New rule</translation>
    </message>
    <message>
        <source>Plegar la sección</source>
        <translation>Collapse the section</translation>
    </message>
    <message>
        <source>Desplegar la sección</source>
        <translation>Expand the section</translation>
    </message>
    <message>
        <source>Base de cada salida</source>
        <translation>Each output&apos;s base</translation>
    </message>
    <message>
        <source>el perfil con que arranca si nada suena</source>
        <translation>the profile it starts with if nothing plays</translation>
    </message>
    <message>
        <source>Cuando suena una app</source>
        <translation>When an app plays</translation>
    </message>
    <message>
        <source>manda en su salida · la primera que aplica, gana</source>
        <translation>rules its output · the first that applies wins</translation>
    </message>
    <message>
        <source>Base activa</source>
        <translation>Base on</translation>
    </message>
    <message>
        <source>Mover la regla</source>
        <translation>Move the rule</translation>
    </message>
    <message>
        <source>Regla activa</source>
        <translation>Rule on</translation>
    </message>
    <message>
        <source>Quitar regla</source>
        <translation>Remove rule</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Noche por horario</source>
        <translation>Night by schedule</translation>
    </message>
    <message>
        <source>Plegar la regla</source>
        <translation>Collapse the rule</translation>
    </message>
    <message>
        <source>Desplegar la regla</source>
        <translation>Expand the rule</translation>
    </message>
    <message>
        <source>Lo demás baja a</source>
        <translation>Everything else drops to</translation>
    </message>
    <message>
        <source>Arreglar la voz</source>
        <translation>Fix the voice</translation>
    </message>
    <message>
        <source>La junta suena por</source>
        <translation>The meeting plays through</translation>
    </message>
    <message>
        <source>Al colgar</source>
        <translation>On hang-up</translation>
    </message>
    <message>
        <source>Al colgar, subir en 3 segundos</source>
        <translation>On hang-up, come up over 3 seconds</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>Count as a meeting</translation>
    </message>
    <message>
        <source>Cambiar…</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>Atajos al llamar</source>
        <translation>Shortcuts on a call</translation>
    </message>
    <message>
        <source>crea un atajo</source>
        <translation>create a shortcut</translation>
    </message>
    <message>
        <source>Donde la mande</source>
        <translation>Where it sends it</translation>
    </message>
    <message>
        <source>Donde la mande la app</source>
        <translation>Where the app sends it</translation>
    </message>
    <message>
        <source>la que eligió en su configuración</source>
        <translation>the one chosen in its settings</translation>
    </message>
    <message>
        <source>Ahora</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>de abajo hacia arriba</source>
        <translation>from the bottom up</translation>
    </message>
    <message>
        <source>Prueba un caso</source>
        <translation>Try a case</translation>
    </message>
    <message>
        <source>sin cambiar nada</source>
        <translation>without changing anything</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:%1&apos;&gt;La salida pone el &lt;b style=&apos;color:%2&apos;&gt;punto de partida&lt;/b&gt; al conectarse. Las reglas de abajo mandan encima, mientras aplican; al terminar, vuelve al de la salida.&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:%1&apos;&gt;The output sets the &lt;b style=&apos;color:%2&apos;&gt;starting point&lt;/b&gt; when it connects. The rules below take over while they apply; when they end, it goes back to the output&apos;s.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>La app que suena elige el perfil, y ese perfil se pone en la salida por donde suena.</source>
        <translation>The app playing picks the profile, and that profile goes on the output it plays through.</translation>
    </message>
    <message>
        <source>Estás en una reunión</source>
        <translation>You&apos;re in a meeting</translation>
    </message>
    <message>
        <source>y los navegadores con micrófono</source>
        <translation>and browsers using the microphone</translation>
    </message>
    <message>
        <source>· si falla, el audio sigue</source>
        <translation>· if it fails, audio goes on</translation>
    </message>
    <message>
        <source>Corre el atajo «Zunar · en llamada» al entrar y «Zunar · colgó» al salir: programas con esos nombres en ~/.config/Zunar/atajos.</source>
        <translation>Runs the shortcut “Zunar · en llamada” when a call starts and “Zunar · colgó” when it ends: programs with those names in ~/.config/Zunar/atajos.</translation>
    </message>
    <message>
        <source>en uso</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>in charge now</translation>
    </message>
    <message>
        <source>En el navegador cuenta cuando toma el micrófono: sonando, una junta de Meet no se distingue de un video.</source>
        <translation>In a browser it counts once it takes the microphone: while just playing, a Meet meeting looks like any video.</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>they play through %1</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Puesta, sin nombre todavía</source>
        <translation>Applied, no name yet</translation>
    </message>
    <message>
        <source>Sin preset: se descartó</source>
        <translation>No preset: discarded</translation>
    </message>
    <message>
        <source>Guardada como </source>
        <translation>Saved as </translation>
    </message>
    <message>
        <source> · no está puesta</source>
        <translation> · not applied</translation>
    </message>
    <message>
        <source>Sonando como </source>
        <translation>Sounding like </translation>
    </message>
</context>
<context>
    <name>Retratos</name>
    <message>
        <source>coreaudiod dejó de contestar a los taps.</source>
        <translation>The audio server stopped answering the taps.</translation>
    </message>
    <message>
        <source>Mido 51 dB de fondo. Con eso la medición saldría mintiendo: apaga lo que zumbe y vuelve a intentar.</source>
        <translation>I measure 51 dB of background noise. With that the measurement would lie: turn off whatever hums and try again.</translation>
    </message>
    <message>
        <source>Mandé ruido rosa y el micrófono no recibió nada. Revisa que no estén silenciadas, sube el volumen y confirma el permiso del micrófono.</source>
        <translation>I sent pink noise and the microphone got nothing. Check they aren&apos;t muted, turn up the volume and confirm the microphone permission.</translation>
    </message>
</context>
<context>
    <name>SalidasDeAudio</name>
    <message>
        <source>Integrada</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>Output</translation>
    </message>
</context>
<context>
    <name>Sistema</name>
    <message>
        <source>Su salida se desconectó · vuelve al conectarla</source>
        <translation>Its output was disconnected · it returns when reconnected</translation>
    </message>
    <message>
        <source>Se desconectó %1 · vuelve a esa salida al conectarla</source>
        <translation>%1 was disconnected · it returns to that output when reconnected</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1, back</translation>
    </message>
    <message>
        <source>subió en 3 s hasta donde estaba</source>
        <translation>came up over 3 s to where it was</translation>
    </message>
    <message>
        <source>%1 sale donde la mande</source>
        <translation>%1 plays where it&apos;s sent</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>they play through %1</translation>
    </message>
    <message>
        <source>Se puso %1 · su punto de partida</source>
        <translation>%1 applied · its starting point</translation>
    </message>
    <message>
        <source>Se puso su curva · %1</source>
        <translation>Its curve applied · %1</translation>
    </message>
    <message>
        <source>Ahora sale por aquí · %1</source>
        <translation>Now playing through here · %1</translation>
    </message>
    <message>
        <source>Esa salida ya no está</source>
        <translation>That output is gone</translation>
    </message>
    <message>
        <source>El sistema de audio no la aceptó: puede que se haya desconectado.</source>
        <translation>The audio system didn&apos;t accept it: it may have been disconnected.</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>Zunar couldn&apos;t take the audio</translation>
    </message>
    <message>
        <source>Subiendo el volumen al colgar</source>
        <translation>Bringing the volume back up after a call</translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 and one more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, en silencio</source>
        <translation>%1, muted</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1, whispering</translation>
    </message>
    <message>
        <source>%1, de fondo</source>
        <translation>%1, in the background</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>the app</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>while %1&apos;s call lasts · back up when it hangs up</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · vuelve al colgar</source>
        <translation>while %1&apos;s call lasts · back when it hangs up</translation>
    </message>
    <message>
        <source>Ecualizando el audio del sistema</source>
        <translation>Equalizing the system&apos;s audio</translation>
    </message>
</context>
<context>
    <name>VistaDeAjustes</name>
    <message>
        <source>Encender / apagar</source>
        <translation>On / off</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>Next profile</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>Previous profile</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>Open the window</translation>
    </message>
    <message>
        <source>Ya lo usa «%1».</source>
        <translation>Already used by “%1”.</translation>
    </message>
    <message>
        <source>Lleva Ctrl, Alt o Super, o una tecla F.</source>
        <translation>Needs Ctrl, Alt or Super, or an F key.</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <source>porque </source>
        <translation>because </translation>
    </message>
    <message>
        <source>Zunar</source>
        <translation>Zunar</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>MEASURED</translation>
    </message>
</context>
<context>
    <name>ZunarFacade</name>
    <message>
        <source>Personalizado</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>No se pudo exportar la curva</source>
        <translation>Couldn&apos;t export the curve</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Una curva de Zunar (.json) o de AutoEq (ParametricEQ.txt / GraphicEQ.txt)</source>
        <translation>A Zunar curve (.json) or an AutoEq one (ParametricEQ.txt / GraphicEQ.txt)</translation>
    </message>
    <message>
        <source>No se pudo leer la curva</source>
        <translation>Couldn&apos;t read the curve</translation>
    </message>
    <message>
        <source>Se esperaba un JSON de Zunar o un archivo de AutoEq</source>
        <translation>Expected a Zunar JSON or an AutoEq file</translation>
    </message>
    <message>
        <source>Cargar</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Un impulso medido: WAV, AIFF o CAF.</source>
        <translation>A measured impulse: WAV, AIFF or CAF.</translation>
    </message>
    <message>
        <source>a mano</source>
        <translation>by hand</translation>
    </message>
    <message>
        <source>global</source>
        <translation>global</translation>
    </message>
    <message>
        <source> · 1 posición</source>
        <translation> · 1 position</translation>
    </message>
    <message>
        <source> · %1 posiciones</source>
        <translation> · %1 positions</translation>
    </message>
    <message>
        <source>%1 copia</source>
        <translation>%1 copy</translation>
    </message>
    <message>
        <source>suena %1</source>
        <translation>%1 is playing</translation>
    </message>
    <message>
        <source>%1 apps salen por otras salidas</source>
        <translation>%1 apps go out through other outputs</translation>
    </message>
    <message>
        <source>%1 sale por %2</source>
        <translation>%1 goes out through %2</translation>
    </message>
    <message>
        <source>Teams está en llamada</source>
        <translation>Teams is in a call</translation>
    </message>
</context>
<context>
    <name>ZunarWidgets</name>
    <message>
        <source>Subir</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Bajar</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>%1 por ciento</source>
        <translation>%1 percent</translation>
    </message>
    <message>
        <source>Ecualizador encendido</source>
        <translation>Equalizer on</translation>
    </message>
    <message>
        <source>Ecualizador apagado</source>
        <translation>Equalizer off</translation>
    </message>
    <message>
        <source>ahora: %1</source>
        <translation>now: %1</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>Set a profile</translation>
    </message>
    <message>
        <source>se aplica sin abrir Zunar</source>
        <translation>applies without opening Zunar</translation>
    </message>
    <message>
        <source>solo muestra · actívalo en Ajustes</source>
        <translation>view only · turn it on in Settings</translation>
    </message>
    <message>
        <source>Zunar está cerrado. Ábrelo y este widget se pone al día.</source>
        <translation>Zunar is closed. Open it and this widget catches up.</translation>
    </message>
    <message>
        <source>Abre Zunar una vez y este widget se llena.</source>
        <translation>Open Zunar once and this widget fills in.</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>Your room</translation>
    </message>
    <message>
        <source>antes ±%1</source>
        <translation>before ±%1</translation>
    </message>
    <message>
        <source>Sin medir</source>
        <translation>Not measured</translation>
    </message>
    <message>
        <source>mídela y sabrás qué corrige</source>
        <translation>measure it and see what it corrects</translation>
    </message>
    <message>
        <source>%1 salidas sin medir</source>
        <translation>%1 outputs not measured</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>Unmute %1</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>Mute %1</translation>
    </message>
    <message>
        <source>%1 sonando</source>
        <translation>%1 playing</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>Volume per app</translation>
    </message>
    <message>
        <source>mudo</source>
        <translation>muted</translation>
    </message>
    <message>
        <source>− y + de 10 en 10 · o toca la barra donde lo quieras</source>
        <translation>− and + in steps of 10 · or tap the bar where you want it</translation>
    </message>
    <message>
        <source>Solo mirar · se enciende en Ajustes → Widgets</source>
        <translation>View only · turn it on in Settings → Widgets</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>What&apos;s on</translation>
    </message>
    <message>
        <source>El perfil, su curva y por qué está puesto.</source>
        <translation>The profile, its curve and why it&apos;s on.</translation>
    </message>
    <message>
        <source>Cambia de perfil y enciende o apaga, sin abrir Zunar.</source>
        <translation>Switch profile and turn on or off, without opening Zunar.</translation>
    </message>
    <message>
        <source>Cuánto se corrigió, y cuántas salidas siguen sin medir.</source>
        <translation>How much was corrected, and how many outputs are still unmeasured.</translation>
    </message>
    <message>
        <source>Las que suenan, con su nivel y el silenciador.</source>
        <translation>The ones playing, with their level and the mute.</translation>
    </message>
</context>
<context>
    <name>zunar::Asa</name>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>Drag it to another output</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeDesplazamiento</name>
    <message>
        <source>Desplazar la lista</source>
        <translation>Scroll the list</translation>
    </message>
    <message>
        <source>Desplazar las bandas</source>
        <translation>Scroll the bands</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeMenu</name>
    <message>
        <source>Abrir Zunar</source>
        <translation>Open Zunar</translation>
    </message>
    <message>
        <source>Ajustes…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Apagar Zunar</source>
        <translation>Turn Zunar off</translation>
    </message>
    <message>
        <source>Encender Zunar</source>
        <translation>Turn Zunar on</translation>
    </message>
    <message>
        <source>Salir</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>zunar::BaseDeAudifonos</name>
    <message>
        <source>No se pudo bajar la base. Revisa la conexión.</source>
        <translation>Couldn&apos;t download the database. Check the connection.</translation>
    </message>
</context>
<context>
    <name>zunar::BotonDeSilencio</name>
    <message>
        <source>Quitar silencio</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>Silenciar</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>Unmute %1</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>Mute %1</translation>
    </message>
</context>
<context>
    <name>zunar::CabeceraDeSalida</name>
    <message>
        <source>Salida</source>
        <translation>Output</translation>
    </message>
</context>
<context>
    <name>zunar::CampoDeBusqueda</name>
    <message>
        <source>Buscar preset</source>
        <translation>Search presets</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>zunar::ConsolaChica</name>
    <message>
        <source>Guardar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>Vol</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
</context>
<context>
    <name>zunar::Correlometro</name>
    <message>
        <source>+1 mono</source>
        <translation>+1 mono</translation>
    </message>
    <message>
        <source>−1 fuera de fase</source>
        <translation>−1 out of phase</translation>
    </message>
</context>
<context>
    <name>zunar::CuadroNuevo</name>
    <message>
        <source>Agregar filtro</source>
        <translation>Add filter</translation>
    </message>
</context>
<context>
    <name>zunar::Delegado</name>
    <message>
        <source>Este escritorio no muestra el icono de Zunar en la barra. Zunar sigue sonando al cerrar esta ventana; para volver a ella, abre Zunar otra vez.</source>
        <translation>This desktop doesn&apos;t show Zunar&apos;s icon in the panel. Zunar keeps playing when this window closes; to get back to it, open Zunar again.</translation>
    </message>
</context>
<context>
    <name>zunar::EqBarraDePanel</name>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>zunar::EqMedicion</name>
    <message>
        <source>No llegan</source>
        <translation>Not reaching</translation>
    </message>
</context>
<context>
    <name>zunar::EscenaDeMedicion</name>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>Where the microphone goes</translation>
    </message>
</context>
<context>
    <name>zunar::Fader</name>
    <message>
        <source>Volumen de %1</source>
        <translation>%1 volume</translation>
    </message>
</context>
<context>
    <name>zunar::GraficaDeBandas::Jalador</name>
    <message>
        <source>Altura de los niveladores</source>
        <translation>Slider height</translation>
    </message>
</context>
<context>
    <name>zunar::Localizacion</name>
    <message>
        <source>Graves</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>Medios</source>
        <translation>Mids</translation>
    </message>
    <message>
        <source>Agudos</source>
        <translation>Treble</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>High-pass</translation>
    </message>
    <message>
        <source>Pico</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>Shelf bajo</source>
        <translation>Low shelf</translation>
    </message>
    <message>
        <source>Shelf alto</source>
        <translation>High shelf</translation>
    </message>
    <message>
        <source>Paso-bajos</source>
        <translation>Low-pass</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>Movie</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>Claridad</source>
        <translation>Clarity</translation>
    </message>
    <message>
        <source>Discoteca</source>
        <translation>Club</translation>
    </message>
</context>
<context>
    <name>zunar::Medicion</name>
    <message>
        <source>No hay micrófono conectado.</source>
        <translation>No microphone connected.</translation>
    </message>
    <message>
        <source>El micrófono no dejó escuchar.</source>
        <translation>The microphone wouldn&apos;t let me listen.</translation>
    </message>
    <message>
        <source>Hay demasiado ruido en el cuarto: ni al volumen máximo que me permito ponerme por encima.</source>
        <translation>The room is too noisy: even at the highest volume I allow myself I can&apos;t get above it.</translation>
    </message>
    <message>
        <source>Mandé ruido rosa por tus bocinas y el micrófono no notó la diferencia. Revisa que no estén silenciadas y que el volumen no esté al mínimo.</source>
        <translation>I sent pink noise through your speakers and the microphone didn&apos;t notice. Check they aren&apos;t muted and the volume isn&apos;t at minimum.</translation>
    </message>
    <message>
        <source>No se pudo sacar el tono por esa salida.</source>
        <translation>Couldn&apos;t play the tone through that output.</translation>
    </message>
    <message>
        <source>el micrófono</source>
        <translation>the microphone</translation>
    </message>
    <message>
        <source> no manda señal. Si tiene botón de silencio, tócalo; si no, elige otro micrófono y vuelve a intentar.</source>
        <translation> sends no signal. If it has a mute button, press it; if not, pick another microphone and try again.</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen</name>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>se ajusta solo, 20 dB sobre el ruido</source>
        <translation>sets itself, 20 dB above the noise</translation>
    </message>
    <message>
        <source>Tope del volumen de medición</source>
        <translation>Measurement volume cap</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen::Pista</name>
    <message>
        <source>tope </source>
        <translation>cap </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>back to </translation>
    </message>
</context>
<context>
    <name>zunar::ModeloDeReglas</name>
    <message>
        <source>entra una llamada → </source>
        <translation>a call comes in → </translation>
    </message>
    <message>
        <source>al colgar, vuelve a </source>
        <translation>on hang-up, back to </translation>
    </message>
    <message>
        <source>al colgar, vuelve</source>
        <translation>on hang-up, goes back</translation>
    </message>
    <message>
        <source>suena </source>
        <translation>playing: </translation>
    </message>
    <message>
        <source>es de noche (</source>
        <translation>it&apos;s night (</translation>
    </message>
    <message>
        <source>cuando suene</source>
        <translation>when it plays</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>in charge now</translation>
    </message>
    <message>
        <source>no manda</source>
        <translation>not in charge</translation>
    </message>
    <message>
        <source>es de noche</source>
        <translation>it&apos;s night</translation>
    </message>
    <message>
        <source>Su curva</source>
        <translation>Its curve</translation>
    </message>
    <message>
        <source>No cambiar</source>
        <translation>Don&apos;t change</translation>
    </message>
    <message>
        <source>El último que usé</source>
        <translation>The last one I used</translation>
    </message>
    <message>
        <source>medición · </source>
        <translation>measurement · </translation>
    </message>
    <message>
        <source>curva de audífonos · </source>
        <translation>headphone curve · </translation>
    </message>
    <message>
        <source>propio</source>
        <translation>own</translation>
    </message>
    <message>
        <source>Al conectar los </source>
        <translation>When connecting the </translation>
    </message>
    <message>
        <source>punto de partida</source>
        <translation>starting point</translation>
    </message>
    <message>
        <source>lo que dejaste puesto con ellos</source>
        <translation>what you last left on with them</translation>
    </message>
    <message>
        <source>se queda el preset que haya</source>
        <translation>whatever preset is on stays</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>factory</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>Use the profile</translation>
    </message>
    <message>
        <source>de noche</source>
        <translation>at night</translation>
    </message>
    <message>
        <source>en una llamada</source>
        <translation>in a call</translation>
    </message>
    <message>
        <source>cuando suene </source>
        <translation>when this plays: </translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>de fábrica · corta graves</source>
        <translation>factory · cuts bass</translation>
    </message>
    <message>
        <source>con el micrófono abierto, o Teams y Zoom sonando</source>
        <translation>with the microphone open, or Teams and Zoom playing</translation>
    </message>
    <message>
        <source>bajando </source>
        <translation>lowering </translation>
    </message>
    <message>
        <source> dB de picos</source>
        <translation> dB of peaks</translation>
    </message>
    <message>
        <source>escuchando</source>
        <translation>listening</translation>
    </message>
    <message>
        <source> se pone solo ahí</source>
        <translation> is applied there by itself</translation>
    </message>
    <message>
        <source> se pone en su salida</source>
        <translation> is applied on its output</translation>
    </message>
    <message>
        <source>sube en 3 s hasta donde estaba</source>
        <translation>comes up over 3 s to where it was</translation>
    </message>
    <message>
        <source>vuelve de golpe</source>
        <translation>comes back at once</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>Count as a meeting</translation>
    </message>
    <message>
        <source>cuando hacen ruido</source>
        <translation>when they make sound</translation>
    </message>
    <message>
        <source>base apagada</source>
        <translation>base off</translation>
    </message>
    <message>
        <source>no cambia</source>
        <translation>doesn&apos;t change</translation>
    </message>
    <message>
        <source>base: </source>
        <translation>base: </translation>
    </message>
    <message>
        <source>base</source>
        <translation>base</translation>
    </message>
    <message>
        <source>el último que usé: </source>
        <translation>the last one I used: </translation>
    </message>
    <message>
        <source>el último que usé</source>
        <translation>the last one I used</translation>
    </message>
    <message>
        <source>suena · baja al </source>
        <translation>playing · down to </translation>
    </message>
    <message>
        <source>suena · sin regla</source>
        <translation>playing · no rule</translation>
    </message>
    <message>
        <source>suena · regla </source>
        <translation>playing · rule </translation>
    </message>
    <message>
        <source>suena · no manda</source>
        <translation>playing · not in charge</translation>
    </message>
    <message>
        <source>suena · regla apagada</source>
        <translation>playing · rule off</translation>
    </message>
    <message>
        <source>Es de noche</source>
        <translation>It&apos;s night</translation>
    </message>
    <message>
        <source>regla </source>
        <translation>rule </translation>
    </message>
    <message>
        <source>en llamada · regla 1</source>
        <translation>in a call · rule 1</translation>
    </message>
    <message>
        <source>Nadie en llamada</source>
        <translation>Nobody in a call</translation>
    </message>
    <message>
        <source>si entra una, </source>
        <translation>if one comes in, </translation>
    </message>
    <message>
        <source> encima</source>
        <translation> on top</translation>
    </message>
    <message>
        <source> conectados</source>
        <translation> connected</translation>
    </message>
    <message>
        <source>Alguien</source>
        <translation>Someone</translation>
    </message>
    <message>
        <source> en llamada</source>
        <translation> in a call</translation>
    </message>
    <message>
        <source>Suena </source>
        <translation>Playing: </translation>
    </message>
    <message>
        <source>la base de la salida: nada manda encima</source>
        <translation>the output&apos;s base: nothing else is in charge</translation>
    </message>
    <message>
        <source>nada aplica: se queda el perfil de ahora</source>
        <translation>nothing applies: the current profile stays</translation>
    </message>
    <message>
        <source> encima de la base </source>
        <translation> over the base </translation>
    </message>
    <message>
        <source>regla 1</source>
        <translation>rule 1</translation>
    </message>
    <message>
        <source>; al colgar, </source>
        <translation>; on hang-up, </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>back to </translation>
    </message>
    <message>
        <source>vuelve</source>
        <translation>goes back</translation>
    </message>
    <message>
        <source>: suena </source>
        <translation>: playing </translation>
    </message>
    <message>
        <source>; la noche no le gana</source>
        <translation>; night doesn&apos;t override it</translation>
    </message>
    <message>
        <source>: es de noche y nada más suena</source>
        <translation>: it&apos;s night and nothing else is playing</translation>
    </message>
</context>
<context>
    <name>zunar::ModeloDelRiel</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Audífonos</source>
        <translation>Headphones</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>Speakers</translation>
    </message>
    <message>
        <source>Margen · bájalo</source>
        <translation>Headroom · lower it</translation>
    </message>
    <message>
        <source>Margen · auto</source>
        <translation>Headroom · auto</translation>
    </message>
    <message>
        <source>Margen · manual</source>
        <translation>Headroom · manual</translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>MEASURED</translation>
    </message>
    <message>
        <source>AL MEDIR</source>
        <translation>WHEN MEASURED</translation>
    </message>
    <message>
        <source>actuando</source>
        <translation>acting</translation>
    </message>
    <message>
        <source>siempre</source>
        <translation>always</translation>
    </message>
</context>
<context>
    <name>zunar::ModuloCuarto</name>
    <message>
        <source>Ver la medición</source>
        <translation>See the measurement</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>Measure the room</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>not measured</translation>
    </message>
    <message>
        <source>dB · ANTES %1</source>
        <translation>dB · BEFORE %1</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>You haven&apos;t measured this room yet</translation>
    </message>
    <message>
        <source>Lo que suena es una suposición sobre un cuarto que nadie midió.</source>
        <translation>What plays is a guess about a room nobody measured.</translation>
    </message>
</context>
<context>
    <name>zunar::MotorDeAudio::Falla</name>
    <message>
        <source>permiso de captura negado </source>
        <translation>capture permission denied </translation>
    </message>
    <message>
        <source>no se pudo crear el tap </source>
        <translation>couldn&apos;t create the tap </translation>
    </message>
    <message>
        <source>no se pudo crear el agregado </source>
        <translation>couldn&apos;t create the aggregate </translation>
    </message>
    <message>
        <source>el tap no declaró formato</source>
        <translation>the tap declared no format</translation>
    </message>
    <message>
        <source>no hay aparato de salida</source>
        <translation>there is no output device</translation>
    </message>
    <message>
        <source>no arrancó el procesamiento del audio </source>
        <translation>the audio processing did not start </translation>
    </message>
</context>
<context>
    <name>zunar::Popover</name>
    <message>
        <source>Apagar Zunar</source>
        <translation>Turn Zunar off</translation>
    </message>
    <message>
        <source>Abrir Zunar</source>
        <translation>Open Zunar</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>·</source>
        <translation>·</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>Record what plays</translation>
    </message>
    <message>
        <source>Ver el sonido</source>
        <translation>See the sound</translation>
    </message>
    <message>
        <source>Más herramientas</source>
        <translation>More tools</translation>
    </message>
    <message>
        <source>Siempre</source>
        <translation>Always</translation>
    </message>
    <message>
        <source>Solo ahora</source>
        <translation>Just now</translation>
    </message>
    <message>
        <source>Tono de prueba</source>
        <translation>Test tone</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>Dos salidas</source>
        <translation>Two outputs</translation>
    </message>
</context>
<context>
    <name>zunar::Regleta</name>
    <message>
        <source>Oír sin ecualizar</source>
        <translation>Hear without EQ</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>Save as preset</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>zunar::Riel</name>
    <message>
        <source>Nivel</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Cadena</source>
        <translation>Chain</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Margen</source>
        <translation>Headroom</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>High-pass</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Limitador</source>
        <translation>Limiter</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionAutoajuste</name>
    <message>
        <source>Audífonos</source>
        <translation>Headphones</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>Speakers</translation>
    </message>
    <message>
        <source>Cámara</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Integrado</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>De medición</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Se apaga arriba de 6 kHz: las dos bandas de arriba quedan mudas.</source>
        <translation>Cuts off above 6 kHz: the two top bands go silent.</translation>
    </message>
    <message>
        <source>Sirve; el suelo de ruido es alto en los graves.</source>
        <translation>Works; the noise floor is high in the bass.</translation>
    </message>
    <message>
        <source>Da la curva completa hasta 20 kHz.</source>
        <translation>Gives the full curve up to 20 kHz.</translation>
    </message>
    <message>
        <source>Calibrado: lo que lee es lo que hay.</source>
        <translation>Calibrated: what it reads is what&apos;s there.</translation>
    </message>
    <message>
        <source>con curva</source>
        <translation>with curve</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>not measured</translation>
    </message>
    <message>
        <source>Sin micrófono</source>
        <translation>No microphone</translation>
    </message>
    <message>
        <source>no hay ninguno conectado</source>
        <translation>none connected</translation>
    </message>
    <message>
        <source>el único</source>
        <translation>the only one</translation>
    </message>
    <message>
        <source>el mejor de %1</source>
        <translation>the best of %1</translation>
    </message>
    <message>
        <source>DE MEDICIÓN</source>
        <translation>MEASUREMENT</translation>
    </message>
    <message>
        <source>Sin medir todavía</source>
        <translation>Not measured yet</translation>
    </message>
    <message>
        <source>La primera medición se guarda al terminar.</source>
        <translation>The first measurement is saved when it finishes.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1 posiciones · %2</source>
        <translation>%1 positions · %2</translation>
    </message>
    <message>
        <source>sin nombre todavía</source>
        <translation>no name yet</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Equipo</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Lo que va a sonar y lo que va a oír. Se recuerda para la próxima vez.</source>
        <translation>What will play and what will listen. Remembered for next time.</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Puedes cambiar los dos desde el paso 4 sin volver aquí.</source>
        <translation>You can change both from step 4 without coming back here.</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>All outputs of this computer</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>granted</translation>
    </message>
    <message>
        <source>se pide al empezar · solo 24 s</source>
        <translation>asked when it starts · only 24 s</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>denied</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Give permission</translation>
    </message>
    <message>
        <source>lo que suene se pausa y vuelve al terminar</source>
        <translation>whatever plays pauses and resumes when it ends</translation>
    </message>
    <message>
        <source>%1 se pausa solo y vuelve al terminar</source>
        <translation>%1 pauses by itself and resumes when it ends</translation>
    </message>
    <message>
        <source>%1 está sonando: páusalo antes de empezar</source>
        <translation>%1 is playing: pause it before starting</translation>
    </message>
    <message>
        <source>Silencio</source>
        <translation>Silence</translation>
    </message>
    <message>
        <source>1.5 s · el ruido del cuarto</source>
        <translation>1.5 s · the room&apos;s noise</translation>
    </message>
    <message>
        <source>Nivel</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>hasta %1 %</source>
        <translation>up to %1 %</translation>
    </message>
    <message>
        <source>Posiciones</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>3 × 4 s de ruido rosa</source>
        <translation>3 × 4 s of pink noise</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>se aplica y se guarda</source>
        <translation>applied and saved</translation>
    </message>
    <message>
        <source>%1 coeficientes · %2 Hz · sin retardo</source>
        <translation>%1 coefficients · %2 Hz · no delay</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>¿Ya mediste con otra cosa?</source>
        <translation>Already measured with something else?</translation>
    </message>
    <message>
        <source>Carga el impulso de REW, Acourate o tu instalador. WAV, AIFF o CAF.</source>
        <translation>Load the impulse from REW, Acourate or your installer. WAV, AIFF or CAF.</translation>
    </message>
    <message>
        <source>Elegir archivo…</source>
        <translation>Choose file…</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Se piden cuando hacen falta, nunca al arrancar.</source>
        <translation>Asked for when needed, never at start.</translation>
    </message>
    <message>
        <source>Para oír el cuarto. Solo durante la medición; después se suelta.</source>
        <translation>To hear the room. Only during the measurement; released afterwards.</translation>
    </message>
    <message>
        <source>Audio del sistema</source>
        <translation>System audio</translation>
    </message>
    <message>
        <source>Es lo que ecualiza: Zunar toma el audio de las apps antes de que suene, sin grabar nada.</source>
        <translation>It&apos;s what gets equalized: Zunar takes the apps&apos; audio before it plays, recording nothing.</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Sin micrófono el ecualizador funciona igual.</source>
        <translation>Without a microphone the equalizer works the same.</translation>
    </message>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>Where the microphone goes</translation>
    </message>
    <message>
        <source>tres posiciones · 4 s cada una</source>
        <translation>three positions · 4 s each</translation>
    </message>
    <message>
        <source>El micrófono va donde está tu cabeza cuando trabajas, a la altura del oído.</source>
        <translation>The microphone goes where your head is when you work, at ear height.</translation>
    </message>
    <message>
        <source>Cómo se mide</source>
        <translation>How it&apos;s measured</translation>
    </message>
    <message>
        <source>Un minuto. Lo único que haces tú es moverte dos veces.</source>
        <translation>One minute. All you do is move twice.</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas</source>
        <translation>Sit where you work</translation>
    </message>
    <message>
        <source>la primera posición es la tuya; luego medio metro a cada lado</source>
        <translation>the first position is yours; then half a metre to each side</translation>
    </message>
    <message>
        <source>Nada más sonando</source>
        <translation>Nothing else playing</translation>
    </message>
    <message>
        <source>Ventanas cerradas, sin ventilador</source>
        <translation>Windows closed, no fan</translation>
    </message>
    <message>
        <source>el ruido del cuarto se mide en el primer segundo y medio</source>
        <translation>the room&apos;s noise is measured in the first second and a half</translation>
    </message>
    <message>
        <source>Este paso no vuelve a salir; queda en el paso 4 como recordatorio.</source>
        <translation>This step won&apos;t show again; it stays in step 4 as a reminder.</translation>
    </message>
    <message>
        <source>Listo para medir</source>
        <translation>Ready to measure</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas; el micrófono a la altura del oído.</source>
        <translation>Sit where you work; the microphone at ear height.</translation>
    </message>
    <message>
        <source>Empezar a medir</source>
        <translation>Start measuring</translation>
    </message>
    <message>
        <source>Si mueves las bocinas, vuelve a medir.</source>
        <translation>If you move the speakers, measure again.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Fase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>se pausa sola</source>
        <translation>pauses by itself</translation>
    </message>
    <message>
        <source>páusala tú</source>
        <translation>pause it yourself</translation>
    </message>
    <message>
        <source>Están sonando %1 apps</source>
        <translation>%1 apps are playing</translation>
    </message>
    <message>
        <source>Está sonando %1</source>
        <translation>%1 is playing</translation>
    </message>
    <message>
        <source>Medir encima de música no da un resultado peor: da uno falso.</source>
        <translation>Measuring over music doesn&apos;t give a worse result: it gives a false one.</translation>
    </message>
    <message>
        <source>Arranca solo en cuanto haya silencio.</source>
        <translation>Starts by itself as soon as it&apos;s quiet.</translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene; se pausa y vuelve al terminar.</source>
        <translation>Won&apos;t start while %1 plays; it pauses and resumes when done.</translation>
    </message>
    <message>
        <source>%1…</source>
        <translation>%1…</translation>
    </message>
    <message>
        <source>Ahora… midiendo</source>
        <translation>Now… measuring</translation>
    </message>
    <message>
        <source>Sigue sonando · pausar otra vez</source>
        <translation>Still playing · pause again</translation>
    </message>
    <message>
        <source>Pausar %1 y medir</source>
        <translation>Pause %1 and measure</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>playing</translation>
    </message>
    <message>
        <source>Fuente</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>— · en espera</source>
        <translation>— · waiting</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Muévete medio metro a la izquierda</source>
        <translation>Move half a metre to the left</translation>
    </message>
    <message>
        <source>Muévete medio metro a la derecha</source>
        <translation>Move half a metre to the right</translation>
    </message>
    <message>
        <source>Nada arranca hasta que avises. Toma %1 de 3 lista.</source>
        <translation>Nothing starts until you say so. Take %1 of 3 done.</translation>
    </message>
    <message>
        <source>toma %1 de 3 lista</source>
        <translation>take %1 of 3 done</translation>
    </message>
    <message>
        <source>· se queda</source>
        <translation>· stays</translation>
    </message>
    <message>
        <source>Ya no hace falta el permiso: solo ponte en la nueva posición.</source>
        <translation>The permission isn&apos;t needed any more: just get into the new position.</translation>
    </message>
    <message>
        <source>Listo, ya estoy</source>
        <translation>Done, I&apos;m there</translation>
    </message>
    <message>
        <source>no se pudo</source>
        <translation>couldn&apos;t</translation>
    </message>
    <message>
        <source>Cambia el micrófono en el paso 4 o en Equipo.</source>
        <translation>Change the microphone in step 4 or in Device.</translation>
    </message>
    <message>
        <source>Nada se guardó. Se puede volver a intentar las veces que haga falta.</source>
        <translation>Nothing was saved. You can try again as many times as needed.</translation>
    </message>
    <message>
        <source>Volver a intentar</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Quédate quieto y no hables</source>
        <translation>Stay still and don&apos;t talk</translation>
    </message>
    <message>
        <source>Ruido rosa por tus %1; el micrófono oye lo que regresa el cuarto.</source>
        <translation>Pink noise through your %1; the microphone hears what the room sends back.</translation>
    </message>
    <message>
        <source>oyendo el cuarto…</source>
        <translation>listening to the room…</translation>
    </message>
    <message>
        <source>subiendo el volumen · %1</source>
        <translation>raising the volume · %1</translation>
    </message>
    <message>
        <source>midiendo… · %1 s</source>
        <translation>measuring… · %1 s</translation>
    </message>
    <message>
        <source>arrancando…</source>
        <translation>starting…</translation>
    </message>
    <message>
        <source>· tope %1 %</source>
        <translation>· cap %1 %</translation>
    </message>
    <message>
        <source>%1, tal cual lo oye.</source>
        <translation>%1, as it hears it.</translation>
    </message>
    <message>
        <source>Micrófono del equipo</source>
        <translation>Built-in microphone</translation>
    </message>
    <message>
        <source>%1 dB sobre el ruido</source>
        <translation>%1 dB above the noise</translation>
    </message>
    <message>
        <source>%1 dB · BIEN</source>
        <translation>%1 dB · GOOD</translation>
    </message>
    <message>
        <source>%1 dB · JUSTO</source>
        <translation>%1 dB · TIGHT</translation>
    </message>
    <message>
        <source>los graves</source>
        <translation>the bass</translation>
    </message>
    <message>
        <source>los medios</source>
        <translation>the mids</translation>
    </message>
    <message>
        <source>los agudos</source>
        <translation>the treble</translation>
    </message>
    <message>
        <source>Tu cuarto estaba metiendo %1 dB de más en %2</source>
        <translation>Your room was adding %1 dB too much in %2</translation>
    </message>
    <message>
        <source>A tu cuarto le faltaban %1 dB en %2</source>
        <translation>Your room was missing %1 dB in %2</translation>
    </message>
    <message>
        <source>Tu cuarto ya estaba bastante parejo</source>
        <translation>Your room was already quite even</translation>
    </message>
    <message>
        <source>Lo que tus bocinas no pueden dar, no se lo pedí. Encima de esto va tu perfil: si quieres más graves, súbelos en Música, no aquí.</source>
        <translation>What your speakers can&apos;t deliver, I didn&apos;t ask of them. Your profile goes on top of this: if you want more bass, raise it in Music, not here.</translation>
    </message>
    <message>
        <source>Corté %1 dB</source>
        <translation>Cut %1 dB</translation>
    </message>
    <message>
        <source>realcé %1</source>
        <translation>boosted %1</translation>
    </message>
    <message>
        <source>Casi no hubo que tocar nada.</source>
        <translation>Hardly anything needed touching.</translation>
    </message>
    <message>
        <source> y </source>
        <translation> and </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Es cancelación, no falta de graves: realzarlo no lo llena.</source>
        <translation>It&apos;s cancellation, not a lack of bass: boosting doesn&apos;t fill it.</translation>
    </message>
    <message>
        <source>Corregido</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>Modo del cuarto en %1</source>
        <translation>Room mode at %1</translation>
    </message>
    <message>
        <source>Sube %1 dB ahí. Lo bajé %2.</source>
        <translation>Rises %1 dB there. I lowered it %2.</translation>
    </message>
    <message>
        <source>No se toca</source>
        <translation>Left alone</translation>
    </message>
    <message>
        <source>Hoyo en %1</source>
        <translation>Dip at %1</translation>
    </message>
    <message>
        <source>Límite medido</source>
        <translation>Measured limit</translation>
    </message>
    <message>
        <source>Tus %1 se rinden en %2 Hz</source>
        <translation>Your %1 give up at %2 Hz</translation>
    </message>
    <message>
        <source>Bocinas de prueba</source>
        <translation>Test speakers</translation>
    </message>
    <message>
        <source>Puse un filtro, no un realce.</source>
        <translation>I put a filter in, not a boost.</translation>
    </message>
    <message>
        <source>Sin picos que corregir</source>
        <translation>No peaks to correct</translation>
    </message>
    <message>
        <source>Nada se salía más de 2 dB del objetivo.</source>
        <translation>Nothing was more than 2 dB off the target.</translation>
    </message>
    <message>
        <source>Le di %1 dB; más sería forzar la bocina.</source>
        <translation>I gave it %1 dB; more would strain the speaker.</translation>
    </message>
    <message>
        <source>Rellenado</source>
        <translation>Filled in</translation>
    </message>
    <message>
        <source>Faltaban %1 dB; los puse.</source>
        <translation>%1 dB were missing; I added them.</translation>
    </message>
    <message>
        <source>Sin hoyos</source>
        <translation>No dips</translation>
    </message>
    <message>
        <source>Nada se hundía</source>
        <translation>Nothing sank</translation>
    </message>
    <message>
        <source>Ninguna banda quedó más de 2 dB por debajo.</source>
        <translation>No band was more than 2 dB below.</translation>
    </message>
    <message>
        <source>No se corrigen: lo que se midió ahí es el cuarto callado.</source>
        <translation>Not corrected: what was measured there is the silent room.</translation>
    </message>
    <message>
        <source>Sin señal</source>
        <translation>No signal</translation>
    </message>
    <message>
        <source>Tus bocinas llegan hasta abajo</source>
        <translation>Your speakers reach all the way down</translation>
    </message>
    <message>
        <source>No hizo falta cortar nada.</source>
        <translation>Nothing needed cutting.</translation>
    </message>
    <message>
        <source>La distorsión sube arriba de 84 dB — el volumen se topa ahí solo.</source>
        <translation>Distortion rises above 84 dB — the volume tops out there by itself.</translation>
    </message>
    <message>
        <source>todas las bandas con señal</source>
        <translation>every band with signal</translation>
    </message>
    <message>
        <source>%1 sin señal suficiente, sin tocar</source>
        <translation>%1 without enough signal, left alone</translation>
    </message>
    <message>
        <source>Así suena sin Zunar · volver</source>
        <translation>This is how it sounds without Zunar · back</translation>
    </message>
    <message>
        <source>Comparar con y sin</source>
        <translation>Compare with and without</translation>
    </message>
    <message>
        <source>±%1</source>
        <translation>±%1</translation>
    </message>
    <message>
        <source>dB · ANTES ±%1</source>
        <translation>dB · BEFORE ±%1</translation>
    </message>
    <message>
        <source>Con Zunar</source>
        <translation>With Zunar</translation>
    </message>
    <message>
        <source>Lo que midió</source>
        <translation>What it measured</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Guardar para estas bocinas</source>
        <translation>Save for these speakers</translation>
    </message>
    <message>
        <source>ANTES ±%1</source>
        <translation>BEFORE ±%1</translation>
    </message>
    <message>
        <source>Sin nombre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source> · puesta</source>
        <translation> · applied</translation>
    </message>
    <message>
        <source> · preset</source>
        <translation> · preset</translation>
    </message>
    <message>
        <source>Ver la medición</source>
        <translation>See the measurement</translation>
    </message>
    <message>
        <source>Nombrar</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Use now</translation>
    </message>
    <message>
        <source>Renombrar</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Todos los presets</source>
        <translation>All presets</translation>
    </message>
    <message>
        <source>Mediciones</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>con estas bocinas</source>
        <translation>with these speakers</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>You haven&apos;t measured this room yet</translation>
    </message>
    <message>
        <source>Cada medición se guarda al terminar, con nombre o sin él. Nada se pierde al cerrar la app.</source>
        <translation>Every measurement is saved when it ends, named or not. Nothing is lost when the app closes.</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Donde te sientas</source>
        <translation>Where you sit</translation>
    </message>
    <message>
        <source>Medio metro a la izquierda</source>
        <translation>Half a metre to the left</translation>
    </message>
    <message>
        <source>Medio metro a la derecha</source>
        <translation>Half a metre to the right</translation>
    </message>
    <message>
        <source>No hay micrófono</source>
        <translation>No microphone</translation>
    </message>
    <message>
        <source>No te oigo</source>
        <translation>I can&apos;t hear you</translation>
    </message>
    <message>
        <source>No pude sacar el sonido</source>
        <translation>I couldn&apos;t play the sound</translation>
    </message>
    <message>
        <source>No oigo tus bocinas</source>
        <translation>I can&apos;t hear your speakers</translation>
    </message>
    <message>
        <source>Hay mucho ruido</source>
        <translation>It&apos;s too noisy</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>no date</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>measured today</translation>
    </message>
    <message>
        <source>hoy %1</source>
        <translation>today %1</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>measured yesterday</translation>
    </message>
    <message>
        <source>ayer %1</source>
        <translation>yesterday %1</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>measured %1 days ago</translation>
    </message>
    <message>
        <source>hace %1 días</source>
        <translation>%1 days ago</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>Open desktop settings</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio. Se pausan solas y vuelven al terminar.</source>
        <translation>Measuring needs total silence. They pause by themselves and resume when done.</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio: páusalas tú.</source>
        <translation>Measuring needs total silence: pause them yourself.</translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n connected</numerusform>
            <numerusform>%n connected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entradas</source>
        <translation>
            <numerusform>%n input</numerusform>
            <numerusform>%n inputs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bandas no se levantaron sobre el ruido</source>
        <translation>
            <numerusform>%n band didn&apos;t rise above the noise</numerusform>
            <numerusform>%n bands didn&apos;t rise above the noise</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>measured %n month ago</numerusform>
            <numerusform>measured %n months ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hace %n meses</source>
        <translation>
            <numerusform>%n month ago</numerusform>
            <numerusform>%n months ago</numerusform>
        </translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene: páusala tú y arranca en cuanto calle.</source>
        <translation>Won&apos;t start while %1 plays: pause it yourself and it starts once it&apos;s quiet.</translation>
    </message>
    <message>
        <source>Sigue sonando · probar otra vez</source>
        <translation>Still playing · try again</translation>
    </message>
    <message>
        <source>Ya las pausé · medir</source>
        <translation>I paused them · measure</translation>
    </message>
    <message>
        <source>Ya la pausé · medir</source>
        <translation>I paused it · measure</translation>
    </message>
    <message>
        <source>Pausarlas y medir</source>
        <translation>Pause them and measure</translation>
    </message>
    <message>
        <source>Pausar %1 apps y medir</source>
        <translation>Pause %1 apps and measure</translation>
    </message>
    <message>
        <source>Pico en %1</source>
        <translation>Peak at %1</translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. Una se pausa sola; las %n restantes, tú.</source>
        <translation>
            <numerusform>Measuring needs total silence. One pauses by itself; the other, you.</numerusform>
            <numerusform>Measuring needs total silence. One pauses by itself; the %n others, you.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. %1 se pausan solas; las %n restantes, tú.</source>
        <translation>
            <numerusform>Measuring needs total silence. %1 pause by themselves; the other, you.</numerusform>
            <numerusform>Measuring needs total silence. %1 pause by themselves; the %n others, you.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::SeccionEcualizador</name>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>+%1 más</source>
        <translation>+%1 more</translation>
    </message>
    <message>
        <source>Ocultar el riel</source>
        <translation>Hide the rail</translation>
    </message>
    <message>
        <source>Rango</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>va con el preset</source>
        <translation>goes with the preset</translation>
    </message>
    <message>
        <source>Sin</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>encima de las 32 bandas</source>
        <translation>on top of the 32 bands</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Mostrar el riel</source>
        <translation>Show the rail</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>32 bandas</source>
        <translation>32 bands</translation>
    </message>
    <message>
        <source>Paramétrico</source>
        <translation>Parametric</translation>
    </message>
    <message>
        <source>Con %1</source>
        <translation>With %1</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionVolumen</name>
    <message>
        <source>Suelta aquí</source>
        <translation>Drop here</translation>
    </message>
    <message>
        <source>La app manda aquí su audio y alguien lo está grabando o compartiendo: Zunar no lo toca.</source>
        <translation>The app sends its audio here and someone is recording or sharing it: Zunar leaves it alone.</translation>
    </message>
    <message>
        <source>El perfil de %1</source>
        <translation>%1&apos;s profile</translation>
    </message>
    <message>
        <source>Suelta aquí para que salga por ella.</source>
        <translation>Drop here to play through it.</translation>
    </message>
    <message>
        <source>Conectada, sin apps. Arrastra una aquí.</source>
        <translation>Connected, no apps. Drag one here.</translation>
    </message>
    <message>
        <source>volumen fijo</source>
        <translation>fixed volume</translation>
    </message>
    <message>
        <source>volumen</source>
        <translation>volume</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>lo elige la app que suena aquí</source>
        <translation>chosen by the app playing here</translation>
    </message>
    <message>
        <source>fijo en %1</source>
        <translation>fixed to %1</translation>
    </message>
    <message>
        <source>Perfil de %1</source>
        <translation>Profile of %1</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Sin tocar</source>
        <translation>Untouched</translation>
    </message>
    <message>
        <source>Este equipo</source>
        <translation>This computer</translation>
    </message>
    <message>
        <source>fijo en esta salida</source>
        <translation>fixed on this output</translation>
    </message>
    <message>
        <source>porque %1</source>
        <translation>because %1</translation>
    </message>
    <message>
        <source>igual que este equipo</source>
        <translation>same as this computer</translation>
    </message>
    <message>
        <source>Todas al mismo nivel percibido. El fader pasa a ser un desvío.</source>
        <translation>All at the same perceived level. The fader becomes an offset.</translation>
    </message>
    <message>
        <source>Cada app a su nivel y por la salida que quieras. Arrastra una a otro grupo para cambiarla.</source>
        <translation>Each app at its level and on the output you want. Drag one to another group to change it.</translation>
    </message>
    <message>
        <source>%1 salidas · %2 apps</source>
        <translation>%1 outputs · %2 apps</translation>
    </message>
    <message>
        <source>%1 apps · %2 sonando</source>
        <translation>%1 apps · %2 playing</translation>
    </message>
    <message>
        <source>%1 apps</source>
        <translation>%1 apps</translation>
    </message>
    <message>
        <source>Cada app se mide y se lleva a la referencia. El fader es lo que le sumas o le restas tú encima.</source>
        <translation>Each app is measured and brought to the reference. The fader is what you add or take away on top.</translation>
    </message>
    <message>
        <source>Cada salida suena con su propia curva y su propio volumen. El perfil es el de este equipo, salvo donde elijas otro.</source>
        <translation>Each output plays with its own curve and volume. The profile is this computer&apos;s, except where you choose another.</translation>
    </message>
    <message>
        <source>Al 100 % no se toca nada. Una app cerrada se guarda y vuelve al abrirla; a los 30 días sin sonar, sale sola.</source>
        <translation>At 100 % nothing is touched. A closed app is kept and comes back when reopened; after 30 days without playing, it leaves by itself.</translation>
    </message>
    <message>
        <source>Volumen y salida por app</source>
        <translation>Volume and output per app</translation>
    </message>
    <message>
        <source>Emparejar</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>Emparejar la sonoridad entre apps</source>
        <translation>Match loudness between apps</translation>
    </message>
    <message>
        <source>Todavía no ha sonado ninguna app</source>
        <translation>No app has played yet</translation>
    </message>
    <message>
        <source>En cuanto una suene, aparece aquí con su canal.</source>
        <translation>As soon as one plays, it appears here with its channel.</translation>
    </message>
    <message>
        <source>Maestro</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>silenciado</source>
        <translation>muted</translation>
    </message>
    <message>
        <source>Referencia</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>silenciada</source>
        <translation>muted</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>in a call</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>playing</translation>
    </message>
    <message>
        <source>sonó hoy</source>
        <translation>played today</translation>
    </message>
    <message>
        <source>sonó ayer</source>
        <translation>played yesterday</translation>
    </message>
    <message>
        <source>sonó hace %1 días</source>
        <translation>played %1 days ago</translation>
    </message>
    <message>
        <source>sonó el %1</source>
        <translation>played on %1</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>not measured</translation>
    </message>
    <message>
        <source>fija</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>Drag it to another output</translation>
    </message>
    <message>
        <source>Dejar esta app fuera del emparejado</source>
        <translation>Leave this app out of matching</translation>
    </message>
    <message>
        <source>Emparejar también esta app</source>
        <translation>Match this app too</translation>
    </message>
    <message>
        <source>Dejar fuera a %1</source>
        <translation>Leave out %1</translation>
    </message>
    <message>
        <source>Emparejar a %1</source>
        <translation>Match %1</translation>
    </message>
</context>
<context>
    <name>zunar::Sistema</name>
    <message>
        <source>suena %1</source>
        <translation>%1 is playing</translation>
    </message>
    <message>
        <source>es de noche (%1)</source>
        <translation>it&apos;s night (%1)</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>the app</translation>
    </message>
    <message>
        <source>vuelve a la base de %1</source>
        <translation>back to the base of %1</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>The %1 call ended</translation>
    </message>
    <message>
        <source>Vuelve a la base de %1</source>
        <translation>Back to the base of %1</translation>
    </message>
    <message>
        <source>la llamada terminó</source>
        <translation>the call ended</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 is in a call</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeAviso</name>
    <message>
        <source>Deshacer</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1, whispering</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>while %1&apos;s call lasts · back up when it hangs up</translation>
    </message>
    <message>
        <source>Como antes</source>
        <translation>As before</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1, back</translation>
    </message>
    <message>
        <source>subió en 3 s, un poco por debajo de lo que había</source>
        <translation>came up over 3 s, a little below where it was</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>%1 entró en llamada</source>
        <translation>%1 joined a call</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>The %1 call ended</translation>
    </message>
    <message>
        <source>MODELO</source>
        <translation>MODEL</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>Measure the room</translation>
    </message>
    <message>
        <source>Conocemos estas bocinas: curva de fábrica puesta.</source>
        <translation>We know these speakers: factory curve applied.</translation>
    </message>
    <message>
        <source>CURVA</source>
        <translation>CURVE</translation>
    </message>
    <message>
        <source>Sin curva</source>
        <translation>No curve</translation>
    </message>
    <message>
        <source>Conectados. Se aplicó su curva medida.</source>
        <translation>Connected. Their measured curve was applied.</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>NO EQ</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>Zunar couldn&apos;t take the audio</translation>
    </message>
    <message>
        <source>El audio sigue saliendo, pero sin ecualizar.</source>
        <translation>Audio still plays, but without EQ.</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeFiltro</name>
    <message>
        <source>MEDIDO</source>
        <translation>MEASURED</translation>
    </message>
    <message>
        <source>Quitar filtro</source>
        <translation>Remove filter</translation>
    </message>
</context>
<context>
    <name>zunar::VentanaPrincipal</name>
    <message>
        <source>Zunar</source>
        <translation>Zunar</translation>
    </message>
    <message>
        <source>Zunar · %1</source>
        <translation>Zunar · %1</translation>
    </message>
    <message>
        <source>Sin ecualizar</source>
        <translation>Without EQ</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>MEASURED</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>Equalizer</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Autoajuste</source>
        <translation>Auto-tune</translation>
    </message>
</context>
<context>
    <name>zunar::Ventanas</name>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Zunar Settings</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAjustes</name>
    <message>
        <source>Acerca de</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Buscar ahora</source>
        <translation>Check now</translation>
    </message>
    <message>
        <source>Buscar actualizaciones</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Una vez al día, sin mandar nada tuyo</source>
        <translation>Once a day, sending nothing of yours</translation>
    </message>
    <message>
        <source>Hay una versión nueva: </source>
        <translation>A new version is out: </translation>
    </message>
    <message>
        <source>Buscar actualizaciones solo</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message>
        <source>Actualizaciones</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Novedades de esta versión</source>
        <translation>What&apos;s new in this version</translation>
    </message>
    <message>
        <source>Autoajuste medido, perfiles automáticos, cordillera, paramétrico</source>
        <translation>Measured auto-tune, automatic profiles, ridges, parametric</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Cómo funciona</source>
        <translation>How it works</translation>
    </message>
    <message>
        <source>Sin driver, sin cuenta, sin nube</source>
        <translation>No driver, no account, no cloud</translation>
    </message>
    <message>
        <source>El audio pasa por PipeWire y sale. Nada se guarda ni se sube.</source>
        <translation>Audio goes through PipeWire and out. Nothing is saved or uploaded.</translation>
    </message>
    <message>
        <source>Licencias de terceros</source>
        <translation>Third-party licences</translation>
    </message>
    <message>
        <source>AutoEq (MIT) para las curvas de audífonos. El DSP es propio.</source>
        <translation>AutoEq (MIT) for the headphone curves. The DSP is our own.</translation>
    </message>
    <message>
        <source>Escribir a soporte</source>
        <translation>Contact support</translation>
    </message>
    <message>
        <source>Apariencia</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Cómo se ve Zunar. Nada de aquí cambia el sonido.</source>
        <translation>How Zunar looks. Nothing here changes the sound.</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Claro</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Oscuro</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Tema</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>Aspecto</source>
        <translation>Look</translation>
    </message>
    <message>
        <source>Sigue al sistema por defecto</source>
        <translation>Follows the system by default</translation>
    </message>
    <message>
        <source>Color de acento</source>
        <translation>Accent colour</translation>
    </message>
    <message>
        <source>Recolorea toda la app, también el icono de la barra</source>
        <translation>Recolours the whole app, the panel icon too</translation>
    </message>
    <message>
        <source>Curva</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Aviso al cambiar de perfil</source>
        <translation>Notice on profile change</translation>
    </message>
    <message>
        <source>Icono de la barra</source>
        <translation>Panel icon</translation>
    </message>
    <message>
        <source>La curva que suena, la inicial del perfil, o la marca</source>
        <translation>The curve playing, the profile&apos;s initial, or the logo</translation>
    </message>
    <message>
        <source>Tres segundos, con Deshacer</source>
        <translation>Three seconds, with Undo</translation>
    </message>
    <message>
        <source>Apagada</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Viva</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>Equalizer</translation>
    </message>
    <message>
        <source>Cordillera</source>
        <translation>Ridges</translation>
    </message>
    <message>
        <source>El espectro de los últimos segundos detrás de la curva</source>
        <translation>The last seconds&apos; spectrum behind the curve</translation>
    </message>
    <message>
        <source>Restablecer</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Pulsa las teclas…</source>
        <translation>Press the keys…</translation>
    </message>
    <message>
        <source>Globales: funcionan con cualquier app al frente.</source>
        <translation>Global: they work with any app in front.</translation>
    </message>
    <message>
        <source>Sin poder tomar las teclas solo funcionan con Zunar al frente.</source>
        <translation>Without taking the keys they only work with Zunar in front.</translation>
    </message>
    <message>
        <source>Atajos</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Encender / apagar</source>
        <translation>On / off</translation>
    </message>
    <message>
        <source>Con cruce, nunca un salto</source>
        <translation>With a crossfade, never a jump</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Oye el audio sin Zunar mientras lo mantienes</source>
        <translation>Hear the audio without Zunar while you hold it</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>Next profile</translation>
    </message>
    <message>
        <source>Rota Música → Voz → Película → Juego → Noche</source>
        <translation>Cycles Music → Voice → Movie → Game → Night</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>Previous profile</translation>
    </message>
    <message>
        <source>La misma rueda, hacia atrás</source>
        <translation>The same wheel, backwards</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>Open the window</translation>
    </message>
    <message>
        <source>Ecualizador completo</source>
        <translation>Full equalizer</translation>
    </message>
    <message>
        <source>Haz clic en una tecla y pulsa la combinación nueva. Esc lo deja como estaba.</source>
        <translation>Click a key and press the new combination. Esc leaves it as it was.</translation>
    </message>
    <message>
        <source>Esta ventana</source>
        <translation>This window</translation>
    </message>
    <message>
        <source>Cambiar de sección</source>
        <translation>Switch section</translation>
    </message>
    <message>
        <source>Para que sean globales hace falta poder tomar las teclas (una sesión X11).</source>
        <translation>To make them global, the keys must be takeable (an X11 session).</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Give permission</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>granted</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>denied</translation>
    </message>
    <message>
        <source>Versión, señal y función. Nada de audio, ni tus apps, ni tu equipo.</source>
        <translation>Version, signal and function. No audio, no apps, nothing about your computer.</translation>
    </message>
    <message>
        <source>Apagado. Las notas se quedan en tu equipo y no salen.</source>
        <translation>Off. The notes stay on your computer and don&apos;t leave.</translation>
    </message>
    <message>
        <source>Una vez al día: el número al azar de esta instalación, la versión y el día. Nada más.</source>
        <translation>Once a day: this installation&apos;s random number, the version and the day. Nothing else.</translation>
    </message>
    <message>
        <source>Apagado. No sale nada.</source>
        <translation>Off. Nothing is sent.</translation>
    </message>
    <message>
        <source>Esto es todo, tal cual sale de tu equipo</source>
        <translation>This is all of it, exactly as it leaves your computer</translation>
    </message>
    <message>
        <source>Está apagado: nada de esto sale de tu equipo</source>
        <translation>It&apos;s off: none of this leaves your computer</translation>
    </message>
    <message>
        <source>Lo que se mandaría</source>
        <translation>What would be sent</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Permisos y arranque. Lo que se ve, en Apariencia.</source>
        <translation>Permissions and start-up. What you see, in Appearance.</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Oír el audio del sistema</source>
        <translation>Hear the system audio</translation>
    </message>
    <message>
        <source>Sin esto el ecualizador no toca nada. En Linux lo da el servidor de audio.</source>
        <translation>Without this the equalizer touches nothing. On Linux the audio server grants it.</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Solo para medir tu cuarto, 24 segundos. Sin él, el ecualizador funciona completo.</source>
        <translation>Only to measure your room, 24 seconds. Without it the equalizer works fully.</translation>
    </message>
    <message>
        <source>Accesibilidad</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>Open at login</translation>
    </message>
    <message>
        <source>100 ms</source>
        <translation>100 ms</translation>
    </message>
    <message>
        <source>200 ms</source>
        <translation>200 ms</translation>
    </message>
    <message>
        <source>400 ms</source>
        <translation>400 ms</translation>
    </message>
    <message>
        <source>Reabrir</source>
        <translation>Relaunch</translation>
    </message>
    <message>
        <source>Se aplica al volver a abrir Zunar</source>
        <translation>Applies when Zunar is reopened</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>El del sistema si está entre estos; si no, inglés</source>
        <translation>The system&apos;s if it&apos;s one of these; if not, English</translation>
    </message>
    <message>
        <source>Comportamiento</source>
        <translation>Behaviour</translation>
    </message>
    <message>
        <source>Cruce entre curvas</source>
        <translation>Crossfade between curves</translation>
    </message>
    <message>
        <source>El cambio de perfil nunca se oye</source>
        <translation>A profile change is never heard</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Forget</translation>
    </message>
    <message>
        <source>Informes de fallo</source>
        <translation>Crash reports</translation>
    </message>
    <message>
        <source>Mandar lo que se rompe</source>
        <translation>Send what breaks</translation>
    </message>
    <message>
        <source>Mandar informes de fallo</source>
        <translation>Send crash reports</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» tira el número al azar de esta instalación</source>
        <translation>The exact text before it leaves · “Forget” throws away this installation&apos;s random number</translation>
    </message>
    <message>
        <source>Conteo de uso</source>
        <translation>Usage count</translation>
    </message>
    <message>
        <source>Contar este equipo</source>
        <translation>Count this computer</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» borra lo que ya llegó y tira el número al azar</source>
        <translation>The exact text before it leaves · “Forget” deletes what already arrived and throws away the random number</translation>
    </message>
    <message>
        <source>Autoajuste · %1</source>
        <translation>Auto-tune · %1</translation>
    </message>
    <message>
        <source>Curva de la base</source>
        <translation>Database curve</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Todavía no se ha visto ninguna salida.</source>
        <translation>No output has been seen yet.</translation>
    </message>
    <message>
        <source>Nada con ese nombre.</source>
        <translation>Nothing with that name.</translation>
    </message>
    <message>
        <source>%1 que ha visto este equipo. Olvidar una borra su medición y su curva.</source>
        <translation>%1 this computer has seen. Forgetting one deletes its measurement and curve.</translation>
    </message>
    <message>
        <source>Conocidas</source>
        <translation>Known</translation>
    </message>
    <message>
        <source>Todas conectadas</source>
        <translation>All connected</translation>
    </message>
    <message>
        <source>%1 sin conectar · se agregan solas al conectarlas</source>
        <translation>%1 not connected · added by themselves when connected</translation>
    </message>
    <message>
        <source>Las nuevas se agregan solas al conectarlas.</source>
        <translation>New ones are added by themselves when connected.</translation>
    </message>
    <message>
        <source>Esta salida reporta nivel fijo. Con esto, las teclas mueven el volumen de Zunar.</source>
        <translation>This output reports a fixed level. With this, the keys move Zunar&apos;s volume.</translation>
    </message>
    <message>
        <source>En esta salida funcionan solas: Zunar no se mete.</source>
        <translation>On this output they work by themselves: Zunar stays out.</translation>
    </message>
    <message>
        <source>Salidas</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Buscar salida…</source>
        <translation>Search outputs…</translation>
    </message>
    <message>
        <source>Devolver las teclas de volumen</source>
        <translation>Give back the volume keys</translation>
    </message>
    <message>
        <source>Devolverlas donde Linux las apaga</source>
        <translation>Give them back where Linux turns them off</translation>
    </message>
    <message>
        <source>Teclas de volumen</source>
        <translation>Volume keys</translation>
    </message>
    <message>
        <source>activa</source>
        <translation>active</translation>
    </message>
    <message>
        <source>Al bajarle, devuelve los graves y los agudos que el oído deja de oír.</source>
        <translation>When you turn it down, it restores the bass and treble the ear stops hearing.</translation>
    </message>
    <message>
        <source>Apagado. A volumen bajo la música suena más delgada.</source>
        <translation>Off. At low volume music sounds thinner.</translation>
    </message>
    <message>
        <source>Un poco de cada canal en el otro oído, como pasaría con bocinas. Cansa menos en sesiones largas.</source>
        <translation>A little of each channel in the other ear, as with speakers. Less tiring in long sessions.</translation>
    </message>
    <message>
        <source>Apagado. En audífonos, lo que está muy a un lado suena dentro de la cabeza.</source>
        <translation>Off. On headphones, whatever is far to one side sounds inside your head.</translation>
    </message>
    <message>
        <source>Sonido</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Lo que se ajusta solo, sin que tengas que tocarlo.</source>
        <translation>What adjusts itself, without you touching it.</translation>
    </message>
    <message>
        <source>Compensar la sonoridad</source>
        <translation>Compensate loudness</translation>
    </message>
    <message>
        <source>Cuánto</source>
        <translation>How much</translation>
    </message>
    <message>
        <source>A todo volumen no hace nada, siempre.</source>
        <translation>At full volume it never does anything.</translation>
    </message>
    <message>
        <source>Cuánto compensar</source>
        <translation>How much to compensate</translation>
    </message>
    <message>
        <source>A volumen bajo</source>
        <translation>At low volume</translation>
    </message>
    <message>
        <source>Ver la regla</source>
        <translation>See the rule</translation>
    </message>
    <message>
        <source>De noche</source>
        <translation>At night</translation>
    </message>
    <message>
        <source>Modo noche</source>
        <translation>Night mode</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle y los golpes bajan. Va en el perfil, no aquí: lo trae «Noche» y la regla de las 23:00 lo pone.</source>
        <translation>Dialogue is heard without turning it up and the bangs come down. It&apos;s part of the profile, not here: “Night” brings it and the 23:00 rule applies it.</translation>
    </message>
    <message>
        <source>Crossfeed</source>
        <translation>Crossfeed</translation>
    </message>
    <message>
        <source>En cero, el audio vuelve a salir muestra por muestra igual que entró.</source>
        <translation>At zero, audio comes out sample for sample as it went in.</translation>
    </message>
    <message>
        <source>Cuánto crossfeed</source>
        <translation>How much crossfeed</translation>
    </message>
    <message>
        <source>Solo con audífonos</source>
        <translation>Headphones only</translation>
    </message>
    <message>
        <source>En bocinas tu cabeza ya hace ese trabajo: aplicarlo encima estrecha la imagen en vez de abrirla.</source>
        <translation>On speakers your head already does that job: applying it on top narrows the image instead of opening it.</translation>
    </message>
    <message>
        <source>En audífonos</source>
        <translation>On headphones</translation>
    </message>
    <message>
        <source>Los botones cambian el perfil, el encendido y el silencio de una app.</source>
        <translation>The buttons change the profile, the power and an app&apos;s mute.</translation>
    </message>
    <message>
        <source>Apagado. Los widgets solo enseñan; sus botones no hacen nada.</source>
        <translation>Off. The widgets only show; their buttons do nothing.</translation>
    </message>
    <message>
        <source>Widgets</source>
        <translation>Widgets</translation>
    </message>
    <message>
        <source>En el escritorio, con ZunarWidgets.</source>
        <translation>On the desktop, with ZunarWidgets.</translation>
    </message>
    <message>
        <source>Cómo se ponen</source>
        <translation>How to add them</translation>
    </message>
    <message>
        <source>Dónde están</source>
        <translation>Where they are</translation>
    </message>
    <message>
        <source>Cada cuándo se refrescan</source>
        <translation>How often they refresh</translation>
    </message>
    <message>
        <source>Los decide ZunarWidgets, no Zunar. Con Zunar cerrado enseñan lo último que vieron.</source>
        <translation>ZunarWidgets decides, not Zunar. With Zunar closed they show the last thing they saw.</translation>
    </message>
    <message>
        <source>Los cuatro</source>
        <translation>All four</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>What&apos;s on</translation>
    </message>
    <message>
        <source>El perfil, por qué está puesto y su curva. Con el interruptor de encendido.</source>
        <translation>The profile, why it&apos;s on and its curve. With the power switch.</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>Set a profile</translation>
    </message>
    <message>
        <source>Cuatro perfiles con su curva chiquita. Un clic los cambia.</source>
        <translation>Four profiles with their tiny curve. One click switches.</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>Your room</translation>
    </message>
    <message>
        <source>Cuánto se corrigió tu salida, y cuántas salidas te faltan por medir.</source>
        <translation>How much your output was corrected, and how many outputs are left to measure.</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>Volume per app</translation>
    </message>
    <message>
        <source>Las tres que más suenan, con su nivel y su botón de silencio.</source>
        <translation>The three playing most, with their level and mute button.</translation>
    </message>
    <message>
        <source>Dejar que los widgets cambien cosas</source>
        <translation>Let the widgets change things</translation>
    </message>
    <message>
        <source>Dejar que cambien cosas</source>
        <translation>Let them change things</translation>
    </message>
    <message>
        <source>Qué perfiles enseña</source>
        <translation>Which profiles it shows</translation>
    </message>
    <message>
        <source>Los primeros cuatro de tu regleta. Se ordenan ahí, no aquí.</source>
        <translation>The first four of your strip. They&apos;re ordered there, not here.</translation>
    </message>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Zunar Settings</translation>
    </message>
    <message>
        <source>el sistema de audio simulado</source>
        <translation>the simulated audio system</translation>
    </message>
    <message>
        <source>Zunar %1 · compilación %2 · Linux con %3</source>
        <translation>Zunar %1 · build %2 · Linux with %3</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>This desktop has no settings to open</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>Open desktop settings</translation>
    </message>
    <message>
        <source>LOCAL</source>
        <translation>LOCAL</translation>
    </message>
    <message>
        <source>Chico</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Mediano</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Grande</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Buscando…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Al día: %1 es la última versión</source>
        <translation>Up to date: %1 is the latest version</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor no contestó</source>
        <translation>Could not check: the server did not answer</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor contestó %1</source>
        <translation>Could not check: the server answered %1</translation>
    </message>
    <message>
        <source>No se pudo buscar: la respuesta no se entiende</source>
        <translation>Could not check: the answer cannot be read</translation>
    </message>
    <message>
        <source>Llegan con los paquetes de tu sistema.</source>
        <translation>They come with your system&apos;s packages.</translation>
    </message>
    <message>
        <source>Descargar</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>El audio pasa por el sistema de audio simulado y sale. Nada se guarda ni se sube.</source>
        <translation>The audio passes through the simulated audio system and out. Nothing is stored or uploaded.</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Solo para los atajos globales y las teclas de volumen.</source>
        <translation>Only for the global shortcuts and the volume keys.</translation>
    </message>
    <message>
        <source>Zunar arranca callado en el panel</source>
        <translation>Zunar starts quietly in the panel</translation>
    </message>
    <message>
        <source>Abrir ZunarWidgets</source>
        <translation>Open ZunarWidgets</translation>
    </message>
    <message>
        <source>No se encontró ZunarWidgets</source>
        <translation>ZunarWidgets was not found</translation>
    </message>
    <message>
        <source>En ZunarWidgets: cada widget es una ventanita en el escritorio.</source>
        <translation>In ZunarWidgets: each widget is a small window on the desktop.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAnalisis</name>
    <message>
        <source>20 Hz — 20 kHz · los últimos 8 s, el más reciente arriba</source>
        <translation>20 Hz — 20 kHz · the last 8 s, newest on top</translation>
    </message>
    <message>
        <source>Vertical es mono; ancho es estéreo; torcido es un canal más fuerte</source>
        <translation>Vertical is mono; wide is stereo; tilted is one channel louder</translation>
    </message>
    <message>
        <source>siempre encima</source>
        <translation>always on top</translation>
    </message>
    <message>
        <source>Análisis</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Espectrograma</source>
        <translation>Spectrogram</translation>
    </message>
    <message>
        <source>Goniómetro</source>
        <translation>Goniometer</translation>
    </message>
    <message>
        <source>Correlación</source>
        <translation>Correlation</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeDialogo</name>
    <message>
        <source>Zunar necesita oír tu audio</source>
        <translation>Zunar needs to hear your audio</translation>
    </message>
    <message>
        <source>Para ecualizar lo que suena, primero tiene que pasar por Zunar. Si tu sistema pide permiso para oír el audio, dáselo a Zunar — es lo único que necesita.</source>
        <translation>To equalize what plays, it first has to go through Zunar. If your system asks for permission to hear the audio, give it to Zunar — it&apos;s all it needs.</translation>
    </message>
    <message>
        <source>No se instala ningún driver</source>
        <translation>No driver is installed</translation>
    </message>
    <message>
        <source>Sin extensiones de sistema, sin reiniciar. Apagas Zunar y el ruteo vuelve solo.</source>
        <translation>No system extensions, no restart. Turn Zunar off and the routing goes back by itself.</translation>
    </message>
    <message>
        <source>Nada se graba ni se sube</source>
        <translation>Nothing is recorded or uploaded</translation>
    </message>
    <message>
        <source>El audio pasa, se ecualiza y sale. Zunar no tiene servidor, ni cuenta, ni nube.</source>
        <translation>Audio passes, gets equalized and goes out. Zunar has no server, no account, no cloud.</translation>
    </message>
    <message>
        <source>El micrófono se pide después, y aparte</source>
        <translation>The microphone is asked for later, separately</translation>
    </message>
    <message>
        <source>Solo si decides medir tu cuarto. Zunar funciona completo sin dárselo.</source>
        <translation>Only if you decide to measure your room. Zunar works fully without it.</translation>
    </message>
    <message>
        <source>Ahora no</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Give permission</translation>
    </message>
    <message>
        <source>Zunar se cambia solo</source>
        <translation>Zunar switches by itself</translation>
    </message>
    <message>
        <source>Ya viene puesto. Entras a una llamada y pone Voz; la cuelgas y vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>It comes set up. Join a call and it sets Voice; hang up and it goes back to Music. If something doesn&apos;t suit you, change it by hand and it&apos;ll ask whether to remember.</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>in a call</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>playing</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>Movie</translation>
    </message>
    <message>
        <source>Steam y juegos</source>
        <translation>Steam and games</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Paso 2 de 3</source>
        <translation>Step 2 of 3</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Siguiente</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Listo. Ya no tienes que abrirlo.</source>
        <translation>Done. You don&apos;t have to open it any more.</translation>
    </message>
    <message>
        <source>Zunar vive en la bandeja del sistema. Cuando arranque una junta cambia a Voz; cuando la cierres vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>Zunar lives in the system tray. When a meeting starts it switches to Voice; when you close it, back to Music. If something doesn&apos;t suit you, change it by hand and it&apos;ll ask whether to remember.</translation>
    </message>
    <message>
        <source>Medir mi cuarto</source>
        <translation>Measure my room</translation>
    </message>
    <message>
        <source>Empezar</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Para medir, Zunar necesita el micrófono</source>
        <translation>To measure, Zunar needs the microphone</translation>
    </message>
    <message>
        <source>Durante 24 segundos. Después se suelta.</source>
        <translation>For 24 seconds. Released afterwards.</translation>
    </message>
    <message>
        <source>3 posiciones · 8 s cada una</source>
        <translation>3 positions · 8 s each</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Permitir</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Zunar no tiene permiso para oír el audio</source>
        <translation>Zunar has no permission to hear the audio</translation>
    </message>
    <message>
        <source>Ya lo activé, volver a intentar</source>
        <translation>I turned it on, try again</translation>
    </message>
    <message>
        <source>Abrir los ajustes</source>
        <translation>Open the settings</translation>
    </message>
    <message>
        <source>El audio del sistema se quedó trabado</source>
        <translation>The system audio got stuck</translation>
    </message>
    <message>
        <source>No es Zunar: es el servicio de audio del sistema. Se atora cuando una app que lo estaba oyendo se cierra de golpe, y hasta que se reinicie ninguna app puede tomarlo.</source>
        <translation>It&apos;s not Zunar: it&apos;s the system&apos;s audio service. It jams when an app that was listening to it closes abruptly, and until it restarts no app can take it.</translation>
    </message>
    <message>
        <source>Reiniciar el servicio de audio</source>
        <translation>Restart the audio service</translation>
    </message>
    <message>
        <source>es el servicio de tu sesión: no hace falta contraseña</source>
        <translation>it&apos;s your session&apos;s service: no password needed</translation>
    </message>
    <message>
        <source>El sonido se corta un segundo</source>
        <translation>Sound cuts out for a second</translation>
    </message>
    <message>
        <source>en todo el equipo, no solo en Zunar; no se pierde nada</source>
        <translation>on the whole computer, not just in Zunar; nothing is lost</translation>
    </message>
    <message>
        <source>¿Qué va a hacer?</source>
        <translation>What will it do?</translation>
    </message>
    <message>
        <source>Ocultar el detalle</source>
        <translation>Hide the details</translation>
    </message>
    <message>
        <source>Reiniciar el servicio</source>
        <translation>Restart the service</translation>
    </message>
    <message>
        <source>Zunar se cerró solo</source>
        <translation>Zunar closed by itself</translation>
    </message>
    <message>
        <source>¿Contamos este equipo?</source>
        <translation>Shall we count this computer?</translation>
    </message>
    <message>
        <source>¿Nos dejas ver por qué? Se manda una vez y solo si dices que sí. Puedes apagarlo cuando quieras en Ajustes.</source>
        <translation>Will you let us see why? It&apos;s sent once and only if you say yes. You can turn it off any time in Settings.</translation>
    </message>
    <message>
        <source>Un aviso al día de que Zunar se abrió, para saber cuántos equipos lo usan. Solo si dices que sí; lo apagas cuando quieras en Ajustes.</source>
        <translation>A daily note that Zunar was opened, to know how many computers use it. Only if you say yes; turn it off any time in Settings.</translation>
    </message>
    <message>
        <source>La versión de Zunar y la de Linux</source>
        <translation>Zunar&apos;s version and Linux&apos;s</translation>
    </message>
    <message>
        <source>y en qué función se rompió</source>
        <translation>and in which function it broke</translation>
    </message>
    <message>
        <source>Un número al azar de esta instalación</source>
        <translation>A random number for this installation</translation>
    </message>
    <message>
        <source>No identifica a tu equipo y lo puedes borrar cuando quieras.</source>
        <translation>It doesn&apos;t identify your computer and you can delete it any time.</translation>
    </message>
    <message>
        <source>Nada de audio, nunca</source>
        <translation>No audio, ever</translation>
    </message>
    <message>
        <source>ni qué apps tienes abiertas, ni el nombre de tu equipo</source>
        <translation>nor which apps you have open, nor your computer&apos;s name</translation>
    </message>
    <message>
        <source>Ver lo que se mandaría</source>
        <translation>See what would be sent</translation>
    </message>
    <message>
        <source>Ocultar el texto</source>
        <translation>Hide the text</translation>
    </message>
    <message>
        <source>No, gracias</source>
        <translation>No, thanks</translation>
    </message>
    <message>
        <source>Mandarlo</source>
        <translation>Send it</translation>
    </message>
    <message>
        <source>Sí, contarla</source>
        <translation>Yes, count it</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>Automatic switching</translation>
    </message>
    <message>
        <source>Cambio automático encendido</source>
        <translation>Automatic switching on</translation>
    </message>
    <message>
        <source>o desde su icono en la bandeja</source>
        <translation>or from its icon in the tray</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>Open at login</translation>
    </message>
    <message>
        <source>Nada se guarda: la grabación se convierte en una curva y se descarta. Si no lo das, el ecualizador sigue igual — solo no puede medir tu cuarto.</source>
        <translation>Nothing is saved: the recording becomes a curve and is discarded. If you don&apos;t give it, the equalizer stays the same — it just can&apos;t measure your room.</translation>
    </message>
    <message>
        <source>Zunar se lo pide al gestor de servicios de tu sesión. Es lo que se hace cuando el servicio de audio deja de contestar.</source>
        <translation>Zunar asks your session&apos;s service manager. It&apos;s what is done when the audio service stops answering.</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>No se reinició. Córrelo tú en una terminal o vuelve a entrar a tu sesión.</source>
        <translation>It didn&apos;t restart. Run it yourself in a terminal or log in again.</translation>
    </message>
    <message>
        <source>Teams · Zoom · Meet · Discord</source>
        <translation>Teams · Zoom · Meet · Discord</translation>
    </message>
    <message>
        <source>Spotify · Rhythmbox · Tidal</source>
        <translation>Spotify · Rhythmbox · Tidal</translation>
    </message>
    <message>
        <source>VLC · mpv · Kodi</source>
        <translation>VLC · mpv · Kodi</translation>
    </message>
    <message>
        <source>Ábrelo con %1</source>
        <translation>Open it with %1</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>This desktop has no settings to open</translation>
    </message>
    <message>
        <source>Zunar tuvo problemas con el audio</source>
        <translation>Zunar had trouble with the audio</translation>
    </message>
    <message>
        <source>Sin él no puede ecualizar nada. Lo da el servicio de audio de tu sesión.</source>
        <translation>Without it, it cannot equalize anything. Your session&apos;s audio service grants it.</translation>
    </message>
    <message>
        <source>Ajustes de sonido</source>
        <translation>Sound settings</translation>
    </message>
    <message>
        <source>del escritorio: que el servicio de audio esté en marcha</source>
        <translation>of the desktop: the audio service must be running</translation>
    </message>
    <message>
        <source>En un sandbox</source>
        <translation>In a sandbox</translation>
    </message>
    <message>
        <source>el portal del escritorio pregunta: deja que Zunar use el audio</source>
        <translation>the desktop&apos;s portal asks: let Zunar use the audio</translation>
    </message>
    <message>
        <source>Vuelve aquí</source>
        <translation>Come back here</translation>
    </message>
    <message>
        <source>y vuelve a intentar. No hace falta reiniciar.</source>
        <translation>and try again. No restart needed.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeGrabacion</name>
    <message>
        <source>comprimido · pesa menos</source>
        <translation>compressed · smaller</translation>
    </message>
    <message>
        <source>comprimido</source>
        <translation>compressed</translation>
    </message>
    <message>
        <source>cada muestra, tal cual</source>
        <translation>every sample, as is</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>Record what plays</translation>
    </message>
    <message>
        <source>En pausa</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Grabando</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Lo que sale por </source>
        <translation>What goes out through </translation>
    </message>
    <message>
        <source>Seguir</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Mostrar carpeta</source>
        <translation>Show folder</translation>
    </message>
    <message>
        <source>Grabar</source>
        <translation>Record</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja</name>
    <message>
        <source>No se pudo bajar la medición de %1.</source>
        <translation>Couldn&apos;t download the measurement of %1.</translation>
    </message>
    <message>
        <source>Curvas de audífonos</source>
        <translation>Headphone curves</translation>
    </message>
    <message>
        <source>%1 modelos medidos · AutoEq</source>
        <translation>%1 measured models · AutoEq</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>la mejor medición primero · ↑↓ · ↩ ver</source>
        <translation>best measurement first · ↑↓ · ↩ view</translation>
    </message>
    <message>
        <source>Listo</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Gana quien mide en el rig de la industria (GRAS); las demás, a un clic.</source>
        <translation>Whoever measures on the industry rig (GRAS) wins; the rest, a click away.</translation>
    </message>
    <message>
        <source>Busca tu modelo: AirPods, WH-1000XM5, HD 600…</source>
        <translation>Find your model: AirPods, WH-1000XM5, HD 600…</translation>
    </message>
    <message>
        <source>Bajando la base de mediciones…</source>
        <translation>Downloading the measurement database…</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Escribe la marca o el modelo. Para bocinas no hay base: se miden con el micrófono desde Autoajuste.</source>
        <translation>Type the brand or the model. There&apos;s no database for speakers: they&apos;re measured with the microphone from Auto-tune.</translation>
    </message>
    <message>
        <source>Nada con ese nombre. Prueba con la marca o con menos palabras.</source>
        <translation>Nothing with that name. Try the brand or fewer words.</translation>
    </message>
    <message>
        <source>audífonos</source>
        <translation>headphones</translation>
    </message>
    <message>
        <source>guardada</source>
        <translation>saved</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>View</translation>
    </message>
    <message>
        <source> · medido por </source>
        <translation> · measured by </translation>
    </message>
    <message>
        <source> en </source>
        <translation> on </translation>
    </message>
    <message>
        <source> · la de la industria</source>
        <translation> · the industry one</translation>
    </message>
    <message>
        <source> · no es el de la industria</source>
        <translation> · not the industry one</translation>
    </message>
    <message>
        <source>rig sin declarar</source>
        <translation>undeclared rig</translation>
    </message>
    <message>
        <source>Harman OE 2018: lo que la mayoría prefiere</source>
        <translation>Harman OE 2018: what most people prefer</translation>
    </message>
    <message>
        <source>sin el realce de graves de Harman</source>
        <translation>without Harman&apos;s bass boost</translation>
    </message>
    <message>
        <source>con la mitad del realce de graves</source>
        <translation>with half the bass boost</translation>
    </message>
    <message>
        <source>toda la corrección</source>
        <translation>the full correction</translation>
    </message>
    <message>
        <source>menos corrección, más del carácter original</source>
        <translation>less correction, more of the original character</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Lo que midió el rig</source>
        <translation>What the rig measured</translation>
    </message>
    <message>
        <source>Bajando la medición…</source>
        <translation>Downloading the measurement…</translation>
    </message>
    <message>
        <source>Medición</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Harman</source>
        <translation>Harman</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Intensidad</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Al conectarlos</source>
        <translation>When connected</translation>
    </message>
    <message>
        <source>se pone sola al usar esa salida; al cambiarla vuelve el perfil de antes</source>
        <translation>applied by itself on that output; when you switch, the previous profile returns</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Guardar y usar</source>
        <translation>Save and use</translation>
    </message>
    <message>
        <source>Queda como un preset más: puedes poner otro encima cuando quieras.</source>
        <translation>It becomes one more preset: you can put another on top whenever you like.</translation>
    </message>
    <message>
        <source>Curva del modelo · medida por %1 · base pública AutoEq</source>
        <translation>Model curve · measured by %1 · AutoEq public database</translation>
    </message>
    <message>
        <source>Preamp sugerido</source>
        <translation>Suggested preamp</translation>
    </message>
    <message>
        <source>Se aplica sola</source>
        <translation>Applied by itself</translation>
    </message>
    <message>
        <source>al conectar unos audífonos con este nombre</source>
        <translation>when headphones with this name are connected</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Use now</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Nuevo filtro</source>
        <translation>New filter</translation>
    </message>
    <message>
        <source>Editar filtro</source>
        <translation>Edit filter</translation>
    </message>
    <message>
        <source>Va encima de las 32 bandas. Arrastra su tirador para moverlo; la rueda cambia la Q.</source>
        <translation>Goes on top of the 32 bands. Drag its handle to move it; the wheel changes the Q.</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Frecuencia (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Ganancia (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Agregar</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>Save as preset</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Podcast lunes</source>
        <translation>Monday podcast</translation>
    </message>
    <message>
        <source>Se aplica encima de su medición del cuarto</source>
        <translation>Applied on top of their room measurement</translation>
    </message>
    <message>
        <source>Usarlo ahora</source>
        <translation>Use it now</translation>
    </message>
    <message>
        <source>Y ofrecer recordarlo la próxima vez que suene %1</source>
        <translation>And offer to remember it next time %1 plays</translation>
    </message>
    <message>
        <source>Renombrar preset</source>
        <translation>Rename preset</translation>
    </message>
    <message>
        <source>La curva no cambia; solo cómo se llama.</source>
        <translation>The curve doesn&apos;t change; only its name.</translation>
    </message>
    <message>
        <source>Guardar la medición</source>
        <translation>Save the measurement</translation>
    </message>
    <message>
        <source>Queda como un preset propio de tus %1. Puedes medir otra vez y guardar otro.</source>
        <translation>It becomes a preset of your %1. You can measure again and save another.</translation>
    </message>
    <message>
        <source>Mi cuarto</source>
        <translation>My room</translation>
    </message>
    <message>
        <source>%1 ya está en la lista de %2%3. Esta regla la sustituye.</source>
        <translation>%1 is already on %2%3&apos;s list. This rule replaces it.</translation>
    </message>
    <message>
        <source> de fábrica</source>
        <translation> (factory)</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>New rule</translation>
    </message>
    <message>
        <source>Cuando suene una app, usa un perfil. La salida siempre manda encima.</source>
        <translation>When an app plays, use a profile. The output always has the last word.</translation>
    </message>
    <message>
        <source>Ninguna app suena</source>
        <translation>No app is playing</translation>
    </message>
    <message>
        <source>Cuando suene</source>
        <translation>When this plays</translation>
    </message>
    <message>
        <source>Usa</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Agregar regla</source>
        <translation>Add rule</translation>
    </message>
    <message>
        <source>Borrar preset</source>
        <translation>Delete preset</translation>
    </message>
    <message>
        <source>Curva de audífono</source>
        <translation>Headphone curve</translation>
    </message>
    <message>
        <source>Buscar audífonos</source>
        <translation>Find headphones</translation>
    </message>
    <message>
        <source>Olvidar salida</source>
        <translation>Forget output</translation>
    </message>
    <message>
        <source>¿Borrar «%1»?</source>
        <translation>Delete “%1”?</translation>
    </message>
    <message>
        <source>Se pierde la curva. Si la quieres conservar, exporta primero.</source>
        <translation>The curve is lost. If you want to keep it, export it first.</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>¿Olvidar %1?</source>
        <translation>Forget %1?</translation>
    </message>
    <message>
        <source>Se borra lo que Zunar guardó para esta salida: su curva y su medición. Si la vuelves a conectar, empieza en Plano.</source>
        <translation>What Zunar kept for this output is deleted: its curve and its measurement. If you connect it again, it starts on Flat.</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Forget</translation>
    </message>
    <message>
        <source>Guardarlo con %1</source>
        <translation>Save it with %1</translation>
    </message>
    <message numerus="yes">
        <source>%n modelos · </source>
        <translation>
            <numerusform>%n model · </numerusform>
            <numerusform>%n models · </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mediciones</source>
        <translation>
            <numerusform>%n measurement</numerusform>
            <numerusform>%n measurements</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja::Guardado</name>
    <message>
        <source>Basado en %1 · con la curva de cada lado</source>
        <translation>Based on %1 · with each side&apos;s curve</translation>
    </message>
    <message>
        <source>Basado en %1 · con tus cambios de hoy</source>
        <translation>Based on %1 · with today&apos;s changes</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeMenu</name>
    <message>
        <source>de fábrica</source>
        <translation>factory</translation>
    </message>
    <message>
        <source>curva de audífonos · %1</source>
        <translation>headphone curve · %1</translation>
    </message>
    <message>
        <source>medición</source>
        <translation>measurement</translation>
    </message>
    <message>
        <source>propio</source>
        <translation>own</translation>
    </message>
    <message>
        <source> · hecho con %1</source>
        <translation> · made with %1</translation>
    </message>
    <message>
        <source>%1 de %2 · «%3»</source>
        <translation>%1 of %2 · “%3”</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>↑↓ moverse · ↩ usar · esc cerrar</source>
        <translation>↑↓ move · ↩ use · esc close</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>qué curva lleva este lado</source>
        <translation>which curve this side uses</translation>
    </message>
    <message>
        <source>Seguir al global</source>
        <translation>Follow the global one</translation>
    </message>
    <message>
        <source>obedece las reglas, como los demás</source>
        <translation>obeys the rules, like the others</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>Use the profile</translation>
    </message>
    <message>
        <source>cuando suene %1</source>
        <translation>when %1 plays</translation>
    </message>
    <message>
        <source>cuando suene Spotify</source>
        <translation>when Spotify plays</translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>Nuevo preset con la curva actual…</source>
        <translation>New preset from the current curve…</translation>
    </message>
    <message>
        <source>Importar una curva…</source>
        <translation>Import a curve…</translation>
    </message>
    <message>
        <source>Buscar la curva de mis audífonos…</source>
        <translation>Find my headphones&apos; curve…</translation>
    </message>
    <message>
        <source>propio · con %1</source>
        <translation>own · with %1</translation>
    </message>
    <message>
        <source>Mi sala</source>
        <translation>My living room</translation>
    </message>
    <message>
        <source>curva del modelo · %1</source>
        <translation>model curve · %1</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>measured today</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>measured yesterday</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>measured %1 days ago</translation>
    </message>
    <message>
        <source>curva del modelo</source>
        <translation>model curve</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>not measured</translation>
    </message>
    <message>
        <source>4 conectadas · 15 conocidas</source>
        <translation>4 connected · 15 known</translation>
    </message>
    <message>
        <source>Salida de audio</source>
        <translation>Audio output</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>All outputs of this computer</translation>
    </message>
    <message>
        <source> · con %1</source>
        <translation> · with %1</translation>
    </message>
    <message>
        <source>medición · con %1</source>
        <translation>measurement · with %1</translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>measured %n month ago</numerusform>
            <numerusform>measured %n months ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n connected</numerusform>
            <numerusform>%n connected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSalidas</name>
    <message>
        <source>Dos salidas</source>
        <translation>Two outputs</translation>
    </message>
    <message>
        <source>Cambiar salidas</source>
        <translation>Change outputs</translation>
    </message>
    <message>
        <source>Medir otra vez</source>
        <translation>Measure again</translation>
    </message>
    <message>
        <source>la otra salida</source>
        <translation>the other output</translation>
    </message>
    <message>
        <source>No hay otra salida conectada.</source>
        <translation>No other output is connected.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSonoridad</name>
    <message>
        <source>EN RANGO</source>
        <translation>IN RANGE</translation>
    </message>
    <message>
        <source>ALTO</source>
        <translation>HIGH</translation>
    </message>
    <message>
        <source>BAJO</source>
        <translation>LOW</translation>
    </message>
    <message>
        <source>Objetivo · </source>
        <translation>Target · </translation>
    </message>
    <message>
        <source> LUFS ±</source>
        <translation> LUFS ±</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>Momentánea</source>
        <translation>Momentary</translation>
    </message>
    <message>
        <source>Corto plazo</source>
        <translation>Short term</translation>
    </message>
    <message>
        <source>Pico real</source>
        <translation>True peak</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Streaming</translation>
    </message>
    <message>
        <source>Pódcast</source>
        <translation>Podcast</translation>
    </message>
    <message>
        <source>EBU R128</source>
        <translation>EBU R128</translation>
    </message>
    <message>
        <source>Mide </source>
        <translation>Measures </translation>
    </message>
    <message>
        <source>lo que sale</source>
        <translation>what goes out</translation>
    </message>
    <message>
        <source>, después del ecualizador</source>
        <translation>, after the equalizer</translation>
    </message>
    <message>
        <source>Reiniciar</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>Measure</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeTono</name>
    <message>
        <source>Tono de prueba</source>
        <translation>Test tone</translation>
    </message>
    <message>
        <source>Frecuencia</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Seno</source>
        <translation>Sine</translation>
    </message>
    <message>
        <source>Rosa</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Blanco</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Barrido</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <source>Señal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Izquierdo</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Los dos</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Derecho</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Por </source>
        <translation>Through </translation>
    </message>
    <message>
        <source>Tope de seguridad </source>
        <translation>Safety cap </translation>
    </message>
    <message>
        <source> dBFS</source>
        <translation> dBFS</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Sonar</source>
        <translation>Play</translation>
    </message>
</context>
<context>
    <name>zunar::ZunarFacade</name>
    <message>
        <source>a mano</source>
        <translation>by hand</translation>
    </message>
    <message>
        <source>Personalizado</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>a partir de </source>
        <translation>from </translation>
    </message>
    <message>
        <source>lo acabas de elegir tú</source>
        <translation>you just chose it</translation>
    </message>
    <message>
        <source>lo acabas de guardar</source>
        <translation>you just saved it</translation>
    </message>
    <message>
        <source>como lo dejaste</source>
        <translation>as you left it</translation>
    </message>
    <message>
        <source>porque </source>
        <translation>because </translation>
    </message>
    <message>
        <source>SIN GUARDAR</source>
        <translation>NOT SAVED</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <source>A MANO</source>
        <translation>MANUAL</translation>
    </message>
</context>
</TS>
