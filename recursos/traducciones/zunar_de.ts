<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="es">
<context>
    <name>Almacen</name>
    <message>
        <source>Música</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Llamadas de Apple</source>
        <translation>Apple-Anrufe</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>Werk</translation>
    </message>
    <message>
        <source>aprendida hoy</source>
        <translation>heute gelernt</translation>
    </message>
    <message>
        <source>aprendida ayer</source>
        <translation>gestern gelernt</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>ohne Datum</translation>
    </message>
    <message>
        <source>Medido hoy</source>
        <translation>Heute gemessen</translation>
    </message>
    <message>
        <source>Medido ayer</source>
        <translation>Gestern gemessen</translation>
    </message>
    <message>
        <source>Medido hace más de un año</source>
        <translation>Vor über einem Jahr gemessen</translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n días</source>
        <translation>
            <numerusform>vor %n Tag gelernt</numerusform>
            <numerusform>vor %n Tagen gelernt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n meses</source>
        <translation>
            <numerusform>vor einem Monat gelernt</numerusform>
            <numerusform>vor %n Monaten gelernt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n días</source>
        <translation>
            <numerusform>Vor %n Tag gemessen</numerusform>
            <numerusform>Vor %n Tagen gemessen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n meses</source>
        <translation>
            <numerusform>Vor einem Monat gemessen</numerusform>
            <numerusform>Vor %n Monaten gemessen</numerusform>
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
        <translation>Strg</translation>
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
        <translation>Links</translation>
    </message>
    <message>
        <source>Derecha</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Abajo</source>
        <translation>Runter</translation>
    </message>
    <message>
        <source>Arriba</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Intro</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Espacio</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Retroceso</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Supr</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Inicio</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>RePág</source>
        <translation>Bild↑</translation>
    </message>
    <message>
        <source>AvPág</source>
        <translation>Bild↓</translation>
    </message>
    <message>
        <source>Intro num.</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Mayús</source>
        <translation>Umschalt</translation>
    </message>
</context>
<context>
    <name>CA</name>
    <message>
        <source>no permitido</source>
        <translation>nicht erlaubt</translation>
    </message>
    <message>
        <source>el objeto no tiene esa propiedad</source>
        <translation>das Objekt hat diese Eigenschaft nicht</translation>
    </message>
    <message>
        <source>el objeto no existe</source>
        <translation>das Objekt existiert nicht</translation>
    </message>
    <message>
        <source>operación no admitida</source>
        <translation>Vorgang nicht unterstützt</translation>
    </message>
    <message>
        <source>el tamaño no corresponde al valor</source>
        <translation>die Größe passt nicht zum Wert</translation>
    </message>
    <message>
        <source>el servicio de audio no está en marcha</source>
        <translation>der Audiodienst läuft nicht</translation>
    </message>
    <message>
        <source>fallo sin especificar</source>
        <translation>unbestimmter Fehler</translation>
    </message>
    <message>
        <source>el aparato no existe</source>
        <translation>das Gerät existiert nicht</translation>
    </message>
    <message>
        <source>valor con otra forma</source>
        <translation>Wert in anderem Format</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
</context>
<context>
    <name>Correlometro</name>
    <message>
        <source>En oposición de fase: sumado a mono, esto pierde contenido.</source>
        <translation>Phasenverkehrt: in Mono summiert geht Inhalt verloren.</translation>
    </message>
    <message>
        <source>Muy ancho. Revísalo en mono antes de darlo por bueno.</source>
        <translation>Sehr breit. Prüfe es in Mono, bevor du es abnimmst.</translation>
    </message>
    <message>
        <source>Prácticamente mono: los dos canales llevan lo mismo.</source>
        <translation>Praktisch mono: beide Kanäle tragen dasselbe.</translation>
    </message>
    <message>
        <source>Estéreo normal. Nada se pierde al sumarlo a mono.</source>
        <translation>Normales Stereo. In Mono summiert geht nichts verloren.</translation>
    </message>
</context>
<context>
    <name>EqSlider</name>
    <message>
        <source>%1 por ciento</source>
        <translation>%1 Prozent</translation>
    </message>
</context>
<context>
    <name>Grabadora</name>
    <message>
        <source>No se pudo preparar la grabación.</source>
        <translation>Die Aufnahme konnte nicht vorbereitet werden.</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo. Revisa la carpeta.</source>
        <translation>Die Datei konnte nicht erstellt werden. Prüfe den Ordner.</translation>
    </message>
    <message>
        <source>Se interrumpió la escritura en disco.</source>
        <translation>Das Schreiben auf die Festplatte wurde unterbrochen.</translation>
    </message>
</context>
<context>
    <name>Localizacion</name>
    <message>
        <source>El audio pasa con todo su rango: lo bajo, bajo; lo alto, alto.</source>
        <translation>Der Ton behält seinen ganzen Umfang: Leises bleibt leise, Lautes laut.</translation>
    </message>
    <message>
        <source>Los saltos grandes se recortan un poco. Para música de fondo.</source>
        <translation>Große Sprünge werden etwas gekappt. Für Hintergrundmusik.</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle; los golpes bajan. Nadie se despierta.</source>
        <translation>Dialoge sind ohne Aufdrehen zu hören, Knalle werden leiser. Niemand wacht auf.</translation>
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
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Traseros</source>
        <translation>Hinten</translation>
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
        <translation>Nichts heißt so.</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Jetzt verwenden</translation>
    </message>
    <message>
        <source>Renombrar…</source>
        <translation>Umbenennen…</translation>
    </message>
    <message>
        <source>Duplicar</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Exportar curva…</source>
        <translation>Kurve exportieren…</translation>
    </message>
    <message>
        <source>Borrar…</source>
        <translation>Löschen…</translation>
    </message>
    <message>
        <source>Ver la curva</source>
        <translation>Kurve ansehen</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Vergessen</translation>
    </message>
</context>
<context>
    <name>ModeloDeReglas</name>
    <message>
        <source>silencio</source>
        <translation>Stille</translation>
    </message>
    <message>
        <source>susurro</source>
        <translation>ganz leise</translation>
    </message>
    <message>
        <source>de fondo</source>
        <translation>im Hintergrund</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>la voz tal cual</source>
        <translation>die Stimme, wie sie ist</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>compresión y presencia</source>
        <translation>Kompression und Präsenz</translation>
    </message>
    <message>
        <source>A fondo</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>y rellena los agudos</source>
        <translation>und füllt die Höhen auf</translation>
    </message>
    <message>
        <source>Es de noche entre esas horas. Va al final: no le gana a lo que suena.</source>
        <translation>Zwischen diesen Uhrzeiten ist Nacht. Kommt zuletzt: gewinnt nie gegen das, was gerade spielt.</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 ist im Anruf</translation>
    </message>
    <message numerus="yes">
        <source> · y %n más</source>
        <translation>
            <numerusform> · und eine weitere</numerusform>
            <numerusform> · und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 und eine weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Presencia</name>
    <message>
        <source>Una vez al día. Sin IP. Se borra a los 90 días.</source>
        <translation>Einmal am Tag. Ohne IP. Nach 90 Tagen gelöscht.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Todos</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Apagado</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>el audio pasa sin tocar</source>
        <translation>Audio läuft unverändert durch</translation>
    </message>
    <message>
        <source>¿Uso </source>
        <translation>Immer </translation>
    </message>
    <message>
        <source> siempre que suene </source>
        <translation> nehmen bei </translation>
    </message>
    <message>
        <source>Altavoces</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Auriculares</source>
        <translation>Kopfhörer</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Lo que cada aparato le declara al sistema de audio, más el tamaño del buffer. No hace falta micrófono.</source>
        <translation>Was jedes Gerät dem Audiosystem meldet, plus die Puffergröße. Kein Mikrofon nötig.</translation>
    </message>
    <message>
        <source>Hace falta una segunda salida conectada para comparar.</source>
        <translation>Zum Vergleichen muss ein zweiter Ausgang angeschlossen sein.</translation>
    </message>
    <message>
        <source>Elige la segunda salida con «Cambiar salidas».</source>
        <translation>Wähle den zweiten Ausgang über „Ausgänge ändern“.</translation>
    </message>
    <message>
        <source> va %1 ms atrás de </source>
        <translation> liegt %1 ms hinter </translation>
    </message>
    <message>
        <source>. En video se nota a partir de unos 20.</source>
        <translation>. Bei Video fällt das ab etwa 20 auf.</translation>
    </message>
    <message>
        <source>. En video no se nota.</source>
        <translation>. Bei Video fällt das nicht auf.</translation>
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
        <translation>GEMESSEN</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>OHNE EQ</translation>
    </message>
    <message>
        <source>Aviso de Zunar</source>
        <translation>Zunar-Hinweis</translation>
    </message>
    <message>
        <source>Pausar %1</source>
        <translation>%1 pausieren</translation>
    </message>
    <message>
        <source>Reproducir en %1</source>
        <translation>In %1 abspielen</translation>
    </message>
    <message>
        <source>Abrir %1 y reproducir</source>
        <translation>%1 öffnen und abspielen</translation>
    </message>
    <message>
        <source>Linux no deja a Zunar controlar %1.</source>
        <translation>Linux lässt Zunar %1 nicht steuern.</translation>
    </message>
    <message>
        <source>Reproducir o pausar %1</source>
        <translation>%1 abspielen oder pausieren</translation>
    </message>
    <message>
        <source>Volumen %1 por ciento en %2</source>
        <translation>Lautstärke %1 Prozent auf %2</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>Automatischer Wechsel</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>Neue Regel</translation>
    </message>
    <message>
        <source>Plegar la sección</source>
        <translation>Bereich einklappen</translation>
    </message>
    <message>
        <source>Desplegar la sección</source>
        <translation>Bereich ausklappen</translation>
    </message>
    <message>
        <source>Base de cada salida</source>
        <translation>Basis je Ausgang</translation>
    </message>
    <message>
        <source>el perfil con que arranca si nada suena</source>
        <translation>das Startprofil, wenn nichts spielt</translation>
    </message>
    <message>
        <source>Cuando suena una app</source>
        <translation>Wenn eine App spielt</translation>
    </message>
    <message>
        <source>manda en su salida · la primera que aplica, gana</source>
        <translation>gilt auf ihrem Ausgang · die erste passende gewinnt</translation>
    </message>
    <message>
        <source>Base activa</source>
        <translation>Basis aktiv</translation>
    </message>
    <message>
        <source>Mover la regla</source>
        <translation>Regel verschieben</translation>
    </message>
    <message>
        <source>Regla activa</source>
        <translation>Regel aktiv</translation>
    </message>
    <message>
        <source>Quitar regla</source>
        <translation>Regel entfernen</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Noche por horario</source>
        <translation>Nacht nach Zeitplan</translation>
    </message>
    <message>
        <source>Plegar la regla</source>
        <translation>Regel einklappen</translation>
    </message>
    <message>
        <source>Desplegar la regla</source>
        <translation>Regel ausklappen</translation>
    </message>
    <message>
        <source>Lo demás baja a</source>
        <translation>Alles andere sinkt auf</translation>
    </message>
    <message>
        <source>Arreglar la voz</source>
        <translation>Stimme verbessern</translation>
    </message>
    <message>
        <source>La junta suena por</source>
        <translation>Das Meeting läuft über</translation>
    </message>
    <message>
        <source>Al colgar</source>
        <translation>Nach dem Auflegen</translation>
    </message>
    <message>
        <source>Al colgar, subir en 3 segundos</source>
        <translation>Nach dem Auflegen in 3 Sekunden hochfahren</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>Zählen als Meeting</translation>
    </message>
    <message>
        <source>Cambiar…</source>
        <translation>Ändern…</translation>
    </message>
    <message>
        <source>Atajos al llamar</source>
        <translation>Kurzbefehle beim Anruf</translation>
    </message>
    <message>
        <source>crea un atajo</source>
        <translation>Kurzbefehl anlegen</translation>
    </message>
    <message>
        <source>Donde la mande</source>
        <translation>Wohin sie es schickt</translation>
    </message>
    <message>
        <source>Donde la mande la app</source>
        <translation>Wohin die App es schickt</translation>
    </message>
    <message>
        <source>la que eligió en su configuración</source>
        <translation>die in ihren Einstellungen gewählte</translation>
    </message>
    <message>
        <source>Ahora</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>de abajo hacia arriba</source>
        <translation>von unten nach oben</translation>
    </message>
    <message>
        <source>Prueba un caso</source>
        <translation>Testfall</translation>
    </message>
    <message>
        <source>sin cambiar nada</source>
        <translation>ohne etwas zu ändern</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:%1&apos;&gt;La salida pone el &lt;b style=&apos;color:%2&apos;&gt;punto de partida&lt;/b&gt; al conectarse. Las reglas de abajo mandan encima, mientras aplican; al terminar, vuelve al de la salida.&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:%1&apos;&gt;Der Ausgang legt beim Verbinden den &lt;b style=&apos;color:%2&apos;&gt;Ausgangspunkt&lt;/b&gt; fest. Die Regeln darunter gelten, solange sie passen; danach gilt wieder der des Ausgangs.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>La app que suena elige el perfil, y ese perfil se pone en la salida por donde suena.</source>
        <translation>Die spielende App wählt das Profil für ihren Ausgang.</translation>
    </message>
    <message>
        <source>Estás en una reunión</source>
        <translation>Du bist im Meeting</translation>
    </message>
    <message>
        <source>y los navegadores con micrófono</source>
        <translation>und Browser mit Mikrofon</translation>
    </message>
    <message>
        <source>· si falla, el audio sigue</source>
        <translation>· wenn es scheitert, läuft der Ton weiter</translation>
    </message>
    <message>
        <source>Corre el atajo «Zunar · en llamada» al entrar y «Zunar · colgó» al salir: programas con esos nombres en ~/.config/Zunar/atajos.</source>
        <translation>Startet beim Anrufbeginn den Kurzbefehl „Zunar · en llamada“ und am Ende „Zunar · colgó“: Programme mit diesen Namen in ~/.config/Zunar/atajos.</translation>
    </message>
    <message>
        <source>en uso</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>gilt jetzt</translation>
    </message>
    <message>
        <source>En el navegador cuenta cuando toma el micrófono: sonando, una junta de Meet no se distingue de un video.</source>
        <translation>Im Browser zählt es, sobald er das Mikrofon nimmt: nur beim Abspielen ist ein Meet-Termin nicht von einem Video zu unterscheiden.</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>Ausgabe über %1</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Puesta, sin nombre todavía</source>
        <translation>Aktiv, noch ohne Namen</translation>
    </message>
    <message>
        <source>Sin preset: se descartó</source>
        <translation>Kein Preset: verworfen</translation>
    </message>
    <message>
        <source>Guardada como </source>
        <translation>Gespeichert als </translation>
    </message>
    <message>
        <source> · no está puesta</source>
        <translation> · nicht aktiv</translation>
    </message>
    <message>
        <source>Sonando como </source>
        <translation>Klingt wie </translation>
    </message>
</context>
<context>
    <name>Retratos</name>
    <message>
        <source>coreaudiod dejó de contestar a los taps.</source>
        <translation>Der Audioserver antwortet den Abgriffen nicht mehr.</translation>
    </message>
    <message>
        <source>Mido 51 dB de fondo. Con eso la medición saldría mintiendo: apaga lo que zumbe y vuelve a intentar.</source>
        <translation>Ich messe 51 dB Grundrauschen. Damit würde die Messung lügen: Schalte aus, was brummt, und versuch es erneut.</translation>
    </message>
    <message>
        <source>Mandé ruido rosa y el micrófono no recibió nada. Revisa que no estén silenciadas, sube el volumen y confirma el permiso del micrófono.</source>
        <translation>Ich habe rosa Rauschen gesendet und das Mikrofon hat nichts empfangen. Prüfe, dass nichts stummgeschaltet ist, dreh lauter und bestätige die Mikrofonfreigabe.</translation>
    </message>
</context>
<context>
    <name>SalidasDeAudio</name>
    <message>
        <source>Integrada</source>
        <translation>Eingebaut</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtuell</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>Ausgang</translation>
    </message>
</context>
<context>
    <name>Sistema</name>
    <message>
        <source>Su salida se desconectó · vuelve al conectarla</source>
        <translation>Sein Ausgang wurde getrennt · kommt beim Anschließen zurück</translation>
    </message>
    <message>
        <source>Se desconectó %1 · vuelve a esa salida al conectarla</source>
        <translation>%1 wurde getrennt · kommt beim Anschließen auf diesen Ausgang zurück</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1, wieder da</translation>
    </message>
    <message>
        <source>subió en 3 s hasta donde estaba</source>
        <translation>in 3 s auf den vorigen Pegel hochgefahren</translation>
    </message>
    <message>
        <source>%1 sale donde la mande</source>
        <translation>%1 spielt, wo es hingeschickt wird</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>Ausgabe über %1</translation>
    </message>
    <message>
        <source>Se puso %1 · su punto de partida</source>
        <translation>%1 aktiv · sein Ausgangspunkt</translation>
    </message>
    <message>
        <source>Se puso su curva · %1</source>
        <translation>Seine Kurve aktiv · %1</translation>
    </message>
    <message>
        <source>Ahora sale por aquí · %1</source>
        <translation>Jetzt läuft es hier · %1</translation>
    </message>
    <message>
        <source>Esa salida ya no está</source>
        <translation>Dieser Ausgang ist nicht mehr da</translation>
    </message>
    <message>
        <source>El sistema de audio no la aceptó: puede que se haya desconectado.</source>
        <translation>Das Audiosystem hat ihn nicht angenommen: vielleicht wurde er getrennt.</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>Zunar konnte den Ton nicht abgreifen</translation>
    </message>
    <message>
        <source>Subiendo el volumen al colgar</source>
        <translation>Lautstärke nach dem Anruf wieder hochfahren</translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 und eine weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, en silencio</source>
        <translation>%1, stumm</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1, ganz leise</translation>
    </message>
    <message>
        <source>%1, de fondo</source>
        <translation>%1, im Hintergrund</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>die App</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>solange der Anruf in %1 dauert · danach wieder lauter</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · vuelve al colgar</source>
        <translation>solange der Anruf in %1 dauert · danach wie vorher</translation>
    </message>
    <message>
        <source>Ecualizando el audio del sistema</source>
        <translation>Entzerrt den Systemton</translation>
    </message>
</context>
<context>
    <name>VistaDeAjustes</name>
    <message>
        <source>Encender / apagar</source>
        <translation>Ein / aus</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>Nächstes Profil</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>Vorheriges Profil</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>Fenster öffnen</translation>
    </message>
    <message>
        <source>Ya lo usa «%1».</source>
        <translation>Schon belegt von „%1“.</translation>
    </message>
    <message>
        <source>Lleva Ctrl, Alt o Super, o una tecla F.</source>
        <translation>Braucht Ctrl, Alt oder Super oder eine F-Taste.</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <source>porque </source>
        <translation>Grund: </translation>
    </message>
    <message>
        <source>Zunar</source>
        <translation>Zunar</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>GEMESSEN</translation>
    </message>
</context>
<context>
    <name>ZunarFacade</name>
    <message>
        <source>Personalizado</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>No se pudo exportar la curva</source>
        <translation>Kurve konnte nicht exportiert werden</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Una curva de Zunar (.json) o de AutoEq (ParametricEQ.txt / GraphicEQ.txt)</source>
        <translation>Eine Zunar-Kurve (.json) oder eine von AutoEq (ParametricEQ.txt / GraphicEQ.txt)</translation>
    </message>
    <message>
        <source>No se pudo leer la curva</source>
        <translation>Kurve konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Se esperaba un JSON de Zunar o un archivo de AutoEq</source>
        <translation>Erwartet wurde ein Zunar-JSON oder eine AutoEq-Datei</translation>
    </message>
    <message>
        <source>Cargar</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Un impulso medido: WAV, AIFF o CAF.</source>
        <translation>Eine gemessene Impulsantwort: WAV, AIFF oder CAF.</translation>
    </message>
    <message>
        <source>a mano</source>
        <translation>von Hand</translation>
    </message>
    <message>
        <source>global</source>
        <translation>global</translation>
    </message>
    <message>
        <source> · 1 posición</source>
        <translation> · 1 Position</translation>
    </message>
    <message>
        <source> · %1 posiciones</source>
        <translation> · %1 Positionen</translation>
    </message>
    <message>
        <source>%1 copia</source>
        <translation>%1 Kopie</translation>
    </message>
    <message>
        <source>suena %1</source>
        <translation>%1 spielt</translation>
    </message>
    <message>
        <source>%1 apps salen por otras salidas</source>
        <translation>%1 Apps laufen über andere Ausgänge</translation>
    </message>
    <message>
        <source>%1 sale por %2</source>
        <translation>%1 läuft über %2</translation>
    </message>
    <message>
        <source>Teams está en llamada</source>
        <translation>Teams ist im Anruf</translation>
    </message>
</context>
<context>
    <name>ZunarWidgets</name>
    <message>
        <source>Subir</source>
        <translation>Lauter</translation>
    </message>
    <message>
        <source>Bajar</source>
        <translation>Leiser</translation>
    </message>
    <message>
        <source>%1 por ciento</source>
        <translation>%1 Prozent</translation>
    </message>
    <message>
        <source>Ecualizador encendido</source>
        <translation>Equalizer an</translation>
    </message>
    <message>
        <source>Ecualizador apagado</source>
        <translation>Equalizer aus</translation>
    </message>
    <message>
        <source>ahora: %1</source>
        <translation>jetzt: %1</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>Profil wählen</translation>
    </message>
    <message>
        <source>se aplica sin abrir Zunar</source>
        <translation>gilt, ohne Zunar zu öffnen</translation>
    </message>
    <message>
        <source>solo muestra · actívalo en Ajustes</source>
        <translation>nur Anzeige · in den Einstellungen aktivieren</translation>
    </message>
    <message>
        <source>Zunar está cerrado. Ábrelo y este widget se pone al día.</source>
        <translation>Zunar ist geschlossen. Öffne es und dieses Widget zieht nach.</translation>
    </message>
    <message>
        <source>Abre Zunar una vez y este widget se llena.</source>
        <translation>Öffne Zunar einmal und dieses Widget füllt sich.</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>Dein Raum</translation>
    </message>
    <message>
        <source>antes ±%1</source>
        <translation>vorher ±%1</translation>
    </message>
    <message>
        <source>Sin medir</source>
        <translation>Nicht gemessen</translation>
    </message>
    <message>
        <source>mídela y sabrás qué corrige</source>
        <translation>miss ihn und sieh, was korrigiert wird</translation>
    </message>
    <message>
        <source>%1 salidas sin medir</source>
        <translation>%1 Ausgänge ungemessen</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>%1 Ton an</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>%1 stumm</translation>
    </message>
    <message>
        <source>%1 sonando</source>
        <translation>%1 spielen</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>Lautstärke pro App</translation>
    </message>
    <message>
        <source>mudo</source>
        <translation>stumm</translation>
    </message>
    <message>
        <source>− y + de 10 en 10 · o toca la barra donde lo quieras</source>
        <translation>− und + in 10er-Schritten · oder tippe auf die Leiste</translation>
    </message>
    <message>
        <source>Solo mirar · se enciende en Ajustes → Widgets</source>
        <translation>Nur Anzeige · einschalten unter Einstellungen → Widgets</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>Was läuft</translation>
    </message>
    <message>
        <source>El perfil, su curva y por qué está puesto.</source>
        <translation>Das Profil, seine Kurve und warum es aktiv ist.</translation>
    </message>
    <message>
        <source>Cambia de perfil y enciende o apaga, sin abrir Zunar.</source>
        <translation>Profil wechseln und ein- oder ausschalten, ohne Zunar zu öffnen.</translation>
    </message>
    <message>
        <source>Cuánto se corrigió, y cuántas salidas siguen sin medir.</source>
        <translation>Wie viel korrigiert wurde und wie viele Ausgänge noch ungemessen sind.</translation>
    </message>
    <message>
        <source>Las que suenan, con su nivel y el silenciador.</source>
        <translation>Die spielenden, mit Pegel und Stummschalter.</translation>
    </message>
</context>
<context>
    <name>zunar::Asa</name>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>Auf einen anderen Ausgang ziehen</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeDesplazamiento</name>
    <message>
        <source>Desplazar la lista</source>
        <translation>Liste scrollen</translation>
    </message>
    <message>
        <source>Desplazar las bandas</source>
        <translation>Bänder scrollen</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeMenu</name>
    <message>
        <source>Abrir Zunar</source>
        <translation>Zunar öffnen</translation>
    </message>
    <message>
        <source>Ajustes…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Apagar Zunar</source>
        <translation>Zunar ausschalten</translation>
    </message>
    <message>
        <source>Encender Zunar</source>
        <translation>Zunar einschalten</translation>
    </message>
    <message>
        <source>Salir</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>zunar::BaseDeAudifonos</name>
    <message>
        <source>No se pudo bajar la base. Revisa la conexión.</source>
        <translation>Die Datenbank konnte nicht geladen werden. Prüfe die Verbindung.</translation>
    </message>
</context>
<context>
    <name>zunar::BotonDeSilencio</name>
    <message>
        <source>Quitar silencio</source>
        <translation>Ton an</translation>
    </message>
    <message>
        <source>Silenciar</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>%1 Ton an</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>%1 stumm</translation>
    </message>
</context>
<context>
    <name>zunar::CabeceraDeSalida</name>
    <message>
        <source>Salida</source>
        <translation>Ausgang</translation>
    </message>
</context>
<context>
    <name>zunar::CampoDeBusqueda</name>
    <message>
        <source>Buscar preset</source>
        <translation>Preset suchen</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>zunar::ConsolaChica</name>
    <message>
        <source>Guardar</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>Vol</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>Raum</translation>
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
        <translation>−1 gegenphasig</translation>
    </message>
</context>
<context>
    <name>zunar::CuadroNuevo</name>
    <message>
        <source>Agregar filtro</source>
        <translation>Filter hinzufügen</translation>
    </message>
</context>
<context>
    <name>zunar::Delegado</name>
    <message>
        <source>Este escritorio no muestra el icono de Zunar en la barra. Zunar sigue sonando al cerrar esta ventana; para volver a ella, abre Zunar otra vez.</source>
        <translation>Dieser Desktop zeigt Zunars Symbol nicht in der Leiste. Zunar spielt weiter, wenn du dieses Fenster schließt; um zurückzukehren, öffne Zunar erneut.</translation>
    </message>
</context>
<context>
    <name>zunar::EqBarraDePanel</name>
    <message>
        <source>Cerrar</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>zunar::EqMedicion</name>
    <message>
        <source>No llegan</source>
        <translation>Kommen nicht an</translation>
    </message>
</context>
<context>
    <name>zunar::EscenaDeMedicion</name>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>Wo das Mikrofon hinkommt</translation>
    </message>
</context>
<context>
    <name>zunar::Fader</name>
    <message>
        <source>Volumen de %1</source>
        <translation>Lautstärke von %1</translation>
    </message>
</context>
<context>
    <name>zunar::GraficaDeBandas::Jalador</name>
    <message>
        <source>Altura de los niveladores</source>
        <translation>Höhe der Regler</translation>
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
        <translation>Mitten</translation>
    </message>
    <message>
        <source>Agudos</source>
        <translation>Höhen</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>Hochpass</translation>
    </message>
    <message>
        <source>Pico</source>
        <translation>Glocke</translation>
    </message>
    <message>
        <source>Shelf bajo</source>
        <translation>Low-Shelf</translation>
    </message>
    <message>
        <source>Shelf alto</source>
        <translation>High-Shelf</translation>
    </message>
    <message>
        <source>Paso-bajos</source>
        <translation>Tiefpass</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>Flach</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Claridad</source>
        <translation>Klarheit</translation>
    </message>
    <message>
        <source>Discoteca</source>
        <translation>Disco</translation>
    </message>
</context>
<context>
    <name>zunar::Medicion</name>
    <message>
        <source>No hay micrófono conectado.</source>
        <translation>Kein Mikrofon angeschlossen.</translation>
    </message>
    <message>
        <source>El micrófono no dejó escuchar.</source>
        <translation>Das Mikrofon ließ sich nicht abhören.</translation>
    </message>
    <message>
        <source>Hay demasiado ruido en el cuarto: ni al volumen máximo que me permito ponerme por encima.</source>
        <translation>Der Raum ist zu laut: Selbst mit der höchsten erlaubten Lautstärke komme ich nicht darüber.</translation>
    </message>
    <message>
        <source>Mandé ruido rosa por tus bocinas y el micrófono no notó la diferencia. Revisa que no estén silenciadas y que el volumen no esté al mínimo.</source>
        <translation>Ich habe rosa Rauschen über deine Lautsprecher gesendet und das Mikrofon hat nichts bemerkt. Prüfe, dass sie nicht stumm sind und die Lautstärke nicht auf Minimum steht.</translation>
    </message>
    <message>
        <source>No se pudo sacar el tono por esa salida.</source>
        <translation>Der Ton ließ sich über diesen Ausgang nicht ausgeben.</translation>
    </message>
    <message>
        <source>el micrófono</source>
        <translation>das Mikrofon</translation>
    </message>
    <message>
        <source> no manda señal. Si tiene botón de silencio, tócalo; si no, elige otro micrófono y vuelve a intentar.</source>
        <translation> liefert kein Signal. Hat es eine Stummtaste, drück sie; sonst wähle ein anderes Mikrofon und versuch es erneut.</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen</name>
    <message>
        <source>Volumen</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>se ajusta solo, 20 dB sobre el ruido</source>
        <translation>stellt sich selbst ein, 20 dB über dem Rauschen</translation>
    </message>
    <message>
        <source>Tope del volumen de medición</source>
        <translation>Obergrenze der Messlautstärke</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen::Pista</name>
    <message>
        <source>tope </source>
        <translation>max. </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>zurück zu </translation>
    </message>
</context>
<context>
    <name>zunar::ModeloDeReglas</name>
    <message>
        <source>entra una llamada → </source>
        <translation>Anruf kommt → </translation>
    </message>
    <message>
        <source>al colgar, vuelve a </source>
        <translation>nach dem Auflegen zurück zu </translation>
    </message>
    <message>
        <source>al colgar, vuelve</source>
        <translation>nach dem Auflegen zurück</translation>
    </message>
    <message>
        <source>suena </source>
        <translation>spielt: </translation>
    </message>
    <message>
        <source>es de noche (</source>
        <translation>es ist Nacht (</translation>
    </message>
    <message>
        <source>cuando suene</source>
        <translation>wenn es spielt</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>gilt jetzt</translation>
    </message>
    <message>
        <source>no manda</source>
        <translation>gilt nicht</translation>
    </message>
    <message>
        <source>es de noche</source>
        <translation>es ist Nacht</translation>
    </message>
    <message>
        <source>Su curva</source>
        <translation>Seine Kurve</translation>
    </message>
    <message>
        <source>No cambiar</source>
        <translation>Nicht ändern</translation>
    </message>
    <message>
        <source>El último que usé</source>
        <translation>Das zuletzt benutzte</translation>
    </message>
    <message>
        <source>medición · </source>
        <translation>Messung · </translation>
    </message>
    <message>
        <source>curva de audífonos · </source>
        <translation>Kopfhörerkurve · </translation>
    </message>
    <message>
        <source>propio</source>
        <translation>eigenes</translation>
    </message>
    <message>
        <source>Al conectar los </source>
        <translation>Beim Verbinden: </translation>
    </message>
    <message>
        <source>punto de partida</source>
        <translation>Ausgangspunkt</translation>
    </message>
    <message>
        <source>lo que dejaste puesto con ellos</source>
        <translation>was du zuletzt damit benutzt hast</translation>
    </message>
    <message>
        <source>se queda el preset que haya</source>
        <translation>das aktuelle Preset bleibt</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>Werk</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>Profil verwenden</translation>
    </message>
    <message>
        <source>de noche</source>
        <translation>nachts</translation>
    </message>
    <message>
        <source>en una llamada</source>
        <translation>im Anruf</translation>
    </message>
    <message>
        <source>cuando suene </source>
        <translation>wenn das spielt: </translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <source>de fábrica · corta graves</source>
        <translation>Werk · senkt Bässe</translation>
    </message>
    <message>
        <source>con el micrófono abierto, o Teams y Zoom sonando</source>
        <translation>bei offenem Mikrofon oder wenn Teams und Zoom spielen</translation>
    </message>
    <message>
        <source>bajando </source>
        <translation>senkt </translation>
    </message>
    <message>
        <source> dB de picos</source>
        <translation> dB Spitzen</translation>
    </message>
    <message>
        <source>escuchando</source>
        <translation>hört zu</translation>
    </message>
    <message>
        <source> se pone solo ahí</source>
        <translation> wird dort von selbst aktiv</translation>
    </message>
    <message>
        <source> se pone en su salida</source>
        <translation> wird auf seinem Ausgang aktiv</translation>
    </message>
    <message>
        <source>sube en 3 s hasta donde estaba</source>
        <translation>steigt in 3 s auf den vorigen Pegel</translation>
    </message>
    <message>
        <source>vuelve de golpe</source>
        <translation>kommt sofort zurück</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>Zählen als Meeting</translation>
    </message>
    <message>
        <source>cuando hacen ruido</source>
        <translation>wenn sie Ton machen</translation>
    </message>
    <message>
        <source>base apagada</source>
        <translation>Basis aus</translation>
    </message>
    <message>
        <source>no cambia</source>
        <translation>ändert sich nicht</translation>
    </message>
    <message>
        <source>base: </source>
        <translation>Basis: </translation>
    </message>
    <message>
        <source>base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>el último que usé: </source>
        <translation>zuletzt benutzt: </translation>
    </message>
    <message>
        <source>el último que usé</source>
        <translation>zuletzt benutzt</translation>
    </message>
    <message>
        <source>suena · baja al </source>
        <translation>spielt · leiser auf </translation>
    </message>
    <message>
        <source>suena · sin regla</source>
        <translation>spielt · keine Regel</translation>
    </message>
    <message>
        <source>suena · regla </source>
        <translation>spielt · Regel </translation>
    </message>
    <message>
        <source>suena · no manda</source>
        <translation>spielt · gilt nicht</translation>
    </message>
    <message>
        <source>suena · regla apagada</source>
        <translation>spielt · Regel aus</translation>
    </message>
    <message>
        <source>Es de noche</source>
        <translation>Es ist Nacht</translation>
    </message>
    <message>
        <source>regla </source>
        <translation>Regel </translation>
    </message>
    <message>
        <source>en llamada · regla 1</source>
        <translation>im Anruf · Regel 1</translation>
    </message>
    <message>
        <source>Nadie en llamada</source>
        <translation>Niemand im Anruf</translation>
    </message>
    <message>
        <source>si entra una, </source>
        <translation>bei einem Anruf: </translation>
    </message>
    <message>
        <source> encima</source>
        <translation> darüber</translation>
    </message>
    <message>
        <source> conectados</source>
        <translation> verbunden</translation>
    </message>
    <message>
        <source>Alguien</source>
        <translation>Jemand</translation>
    </message>
    <message>
        <source> en llamada</source>
        <translation> im Anruf</translation>
    </message>
    <message>
        <source>Suena </source>
        <translation>Spielt: </translation>
    </message>
    <message>
        <source>la base de la salida: nada manda encima</source>
        <translation>die Basis des Ausgangs: nichts gilt darüber</translation>
    </message>
    <message>
        <source>nada aplica: se queda el perfil de ahora</source>
        <translation>nichts greift: das aktuelle Profil bleibt</translation>
    </message>
    <message>
        <source> encima de la base </source>
        <translation> über der Basis </translation>
    </message>
    <message>
        <source>regla 1</source>
        <translation>Regel 1</translation>
    </message>
    <message>
        <source>; al colgar, </source>
        <translation>; nach dem Auflegen </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>zurück zu </translation>
    </message>
    <message>
        <source>vuelve</source>
        <translation>zurück</translation>
    </message>
    <message>
        <source>: suena </source>
        <translation>: spielt </translation>
    </message>
    <message>
        <source>; la noche no le gana</source>
        <translation>; die Nacht hat keinen Vorrang</translation>
    </message>
    <message>
        <source>: es de noche y nada más suena</source>
        <translation>: es ist Nacht und sonst spielt nichts</translation>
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
        <translation>Kopfhörer</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Margen · bájalo</source>
        <translation>Reserve · senken</translation>
    </message>
    <message>
        <source>Margen · auto</source>
        <translation>Reserve · auto</translation>
    </message>
    <message>
        <source>Margen · manual</source>
        <translation>Reserve · manuell</translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>GEMESSEN</translation>
    </message>
    <message>
        <source>AL MEDIR</source>
        <translation>BEIM MESSEN</translation>
    </message>
    <message>
        <source>actuando</source>
        <translation>greift</translation>
    </message>
    <message>
        <source>siempre</source>
        <translation>immer</translation>
    </message>
</context>
<context>
    <name>zunar::ModuloCuarto</name>
    <message>
        <source>Ver la medición</source>
        <translation>Messung ansehen</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>Raum messen</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>ungemessen</translation>
    </message>
    <message>
        <source>dB · ANTES %1</source>
        <translation>dB · VORHER %1</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>Raum noch nicht gemessen</translation>
    </message>
    <message>
        <source>Lo que suena es una suposición sobre un cuarto que nadie midió.</source>
        <translation>Was du hörst, ist eine Vermutung über einen Raum, den niemand gemessen hat.</translation>
    </message>
</context>
<context>
    <name>zunar::MotorDeAudio::Falla</name>
    <message>
        <source>permiso de captura negado </source>
        <translation>Aufnahmeerlaubnis verweigert </translation>
    </message>
    <message>
        <source>no se pudo crear el tap </source>
        <translation>Abgriff konnte nicht erstellt werden </translation>
    </message>
    <message>
        <source>no se pudo crear el agregado </source>
        <translation>Verbund konnte nicht erstellt werden </translation>
    </message>
    <message>
        <source>el tap no declaró formato</source>
        <translation>der Abgriff meldete kein Format</translation>
    </message>
    <message>
        <source>no hay aparato de salida</source>
        <translation>kein Ausgabegerät vorhanden</translation>
    </message>
    <message>
        <source>no arrancó el procesamiento del audio </source>
        <translation>die Tonverarbeitung ist nicht angelaufen </translation>
    </message>
</context>
<context>
    <name>zunar::Popover</name>
    <message>
        <source>Apagar Zunar</source>
        <translation>Zunar ausschalten</translation>
    </message>
    <message>
        <source>Abrir Zunar</source>
        <translation>Zunar öffnen</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>·</source>
        <translation>·</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>Aufnehmen, was läuft</translation>
    </message>
    <message>
        <source>Ver el sonido</source>
        <translation>Klang ansehen</translation>
    </message>
    <message>
        <source>Más herramientas</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
    <message>
        <source>Siempre</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Solo ahora</source>
        <translation>Nur jetzt</translation>
    </message>
    <message>
        <source>Tono de prueba</source>
        <translation>Testton</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>Dos salidas</source>
        <translation>Zwei Ausgänge</translation>
    </message>
</context>
<context>
    <name>zunar::Regleta</name>
    <message>
        <source>Oír sin ecualizar</source>
        <translation>Ohne EQ hören</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>Als Preset sichern</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Lautstärke</translation>
    </message>
</context>
<context>
    <name>zunar::Riel</name>
    <message>
        <source>Nivel</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Cadena</source>
        <translation>Kette</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Margen</source>
        <translation>Reserve</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>Hochpass</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>Korrektur</translation>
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
        <translation>Kopfhörer</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Cámara</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Integrado</source>
        <translation>Eingebaut</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>De medición</source>
        <translation>Messmikrofon</translation>
    </message>
    <message>
        <source>Se apaga arriba de 6 kHz: las dos bandas de arriba quedan mudas.</source>
        <translation>Endet über 6 kHz: die beiden obersten Bänder bleiben stumm.</translation>
    </message>
    <message>
        <source>Sirve; el suelo de ruido es alto en los graves.</source>
        <translation>Geht; das Grundrauschen ist im Bass hoch.</translation>
    </message>
    <message>
        <source>Da la curva completa hasta 20 kHz.</source>
        <translation>Liefert die ganze Kurve bis 20 kHz.</translation>
    </message>
    <message>
        <source>Calibrado: lo que lee es lo que hay.</source>
        <translation>Kalibriert: Was es misst, ist, was da ist.</translation>
    </message>
    <message>
        <source>con curva</source>
        <translation>mit Kurve</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>ungemessen</translation>
    </message>
    <message>
        <source>Sin micrófono</source>
        <translation>Kein Mikrofon</translation>
    </message>
    <message>
        <source>no hay ninguno conectado</source>
        <translation>keins angeschlossen</translation>
    </message>
    <message>
        <source>el único</source>
        <translation>das einzige</translation>
    </message>
    <message>
        <source>el mejor de %1</source>
        <translation>das beste von %1</translation>
    </message>
    <message>
        <source>DE MEDICIÓN</source>
        <translation>MESSMIKROFON</translation>
    </message>
    <message>
        <source>Sin medir todavía</source>
        <translation>Noch nicht gemessen</translation>
    </message>
    <message>
        <source>La primera medición se guarda al terminar.</source>
        <translation>Die erste Messung wird am Ende gesichert.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1 posiciones · %2</source>
        <translation>%1 Positionen · %2</translation>
    </message>
    <message>
        <source>sin nombre todavía</source>
        <translation>noch ohne Namen</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Equipo</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Lo que va a sonar y lo que va a oír. Se recuerda para la próxima vez.</source>
        <translation>Was spielen und was zuhören wird. Wird fürs nächste Mal gemerkt.</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Puedes cambiar los dos desde el paso 4 sin volver aquí.</source>
        <translation>Du kannst beides ab Schritt 4 ändern, ohne hierher zurückzukehren.</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>Alle Ausgänge dieses Computers</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>erteilt</translation>
    </message>
    <message>
        <source>se pide al empezar · solo 24 s</source>
        <translation>wird beim Start erfragt · nur 24 s</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>verweigert</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>nicht erteilt</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>lo que suene se pausa y vuelve al terminar</source>
        <translation>was läuft, pausiert und geht danach weiter</translation>
    </message>
    <message>
        <source>%1 se pausa solo y vuelve al terminar</source>
        <translation>%1 pausiert von selbst und geht danach weiter</translation>
    </message>
    <message>
        <source>%1 está sonando: páusalo antes de empezar</source>
        <translation>%1 spielt: pausiere es vor dem Start</translation>
    </message>
    <message>
        <source>Silencio</source>
        <translation>Stille</translation>
    </message>
    <message>
        <source>1.5 s · el ruido del cuarto</source>
        <translation>1,5 s · das Raumrauschen</translation>
    </message>
    <message>
        <source>Nivel</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>hasta %1 %</source>
        <translation>bis %1 %</translation>
    </message>
    <message>
        <source>Posiciones</source>
        <translation>Positionen</translation>
    </message>
    <message>
        <source>3 × 4 s de ruido rosa</source>
        <translation>3 × 4 s rosa Rauschen</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>se aplica y se guarda</source>
        <translation>wird angewendet und gesichert</translation>
    </message>
    <message>
        <source>%1 coeficientes · %2 Hz · sin retardo</source>
        <translation>%1 Koeffizienten · %2 Hz · ohne Verzögerung</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>¿Ya mediste con otra cosa?</source>
        <translation>Schon mit etwas anderem gemessen?</translation>
    </message>
    <message>
        <source>Carga el impulso de REW, Acourate o tu instalador. WAV, AIFF o CAF.</source>
        <translation>Lade die Impulsantwort aus REW, Acourate oder von deinem Installateur. WAV, AIFF oder CAF.</translation>
    </message>
    <message>
        <source>Elegir archivo…</source>
        <translation>Datei wählen…</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>Se piden cuando hacen falta, nunca al arrancar.</source>
        <translation>Werden bei Bedarf erfragt, nie beim Start.</translation>
    </message>
    <message>
        <source>Para oír el cuarto. Solo durante la medición; después se suelta.</source>
        <translation>Um den Raum zu hören. Nur während der Messung; danach wieder frei.</translation>
    </message>
    <message>
        <source>Audio del sistema</source>
        <translation>Systemaudio</translation>
    </message>
    <message>
        <source>Es lo que ecualiza: Zunar toma el audio de las apps antes de que suene, sin grabar nada.</source>
        <translation>Das wird entzerrt: Zunar nimmt den Ton der Apps vor der Wiedergabe ab, ohne etwas aufzunehmen.</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Sin micrófono el ecualizador funciona igual.</source>
        <translation>Ohne Mikrofon funktioniert der Equalizer genauso.</translation>
    </message>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>Wo das Mikrofon hinkommt</translation>
    </message>
    <message>
        <source>tres posiciones · 4 s cada una</source>
        <translation>drei Positionen · je 4 s</translation>
    </message>
    <message>
        <source>El micrófono va donde está tu cabeza cuando trabajas, a la altura del oído.</source>
        <translation>Das Mikrofon kommt dorthin, wo beim Arbeiten dein Kopf ist, auf Ohrhöhe.</translation>
    </message>
    <message>
        <source>Cómo se mide</source>
        <translation>Wie gemessen wird</translation>
    </message>
    <message>
        <source>Un minuto. Lo único que haces tú es moverte dos veces.</source>
        <translation>Eine Minute. Du musst dich nur zweimal bewegen.</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas</source>
        <translation>Setz dich an deinen Arbeitsplatz</translation>
    </message>
    <message>
        <source>la primera posición es la tuya; luego medio metro a cada lado</source>
        <translation>die erste Position ist deine; dann einen halben Meter zu jeder Seite</translation>
    </message>
    <message>
        <source>Nada más sonando</source>
        <translation>Sonst läuft nichts</translation>
    </message>
    <message>
        <source>Ventanas cerradas, sin ventilador</source>
        <translation>Fenster zu, kein Ventilator</translation>
    </message>
    <message>
        <source>el ruido del cuarto se mide en el primer segundo y medio</source>
        <translation>das Raumrauschen wird in den ersten anderthalb Sekunden gemessen</translation>
    </message>
    <message>
        <source>Este paso no vuelve a salir; queda en el paso 4 como recordatorio.</source>
        <translation>Dieser Schritt kommt nicht wieder; er bleibt in Schritt 4 als Erinnerung.</translation>
    </message>
    <message>
        <source>Listo para medir</source>
        <translation>Bereit zum Messen</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas; el micrófono a la altura del oído.</source>
        <translation>Setz dich an deinen Arbeitsplatz; das Mikrofon auf Ohrhöhe.</translation>
    </message>
    <message>
        <source>Empezar a medir</source>
        <translation>Messung starten</translation>
    </message>
    <message>
        <source>Si mueves las bocinas, vuelve a medir.</source>
        <translation>Wenn du die Lautsprecher verschiebst, miss erneut.</translation>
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
        <translation>Raum</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>se pausa sola</source>
        <translation>pausiert selbst</translation>
    </message>
    <message>
        <source>páusala tú</source>
        <translation>pausiere selbst</translation>
    </message>
    <message>
        <source>Están sonando %1 apps</source>
        <translation>%1 Apps spielen</translation>
    </message>
    <message>
        <source>Está sonando %1</source>
        <translation>%1 spielt</translation>
    </message>
    <message>
        <source>Medir encima de música no da un resultado peor: da uno falso.</source>
        <translation>Über Musik zu messen ergibt kein schlechteres Ergebnis, sondern ein falsches.</translation>
    </message>
    <message>
        <source>Arranca solo en cuanto haya silencio.</source>
        <translation>Startet von selbst, sobald es still ist.</translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene; se pausa y vuelve al terminar.</source>
        <translation>Startet nicht, solange %1 spielt; es pausiert und geht danach weiter.</translation>
    </message>
    <message>
        <source>%1…</source>
        <translation>%1…</translation>
    </message>
    <message>
        <source>Ahora… midiendo</source>
        <translation>Jetzt… wird gemessen</translation>
    </message>
    <message>
        <source>Sigue sonando · pausar otra vez</source>
        <translation>Spielt noch · erneut pausieren</translation>
    </message>
    <message>
        <source>Pausar %1 y medir</source>
        <translation>%1 pausieren und messen</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>spielt</translation>
    </message>
    <message>
        <source>Fuente</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>— · en espera</source>
        <translation>— · wartet</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Muévete medio metro a la izquierda</source>
        <translation>Geh einen halben Meter nach links</translation>
    </message>
    <message>
        <source>Muévete medio metro a la derecha</source>
        <translation>Geh einen halben Meter nach rechts</translation>
    </message>
    <message>
        <source>Nada arranca hasta que avises. Toma %1 de 3 lista.</source>
        <translation>Nichts startet, bevor du Bescheid gibst. Aufnahme %1 von 3 fertig.</translation>
    </message>
    <message>
        <source>toma %1 de 3 lista</source>
        <translation>Aufnahme %1 von 3 fertig</translation>
    </message>
    <message>
        <source>· se queda</source>
        <translation>· bleibt</translation>
    </message>
    <message>
        <source>Ya no hace falta el permiso: solo ponte en la nueva posición.</source>
        <translation>Die Berechtigung ist nicht mehr nötig: Geh einfach an die neue Position.</translation>
    </message>
    <message>
        <source>Listo, ya estoy</source>
        <translation>Fertig, bin da</translation>
    </message>
    <message>
        <source>no se pudo</source>
        <translation>ging nicht</translation>
    </message>
    <message>
        <source>Cambia el micrófono en el paso 4 o en Equipo.</source>
        <translation>Wechsle das Mikrofon in Schritt 4 oder unter Gerät.</translation>
    </message>
    <message>
        <source>Nada se guardó. Se puede volver a intentar las veces que haga falta.</source>
        <translation>Nichts wurde gesichert. Du kannst es beliebig oft erneut versuchen.</translation>
    </message>
    <message>
        <source>Volver a intentar</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Quédate quieto y no hables</source>
        <translation>Bleib still und sprich nicht</translation>
    </message>
    <message>
        <source>Ruido rosa por tus %1; el micrófono oye lo que regresa el cuarto.</source>
        <translation>Rosa Rauschen über %1; das Mikrofon hört den Raum.</translation>
    </message>
    <message>
        <source>oyendo el cuarto…</source>
        <translation>höre den Raum…</translation>
    </message>
    <message>
        <source>subiendo el volumen · %1</source>
        <translation>Lautstärke steigt · %1</translation>
    </message>
    <message>
        <source>midiendo… · %1 s</source>
        <translation>messe… · %1 s</translation>
    </message>
    <message>
        <source>arrancando…</source>
        <translation>startet…</translation>
    </message>
    <message>
        <source>· tope %1 %</source>
        <translation>· max. %1 %</translation>
    </message>
    <message>
        <source>%1, tal cual lo oye.</source>
        <translation>%1, so wie es hört.</translation>
    </message>
    <message>
        <source>Micrófono del equipo</source>
        <translation>Eingebautes Mikrofon</translation>
    </message>
    <message>
        <source>%1 dB sobre el ruido</source>
        <translation>%1 dB über dem Rauschen</translation>
    </message>
    <message>
        <source>%1 dB · BIEN</source>
        <translation>%1 dB · GUT</translation>
    </message>
    <message>
        <source>%1 dB · JUSTO</source>
        <translation>%1 dB · KNAPP</translation>
    </message>
    <message>
        <source>los graves</source>
        <translation>die Bässe</translation>
    </message>
    <message>
        <source>los medios</source>
        <translation>die Mitten</translation>
    </message>
    <message>
        <source>los agudos</source>
        <translation>die Höhen</translation>
    </message>
    <message>
        <source>Tu cuarto estaba metiendo %1 dB de más en %2</source>
        <translation>Dein Raum hat %2 um %1 dB angehoben</translation>
    </message>
    <message>
        <source>A tu cuarto le faltaban %1 dB en %2</source>
        <translation>Deinem Raum fehlten %1 dB in %2</translation>
    </message>
    <message>
        <source>Tu cuarto ya estaba bastante parejo</source>
        <translation>Dein Raum war schon recht ausgeglichen</translation>
    </message>
    <message>
        <source>Lo que tus bocinas no pueden dar, no se lo pedí. Encima de esto va tu perfil: si quieres más graves, súbelos en Música, no aquí.</source>
        <translation>Was deine Lautsprecher nicht können, habe ich nicht verlangt. Dein Profil liegt darüber: Für mehr Bass heb ihn in „Musik“ an, nicht hier.</translation>
    </message>
    <message>
        <source>Corté %1 dB</source>
        <translation>%1 dB gesenkt</translation>
    </message>
    <message>
        <source>realcé %1</source>
        <translation>%1 angehoben</translation>
    </message>
    <message>
        <source>Casi no hubo que tocar nada.</source>
        <translation>Kaum etwas musste angepasst werden.</translation>
    </message>
    <message>
        <source> y </source>
        <translation> und </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Es cancelación, no falta de graves: realzarlo no lo llena.</source>
        <translation>Das ist Auslöschung, kein Bassmangel: Anheben füllt es nicht.</translation>
    </message>
    <message>
        <source>Corregido</source>
        <translation>Korrigiert</translation>
    </message>
    <message>
        <source>Modo del cuarto en %1</source>
        <translation>Raummode bei %1</translation>
    </message>
    <message>
        <source>Sube %1 dB ahí. Lo bajé %2.</source>
        <translation>Steigt dort um %1 dB. Ich habe %2 gesenkt.</translation>
    </message>
    <message>
        <source>No se toca</source>
        <translation>Bleibt unberührt</translation>
    </message>
    <message>
        <source>Hoyo en %1</source>
        <translation>Senke bei %1</translation>
    </message>
    <message>
        <source>Límite medido</source>
        <translation>Gemessene Grenze</translation>
    </message>
    <message>
        <source>Tus %1 se rinden en %2 Hz</source>
        <translation>%1: Schluss bei %2 Hz</translation>
    </message>
    <message>
        <source>Bocinas de prueba</source>
        <translation>Testlautsprecher</translation>
    </message>
    <message>
        <source>Puse un filtro, no un realce.</source>
        <translation>Ich habe einen Filter gesetzt, keine Anhebung.</translation>
    </message>
    <message>
        <source>Sin picos que corregir</source>
        <translation>Keine Spitzen zu korrigieren</translation>
    </message>
    <message>
        <source>Nada se salía más de 2 dB del objetivo.</source>
        <translation>Nichts wich mehr als 2 dB vom Ziel ab.</translation>
    </message>
    <message>
        <source>Le di %1 dB; más sería forzar la bocina.</source>
        <translation>Ich habe %1 dB gegeben; mehr würde den Lautsprecher überfordern.</translation>
    </message>
    <message>
        <source>Rellenado</source>
        <translation>Aufgefüllt</translation>
    </message>
    <message>
        <source>Faltaban %1 dB; los puse.</source>
        <translation>Es fehlten %1 dB; ich habe sie ergänzt.</translation>
    </message>
    <message>
        <source>Sin hoyos</source>
        <translation>Keine Senken</translation>
    </message>
    <message>
        <source>Nada se hundía</source>
        <translation>Nichts sackte ab</translation>
    </message>
    <message>
        <source>Ninguna banda quedó más de 2 dB por debajo.</source>
        <translation>Kein Band lag mehr als 2 dB darunter.</translation>
    </message>
    <message>
        <source>No se corrigen: lo que se midió ahí es el cuarto callado.</source>
        <translation>Nicht korrigiert: Dort wurde nur der stille Raum gemessen.</translation>
    </message>
    <message>
        <source>Sin señal</source>
        <translation>Kein Signal</translation>
    </message>
    <message>
        <source>Tus bocinas llegan hasta abajo</source>
        <translation>Deine Lautsprecher reichen bis ganz unten</translation>
    </message>
    <message>
        <source>No hizo falta cortar nada.</source>
        <translation>Nichts musste beschnitten werden.</translation>
    </message>
    <message>
        <source>La distorsión sube arriba de 84 dB — el volumen se topa ahí solo.</source>
        <translation>Über 84 dB steigt die Verzerrung – die Lautstärke stoppt dort von selbst.</translation>
    </message>
    <message>
        <source>todas las bandas con señal</source>
        <translation>alle Bänder mit Signal</translation>
    </message>
    <message>
        <source>%1 sin señal suficiente, sin tocar</source>
        <translation>%1 ohne genug Signal, unverändert</translation>
    </message>
    <message>
        <source>Así suena sin Zunar · volver</source>
        <translation>So klingt es ohne Zunar · zurück</translation>
    </message>
    <message>
        <source>Comparar con y sin</source>
        <translation>Mit und ohne vergleichen</translation>
    </message>
    <message>
        <source>±%1</source>
        <translation>±%1</translation>
    </message>
    <message>
        <source>dB · ANTES ±%1</source>
        <translation>dB · VORHER ±%1</translation>
    </message>
    <message>
        <source>Con Zunar</source>
        <translation>Mit Zunar</translation>
    </message>
    <message>
        <source>Lo que midió</source>
        <translation>Was gemessen wurde</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Guardar para estas bocinas</source>
        <translation>Für diese Lautsprecher sichern</translation>
    </message>
    <message>
        <source>ANTES ±%1</source>
        <translation>VORHER ±%1</translation>
    </message>
    <message>
        <source>Sin nombre</source>
        <translation>Ohne Namen</translation>
    </message>
    <message>
        <source> · puesta</source>
        <translation> · aktiv</translation>
    </message>
    <message>
        <source> · preset</source>
        <translation> · Preset</translation>
    </message>
    <message>
        <source>Ver la medición</source>
        <translation>Messung ansehen</translation>
    </message>
    <message>
        <source>Nombrar</source>
        <translation>Benennen</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Jetzt verwenden</translation>
    </message>
    <message>
        <source>Renombrar</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Todos los presets</source>
        <translation>Alle Presets</translation>
    </message>
    <message>
        <source>Mediciones</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <source>con estas bocinas</source>
        <translation>mit diesen Lautsprechern</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>Raum noch nicht gemessen</translation>
    </message>
    <message>
        <source>Cada medición se guarda al terminar, con nombre o sin él. Nada se pierde al cerrar la app.</source>
        <translation>Jede Messung wird am Ende gesichert, mit oder ohne Namen. Beim Schließen der App geht nichts verloren.</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Donde te sientas</source>
        <translation>Wo du sitzt</translation>
    </message>
    <message>
        <source>Medio metro a la izquierda</source>
        <translation>Einen halben Meter links</translation>
    </message>
    <message>
        <source>Medio metro a la derecha</source>
        <translation>Einen halben Meter rechts</translation>
    </message>
    <message>
        <source>No hay micrófono</source>
        <translation>Kein Mikrofon</translation>
    </message>
    <message>
        <source>No te oigo</source>
        <translation>Ich höre dich nicht</translation>
    </message>
    <message>
        <source>No pude sacar el sonido</source>
        <translation>Ich konnte den Ton nicht ausgeben</translation>
    </message>
    <message>
        <source>No oigo tus bocinas</source>
        <translation>Ich höre deine Lautsprecher nicht</translation>
    </message>
    <message>
        <source>Hay mucho ruido</source>
        <translation>Es ist zu laut</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>ohne Datum</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>heute gemessen</translation>
    </message>
    <message>
        <source>hoy %1</source>
        <translation>heute %1</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>gestern gemessen</translation>
    </message>
    <message>
        <source>ayer %1</source>
        <translation>gestern %1</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>vor %1 Tagen gemessen</translation>
    </message>
    <message>
        <source>hace %1 días</source>
        <translation>vor %1 Tagen</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>Desktop-Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio. Se pausan solas y vuelven al terminar.</source>
        <translation>Gemessen wird nur in völliger Stille. Sie pausieren selbst und gehen danach weiter.</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio: páusalas tú.</source>
        <translation>Gemessen wird nur in völliger Stille: pausiere sie selbst.</translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n angeschlossen</numerusform>
            <numerusform>%n angeschlossen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entradas</source>
        <translation>
            <numerusform>%n Eingang</numerusform>
            <numerusform>%n Eingänge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bandas no se levantaron sobre el ruido</source>
        <translation>
            <numerusform>%n Band hob sich nicht vom Rauschen ab</numerusform>
            <numerusform>%n Bänder hoben sich nicht vom Rauschen ab</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>vor %n Monat gemessen</numerusform>
            <numerusform>vor %n Monaten gemessen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hace %n meses</source>
        <translation>
            <numerusform>vor %n Monat</numerusform>
            <numerusform>vor %n Monaten</numerusform>
        </translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene: páusala tú y arranca en cuanto calle.</source>
        <translation>Startet nicht, solange %1 spielt: pausiere es selbst, dann geht es los, sobald es still ist.</translation>
    </message>
    <message>
        <source>Sigue sonando · probar otra vez</source>
        <translation>Spielt noch · erneut versuchen</translation>
    </message>
    <message>
        <source>Ya las pausé · medir</source>
        <translation>Sind pausiert · messen</translation>
    </message>
    <message>
        <source>Ya la pausé · medir</source>
        <translation>Ist pausiert · messen</translation>
    </message>
    <message>
        <source>Pausarlas y medir</source>
        <translation>Pausieren und messen</translation>
    </message>
    <message>
        <source>Pausar %1 apps y medir</source>
        <translation>%1 Apps pausieren und messen</translation>
    </message>
    <message>
        <source>Pico en %1</source>
        <translation>Spitze bei %1</translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. Una se pausa sola; las %n restantes, tú.</source>
        <translation>
            <numerusform>Gemessen wird nur in völliger Stille. Eine pausiert selbst, die andere du.</numerusform>
            <numerusform>Gemessen wird nur in völliger Stille. Eine pausiert selbst, die %n anderen du.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. %1 se pausan solas; las %n restantes, tú.</source>
        <translation>
            <numerusform>Gemessen wird nur in völliger Stille. %1 pausieren selbst, die andere du.</numerusform>
            <numerusform>Gemessen wird nur in völliger Stille. %1 pausieren selbst, die %n anderen du.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::SeccionEcualizador</name>
    <message>
        <source>Todos</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>+%1 más</source>
        <translation>+%1 weitere</translation>
    </message>
    <message>
        <source>Ocultar el riel</source>
        <translation>Leiste ausblenden</translation>
    </message>
    <message>
        <source>Rango</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>va con el preset</source>
        <translation>gehört zum Preset</translation>
    </message>
    <message>
        <source>Sin</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>Sanft</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>encima de las 32 bandas</source>
        <translation>über den 32 Bändern</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Mostrar el riel</source>
        <translation>Leiste einblenden</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>32 bandas</source>
        <translation>32 Bänder</translation>
    </message>
    <message>
        <source>Paramétrico</source>
        <translation>Parametrisch</translation>
    </message>
    <message>
        <source>Con %1</source>
        <translation>Mit %1</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionVolumen</name>
    <message>
        <source>Suelta aquí</source>
        <translation>Hier ablegen</translation>
    </message>
    <message>
        <source>La app manda aquí su audio y alguien lo está grabando o compartiendo: Zunar no lo toca.</source>
        <translation>Die App schickt ihren Ton hierher und jemand nimmt ihn auf oder teilt ihn: Zunar lässt ihn unberührt.</translation>
    </message>
    <message>
        <source>El perfil de %1</source>
        <translation>Das Profil von %1</translation>
    </message>
    <message>
        <source>Suelta aquí para que salga por ella.</source>
        <translation>Hier ablegen, um darüber auszugeben.</translation>
    </message>
    <message>
        <source>Conectada, sin apps. Arrastra una aquí.</source>
        <translation>Verbunden, keine Apps. Zieh eine hierher.</translation>
    </message>
    <message>
        <source>volumen fijo</source>
        <translation>feste Lautstärke</translation>
    </message>
    <message>
        <source>volumen</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>lo elige la app que suena aquí</source>
        <translation>wählt die App, die hier spielt</translation>
    </message>
    <message>
        <source>fijo en %1</source>
        <translation>fest auf %1</translation>
    </message>
    <message>
        <source>Perfil de %1</source>
        <translation>Profil von %1</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Sin tocar</source>
        <translation>Unberührt</translation>
    </message>
    <message>
        <source>Este equipo</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>fijo en esta salida</source>
        <translation>hier fest</translation>
    </message>
    <message>
        <source>porque %1</source>
        <translation>Grund: %1</translation>
    </message>
    <message>
        <source>igual que este equipo</source>
        <translation>wie hier</translation>
    </message>
    <message>
        <source>Todas al mismo nivel percibido. El fader pasa a ser un desvío.</source>
        <translation>Alle auf gleicher wahrgenommener Lautheit. Der Regler wird zur Abweichung.</translation>
    </message>
    <message>
        <source>Cada app a su nivel y por la salida que quieras. Arrastra una a otro grupo para cambiarla.</source>
        <translation>Jede App mit eigenem Pegel und Ausgang. Zum Ändern in eine andere Gruppe ziehen.</translation>
    </message>
    <message>
        <source>%1 salidas · %2 apps</source>
        <translation>%1 Ausgänge · %2 Apps</translation>
    </message>
    <message>
        <source>%1 apps · %2 sonando</source>
        <translation>%1 Apps · %2 spielen</translation>
    </message>
    <message>
        <source>%1 apps</source>
        <translation>%1 Apps</translation>
    </message>
    <message>
        <source>Cada app se mide y se lleva a la referencia. El fader es lo que le sumas o le restas tú encima.</source>
        <translation>Jede App wird gemessen und auf die Referenz gebracht. Der Regler ist, was du oben drauf gibst oder abziehst.</translation>
    </message>
    <message>
        <source>Cada salida suena con su propia curva y su propio volumen. El perfil es el de este equipo, salvo donde elijas otro.</source>
        <translation>Jeder Ausgang spielt mit eigener Kurve und Lautstärke. Das Profil ist das dieses Computers, außer wo du ein anderes wählst.</translation>
    </message>
    <message>
        <source>Al 100 % no se toca nada. Una app cerrada se guarda y vuelve al abrirla; a los 30 días sin sonar, sale sola.</source>
        <translation>Bei 100 % wird nichts verändert. Eine geschlossene App bleibt gespeichert und kommt beim Öffnen zurück; nach 30 Tagen Stille verschwindet sie.</translation>
    </message>
    <message>
        <source>Volumen y salida por app</source>
        <translation>Lautstärke und Ausgang pro App</translation>
    </message>
    <message>
        <source>Emparejar</source>
        <translation>Angleichen</translation>
    </message>
    <message>
        <source>Emparejar la sonoridad entre apps</source>
        <translation>Lautheit der Apps angleichen</translation>
    </message>
    <message>
        <source>Todavía no ha sonado ninguna app</source>
        <translation>Noch hat keine App gespielt</translation>
    </message>
    <message>
        <source>En cuanto una suene, aparece aquí con su canal.</source>
        <translation>Sobald eine spielt, erscheint sie hier mit ihrem Kanal.</translation>
    </message>
    <message>
        <source>Maestro</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>silenciado</source>
        <translation>stumm</translation>
    </message>
    <message>
        <source>Referencia</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>silenciada</source>
        <translation>stumm</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>im Anruf</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>spielt</translation>
    </message>
    <message>
        <source>sonó hoy</source>
        <translation>heute gespielt</translation>
    </message>
    <message>
        <source>sonó ayer</source>
        <translation>gestern gespielt</translation>
    </message>
    <message>
        <source>sonó hace %1 días</source>
        <translation>vor %1 Tagen gespielt</translation>
    </message>
    <message>
        <source>sonó el %1</source>
        <translation>gespielt am %1</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>ungemessen</translation>
    </message>
    <message>
        <source>fija</source>
        <translation>fest</translation>
    </message>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>Auf einen anderen Ausgang ziehen</translation>
    </message>
    <message>
        <source>Dejar esta app fuera del emparejado</source>
        <translation>Diese App vom Angleichen ausnehmen</translation>
    </message>
    <message>
        <source>Emparejar también esta app</source>
        <translation>Diese App auch angleichen</translation>
    </message>
    <message>
        <source>Dejar fuera a %1</source>
        <translation>%1 ausnehmen</translation>
    </message>
    <message>
        <source>Emparejar a %1</source>
        <translation>%1 angleichen</translation>
    </message>
</context>
<context>
    <name>zunar::Sistema</name>
    <message>
        <source>suena %1</source>
        <translation>%1 spielt</translation>
    </message>
    <message>
        <source>es de noche (%1)</source>
        <translation>es ist Nacht (%1)</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>die App</translation>
    </message>
    <message>
        <source>vuelve a la base de %1</source>
        <translation>zurück zur Basis von %1</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>Der Anruf in %1 ist beendet</translation>
    </message>
    <message>
        <source>Vuelve a la base de %1</source>
        <translation>Zurück zur Basis von %1</translation>
    </message>
    <message>
        <source>la llamada terminó</source>
        <translation>der Anruf ist beendet</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 ist im Anruf</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeAviso</name>
    <message>
        <source>Deshacer</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1, ganz leise</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>solange der Anruf in %1 dauert · danach wieder lauter</translation>
    </message>
    <message>
        <source>Como antes</source>
        <translation>Wie vorher</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1, wieder da</translation>
    </message>
    <message>
        <source>subió en 3 s, un poco por debajo de lo que había</source>
        <translation>in 3 s hochgefahren, etwas unter dem vorigen Pegel</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>%1 entró en llamada</source>
        <translation>%1 ist in einem Anruf</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>Der Anruf in %1 ist beendet</translation>
    </message>
    <message>
        <source>MODELO</source>
        <translation>MODELL</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>Raum messen</translation>
    </message>
    <message>
        <source>Conocemos estas bocinas: curva de fábrica puesta.</source>
        <translation>Wir kennen diese Lautsprecher: Werkskurve aktiv.</translation>
    </message>
    <message>
        <source>CURVA</source>
        <translation>KURVE</translation>
    </message>
    <message>
        <source>Sin curva</source>
        <translation>Keine Kurve</translation>
    </message>
    <message>
        <source>Conectados. Se aplicó su curva medida.</source>
        <translation>Verbunden. Ihre gemessene Kurve ist aktiv.</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>OHNE EQ</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>Zunar konnte den Ton nicht abgreifen</translation>
    </message>
    <message>
        <source>El audio sigue saliendo, pero sin ecualizar.</source>
        <translation>Der Ton läuft weiter, aber ohne EQ.</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeFiltro</name>
    <message>
        <source>MEDIDO</source>
        <translation>GEMESSEN</translation>
    </message>
    <message>
        <source>Quitar filtro</source>
        <translation>Filter entfernen</translation>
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
        <translation>Ohne EQ</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>GEMESSEN</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>Equalizer</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Autoajuste</source>
        <translation>Autokorrektur</translation>
    </message>
</context>
<context>
    <name>zunar::Ventanas</name>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Zunar-Einstellungen</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAjustes</name>
    <message>
        <source>Acerca de</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Buscar ahora</source>
        <translation>Jetzt suchen</translation>
    </message>
    <message>
        <source>Buscar actualizaciones</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Una vez al día, sin mandar nada tuyo</source>
        <translation>Einmal am Tag, ohne etwas von dir zu senden</translation>
    </message>
    <message>
        <source>Hay una versión nueva: </source>
        <translation>Eine neue Version ist da: </translation>
    </message>
    <message>
        <source>Buscar actualizaciones solo</source>
        <translation>Automatisch nach Updates suchen</translation>
    </message>
    <message>
        <source>Actualizaciones</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Novedades de esta versión</source>
        <translation>Neu in dieser Version</translation>
    </message>
    <message>
        <source>Autoajuste medido, perfiles automáticos, cordillera, paramétrico</source>
        <translation>Gemessene Autokorrektur, automatische Profile, Kammlinien, parametrisch</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Cómo funciona</source>
        <translation>So funktioniert&apos;s</translation>
    </message>
    <message>
        <source>Sin driver, sin cuenta, sin nube</source>
        <translation>Kein Treiber, kein Konto, keine Cloud</translation>
    </message>
    <message>
        <source>El audio pasa por PipeWire y sale. Nada se guarda ni se sube.</source>
        <translation>Der Ton läuft durch PipeWire und wieder hinaus. Nichts wird gespeichert oder hochgeladen.</translation>
    </message>
    <message>
        <source>Licencias de terceros</source>
        <translation>Lizenzen Dritter</translation>
    </message>
    <message>
        <source>AutoEq (MIT) para las curvas de audífonos. El DSP es propio.</source>
        <translation>AutoEq (MIT) für die Kopfhörerkurven. Der DSP ist eigener Code.</translation>
    </message>
    <message>
        <source>Escribir a soporte</source>
        <translation>Support kontaktieren</translation>
    </message>
    <message>
        <source>Apariencia</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Cómo se ve Zunar. Nada de aquí cambia el sonido.</source>
        <translation>Wie Zunar aussieht. Nichts hier ändert den Klang.</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Claro</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Oscuro</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Tema</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Aspecto</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Sigue al sistema por defecto</source>
        <translation>Folgt standardmäßig dem System</translation>
    </message>
    <message>
        <source>Color de acento</source>
        <translation>Akzentfarbe</translation>
    </message>
    <message>
        <source>Recolorea toda la app, también el icono de la barra</source>
        <translation>Färbt die ganze App ein, auch das Leistensymbol</translation>
    </message>
    <message>
        <source>Curva</source>
        <translation>Kurve</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Aviso al cambiar de perfil</source>
        <translation>Hinweis beim Profilwechsel</translation>
    </message>
    <message>
        <source>Icono de la barra</source>
        <translation>Leistensymbol</translation>
    </message>
    <message>
        <source>La curva que suena, la inicial del perfil, o la marca</source>
        <translation>Die laufende Kurve, der Anfangsbuchstabe des Profils oder das Logo</translation>
    </message>
    <message>
        <source>Tres segundos, con Deshacer</source>
        <translation>Drei Sekunden, mit Widerrufen</translation>
    </message>
    <message>
        <source>Apagada</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>Sanft</translation>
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
        <translation>Kammlinien</translation>
    </message>
    <message>
        <source>El espectro de los últimos segundos detrás de la curva</source>
        <translation>Das Spektrum der letzten Sekunden hinter der Kurve</translation>
    </message>
    <message>
        <source>Restablecer</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Pulsa las teclas…</source>
        <translation>Tasten drücken…</translation>
    </message>
    <message>
        <source>Globales: funcionan con cualquier app al frente.</source>
        <translation>Global: funktionieren mit jeder App im Vordergrund.</translation>
    </message>
    <message>
        <source>Sin poder tomar las teclas solo funcionan con Zunar al frente.</source>
        <translation>Ohne Tastenzugriff funktionieren sie nur mit Zunar im Vordergrund.</translation>
    </message>
    <message>
        <source>Atajos</source>
        <translation>Kurzbefehle</translation>
    </message>
    <message>
        <source>Encender / apagar</source>
        <translation>Ein / aus</translation>
    </message>
    <message>
        <source>Con cruce, nunca un salto</source>
        <translation>Mit Überblendung, nie ein Sprung</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Oye el audio sin Zunar mientras lo mantienes</source>
        <translation>Hör den Ton ohne Zunar, solange du sie hältst</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>Nächstes Profil</translation>
    </message>
    <message>
        <source>Rota Música → Voz → Película → Juego → Noche</source>
        <translation>Wechselt Musik → Sprache → Film → Spiel → Nacht</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>Vorheriges Profil</translation>
    </message>
    <message>
        <source>La misma rueda, hacia atrás</source>
        <translation>Dieselbe Runde, rückwärts</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>Fenster öffnen</translation>
    </message>
    <message>
        <source>Ecualizador completo</source>
        <translation>Ganzer Equalizer</translation>
    </message>
    <message>
        <source>Haz clic en una tecla y pulsa la combinación nueva. Esc lo deja como estaba.</source>
        <translation>Klicke auf eine Taste und drücke die neue Kombination. Esc lässt alles, wie es war.</translation>
    </message>
    <message>
        <source>Esta ventana</source>
        <translation>Dieses Fenster</translation>
    </message>
    <message>
        <source>Cambiar de sección</source>
        <translation>Bereich wechseln</translation>
    </message>
    <message>
        <source>Para que sean globales hace falta poder tomar las teclas (una sesión X11).</source>
        <translation>Global geht es nur mit Tastenzugriff (einer X11-Sitzung).</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>erteilt</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>nicht erteilt</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>verweigert</translation>
    </message>
    <message>
        <source>Versión, señal y función. Nada de audio, ni tus apps, ni tu equipo.</source>
        <translation>Version, Signal und Funktion. Kein Audio, keine Apps, nichts über deinen Computer.</translation>
    </message>
    <message>
        <source>Apagado. Las notas se quedan en tu equipo y no salen.</source>
        <translation>Aus. Die Notizen bleiben auf deinem Computer.</translation>
    </message>
    <message>
        <source>Una vez al día: el número al azar de esta instalación, la versión y el día. Nada más.</source>
        <translation>Einmal am Tag: die Zufallszahl dieser Installation, die Version und der Tag. Sonst nichts.</translation>
    </message>
    <message>
        <source>Apagado. No sale nada.</source>
        <translation>Aus. Nichts wird gesendet.</translation>
    </message>
    <message>
        <source>Esto es todo, tal cual sale de tu equipo</source>
        <translation>Das ist alles, genau so, wie es deinen Computer verlässt</translation>
    </message>
    <message>
        <source>Está apagado: nada de esto sale de tu equipo</source>
        <translation>Es ist aus: Nichts davon verlässt deinen Computer</translation>
    </message>
    <message>
        <source>Lo que se mandaría</source>
        <translation>Was gesendet würde</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Permisos y arranque. Lo que se ve, en Apariencia.</source>
        <translation>Berechtigungen und Start. Das Aussehen unter „Darstellung“.</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>Oír el audio del sistema</source>
        <translation>Systemaudio hören</translation>
    </message>
    <message>
        <source>Sin esto el ecualizador no toca nada. En Linux lo da el servidor de audio.</source>
        <translation>Ohne das verändert der Equalizer nichts. Unter Linux gewährt es der Audioserver.</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Solo para medir tu cuarto, 24 segundos. Sin él, el ecualizador funciona completo.</source>
        <translation>Nur zum Messen deines Raums, 24 Sekunden. Ohne funktioniert der Equalizer vollständig.</translation>
    </message>
    <message>
        <source>Accesibilidad</source>
        <translation>Bedienungshilfen</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>Beim Anmelden öffnen</translation>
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
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Se aplica al volver a abrir Zunar</source>
        <translation>Gilt nach dem Neustart von Zunar</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>El del sistema si está entre estos; si no, inglés</source>
        <translation>Die des Systems, falls dabei; sonst Englisch</translation>
    </message>
    <message>
        <source>Comportamiento</source>
        <translation>Verhalten</translation>
    </message>
    <message>
        <source>Cruce entre curvas</source>
        <translation>Überblendung zwischen Kurven</translation>
    </message>
    <message>
        <source>El cambio de perfil nunca se oye</source>
        <translation>Ein Profilwechsel ist nie zu hören</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>Informes de fallo</source>
        <translation>Absturzberichte</translation>
    </message>
    <message>
        <source>Mandar lo que se rompe</source>
        <translation>Senden, was kaputtgeht</translation>
    </message>
    <message>
        <source>Mandar informes de fallo</source>
        <translation>Absturzberichte senden</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» tira el número al azar de esta instalación</source>
        <translation>Der genaue Text, bevor er rausgeht · „Vergessen“ verwirft die Zufallszahl dieser Installation</translation>
    </message>
    <message>
        <source>Conteo de uso</source>
        <translation>Nutzungszählung</translation>
    </message>
    <message>
        <source>Contar este equipo</source>
        <translation>Diesen Computer zählen</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» borra lo que ya llegó y tira el número al azar</source>
        <translation>Der genaue Text, bevor er rausgeht · „Vergessen“ löscht, was schon ankam, und verwirft die Zufallszahl</translation>
    </message>
    <message>
        <source>Autoajuste · %1</source>
        <translation>Autokorrektur · %1</translation>
    </message>
    <message>
        <source>Curva de la base</source>
        <translation>Kurve aus der Datenbank</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>Flach</translation>
    </message>
    <message>
        <source>Todavía no se ha visto ninguna salida.</source>
        <translation>Noch wurde kein Ausgang gesehen.</translation>
    </message>
    <message>
        <source>Nada con ese nombre.</source>
        <translation>Nichts mit diesem Namen.</translation>
    </message>
    <message>
        <source>%1 que ha visto este equipo. Olvidar una borra su medición y su curva.</source>
        <translation>%1, die dieser Computer kennt. Vergessen löscht Messung und Kurve.</translation>
    </message>
    <message>
        <source>Conocidas</source>
        <translation>Bekannt</translation>
    </message>
    <message>
        <source>Todas conectadas</source>
        <translation>Alle verbunden</translation>
    </message>
    <message>
        <source>%1 sin conectar · se agregan solas al conectarlas</source>
        <translation>%1 nicht verbunden · kommen beim Anschließen von selbst dazu</translation>
    </message>
    <message>
        <source>Las nuevas se agregan solas al conectarlas.</source>
        <translation>Neue kommen beim Anschließen von selbst dazu.</translation>
    </message>
    <message>
        <source>Esta salida reporta nivel fijo. Con esto, las teclas mueven el volumen de Zunar.</source>
        <translation>Dieser Ausgang meldet festen Pegel. Damit steuern die Tasten Zunars Lautstärke.</translation>
    </message>
    <message>
        <source>En esta salida funcionan solas: Zunar no se mete.</source>
        <translation>An diesem Ausgang funktionieren sie selbst: Zunar mischt sich nicht ein.</translation>
    </message>
    <message>
        <source>Salidas</source>
        <translation>Ausgänge</translation>
    </message>
    <message>
        <source>Buscar salida…</source>
        <translation>Ausgang suchen…</translation>
    </message>
    <message>
        <source>Devolver las teclas de volumen</source>
        <translation>Lautstärketasten zurückgeben</translation>
    </message>
    <message>
        <source>Devolverlas donde Linux las apaga</source>
        <translation>Zurückgeben, wo Linux sie abschaltet</translation>
    </message>
    <message>
        <source>Teclas de volumen</source>
        <translation>Lautstärketasten</translation>
    </message>
    <message>
        <source>activa</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>Al bajarle, devuelve los graves y los agudos que el oído deja de oír.</source>
        <translation>Beim Leiserdrehen bringt es die Bässe und Höhen zurück, die das Ohr nicht mehr hört.</translation>
    </message>
    <message>
        <source>Apagado. A volumen bajo la música suena más delgada.</source>
        <translation>Aus. Leise klingt Musik dünner.</translation>
    </message>
    <message>
        <source>Un poco de cada canal en el otro oído, como pasaría con bocinas. Cansa menos en sesiones largas.</source>
        <translation>Etwas von jedem Kanal im anderen Ohr, wie bei Lautsprechern. Weniger ermüdend bei langen Sitzungen.</translation>
    </message>
    <message>
        <source>Apagado. En audífonos, lo que está muy a un lado suena dentro de la cabeza.</source>
        <translation>Aus. Im Kopfhörer klingt, was weit seitlich liegt, wie im Kopf.</translation>
    </message>
    <message>
        <source>Sonido</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Lo que se ajusta solo, sin que tengas que tocarlo.</source>
        <translation>Was sich selbst einstellt, ohne dass du etwas tun musst.</translation>
    </message>
    <message>
        <source>Compensar la sonoridad</source>
        <translation>Lautheit ausgleichen</translation>
    </message>
    <message>
        <source>Cuánto</source>
        <translation>Wie viel</translation>
    </message>
    <message>
        <source>A todo volumen no hace nada, siempre.</source>
        <translation>Bei voller Lautstärke tut es nie etwas.</translation>
    </message>
    <message>
        <source>Cuánto compensar</source>
        <translation>Wie stark ausgleichen</translation>
    </message>
    <message>
        <source>A volumen bajo</source>
        <translation>Bei geringer Lautstärke</translation>
    </message>
    <message>
        <source>Ver la regla</source>
        <translation>Regel ansehen</translation>
    </message>
    <message>
        <source>De noche</source>
        <translation>Nachts</translation>
    </message>
    <message>
        <source>Modo noche</source>
        <translation>Nachtmodus</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle y los golpes bajan. Va en el perfil, no aquí: lo trae «Noche» y la regla de las 23:00 lo pone.</source>
        <translation>Dialoge sind ohne Aufdrehen zu hören und Knalle werden leiser. Das gehört zum Profil, nicht hierher: „Nacht“ bringt es mit und die Regel um 23:00 setzt es.</translation>
    </message>
    <message>
        <source>Crossfeed</source>
        <translation>Crossfeed</translation>
    </message>
    <message>
        <source>En cero, el audio vuelve a salir muestra por muestra igual que entró.</source>
        <translation>Bei null kommt der Ton Sample für Sample so heraus, wie er hineinging.</translation>
    </message>
    <message>
        <source>Cuánto crossfeed</source>
        <translation>Wie viel Crossfeed</translation>
    </message>
    <message>
        <source>Solo con audífonos</source>
        <translation>Nur mit Kopfhörern</translation>
    </message>
    <message>
        <source>En bocinas tu cabeza ya hace ese trabajo: aplicarlo encima estrecha la imagen en vez de abrirla.</source>
        <translation>Bei Lautsprechern erledigt das schon dein Kopf: Zusätzlich angewandt wird das Klangbild schmaler statt breiter.</translation>
    </message>
    <message>
        <source>En audífonos</source>
        <translation>Bei Kopfhörern</translation>
    </message>
    <message>
        <source>Los botones cambian el perfil, el encendido y el silencio de una app.</source>
        <translation>Die Tasten ändern Profil, Ein/Aus und die Stummschaltung einer App.</translation>
    </message>
    <message>
        <source>Apagado. Los widgets solo enseñan; sus botones no hacen nada.</source>
        <translation>Aus. Die Widgets zeigen nur an; ihre Tasten tun nichts.</translation>
    </message>
    <message>
        <source>Widgets</source>
        <translation>Widgets</translation>
    </message>
    <message>
        <source>En el escritorio, con ZunarWidgets.</source>
        <translation>Auf dem Schreibtisch, mit ZunarWidgets.</translation>
    </message>
    <message>
        <source>Cómo se ponen</source>
        <translation>Wie man sie hinzufügt</translation>
    </message>
    <message>
        <source>Dónde están</source>
        <translation>Wo sie sind</translation>
    </message>
    <message>
        <source>Cada cuándo se refrescan</source>
        <translation>Wie oft sie sich aktualisieren</translation>
    </message>
    <message>
        <source>Los decide ZunarWidgets, no Zunar. Con Zunar cerrado enseñan lo último que vieron.</source>
        <translation>Das entscheidet ZunarWidgets, nicht Zunar. Ist Zunar zu, zeigen sie den letzten Stand.</translation>
    </message>
    <message>
        <source>Los cuatro</source>
        <translation>Alle vier</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>Was läuft</translation>
    </message>
    <message>
        <source>El perfil, por qué está puesto y su curva. Con el interruptor de encendido.</source>
        <translation>Das Profil, warum es aktiv ist, und seine Kurve. Mit Ein-/Ausschalter.</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>Profil wählen</translation>
    </message>
    <message>
        <source>Cuatro perfiles con su curva chiquita. Un clic los cambia.</source>
        <translation>Vier Profile mit kleiner Kurve. Ein Klick wechselt.</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>Dein Raum</translation>
    </message>
    <message>
        <source>Cuánto se corrigió tu salida, y cuántas salidas te faltan por medir.</source>
        <translation>Wie stark dein Ausgang korrigiert wurde und wie viele noch zu messen sind.</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>Lautstärke pro App</translation>
    </message>
    <message>
        <source>Las tres que más suenan, con su nivel y su botón de silencio.</source>
        <translation>Die drei meistgespielten, mit Pegel und Stummtaste.</translation>
    </message>
    <message>
        <source>Dejar que los widgets cambien cosas</source>
        <translation>Widgets dürfen etwas ändern</translation>
    </message>
    <message>
        <source>Dejar que cambien cosas</source>
        <translation>Ändern erlauben</translation>
    </message>
    <message>
        <source>Qué perfiles enseña</source>
        <translation>Welche Profile es zeigt</translation>
    </message>
    <message>
        <source>Los primeros cuatro de tu regleta. Se ordenan ahí, no aquí.</source>
        <translation>Die ersten vier deiner Leiste. Die Reihenfolge legst du dort fest, nicht hier.</translation>
    </message>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Zunar-Einstellungen</translation>
    </message>
    <message>
        <source>el sistema de audio simulado</source>
        <translation>dem simulierten Audiosystem</translation>
    </message>
    <message>
        <source>Zunar %1 · compilación %2 · Linux con %3</source>
        <translation>Zunar %1 · Build %2 · Linux mit %3</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>Dieser Desktop hat keine Einstellungen</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>Desktop-Einstellungen öffnen</translation>
    </message>
    <message>
        <source>LOCAL</source>
        <translation>LOKAL</translation>
    </message>
    <message>
        <source>Chico</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Mediano</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Grande</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Buscando…</source>
        <translation>Wird gesucht …</translation>
    </message>
    <message>
        <source>Al día: %1 es la última versión</source>
        <translation>Aktuell: %1 ist die neueste Version</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor no contestó</source>
        <translation>Suche nicht möglich: Der Server hat nicht geantwortet</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor contestó %1</source>
        <translation>Suche nicht möglich: Der Server antwortete %1</translation>
    </message>
    <message>
        <source>No se pudo buscar: la respuesta no se entiende</source>
        <translation>Suche nicht möglich: Die Antwort ist unverständlich</translation>
    </message>
    <message>
        <source>Llegan con los paquetes de tu sistema.</source>
        <translation>Sie kommen mit den Paketen deines Systems.</translation>
    </message>
    <message>
        <source>Descargar</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>El audio pasa por el sistema de audio simulado y sale. Nada se guarda ni se sube.</source>
        <translation>Der Ton läuft durch das simulierte Audiosystem und wieder hinaus. Nichts wird gespeichert oder hochgeladen.</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Leiste</translation>
    </message>
    <message>
        <source>Solo para los atajos globales y las teclas de volumen.</source>
        <translation>Nur für die globalen Tastenkürzel und die Lautstärketasten.</translation>
    </message>
    <message>
        <source>Zunar arranca callado en el panel</source>
        <translation>Zunar startet still im Panel</translation>
    </message>
    <message>
        <source>Abrir ZunarWidgets</source>
        <translation>ZunarWidgets öffnen</translation>
    </message>
    <message>
        <source>No se encontró ZunarWidgets</source>
        <translation>ZunarWidgets wurde nicht gefunden</translation>
    </message>
    <message>
        <source>En ZunarWidgets: cada widget es una ventanita en el escritorio.</source>
        <translation>In ZunarWidgets: Jedes Widget ist ein kleines Fenster auf dem Schreibtisch.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAnalisis</name>
    <message>
        <source>20 Hz — 20 kHz · los últimos 8 s, el más reciente arriba</source>
        <translation>20 Hz – 20 kHz · die letzten 8 s, das Neueste oben</translation>
    </message>
    <message>
        <source>Vertical es mono; ancho es estéreo; torcido es un canal más fuerte</source>
        <translation>Senkrecht ist mono, breit ist Stereo, schief ist ein lauterer Kanal</translation>
    </message>
    <message>
        <source>siempre encima</source>
        <translation>immer im Vordergrund</translation>
    </message>
    <message>
        <source>Análisis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Espectrograma</source>
        <translation>Spektrogramm</translation>
    </message>
    <message>
        <source>Goniómetro</source>
        <translation>Goniometer</translation>
    </message>
    <message>
        <source>Correlación</source>
        <translation>Korrelation</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeDialogo</name>
    <message>
        <source>Zunar necesita oír tu audio</source>
        <translation>Zunar muss deinen Ton hören</translation>
    </message>
    <message>
        <source>Para ecualizar lo que suena, primero tiene que pasar por Zunar. Si tu sistema pide permiso para oír el audio, dáselo a Zunar — es lo único que necesita.</source>
        <translation>Um zu entzerren, was läuft, muss es erst durch Zunar. Fragt dein System nach der Erlaubnis, Audio zu hören, gib sie Zunar – mehr braucht es nicht.</translation>
    </message>
    <message>
        <source>No se instala ningún driver</source>
        <translation>Es wird kein Treiber installiert</translation>
    </message>
    <message>
        <source>Sin extensiones de sistema, sin reiniciar. Apagas Zunar y el ruteo vuelve solo.</source>
        <translation>Keine Systemerweiterungen, kein Neustart. Schalte Zunar aus und das Routing kehrt von selbst zurück.</translation>
    </message>
    <message>
        <source>Nada se graba ni se sube</source>
        <translation>Nichts wird aufgenommen oder hochgeladen</translation>
    </message>
    <message>
        <source>El audio pasa, se ecualiza y sale. Zunar no tiene servidor, ni cuenta, ni nube.</source>
        <translation>Der Ton läuft durch, wird entzerrt und geht hinaus. Zunar hat keinen Server, kein Konto, keine Cloud.</translation>
    </message>
    <message>
        <source>El micrófono se pide después, y aparte</source>
        <translation>Das Mikrofon wird später und getrennt erfragt</translation>
    </message>
    <message>
        <source>Solo si decides medir tu cuarto. Zunar funciona completo sin dárselo.</source>
        <translation>Nur wenn du deinen Raum messen willst. Zunar funktioniert auch ohne vollständig.</translation>
    </message>
    <message>
        <source>Ahora no</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Zunar se cambia solo</source>
        <translation>Zunar wechselt von selbst</translation>
    </message>
    <message>
        <source>Ya viene puesto. Entras a una llamada y pone Voz; la cuelgas y vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>Es ist schon eingerichtet. Im Anruf wählt es Sprache; nach dem Auflegen wieder Musik. Passt dir etwas nicht, ändere es von Hand und es fragt, ob es sich das merken soll.</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>im Anruf</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>spielt</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Steam y juegos</source>
        <translation>Steam und Spiele</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Paso 2 de 3</source>
        <translation>Schritt 2 von 3</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Siguiente</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Listo. Ya no tienes que abrirlo.</source>
        <translation>Fertig. Du musst es nicht mehr öffnen.</translation>
    </message>
    <message>
        <source>Zunar vive en la bandeja del sistema. Cuando arranque una junta cambia a Voz; cuando la cierres vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>Zunar wohnt im Systembereich der Leiste. Beginnt ein Meeting, wechselt es zu Sprache; danach zurück zu Musik. Passt dir etwas nicht, ändere es von Hand und es fragt, ob es sich das merken soll.</translation>
    </message>
    <message>
        <source>Medir mi cuarto</source>
        <translation>Meinen Raum messen</translation>
    </message>
    <message>
        <source>Empezar</source>
        <translation>Los geht&apos;s</translation>
    </message>
    <message>
        <source>Para medir, Zunar necesita el micrófono</source>
        <translation>Zum Messen braucht Zunar das Mikrofon</translation>
    </message>
    <message>
        <source>Durante 24 segundos. Después se suelta.</source>
        <translation>Für 24 Sekunden. Danach wieder frei.</translation>
    </message>
    <message>
        <source>3 posiciones · 8 s cada una</source>
        <translation>3 Positionen · je 8 s</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Permitir</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Zunar no tiene permiso para oír el audio</source>
        <translation>Zunar darf den Ton nicht hören</translation>
    </message>
    <message>
        <source>Ya lo activé, volver a intentar</source>
        <translation>Ist aktiviert, erneut versuchen</translation>
    </message>
    <message>
        <source>Abrir los ajustes</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>El audio del sistema se quedó trabado</source>
        <translation>Das Systemaudio hängt</translation>
    </message>
    <message>
        <source>No es Zunar: es el servicio de audio del sistema. Se atora cuando una app que lo estaba oyendo se cierra de golpe, y hasta que se reinicie ninguna app puede tomarlo.</source>
        <translation>Es liegt nicht an Zunar, sondern am Audiodienst des Systems. Er hängt, wenn eine App, die ihn abhörte, abrupt endet, und bis zum Neustart kann keine App ihn nutzen.</translation>
    </message>
    <message>
        <source>Reiniciar el servicio de audio</source>
        <translation>Audiodienst neu starten</translation>
    </message>
    <message>
        <source>es el servicio de tu sesión: no hace falta contraseña</source>
        <translation>es ist ein Dienst deiner Sitzung: kein Passwort nötig</translation>
    </message>
    <message>
        <source>El sonido se corta un segundo</source>
        <translation>Der Ton setzt eine Sekunde aus</translation>
    </message>
    <message>
        <source>en todo el equipo, no solo en Zunar; no se pierde nada</source>
        <translation>auf dem ganzen Computer, nicht nur in Zunar; nichts geht verloren</translation>
    </message>
    <message>
        <source>¿Qué va a hacer?</source>
        <translation>Was passiert dabei?</translation>
    </message>
    <message>
        <source>Ocultar el detalle</source>
        <translation>Details ausblenden</translation>
    </message>
    <message>
        <source>Reiniciar el servicio</source>
        <translation>Dienst neu starten</translation>
    </message>
    <message>
        <source>Zunar se cerró solo</source>
        <translation>Zunar wurde unerwartet beendet</translation>
    </message>
    <message>
        <source>¿Contamos este equipo?</source>
        <translation>Dürfen wir diesen Computer zählen?</translation>
    </message>
    <message>
        <source>¿Nos dejas ver por qué? Se manda una vez y solo si dices que sí. Puedes apagarlo cuando quieras en Ajustes.</source>
        <translation>Dürfen wir sehen, warum? Es wird einmal gesendet und nur, wenn du zustimmst. Du kannst es jederzeit in den Einstellungen abschalten.</translation>
    </message>
    <message>
        <source>Un aviso al día de que Zunar se abrió, para saber cuántos equipos lo usan. Solo si dices que sí; lo apagas cuando quieras en Ajustes.</source>
        <translation>Eine tägliche Meldung, dass Zunar geöffnet wurde, um zu wissen, wie viele Computer es nutzen. Nur mit deiner Zustimmung; jederzeit in den Einstellungen abschaltbar.</translation>
    </message>
    <message>
        <source>La versión de Zunar y la de Linux</source>
        <translation>Die Version von Zunar und von Linux</translation>
    </message>
    <message>
        <source>y en qué función se rompió</source>
        <translation>und in welcher Funktion es abbrach</translation>
    </message>
    <message>
        <source>Un número al azar de esta instalación</source>
        <translation>Eine Zufallszahl dieser Installation</translation>
    </message>
    <message>
        <source>No identifica a tu equipo y lo puedes borrar cuando quieras.</source>
        <translation>Sie identifiziert deinen Computer nicht und lässt sich jederzeit löschen.</translation>
    </message>
    <message>
        <source>Nada de audio, nunca</source>
        <translation>Niemals Audio</translation>
    </message>
    <message>
        <source>ni qué apps tienes abiertas, ni el nombre de tu equipo</source>
        <translation>weder offene Apps noch den Namen deines Computers</translation>
    </message>
    <message>
        <source>Ver lo que se mandaría</source>
        <translation>Ansehen, was gesendet würde</translation>
    </message>
    <message>
        <source>Ocultar el texto</source>
        <translation>Text ausblenden</translation>
    </message>
    <message>
        <source>No, gracias</source>
        <translation>Nein, danke</translation>
    </message>
    <message>
        <source>Mandarlo</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Sí, contarla</source>
        <translation>Ja, zählen</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>Automatischer Wechsel</translation>
    </message>
    <message>
        <source>Cambio automático encendido</source>
        <translation>Automatischer Wechsel an</translation>
    </message>
    <message>
        <source>o desde su icono en la bandeja</source>
        <translation>oder per Leistensymbol</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>Beim Anmelden öffnen</translation>
    </message>
    <message>
        <source>Nada se guarda: la grabación se convierte en una curva y se descarta. Si no lo das, el ecualizador sigue igual — solo no puede medir tu cuarto.</source>
        <translation>Nichts wird gespeichert: Die Aufnahme wird zur Kurve und verworfen. Ohne Erlaubnis bleibt der Equalizer gleich – er kann nur deinen Raum nicht messen.</translation>
    </message>
    <message>
        <source>Zunar se lo pide al gestor de servicios de tu sesión. Es lo que se hace cuando el servicio de audio deja de contestar.</source>
        <translation>Zunar bittet den Dienstverwalter deiner Sitzung darum. Das ist der übliche Weg, wenn der Audiodienst nicht mehr antwortet.</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>No se reinició. Córrelo tú en una terminal o vuelve a entrar a tu sesión.</source>
        <translation>Der Neustart hat nicht geklappt. Starte ihn selbst im Terminal oder melde dich neu an.</translation>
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
        <translation>Öffnen mit %1</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>Dieser Desktop hat keine Einstellungen</translation>
    </message>
    <message>
        <source>Zunar tuvo problemas con el audio</source>
        <translation>Zunar hatte Probleme mit dem Ton</translation>
    </message>
    <message>
        <source>Sin él no puede ecualizar nada. Lo da el servicio de audio de tu sesión.</source>
        <translation>Ohne sie kann nichts entzerrt werden. Der Audiodienst deiner Sitzung erteilt sie.</translation>
    </message>
    <message>
        <source>Ajustes de sonido</source>
        <translation>Toneinstellungen</translation>
    </message>
    <message>
        <source>del escritorio: que el servicio de audio esté en marcha</source>
        <translation>des Schreibtischs: Der Audiodienst muss laufen</translation>
    </message>
    <message>
        <source>En un sandbox</source>
        <translation>In einer Sandbox</translation>
    </message>
    <message>
        <source>el portal del escritorio pregunta: deja que Zunar use el audio</source>
        <translation>das Portal des Schreibtischs fragt: Erlaube Zunar den Ton</translation>
    </message>
    <message>
        <source>Vuelve aquí</source>
        <translation>Komm hierher zurück</translation>
    </message>
    <message>
        <source>y vuelve a intentar. No hace falta reiniciar.</source>
        <translation>und versuche es erneut. Kein Neustart nötig.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeGrabacion</name>
    <message>
        <source>comprimido · pesa menos</source>
        <translation>komprimiert · kleiner</translation>
    </message>
    <message>
        <source>comprimido</source>
        <translation>komprimiert</translation>
    </message>
    <message>
        <source>cada muestra, tal cual</source>
        <translation>jedes Sample, unverändert</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>Aufnehmen, was läuft</translation>
    </message>
    <message>
        <source>En pausa</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Grabando</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Lo que sale por </source>
        <translation>Was ausgegeben wird über </translation>
    </message>
    <message>
        <source>Seguir</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Mostrar carpeta</source>
        <translation>Ordner zeigen</translation>
    </message>
    <message>
        <source>Grabar</source>
        <translation>Aufnehmen</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja</name>
    <message>
        <source>No se pudo bajar la medición de %1.</source>
        <translation>Die Messung von %1 konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Curvas de audífonos</source>
        <translation>Kopfhörerkurven</translation>
    </message>
    <message>
        <source>%1 modelos medidos · AutoEq</source>
        <translation>%1 gemessene Modelle · AutoEq</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>la mejor medición primero · ↑↓ · ↩ ver</source>
        <translation>beste Messung zuerst · ↑↓ · ↩ ansehen</translation>
    </message>
    <message>
        <source>Listo</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Gana quien mide en el rig de la industria (GRAS); las demás, a un clic.</source>
        <translation>Vorn liegt die Messung auf dem Industrie-Rig (GRAS); die anderen sind einen Klick entfernt.</translation>
    </message>
    <message>
        <source>Busca tu modelo: AirPods, WH-1000XM5, HD 600…</source>
        <translation>Such dein Modell: AirPods, WH-1000XM5, HD 600…</translation>
    </message>
    <message>
        <source>Bajando la base de mediciones…</source>
        <translation>Messdatenbank wird geladen…</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Escribe la marca o el modelo. Para bocinas no hay base: se miden con el micrófono desde Autoajuste.</source>
        <translation>Gib Marke oder Modell ein. Für Lautsprecher gibt es keine Datenbank: Sie werden mit dem Mikrofon unter Autokorrektur gemessen.</translation>
    </message>
    <message>
        <source>Nada con ese nombre. Prueba con la marca o con menos palabras.</source>
        <translation>Nichts mit diesem Namen. Versuch es mit der Marke oder weniger Wörtern.</translation>
    </message>
    <message>
        <source>audífonos</source>
        <translation>Kopfhörer</translation>
    </message>
    <message>
        <source>guardada</source>
        <translation>gesichert</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source> · medido por </source>
        <translation> · gemessen von </translation>
    </message>
    <message>
        <source> en </source>
        <translation> auf </translation>
    </message>
    <message>
        <source> · la de la industria</source>
        <translation> · das der Industrie</translation>
    </message>
    <message>
        <source> · no es el de la industria</source>
        <translation> · nicht das der Industrie</translation>
    </message>
    <message>
        <source>rig sin declarar</source>
        <translation>Rig nicht angegeben</translation>
    </message>
    <message>
        <source>Harman OE 2018: lo que la mayoría prefiere</source>
        <translation>Harman OE 2018: was die meisten bevorzugen</translation>
    </message>
    <message>
        <source>sin el realce de graves de Harman</source>
        <translation>ohne Harmans Bassanhebung</translation>
    </message>
    <message>
        <source>con la mitad del realce de graves</source>
        <translation>mit halber Bassanhebung</translation>
    </message>
    <message>
        <source>toda la corrección</source>
        <translation>die volle Korrektur</translation>
    </message>
    <message>
        <source>menos corrección, más del carácter original</source>
        <translation>weniger Korrektur, mehr vom Originalcharakter</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>Korrektur</translation>
    </message>
    <message>
        <source>Lo que midió el rig</source>
        <translation>Was das Rig gemessen hat</translation>
    </message>
    <message>
        <source>Bajando la medición…</source>
        <translation>Messung wird geladen…</translation>
    </message>
    <message>
        <source>Medición</source>
        <translation>Messung</translation>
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
        <translation>Sanft</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Intensidad</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Al conectarlos</source>
        <translation>Beim Verbinden</translation>
    </message>
    <message>
        <source>se pone sola al usar esa salida; al cambiarla vuelve el perfil de antes</source>
        <translation>wird an diesem Ausgang von selbst aktiv; beim Wechsel kommt das vorige Profil zurück</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Guardar y usar</source>
        <translation>Sichern und verwenden</translation>
    </message>
    <message>
        <source>Queda como un preset más: puedes poner otro encima cuando quieras.</source>
        <translation>Es wird ein weiteres Preset: Du kannst jederzeit ein anderes darüberlegen.</translation>
    </message>
    <message>
        <source>Curva del modelo · medida por %1 · base pública AutoEq</source>
        <translation>Modellkurve · gemessen von %1 · öffentliche AutoEq-Datenbank</translation>
    </message>
    <message>
        <source>Preamp sugerido</source>
        <translation>Empfohlener Vorverstärker</translation>
    </message>
    <message>
        <source>Se aplica sola</source>
        <translation>Wird selbst aktiv</translation>
    </message>
    <message>
        <source>al conectar unos audífonos con este nombre</source>
        <translation>wenn Kopfhörer mit diesem Namen verbunden werden</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Jetzt verwenden</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Nuevo filtro</source>
        <translation>Neuer Filter</translation>
    </message>
    <message>
        <source>Editar filtro</source>
        <translation>Filter bearbeiten</translation>
    </message>
    <message>
        <source>Va encima de las 32 bandas. Arrastra su tirador para moverlo; la rueda cambia la Q.</source>
        <translation>Liegt über den 32 Bändern. Zieh am Griff, um ihn zu verschieben; das Mausrad ändert Q.</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Frecuencia (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>Ganancia (dB)</source>
        <translation>Verstärkung (dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Agregar</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>Als Preset sichern</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Podcast lunes</source>
        <translation>Podcast Montag</translation>
    </message>
    <message>
        <source>Se aplica encima de su medición del cuarto</source>
        <translation>Wirkt zusätzlich zu deren Raummessung</translation>
    </message>
    <message>
        <source>Usarlo ahora</source>
        <translation>Jetzt verwenden</translation>
    </message>
    <message>
        <source>Y ofrecer recordarlo la próxima vez que suene %1</source>
        <translation>Und anbieten, es sich beim nächsten Mal mit %1 zu merken</translation>
    </message>
    <message>
        <source>Renombrar preset</source>
        <translation>Preset umbenennen</translation>
    </message>
    <message>
        <source>La curva no cambia; solo cómo se llama.</source>
        <translation>Die Kurve bleibt gleich, nur der Name ändert sich.</translation>
    </message>
    <message>
        <source>Guardar la medición</source>
        <translation>Messung sichern</translation>
    </message>
    <message>
        <source>Queda como un preset propio de tus %1. Puedes medir otra vez y guardar otro.</source>
        <translation>Es wird ein Preset deiner %1. Du kannst erneut messen und ein weiteres sichern.</translation>
    </message>
    <message>
        <source>Mi cuarto</source>
        <translation>Mein Raum</translation>
    </message>
    <message>
        <source>%1 ya está en la lista de %2%3. Esta regla la sustituye.</source>
        <translation>%1 steht schon in der Liste von %2%3. Diese Regel ersetzt es.</translation>
    </message>
    <message>
        <source> de fábrica</source>
        <translation> (Werk)</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>Neue Regel</translation>
    </message>
    <message>
        <source>Cuando suene una app, usa un perfil. La salida siempre manda encima.</source>
        <translation>Wenn eine App spielt, nimm ein Profil. Der Ausgang hat immer Vorrang.</translation>
    </message>
    <message>
        <source>Ninguna app suena</source>
        <translation>Keine App spielt</translation>
    </message>
    <message>
        <source>Cuando suene</source>
        <translation>Wenn das spielt</translation>
    </message>
    <message>
        <source>Usa</source>
        <translation>Verwende</translation>
    </message>
    <message>
        <source>Agregar regla</source>
        <translation>Regel hinzufügen</translation>
    </message>
    <message>
        <source>Borrar preset</source>
        <translation>Preset löschen</translation>
    </message>
    <message>
        <source>Curva de audífono</source>
        <translation>Kopfhörerkurve</translation>
    </message>
    <message>
        <source>Buscar audífonos</source>
        <translation>Kopfhörer suchen</translation>
    </message>
    <message>
        <source>Olvidar salida</source>
        <translation>Ausgang vergessen</translation>
    </message>
    <message>
        <source>¿Borrar «%1»?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>Se pierde la curva. Si la quieres conservar, exporta primero.</source>
        <translation>Die Kurve geht verloren. Wenn du sie behalten willst, exportiere sie zuerst.</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>¿Olvidar %1?</source>
        <translation>%1 vergessen?</translation>
    </message>
    <message>
        <source>Se borra lo que Zunar guardó para esta salida: su curva y su medición. Si la vuelves a conectar, empieza en Plano.</source>
        <translation>Was Zunar für diesen Ausgang gespeichert hat, wird gelöscht: Kurve und Messung. Schließt du ihn wieder an, startet er mit „Flach“.</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>Guardarlo con %1</source>
        <translation>Mit %1 sichern</translation>
    </message>
    <message numerus="yes">
        <source>%n modelos · </source>
        <translation>
            <numerusform>%n Modell · </numerusform>
            <numerusform>%n Modelle · </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mediciones</source>
        <translation>
            <numerusform>%n Messung</numerusform>
            <numerusform>%n Messungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja::Guardado</name>
    <message>
        <source>Basado en %1 · con la curva de cada lado</source>
        <translation>Basiert auf %1 · mit der Kurve jeder Seite</translation>
    </message>
    <message>
        <source>Basado en %1 · con tus cambios de hoy</source>
        <translation>Basiert auf %1 · mit deinen heutigen Änderungen</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeMenu</name>
    <message>
        <source>de fábrica</source>
        <translation>Werk</translation>
    </message>
    <message>
        <source>curva de audífonos · %1</source>
        <translation>Kopfhörerkurve · %1</translation>
    </message>
    <message>
        <source>medición</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>propio</source>
        <translation>eigenes</translation>
    </message>
    <message>
        <source> · hecho con %1</source>
        <translation> · erstellt mit %1</translation>
    </message>
    <message>
        <source>%1 de %2 · «%3»</source>
        <translation>%1 von %2 · „%3“</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>↑↓ moverse · ↩ usar · esc cerrar</source>
        <translation>↑↓ bewegen · ↩ verwenden · Esc schließen</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>qué curva lleva este lado</source>
        <translation>welche Kurve diese Seite hat</translation>
    </message>
    <message>
        <source>Seguir al global</source>
        <translation>Dem globalen folgen</translation>
    </message>
    <message>
        <source>obedece las reglas, como los demás</source>
        <translation>folgt den Regeln wie die anderen</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>Profil verwenden</translation>
    </message>
    <message>
        <source>cuando suene %1</source>
        <translation>wenn %1 spielt</translation>
    </message>
    <message>
        <source>cuando suene Spotify</source>
        <translation>wenn Spotify spielt</translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <source>Nuevo preset con la curva actual…</source>
        <translation>Neues Preset aus aktueller Kurve…</translation>
    </message>
    <message>
        <source>Importar una curva…</source>
        <translation>Kurve importieren…</translation>
    </message>
    <message>
        <source>Buscar la curva de mis audífonos…</source>
        <translation>Kurve meiner Kopfhörer suchen…</translation>
    </message>
    <message>
        <source>propio · con %1</source>
        <translation>eigenes · mit %1</translation>
    </message>
    <message>
        <source>Mi sala</source>
        <translation>Mein Wohnzimmer</translation>
    </message>
    <message>
        <source>curva del modelo · %1</source>
        <translation>Modellkurve · %1</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>heute gemessen</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>gestern gemessen</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>vor %1 Tagen gemessen</translation>
    </message>
    <message>
        <source>curva del modelo</source>
        <translation>Modellkurve</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>ungemessen</translation>
    </message>
    <message>
        <source>4 conectadas · 15 conocidas</source>
        <translation>4 verbunden · 15 bekannt</translation>
    </message>
    <message>
        <source>Salida de audio</source>
        <translation>Audioausgang</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>Alle Ausgänge dieses Computers</translation>
    </message>
    <message>
        <source> · con %1</source>
        <translation> · mit %1</translation>
    </message>
    <message>
        <source>medición · con %1</source>
        <translation>Messung · mit %1</translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>vor %n Monat gemessen</numerusform>
            <numerusform>vor %n Monaten gemessen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n angeschlossen</numerusform>
            <numerusform>%n angeschlossen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSalidas</name>
    <message>
        <source>Dos salidas</source>
        <translation>Zwei Ausgänge</translation>
    </message>
    <message>
        <source>Cambiar salidas</source>
        <translation>Ausgänge ändern</translation>
    </message>
    <message>
        <source>Medir otra vez</source>
        <translation>Erneut messen</translation>
    </message>
    <message>
        <source>la otra salida</source>
        <translation>der andere Ausgang</translation>
    </message>
    <message>
        <source>No hay otra salida conectada.</source>
        <translation>Kein anderer Ausgang ist angeschlossen.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSonoridad</name>
    <message>
        <source>EN RANGO</source>
        <translation>IM BEREICH</translation>
    </message>
    <message>
        <source>ALTO</source>
        <translation>HOCH</translation>
    </message>
    <message>
        <source>BAJO</source>
        <translation>NIEDRIG</translation>
    </message>
    <message>
        <source>Objetivo · </source>
        <translation>Ziel · </translation>
    </message>
    <message>
        <source> LUFS ±</source>
        <translation> LUFS ±</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>Momentánea</source>
        <translation>Momentan</translation>
    </message>
    <message>
        <source>Corto plazo</source>
        <translation>Kurzzeit</translation>
    </message>
    <message>
        <source>Pico real</source>
        <translation>True Peak</translation>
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
        <translation>Misst </translation>
    </message>
    <message>
        <source>lo que sale</source>
        <translation>die Ausgabe</translation>
    </message>
    <message>
        <source>, después del ecualizador</source>
        <translation>, nach dem EQ</translation>
    </message>
    <message>
        <source>Reiniciar</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>Messen</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeTono</name>
    <message>
        <source>Tono de prueba</source>
        <translation>Testton</translation>
    </message>
    <message>
        <source>Frecuencia</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Seno</source>
        <translation>Sinus</translation>
    </message>
    <message>
        <source>Rosa</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Blanco</source>
        <translation>Weiß</translation>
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
        <translation>Links</translation>
    </message>
    <message>
        <source>Los dos</source>
        <translation>Beide</translation>
    </message>
    <message>
        <source>Derecho</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Por </source>
        <translation>Über </translation>
    </message>
    <message>
        <source>Tope de seguridad </source>
        <translation>Sicherheitsgrenze </translation>
    </message>
    <message>
        <source> dBFS</source>
        <translation> dBFS</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Sonar</source>
        <translation>Abspielen</translation>
    </message>
</context>
<context>
    <name>zunar::ZunarFacade</name>
    <message>
        <source>a mano</source>
        <translation>von Hand</translation>
    </message>
    <message>
        <source>Personalizado</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>a partir de </source>
        <translation>ab </translation>
    </message>
    <message>
        <source>lo acabas de elegir tú</source>
        <translation>gerade von dir gewählt</translation>
    </message>
    <message>
        <source>lo acabas de guardar</source>
        <translation>gerade gesichert</translation>
    </message>
    <message>
        <source>como lo dejaste</source>
        <translation>wie du es verlassen hast</translation>
    </message>
    <message>
        <source>porque </source>
        <translation>Grund: </translation>
    </message>
    <message>
        <source>SIN GUARDAR</source>
        <translation>NICHT GESICHERT</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <source>A MANO</source>
        <translation>MANUELL</translation>
    </message>
</context>
</TS>
