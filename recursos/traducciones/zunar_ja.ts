<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="es">
<context>
    <name>Almacen</name>
    <message>
        <source>Música</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>Llamadas de Apple</source>
        <translation>Apple の通話</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>aprendida hoy</source>
        <translation>今日学習</translation>
    </message>
    <message>
        <source>aprendida ayer</source>
        <translation>昨日学習</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>日付なし</translation>
    </message>
    <message>
        <source>Medido hoy</source>
        <translation>今日測定</translation>
    </message>
    <message>
        <source>Medido ayer</source>
        <translation>昨日測定</translation>
    </message>
    <message>
        <source>Medido hace más de un año</source>
        <translation>1 年以上前に測定</translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n días</source>
        <translation>
            <numerusform>%n 日前に学習</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n meses</source>
        <translation>
            <numerusform>%n か月前に学習</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n días</source>
        <translation>
            <numerusform>%n 日前に測定</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n meses</source>
        <translation>
            <numerusform>%n か月前に測定</numerusform>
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
        <translation>←</translation>
    </message>
    <message>
        <source>Derecha</source>
        <translation>→</translation>
    </message>
    <message>
        <source>Abajo</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Arriba</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Intro</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Espacio</source>
        <translation>スペース</translation>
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
        <translation>PgDn</translation>
    </message>
    <message>
        <source>Intro num.</source>
        <translation>テンキーEnter</translation>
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
        <translation>許可されていません</translation>
    </message>
    <message>
        <source>el objeto no tiene esa propiedad</source>
        <translation>オブジェクトにそのプロパティがありません</translation>
    </message>
    <message>
        <source>el objeto no existe</source>
        <translation>オブジェクトが存在しません</translation>
    </message>
    <message>
        <source>operación no admitida</source>
        <translation>サポートされていない操作です</translation>
    </message>
    <message>
        <source>el tamaño no corresponde al valor</source>
        <translation>サイズが値と一致しません</translation>
    </message>
    <message>
        <source>el servicio de audio no está en marcha</source>
        <translation>オーディオサービスが動作していません</translation>
    </message>
    <message>
        <source>fallo sin especificar</source>
        <translation>不明なエラーです</translation>
    </message>
    <message>
        <source>el aparato no existe</source>
        <translation>機器が存在しません</translation>
    </message>
    <message>
        <source>valor con otra forma</source>
        <translation>値の形式が違います</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>エラー %1</translation>
    </message>
</context>
<context>
    <name>Correlometro</name>
    <message>
        <source>En oposición de fase: sumado a mono, esto pierde contenido.</source>
        <translation>逆相です。モノラルにまとめると音が失われます。</translation>
    </message>
    <message>
        <source>Muy ancho. Revísalo en mono antes de darlo por bueno.</source>
        <translation>かなり広がっています。OK とする前にモノラルで確認してください。</translation>
    </message>
    <message>
        <source>Prácticamente mono: los dos canales llevan lo mismo.</source>
        <translation>ほぼモノラル：両チャンネルが同じ内容です。</translation>
    </message>
    <message>
        <source>Estéreo normal. Nada se pierde al sumarlo a mono.</source>
        <translation>通常のステレオ。モノラルにしても何も失われません。</translation>
    </message>
</context>
<context>
    <name>EqSlider</name>
    <message>
        <source>%1 por ciento</source>
        <translation>%1 パーセント</translation>
    </message>
</context>
<context>
    <name>Grabadora</name>
    <message>
        <source>No se pudo preparar la grabación.</source>
        <translation>録音を準備できませんでした。</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo. Revisa la carpeta.</source>
        <translation>ファイルを作成できませんでした。フォルダを確認してください。</translation>
    </message>
    <message>
        <source>Se interrumpió la escritura en disco.</source>
        <translation>ディスクへの書き込みが中断されました。</translation>
    </message>
</context>
<context>
    <name>Localizacion</name>
    <message>
        <source>El audio pasa con todo su rango: lo bajo, bajo; lo alto, alto.</source>
        <translation>音声のレンジはそのまま。小さい音は小さく、大きい音は大きく。</translation>
    </message>
    <message>
        <source>Los saltos grandes se recortan un poco. Para música de fondo.</source>
        <translation>大きな音量差を少し抑えます。BGM 向け。</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle; los golpes bajan. Nadie se despierta.</source>
        <translation>音量を上げずにセリフが聞こえ、大きな音は抑えます。誰も起こしません。</translation>
    </message>
    <message>
        <source>Izq</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Der</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Centro</source>
        <translation>センター</translation>
    </message>
    <message>
        <source>Traseros</source>
        <translation>リア</translation>
    </message>
    <message>
        <source>Sub</source>
        <translation>サブ</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Nada se llama así.</source>
        <translation>その名前のものはありません。</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>今すぐ使う</translation>
    </message>
    <message>
        <source>Renombrar…</source>
        <translation>名前を変更…</translation>
    </message>
    <message>
        <source>Duplicar</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Exportar curva…</source>
        <translation>カーブを書き出す…</translation>
    </message>
    <message>
        <source>Borrar…</source>
        <translation>削除…</translation>
    </message>
    <message>
        <source>Ver la curva</source>
        <translation>カーブを表示</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>消去</translation>
    </message>
</context>
<context>
    <name>ModeloDeReglas</name>
    <message>
        <source>silencio</source>
        <translation>無音</translation>
    </message>
    <message>
        <source>susurro</source>
        <translation>ささやき</translation>
    </message>
    <message>
        <source>de fondo</source>
        <translation>控えめ</translation>
    </message>
    <message>
        <source>No</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>la voz tal cual</source>
        <translation>声はそのまま</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>compresión y presencia</source>
        <translation>圧縮と明瞭さ</translation>
    </message>
    <message>
        <source>A fondo</source>
        <translation>強</translation>
    </message>
    <message>
        <source>y rellena los agudos</source>
        <translation>高域も補います</translation>
    </message>
    <message>
        <source>Es de noche entre esas horas. Va al final: no le gana a lo que suena.</source>
        <translation>この時間帯を夜とみなします。判定は最後なので、再生中のものより優先されません。</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 が通話中</translation>
    </message>
    <message numerus="yes">
        <source> · y %n más</source>
        <translation>
            <numerusform> · ほか %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 ほか %n 件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Presencia</name>
    <message>
        <source>Una vez al día. Sin IP. Se borra a los 90 días.</source>
        <translation>1 日 1 回。IP なし。90 日で削除。</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Todos</source>
        <translation>すべて</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Apagado</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>el audio pasa sin tocar</source>
        <translation>音声はそのまま通ります</translation>
    </message>
    <message>
        <source>¿Uso </source>
        <translation>プリセット </translation>
    </message>
    <message>
        <source> siempre que suene </source>
        <translation> を常に使いますか？ 対象アプリ: </translation>
    </message>
    <message>
        <source>Altavoces</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Auriculares</source>
        <translation>ヘッドフォン</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Lo que cada aparato le declara al sistema de audio, más el tamaño del buffer. No hace falta micrófono.</source>
        <translation>各機器がオーディオシステムに申告する値とバッファサイズ。マイクは不要です。</translation>
    </message>
    <message>
        <source>Hace falta una segunda salida conectada para comparar.</source>
        <translation>比較するには 2 つ目の出力の接続が必要です。</translation>
    </message>
    <message>
        <source>Elige la segunda salida con «Cambiar salidas».</source>
        <translation>「出力を変更」で 2 つ目の出力を選んでください。</translation>
    </message>
    <message>
        <source> va %1 ms atrás de </source>
        <translation> は %1 ms 遅れています： </translation>
    </message>
    <message>
        <source>. En video se nota a partir de unos 20.</source>
        <translation>。動画では約 20 ms から気づきます。</translation>
    </message>
    <message>
        <source>. En video no se nota.</source>
        <translation>。動画では気づきません。</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Banda</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>Filtro </source>
        <translation>フィルタ </translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>測定済み</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>EQ なし</translation>
    </message>
    <message>
        <source>Aviso de Zunar</source>
        <translation>Zunar のお知らせ</translation>
    </message>
    <message>
        <source>Pausar %1</source>
        <translation>%1 を一時停止</translation>
    </message>
    <message>
        <source>Reproducir en %1</source>
        <translation>%1 で再生</translation>
    </message>
    <message>
        <source>Abrir %1 y reproducir</source>
        <translation>%1 を開いて再生</translation>
    </message>
    <message>
        <source>Linux no deja a Zunar controlar %1.</source>
        <translation>Linux では Zunar から %1 を操作できません。</translation>
    </message>
    <message>
        <source>Reproducir o pausar %1</source>
        <translation>%1 を再生/一時停止</translation>
    </message>
    <message>
        <source>Volumen %1 por ciento en %2</source>
        <translation>%2 の音量 %1 パーセント</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>自動切替</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>新しいルール</translation>
    </message>
    <message>
        <source>Plegar la sección</source>
        <translation>セクションを折りたたむ</translation>
    </message>
    <message>
        <source>Desplegar la sección</source>
        <translation>セクションを展開</translation>
    </message>
    <message>
        <source>Base de cada salida</source>
        <translation>出力ごとのベース</translation>
    </message>
    <message>
        <source>el perfil con que arranca si nada suena</source>
        <translation>何も再生していないときのプロファイル</translation>
    </message>
    <message>
        <source>Cuando suena una app</source>
        <translation>アプリの再生時</translation>
    </message>
    <message>
        <source>manda en su salida · la primera que aplica, gana</source>
        <translation>その出力で優先 · 最初に該当したものが有効</translation>
    </message>
    <message>
        <source>Base activa</source>
        <translation>ベース有効</translation>
    </message>
    <message>
        <source>Mover la regla</source>
        <translation>ルールを移動</translation>
    </message>
    <message>
        <source>Regla activa</source>
        <translation>ルール有効</translation>
    </message>
    <message>
        <source>Quitar regla</source>
        <translation>ルールを削除</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Noche por horario</source>
        <translation>時間指定の夜間</translation>
    </message>
    <message>
        <source>Plegar la regla</source>
        <translation>ルールを折りたたむ</translation>
    </message>
    <message>
        <source>Desplegar la regla</source>
        <translation>ルールを展開</translation>
    </message>
    <message>
        <source>Lo demás baja a</source>
        <translation>ほかの音を下げる</translation>
    </message>
    <message>
        <source>Arreglar la voz</source>
        <translation>声を補正</translation>
    </message>
    <message>
        <source>La junta suena por</source>
        <translation>会議の出力先</translation>
    </message>
    <message>
        <source>Al colgar</source>
        <translation>通話終了時</translation>
    </message>
    <message>
        <source>Al colgar, subir en 3 segundos</source>
        <translation>通話終了後、3 秒かけて戻す</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>会議とみなすアプリ</translation>
    </message>
    <message>
        <source>Cambiar…</source>
        <translation>変更…</translation>
    </message>
    <message>
        <source>Atajos al llamar</source>
        <translation>通話時のショートカット</translation>
    </message>
    <message>
        <source>crea un atajo</source>
        <translation>ショートカットを作成</translation>
    </message>
    <message>
        <source>Donde la mande</source>
        <translation>アプリの指定先</translation>
    </message>
    <message>
        <source>Donde la mande la app</source>
        <translation>アプリが指定する出力</translation>
    </message>
    <message>
        <source>la que eligió en su configuración</source>
        <translation>アプリの設定で選んだもの</translation>
    </message>
    <message>
        <source>Ahora</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>de abajo hacia arriba</source>
        <translation>下から上へ</translation>
    </message>
    <message>
        <source>Prueba un caso</source>
        <translation>ケースを試す</translation>
    </message>
    <message>
        <source>sin cambiar nada</source>
        <translation>何も変更しません</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:%1&apos;&gt;La salida pone el &lt;b style=&apos;color:%2&apos;&gt;punto de partida&lt;/b&gt; al conectarse. Las reglas de abajo mandan encima, mientras aplican; al terminar, vuelve al de la salida.&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:%1&apos;&gt;出力は接続時に&lt;b style=&apos;color:%2&apos;&gt;開始時の設定&lt;/b&gt;を決めます。下のルールは該当する間だけ優先され、終わると出力の設定に戻ります。&lt;/span&gt;</translation>
    </message>
    <message>
        <source>La app que suena elige el perfil, y ese perfil se pone en la salida por donde suena.</source>
        <translation>再生中のアプリがプロファイルを選び、その出力に適用します。</translation>
    </message>
    <message>
        <source>Estás en una reunión</source>
        <translation>会議中</translation>
    </message>
    <message>
        <source>y los navegadores con micrófono</source>
        <translation>とマイク使用中のブラウザ</translation>
    </message>
    <message>
        <source>· si falla, el audio sigue</source>
        <translation>· 失敗しても音声は続きます</translation>
    </message>
    <message>
        <source>Corre el atajo «Zunar · en llamada» al entrar y «Zunar · colgó» al salir: programas con esos nombres en ~/.config/Zunar/atajos.</source>
        <translation>通話の開始時にショートカット「Zunar · en llamada」、終了時に「Zunar · colgó」を実行します。~/.config/Zunar/atajos にあるその名前のプログラムです。</translation>
    </message>
    <message>
        <source>en uso</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>現在適用中</translation>
    </message>
    <message>
        <source>En el navegador cuenta cuando toma el micrófono: sonando, una junta de Meet no se distingue de un video.</source>
        <translation>ブラウザではマイクを使い始めた時点で判定します。再生だけでは Meet の会議と動画を区別できません。</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>%1 から出力</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Puesta, sin nombre todavía</source>
        <translation>適用中、まだ名前なし</translation>
    </message>
    <message>
        <source>Sin preset: se descartó</source>
        <translation>プリセットなし：破棄しました</translation>
    </message>
    <message>
        <source>Guardada como </source>
        <translation>保存名 </translation>
    </message>
    <message>
        <source> · no está puesta</source>
        <translation> · 未適用</translation>
    </message>
    <message>
        <source>Sonando como </source>
        <translation>サウンド: </translation>
    </message>
</context>
<context>
    <name>Retratos</name>
    <message>
        <source>coreaudiod dejó de contestar a los taps.</source>
        <translation>オーディオサーバーがキャプチャに応答しなくなりました。</translation>
    </message>
    <message>
        <source>Mido 51 dB de fondo. Con eso la medición saldría mintiendo: apaga lo que zumbe y vuelve a intentar.</source>
        <translation>背景ノイズが 51 dB あります。これでは測定が不正確になります。うなる機器を止めてやり直してください。</translation>
    </message>
    <message>
        <source>Mandé ruido rosa y el micrófono no recibió nada. Revisa que no estén silenciadas, sube el volumen y confirma el permiso del micrófono.</source>
        <translation>ピンクノイズを出しましたがマイクに何も届きません。ミュートになっていないか確認し、音量を上げ、マイクの許可を確認してください。</translation>
    </message>
</context>
<context>
    <name>SalidasDeAudio</name>
    <message>
        <source>Integrada</source>
        <translation>内蔵</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>仮想</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>出力</translation>
    </message>
</context>
<context>
    <name>Sistema</name>
    <message>
        <source>Su salida se desconectó · vuelve al conectarla</source>
        <translation>出力が切断されました · 接続すると戻ります</translation>
    </message>
    <message>
        <source>Se desconectó %1 · vuelve a esa salida al conectarla</source>
        <translation>%1 が切断されました · 接続するとその出力に戻ります</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1 を元に戻しました</translation>
    </message>
    <message>
        <source>subió en 3 s hasta donde estaba</source>
        <translation>3 秒かけて元の音量に戻しました</translation>
    </message>
    <message>
        <source>%1 sale donde la mande</source>
        <translation>%1 は指定した出力から再生</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>%1 から出力</translation>
    </message>
    <message>
        <source>Se puso %1 · su punto de partida</source>
        <translation>%1 を適用 · この出力の開始時の設定</translation>
    </message>
    <message>
        <source>Se puso su curva · %1</source>
        <translation>専用カーブを適用 · %1</translation>
    </message>
    <message>
        <source>Ahora sale por aquí · %1</source>
        <translation>ここから出力中 · %1</translation>
    </message>
    <message>
        <source>Esa salida ya no está</source>
        <translation>その出力はもうありません</translation>
    </message>
    <message>
        <source>El sistema de audio no la aceptó: puede que se haya desconectado.</source>
        <translation>オーディオシステムが受け付けませんでした。切断された可能性があります。</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>Zunar は音声を取得できませんでした</translation>
    </message>
    <message>
        <source>Subiendo el volumen al colgar</source>
        <translation>通話終了後に音量を戻しています</translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 ほか %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, en silencio</source>
        <translation>%1 を消音に</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1 をささやき音量に</translation>
    </message>
    <message>
        <source>%1, de fondo</source>
        <translation>%1 を小さめに</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>アプリ</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>%1 の通話中のみ · 終了で元に戻ります</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · vuelve al colgar</source>
        <translation>%1 の通話中のみ · 終了で元どおり</translation>
    </message>
    <message>
        <source>Ecualizando el audio del sistema</source>
        <translation>システムの音声をイコライズ中</translation>
    </message>
</context>
<context>
    <name>VistaDeAjustes</name>
    <message>
        <source>Encender / apagar</source>
        <translation>オン/オフ</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>次のプロファイル</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>前のプロファイル</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>ウインドウを開く</translation>
    </message>
    <message>
        <source>Ya lo usa «%1».</source>
        <translation>「%1」で使用中です。</translation>
    </message>
    <message>
        <source>Lleva Ctrl, Alt o Super, o una tecla F.</source>
        <translation>Ctrl、Alt、Super のいずれか、または F キーが必要です。</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <source>porque </source>
        <translation>理由: </translation>
    </message>
    <message>
        <source>Zunar</source>
        <translation>Zunar</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>測定済み</translation>
    </message>
</context>
<context>
    <name>ZunarFacade</name>
    <message>
        <source>Personalizado</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>No se pudo exportar la curva</source>
        <translation>カーブを書き出せませんでした</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Una curva de Zunar (.json) o de AutoEq (ParametricEQ.txt / GraphicEQ.txt)</source>
        <translation>Zunar のカーブ (.json) または AutoEq のカーブ (ParametricEQ.txt / GraphicEQ.txt)</translation>
    </message>
    <message>
        <source>No se pudo leer la curva</source>
        <translation>カーブを読み込めませんでした</translation>
    </message>
    <message>
        <source>Se esperaba un JSON de Zunar o un archivo de AutoEq</source>
        <translation>Zunar の JSON か AutoEq のファイルが必要です</translation>
    </message>
    <message>
        <source>Cargar</source>
        <translation>読み込む</translation>
    </message>
    <message>
        <source>Un impulso medido: WAV, AIFF o CAF.</source>
        <translation>測定したインパルス：WAV、AIFF、CAF。</translation>
    </message>
    <message>
        <source>a mano</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>global</source>
        <translation>全体</translation>
    </message>
    <message>
        <source> · 1 posición</source>
        <translation> · 1 か所</translation>
    </message>
    <message>
        <source> · %1 posiciones</source>
        <translation> · %1 か所</translation>
    </message>
    <message>
        <source>%1 copia</source>
        <translation>%1 のコピー</translation>
    </message>
    <message>
        <source>suena %1</source>
        <translation>%1 を再生中</translation>
    </message>
    <message>
        <source>%1 apps salen por otras salidas</source>
        <translation>%1 個のアプリが別の出力から出ています</translation>
    </message>
    <message>
        <source>%1 sale por %2</source>
        <translation>%1 は %2 から出ています</translation>
    </message>
    <message>
        <source>Teams está en llamada</source>
        <translation>Teams が通話中</translation>
    </message>
</context>
<context>
    <name>ZunarWidgets</name>
    <message>
        <source>Subir</source>
        <translation>上げる</translation>
    </message>
    <message>
        <source>Bajar</source>
        <translation>下げる</translation>
    </message>
    <message>
        <source>%1 por ciento</source>
        <translation>%1 パーセント</translation>
    </message>
    <message>
        <source>Ecualizador encendido</source>
        <translation>イコライザ オン</translation>
    </message>
    <message>
        <source>Ecualizador apagado</source>
        <translation>イコライザ オフ</translation>
    </message>
    <message>
        <source>ahora: %1</source>
        <translation>現在: %1</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>プロファイルを選ぶ</translation>
    </message>
    <message>
        <source>se aplica sin abrir Zunar</source>
        <translation>Zunar を開かずに適用</translation>
    </message>
    <message>
        <source>solo muestra · actívalo en Ajustes</source>
        <translation>表示のみ · 設定でオン</translation>
    </message>
    <message>
        <source>Zunar está cerrado. Ábrelo y este widget se pone al día.</source>
        <translation>Zunar は終了しています。開くとこのウィジェットが更新されます。</translation>
    </message>
    <message>
        <source>Abre Zunar una vez y este widget se llena.</source>
        <translation>Zunar を一度開くとこのウィジェットに表示されます。</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>あなたの部屋</translation>
    </message>
    <message>
        <source>antes ±%1</source>
        <translation>補正前 ±%1</translation>
    </message>
    <message>
        <source>Sin medir</source>
        <translation>未測定</translation>
    </message>
    <message>
        <source>mídela y sabrás qué corrige</source>
        <translation>測定すると補正内容がわかります</translation>
    </message>
    <message>
        <source>%1 salidas sin medir</source>
        <translation>未測定の出力 %1 件</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>%1 のミュートを解除</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>%1 をミュート</translation>
    </message>
    <message>
        <source>%1 sonando</source>
        <translation>%1 件再生中</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>アプリ別の音量</translation>
    </message>
    <message>
        <source>mudo</source>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>− y + de 10 en 10 · o toca la barra donde lo quieras</source>
        <translation>− と + で 10 ずつ · またはバーをタップ</translation>
    </message>
    <message>
        <source>Solo mirar · se enciende en Ajustes → Widgets</source>
        <translation>表示のみ · 設定 → ウィジェットでオン</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>いまの設定</translation>
    </message>
    <message>
        <source>El perfil, su curva y por qué está puesto.</source>
        <translation>プロファイルとそのカーブ、選ばれた理由。</translation>
    </message>
    <message>
        <source>Cambia de perfil y enciende o apaga, sin abrir Zunar.</source>
        <translation>Zunar を開かずにプロファイル切替とオン/オフ。</translation>
    </message>
    <message>
        <source>Cuánto se corrigió, y cuántas salidas siguen sin medir.</source>
        <translation>補正量と、未測定のままの出力数。</translation>
    </message>
    <message>
        <source>Las que suenan, con su nivel y el silenciador.</source>
        <translation>再生中のアプリ、その音量とミュート。</translation>
    </message>
</context>
<context>
    <name>zunar::Asa</name>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>別の出力へドラッグ</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeDesplazamiento</name>
    <message>
        <source>Desplazar la lista</source>
        <translation>リストをスクロール</translation>
    </message>
    <message>
        <source>Desplazar las bandas</source>
        <translation>バンドをスクロール</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeMenu</name>
    <message>
        <source>Abrir Zunar</source>
        <translation>Zunar を開く</translation>
    </message>
    <message>
        <source>Ajustes…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Apagar Zunar</source>
        <translation>Zunar をオフ</translation>
    </message>
    <message>
        <source>Encender Zunar</source>
        <translation>Zunar をオン</translation>
    </message>
    <message>
        <source>Salir</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>zunar::BaseDeAudifonos</name>
    <message>
        <source>No se pudo bajar la base. Revisa la conexión.</source>
        <translation>データベースをダウンロードできませんでした。接続を確認してください。</translation>
    </message>
</context>
<context>
    <name>zunar::BotonDeSilencio</name>
    <message>
        <source>Quitar silencio</source>
        <translation>ミュート解除</translation>
    </message>
    <message>
        <source>Silenciar</source>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>%1 のミュートを解除</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>%1 をミュート</translation>
    </message>
</context>
<context>
    <name>zunar::CabeceraDeSalida</name>
    <message>
        <source>Salida</source>
        <translation>出力</translation>
    </message>
</context>
<context>
    <name>zunar::CampoDeBusqueda</name>
    <message>
        <source>Buscar preset</source>
        <translation>プリセットを検索</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>検索</translation>
    </message>
</context>
<context>
    <name>zunar::ConsolaChica</name>
    <message>
        <source>Guardar</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>部屋</translation>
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
        <translation>+1 モノ</translation>
    </message>
    <message>
        <source>−1 fuera de fase</source>
        <translation>−1 逆相</translation>
    </message>
</context>
<context>
    <name>zunar::CuadroNuevo</name>
    <message>
        <source>Agregar filtro</source>
        <translation>フィルタを追加</translation>
    </message>
</context>
<context>
    <name>zunar::Delegado</name>
    <message>
        <source>Este escritorio no muestra el icono de Zunar en la barra. Zunar sigue sonando al cerrar esta ventana; para volver a ella, abre Zunar otra vez.</source>
        <translation>このデスクトップではパネルに Zunar のアイコンが表示されません。このウインドウを閉じても Zunar は動き続けます。戻るには Zunar をもう一度開いてください。</translation>
    </message>
</context>
<context>
    <name>zunar::EqBarraDePanel</name>
    <message>
        <source>Cerrar</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>zunar::EqMedicion</name>
    <message>
        <source>No llegan</source>
        <translation>届いていません</translation>
    </message>
</context>
<context>
    <name>zunar::EscenaDeMedicion</name>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>マイクの置き場所</translation>
    </message>
</context>
<context>
    <name>zunar::Fader</name>
    <message>
        <source>Volumen de %1</source>
        <translation>%1 の音量</translation>
    </message>
</context>
<context>
    <name>zunar::GraficaDeBandas::Jalador</name>
    <message>
        <source>Altura de los niveladores</source>
        <translation>スライダーの高さ</translation>
    </message>
</context>
<context>
    <name>zunar::Localizacion</name>
    <message>
        <source>Graves</source>
        <translation>低音</translation>
    </message>
    <message>
        <source>Medios</source>
        <translation>中音</translation>
    </message>
    <message>
        <source>Agudos</source>
        <translation>高音</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>ハイパス</translation>
    </message>
    <message>
        <source>Pico</source>
        <translation>ピーク</translation>
    </message>
    <message>
        <source>Shelf bajo</source>
        <translation>ローシェルフ</translation>
    </message>
    <message>
        <source>Shelf alto</source>
        <translation>ハイシェルフ</translation>
    </message>
    <message>
        <source>Paso-bajos</source>
        <translation>ローパス</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>フラット</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>ボイス</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>ムービー</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>ゲーム</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>ナイト</translation>
    </message>
    <message>
        <source>Claridad</source>
        <translation>クラリティ</translation>
    </message>
    <message>
        <source>Discoteca</source>
        <translation>クラブ</translation>
    </message>
</context>
<context>
    <name>zunar::Medicion</name>
    <message>
        <source>No hay micrófono conectado.</source>
        <translation>マイクが接続されていません。</translation>
    </message>
    <message>
        <source>El micrófono no dejó escuchar.</source>
        <translation>マイクから音を取れませんでした。</translation>
    </message>
    <message>
        <source>Hay demasiado ruido en el cuarto: ni al volumen máximo que me permito ponerme por encima.</source>
        <translation>部屋の騒音が大きすぎます。許容できる最大音量でも上回れません。</translation>
    </message>
    <message>
        <source>Mandé ruido rosa por tus bocinas y el micrófono no notó la diferencia. Revisa que no estén silenciadas y que el volumen no esté al mínimo.</source>
        <translation>スピーカーからピンクノイズを出しましたが、マイクが変化を拾いません。ミュートでないこと、音量が最小でないことを確認してください。</translation>
    </message>
    <message>
        <source>No se pudo sacar el tono por esa salida.</source>
        <translation>その出力からトーンを出せませんでした。</translation>
    </message>
    <message>
        <source>el micrófono</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source> no manda señal. Si tiene botón de silencio, tócalo; si no, elige otro micrófono y vuelve a intentar.</source>
        <translation> から信号が来ません。ミュートボタンがあれば押してください。なければ別のマイクを選んでやり直してください。</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen</name>
    <message>
        <source>Volumen</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>se ajusta solo, 20 dB sobre el ruido</source>
        <translation>自動調整、ノイズより 20 dB 上</translation>
    </message>
    <message>
        <source>Tope del volumen de medición</source>
        <translation>測定音量の上限</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen::Pista</name>
    <message>
        <source>tope </source>
        <translation>上限 </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>戻る: </translation>
    </message>
</context>
<context>
    <name>zunar::ModeloDeReglas</name>
    <message>
        <source>entra una llamada → </source>
        <translation>通話開始 → </translation>
    </message>
    <message>
        <source>al colgar, vuelve a </source>
        <translation>通話終了で戻る: </translation>
    </message>
    <message>
        <source>al colgar, vuelve</source>
        <translation>通話終了で元に戻る</translation>
    </message>
    <message>
        <source>suena </source>
        <translation>再生中: </translation>
    </message>
    <message>
        <source>es de noche (</source>
        <translation>夜間 (</translation>
    </message>
    <message>
        <source>cuando suene</source>
        <translation>再生時</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>現在適用中</translation>
    </message>
    <message>
        <source>no manda</source>
        <translation>優先されていない</translation>
    </message>
    <message>
        <source>es de noche</source>
        <translation>夜間です</translation>
    </message>
    <message>
        <source>Su curva</source>
        <translation>専用カーブ</translation>
    </message>
    <message>
        <source>No cambiar</source>
        <translation>変更しない</translation>
    </message>
    <message>
        <source>El último que usé</source>
        <translation>前回使ったもの</translation>
    </message>
    <message>
        <source>medición · </source>
        <translation>測定 · </translation>
    </message>
    <message>
        <source>curva de audífonos · </source>
        <translation>ヘッドフォンのカーブ · </translation>
    </message>
    <message>
        <source>propio</source>
        <translation>自作</translation>
    </message>
    <message>
        <source>Al conectar los </source>
        <translation>接続時: </translation>
    </message>
    <message>
        <source>punto de partida</source>
        <translation>開始時の設定</translation>
    </message>
    <message>
        <source>lo que dejaste puesto con ellos</source>
        <translation>前回それで使っていたもの</translation>
    </message>
    <message>
        <source>se queda el preset que haya</source>
        <translation>今のプリセットのまま</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>プロファイルを使う</translation>
    </message>
    <message>
        <source>de noche</source>
        <translation>夜間</translation>
    </message>
    <message>
        <source>en una llamada</source>
        <translation>通話中</translation>
    </message>
    <message>
        <source>cuando suene </source>
        <translation>再生時: </translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>変更なし</translation>
    </message>
    <message>
        <source>de fábrica · corta graves</source>
        <translation>標準 · 低音カット</translation>
    </message>
    <message>
        <source>con el micrófono abierto, o Teams y Zoom sonando</source>
        <translation>マイク使用中、または Teams や Zoom の再生中</translation>
    </message>
    <message>
        <source>bajando </source>
        <translation>ピークを </translation>
    </message>
    <message>
        <source> dB de picos</source>
        <translation> dB 抑制中</translation>
    </message>
    <message>
        <source>escuchando</source>
        <translation>監視中</translation>
    </message>
    <message>
        <source> se pone solo ahí</source>
        <translation> がそこで自動適用</translation>
    </message>
    <message>
        <source> se pone en su salida</source>
        <translation> がその出力で適用</translation>
    </message>
    <message>
        <source>sube en 3 s hasta donde estaba</source>
        <translation>3 秒かけて元の音量へ</translation>
    </message>
    <message>
        <source>vuelve de golpe</source>
        <translation>すぐに戻る</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>会議とみなすアプリ</translation>
    </message>
    <message>
        <source>cuando hacen ruido</source>
        <translation>音が出ているとき</translation>
    </message>
    <message>
        <source>base apagada</source>
        <translation>ベース オフ</translation>
    </message>
    <message>
        <source>no cambia</source>
        <translation>変わらない</translation>
    </message>
    <message>
        <source>base: </source>
        <translation>ベース: </translation>
    </message>
    <message>
        <source>base</source>
        <translation>ベース</translation>
    </message>
    <message>
        <source>el último que usé: </source>
        <translation>前回使用: </translation>
    </message>
    <message>
        <source>el último que usé</source>
        <translation>前回使用</translation>
    </message>
    <message>
        <source>suena · baja al </source>
        <translation>再生中 · 音量 </translation>
    </message>
    <message>
        <source>suena · sin regla</source>
        <translation>再生中 · ルールなし</translation>
    </message>
    <message>
        <source>suena · regla </source>
        <translation>再生中 · ルール </translation>
    </message>
    <message>
        <source>suena · no manda</source>
        <translation>再生中 · 優先されていない</translation>
    </message>
    <message>
        <source>suena · regla apagada</source>
        <translation>再生中 · ルールオフ</translation>
    </message>
    <message>
        <source>Es de noche</source>
        <translation>夜間</translation>
    </message>
    <message>
        <source>regla </source>
        <translation>ルール </translation>
    </message>
    <message>
        <source>en llamada · regla 1</source>
        <translation>通話中 · ルール 1</translation>
    </message>
    <message>
        <source>Nadie en llamada</source>
        <translation>通話なし</translation>
    </message>
    <message>
        <source>si entra una, </source>
        <translation>通話が始まると </translation>
    </message>
    <message>
        <source> encima</source>
        <translation> を適用</translation>
    </message>
    <message>
        <source> conectados</source>
        <translation> 接続中</translation>
    </message>
    <message>
        <source>Alguien</source>
        <translation>誰か</translation>
    </message>
    <message>
        <source> en llamada</source>
        <translation> が通話中</translation>
    </message>
    <message>
        <source>Suena </source>
        <translation>再生中: </translation>
    </message>
    <message>
        <source>la base de la salida: nada manda encima</source>
        <translation>出力のベース：ほかに優先するものなし</translation>
    </message>
    <message>
        <source>nada aplica: se queda el perfil de ahora</source>
        <translation>該当なし：現在のプロファイルのまま</translation>
    </message>
    <message>
        <source> encima de la base </source>
        <translation> ベースの上に </translation>
    </message>
    <message>
        <source>regla 1</source>
        <translation>ルール 1</translation>
    </message>
    <message>
        <source>; al colgar, </source>
        <translation>。通話終了で </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>戻る: </translation>
    </message>
    <message>
        <source>vuelve</source>
        <translation>元に戻る</translation>
    </message>
    <message>
        <source>: suena </source>
        <translation>: 再生中 </translation>
    </message>
    <message>
        <source>; la noche no le gana</source>
        <translation>。夜間より優先</translation>
    </message>
    <message>
        <source>: es de noche y nada más suena</source>
        <translation>: 夜間で、ほかに再生なし</translation>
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
        <translation>ヘッドフォン</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Margen · bájalo</source>
        <translation>ヘッドルーム · 下げて</translation>
    </message>
    <message>
        <source>Margen · auto</source>
        <translation>ヘッドルーム · 自動</translation>
    </message>
    <message>
        <source>Margen · manual</source>
        <translation>ヘッドルーム · 手動</translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>測定済み</translation>
    </message>
    <message>
        <source>AL MEDIR</source>
        <translation>測定時</translation>
    </message>
    <message>
        <source>actuando</source>
        <translation>作動中</translation>
    </message>
    <message>
        <source>siempre</source>
        <translation>常時</translation>
    </message>
</context>
<context>
    <name>zunar::ModuloCuarto</name>
    <message>
        <source>Ver la medición</source>
        <translation>測定結果を見る</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>部屋を測定</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>部屋</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>未測定</translation>
    </message>
    <message>
        <source>dB · ANTES %1</source>
        <translation>dB · 補正前 %1</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>この部屋はまだ測定していません</translation>
    </message>
    <message>
        <source>Lo que suena es una suposición sobre un cuarto que nadie midió.</source>
        <translation>今の音は、誰も測っていない部屋を推測したものです。</translation>
    </message>
</context>
<context>
    <name>zunar::MotorDeAudio::Falla</name>
    <message>
        <source>permiso de captura negado </source>
        <translation>キャプチャの許可が拒否されました </translation>
    </message>
    <message>
        <source>no se pudo crear el tap </source>
        <translation>キャプチャを作成できませんでした </translation>
    </message>
    <message>
        <source>no se pudo crear el agregado </source>
        <translation>集約デバイスを作成できませんでした </translation>
    </message>
    <message>
        <source>el tap no declaró formato</source>
        <translation>キャプチャが形式を申告しませんでした</translation>
    </message>
    <message>
        <source>no hay aparato de salida</source>
        <translation>出力機器がありません</translation>
    </message>
    <message>
        <source>no arrancó el procesamiento del audio </source>
        <translation>音声処理が開始されませんでした </translation>
    </message>
</context>
<context>
    <name>zunar::Popover</name>
    <message>
        <source>Apagar Zunar</source>
        <translation>Zunar をオフ</translation>
    </message>
    <message>
        <source>Abrir Zunar</source>
        <translation>Zunar を開く</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>·</source>
        <translation>·</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>再生中の音を録音</translation>
    </message>
    <message>
        <source>Ver el sonido</source>
        <translation>音を見る</translation>
    </message>
    <message>
        <source>Más herramientas</source>
        <translation>その他のツール</translation>
    </message>
    <message>
        <source>Siempre</source>
        <translation>常に</translation>
    </message>
    <message>
        <source>Solo ahora</source>
        <translation>今回のみ</translation>
    </message>
    <message>
        <source>Tono de prueba</source>
        <translation>テストトーン</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>ラウドネス</translation>
    </message>
    <message>
        <source>Dos salidas</source>
        <translation>2 つの出力</translation>
    </message>
</context>
<context>
    <name>zunar::Regleta</name>
    <message>
        <source>Oír sin ecualizar</source>
        <translation>EQ なしで聴く</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>プリセットとして保存</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>音量</translation>
    </message>
</context>
<context>
    <name>zunar::Riel</name>
    <message>
        <source>Nivel</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Cadena</source>
        <translation>チェーン</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Margen</source>
        <translation>ヘッドルーム</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>ハイパス</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>補正</translation>
    </message>
    <message>
        <source>Limitador</source>
        <translation>リミッター</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionAutoajuste</name>
    <message>
        <source>Audífonos</source>
        <translation>ヘッドフォン</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Cámara</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Integrado</source>
        <translation>内蔵</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>De medición</source>
        <translation>測定用</translation>
    </message>
    <message>
        <source>Se apaga arriba de 6 kHz: las dos bandas de arriba quedan mudas.</source>
        <translation>6 kHz 以上は拾えず、上の 2 バンドが無音になります。</translation>
    </message>
    <message>
        <source>Sirve; el suelo de ruido es alto en los graves.</source>
        <translation>使えますが、低域のノイズが多めです。</translation>
    </message>
    <message>
        <source>Da la curva completa hasta 20 kHz.</source>
        <translation>20 kHz までのカーブ全体が得られます。</translation>
    </message>
    <message>
        <source>Calibrado: lo que lee es lo que hay.</source>
        <translation>校正済み：読み取った値がそのまま実測です。</translation>
    </message>
    <message>
        <source>con curva</source>
        <translation>カーブあり</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>未測定</translation>
    </message>
    <message>
        <source>Sin micrófono</source>
        <translation>マイクなし</translation>
    </message>
    <message>
        <source>no hay ninguno conectado</source>
        <translation>接続なし</translation>
    </message>
    <message>
        <source>el único</source>
        <translation>唯一のマイク</translation>
    </message>
    <message>
        <source>el mejor de %1</source>
        <translation>%1 台中で最良</translation>
    </message>
    <message>
        <source>DE MEDICIÓN</source>
        <translation>測定用</translation>
    </message>
    <message>
        <source>Sin medir todavía</source>
        <translation>まだ測定していません</translation>
    </message>
    <message>
        <source>La primera medición se guarda al terminar.</source>
        <translation>最初の測定は終了時に保存されます。</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1 posiciones · %2</source>
        <translation>%1 か所 · %2</translation>
    </message>
    <message>
        <source>sin nombre todavía</source>
        <translation>名前はまだありません</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Equipo</source>
        <translation>機器</translation>
    </message>
    <message>
        <source>Lo que va a sonar y lo que va a oír. Se recuerda para la próxima vez.</source>
        <translation>鳴らす機器と聴く機器。次回のために記憶されます。</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>続ける</translation>
    </message>
    <message>
        <source>Puedes cambiar los dos desde el paso 4 sin volver aquí.</source>
        <translation>どちらもステップ 4 から変更できます。ここに戻る必要はありません。</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>このコンピュータのすべての出力</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>se pide al empezar · solo 24 s</source>
        <translation>開始時に確認 · 24 秒のみ</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>拒否</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>未許可</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>許可する</translation>
    </message>
    <message>
        <source>lo que suene se pausa y vuelve al terminar</source>
        <translation>再生中の音は一時停止し、終了後に再開します</translation>
    </message>
    <message>
        <source>%1 se pausa solo y vuelve al terminar</source>
        <translation>%1 は自動で一時停止し、終了後に再開します</translation>
    </message>
    <message>
        <source>%1 está sonando: páusalo antes de empezar</source>
        <translation>%1 が再生中です。開始前に一時停止してください</translation>
    </message>
    <message>
        <source>Silencio</source>
        <translation>無音</translation>
    </message>
    <message>
        <source>1.5 s · el ruido del cuarto</source>
        <translation>1.5 秒 · 部屋のノイズ</translation>
    </message>
    <message>
        <source>Nivel</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>hasta %1 %</source>
        <translation>最大 %1 %</translation>
    </message>
    <message>
        <source>Posiciones</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>3 × 4 s de ruido rosa</source>
        <translation>ピンクノイズ 4 秒 × 3</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>se aplica y se guarda</source>
        <translation>適用して保存</translation>
    </message>
    <message>
        <source>%1 coeficientes · %2 Hz · sin retardo</source>
        <translation>係数 %1 · %2 Hz · 遅延なし</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>¿Ya mediste con otra cosa?</source>
        <translation>ほかのツールで測定済みですか？</translation>
    </message>
    <message>
        <source>Carga el impulso de REW, Acourate o tu instalador. WAV, AIFF o CAF.</source>
        <translation>REW、Acourate、または施工業者のインパルスを読み込みます。WAV、AIFF、CAF。</translation>
    </message>
    <message>
        <source>Elegir archivo…</source>
        <translation>ファイルを選択…</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>アクセス許可</translation>
    </message>
    <message>
        <source>Se piden cuando hacen falta, nunca al arrancar.</source>
        <translation>必要なときにだけ確認し、起動時には求めません。</translation>
    </message>
    <message>
        <source>Para oír el cuarto. Solo durante la medición; después se suelta.</source>
        <translation>部屋の音を聴くため。測定中のみ使い、その後は解放します。</translation>
    </message>
    <message>
        <source>Audio del sistema</source>
        <translation>システムオーディオ</translation>
    </message>
    <message>
        <source>Es lo que ecualiza: Zunar toma el audio de las apps antes de que suene, sin grabar nada.</source>
        <translation>これがイコライズの対象です。Zunar は再生前のアプリの音声を受け取り、何も録音しません。</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Sin micrófono el ecualizador funciona igual.</source>
        <translation>マイクがなくてもイコライザはそのまま使えます。</translation>
    </message>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>マイクの置き場所</translation>
    </message>
    <message>
        <source>tres posiciones · 4 s cada una</source>
        <translation>3 か所 · 各 4 秒</translation>
    </message>
    <message>
        <source>El micrófono va donde está tu cabeza cuando trabajas, a la altura del oído.</source>
        <translation>マイクは作業中の頭の位置、耳の高さに置きます。</translation>
    </message>
    <message>
        <source>Cómo se mide</source>
        <translation>測定のしかた</translation>
    </message>
    <message>
        <source>Un minuto. Lo único que haces tú es moverte dos veces.</source>
        <translation>1 分です。あなたは 2 回動くだけです。</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas</source>
        <translation>作業する席に座る</translation>
    </message>
    <message>
        <source>la primera posición es la tuya; luego medio metro a cada lado</source>
        <translation>最初の位置はあなたの席。次に左右へ 50 cm ずつ</translation>
    </message>
    <message>
        <source>Nada más sonando</source>
        <translation>ほかに何も再生しない</translation>
    </message>
    <message>
        <source>Ventanas cerradas, sin ventilador</source>
        <translation>窓を閉め、扇風機を止める</translation>
    </message>
    <message>
        <source>el ruido del cuarto se mide en el primer segundo y medio</source>
        <translation>部屋のノイズは最初の 1.5 秒で測ります</translation>
    </message>
    <message>
        <source>Este paso no vuelve a salir; queda en el paso 4 como recordatorio.</source>
        <translation>この手順は次回から表示されません。ステップ 4 にメモとして残ります。</translation>
    </message>
    <message>
        <source>Listo para medir</source>
        <translation>測定の準備完了</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas; el micrófono a la altura del oído.</source>
        <translation>作業する席に座り、マイクを耳の高さに。</translation>
    </message>
    <message>
        <source>Empezar a medir</source>
        <translation>測定を開始</translation>
    </message>
    <message>
        <source>Si mueves las bocinas, vuelve a medir.</source>
        <translation>スピーカーを動かしたら測り直してください。</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Fase</source>
        <translation>フェーズ</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>部屋</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>se pausa sola</source>
        <translation>自動で一時停止</translation>
    </message>
    <message>
        <source>páusala tú</source>
        <translation>手動で一時停止</translation>
    </message>
    <message>
        <source>Están sonando %1 apps</source>
        <translation>%1 個のアプリが再生中</translation>
    </message>
    <message>
        <source>Está sonando %1</source>
        <translation>%1 が再生中</translation>
    </message>
    <message>
        <source>Medir encima de música no da un resultado peor: da uno falso.</source>
        <translation>音楽を流したまま測ると結果が悪くなるのではなく、誤った結果になります。</translation>
    </message>
    <message>
        <source>Arranca solo en cuanto haya silencio.</source>
        <translation>静かになれば自動で始まります。</translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene; se pausa y vuelve al terminar.</source>
        <translation>%1 の再生中は始まりません。一時停止し、終了後に再開します。</translation>
    </message>
    <message>
        <source>%1…</source>
        <translation>%1…</translation>
    </message>
    <message>
        <source>Ahora… midiendo</source>
        <translation>測定中…</translation>
    </message>
    <message>
        <source>Sigue sonando · pausar otra vez</source>
        <translation>まだ再生中 · もう一度一時停止</translation>
    </message>
    <message>
        <source>Pausar %1 y medir</source>
        <translation>%1 を止めて測定</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Fuente</source>
        <translation>ソース</translation>
    </message>
    <message>
        <source>— · en espera</source>
        <translation>— · 待機中</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Muévete medio metro a la izquierda</source>
        <translation>左へ 50 cm 移動してください</translation>
    </message>
    <message>
        <source>Muévete medio metro a la derecha</source>
        <translation>右へ 50 cm 移動してください</translation>
    </message>
    <message>
        <source>Nada arranca hasta que avises. Toma %1 de 3 lista.</source>
        <translation>合図するまで始まりません。3 回中 %1 回目が完了。</translation>
    </message>
    <message>
        <source>toma %1 de 3 lista</source>
        <translation>3 回中 %1 回目完了</translation>
    </message>
    <message>
        <source>· se queda</source>
        <translation>· 保持</translation>
    </message>
    <message>
        <source>Ya no hace falta el permiso: solo ponte en la nueva posición.</source>
        <translation>許可はもう不要です。新しい位置に移るだけです。</translation>
    </message>
    <message>
        <source>Listo, ya estoy</source>
        <translation>OK、移動しました</translation>
    </message>
    <message>
        <source>no se pudo</source>
        <translation>できませんでした</translation>
    </message>
    <message>
        <source>Cambia el micrófono en el paso 4 o en Equipo.</source>
        <translation>マイクはステップ 4 か「機器」で変更できます。</translation>
    </message>
    <message>
        <source>Nada se guardó. Se puede volver a intentar las veces que haga falta.</source>
        <translation>何も保存されていません。何度でもやり直せます。</translation>
    </message>
    <message>
        <source>Volver a intentar</source>
        <translation>もう一度</translation>
    </message>
    <message>
        <source>Quédate quieto y no hables</source>
        <translation>動かず、話さないでください</translation>
    </message>
    <message>
        <source>Ruido rosa por tus %1; el micrófono oye lo que regresa el cuarto.</source>
        <translation>%1 からピンクノイズを出し、部屋から返る音をマイクで聴きます。</translation>
    </message>
    <message>
        <source>oyendo el cuarto…</source>
        <translation>部屋を聴いています…</translation>
    </message>
    <message>
        <source>subiendo el volumen · %1</source>
        <translation>音量を上げています · %1</translation>
    </message>
    <message>
        <source>midiendo… · %1 s</source>
        <translation>測定中… · %1 秒</translation>
    </message>
    <message>
        <source>arrancando…</source>
        <translation>開始中…</translation>
    </message>
    <message>
        <source>· tope %1 %</source>
        <translation>· 上限 %1 %</translation>
    </message>
    <message>
        <source>%1, tal cual lo oye.</source>
        <translation>%1 が聴いたままの音。</translation>
    </message>
    <message>
        <source>Micrófono del equipo</source>
        <translation>内蔵マイク</translation>
    </message>
    <message>
        <source>%1 dB sobre el ruido</source>
        <translation>ノイズより %1 dB 上</translation>
    </message>
    <message>
        <source>%1 dB · BIEN</source>
        <translation>%1 dB · 良好</translation>
    </message>
    <message>
        <source>%1 dB · JUSTO</source>
        <translation>%1 dB · ぎりぎり</translation>
    </message>
    <message>
        <source>los graves</source>
        <translation>低域</translation>
    </message>
    <message>
        <source>los medios</source>
        <translation>中域</translation>
    </message>
    <message>
        <source>los agudos</source>
        <translation>高域</translation>
    </message>
    <message>
        <source>Tu cuarto estaba metiendo %1 dB de más en %2</source>
        <translation>部屋が%2を %1 dB 持ち上げていました</translation>
    </message>
    <message>
        <source>A tu cuarto le faltaban %1 dB en %2</source>
        <translation>部屋で%2が %1 dB 不足していました</translation>
    </message>
    <message>
        <source>Tu cuarto ya estaba bastante parejo</source>
        <translation>部屋はすでにかなり平坦でした</translation>
    </message>
    <message>
        <source>Lo que tus bocinas no pueden dar, no se lo pedí. Encima de esto va tu perfil: si quieres más graves, súbelos en Música, no aquí.</source>
        <translation>スピーカーが出せない音は求めていません。この上にプロファイルが乗ります。低音を増やすならここではなく「ミュージック」で。</translation>
    </message>
    <message>
        <source>Corté %1 dB</source>
        <translation>%1 dB カット</translation>
    </message>
    <message>
        <source>realcé %1</source>
        <translation>%1 をブースト</translation>
    </message>
    <message>
        <source>Casi no hubo que tocar nada.</source>
        <translation>ほとんど調整の必要はありませんでした。</translation>
    </message>
    <message>
        <source> y </source>
        <translation> と </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Es cancelación, no falta de graves: realzarlo no lo llena.</source>
        <translation>打ち消し合いなので、ブースト不要です。</translation>
    </message>
    <message>
        <source>Corregido</source>
        <translation>補正済み</translation>
    </message>
    <message>
        <source>Modo del cuarto en %1</source>
        <translation>%1 のルームモード</translation>
    </message>
    <message>
        <source>Sube %1 dB ahí. Lo bajé %2.</source>
        <translation>そこで %1 dB 上がります。%2 下げました。</translation>
    </message>
    <message>
        <source>No se toca</source>
        <translation>調整しない</translation>
    </message>
    <message>
        <source>Hoyo en %1</source>
        <translation>%1 のディップ</translation>
    </message>
    <message>
        <source>Límite medido</source>
        <translation>測定した限界</translation>
    </message>
    <message>
        <source>Tus %1 se rinden en %2 Hz</source>
        <translation>%1 は %2 Hz で限界です</translation>
    </message>
    <message>
        <source>Bocinas de prueba</source>
        <translation>テスト用スピーカー</translation>
    </message>
    <message>
        <source>Puse un filtro, no un realce.</source>
        <translation>ブーストではなくフィルタを入れました。</translation>
    </message>
    <message>
        <source>Sin picos que corregir</source>
        <translation>補正すべきピークなし</translation>
    </message>
    <message>
        <source>Nada se salía más de 2 dB del objetivo.</source>
        <translation>目標から 2 dB 以上ずれた所はありません。</translation>
    </message>
    <message>
        <source>Le di %1 dB; más sería forzar la bocina.</source>
        <translation>%1 dB 上げました。これ以上はスピーカーに無理がかかります。</translation>
    </message>
    <message>
        <source>Rellenado</source>
        <translation>補填済み</translation>
    </message>
    <message>
        <source>Faltaban %1 dB; los puse.</source>
        <translation>%1 dB 不足していたので補いました。</translation>
    </message>
    <message>
        <source>Sin hoyos</source>
        <translation>ディップなし</translation>
    </message>
    <message>
        <source>Nada se hundía</source>
        <translation>落ち込みなし</translation>
    </message>
    <message>
        <source>Ninguna banda quedó más de 2 dB por debajo.</source>
        <translation>2 dB 以上下回ったバンドはありません。</translation>
    </message>
    <message>
        <source>No se corrigen: lo que se midió ahí es el cuarto callado.</source>
        <translation>補正しません。そこで測れたのは静かな部屋の音だけです。</translation>
    </message>
    <message>
        <source>Sin señal</source>
        <translation>信号なし</translation>
    </message>
    <message>
        <source>Tus bocinas llegan hasta abajo</source>
        <translation>スピーカーは最低域まで出ています</translation>
    </message>
    <message>
        <source>No hizo falta cortar nada.</source>
        <translation>カットは不要でした。</translation>
    </message>
    <message>
        <source>La distorsión sube arriba de 84 dB — el volumen se topa ahí solo.</source>
        <translation>84 dB を超えると歪みが増えるため、音量はそこで自動的に頭打ちになります。</translation>
    </message>
    <message>
        <source>todas las bandas con señal</source>
        <translation>全バンドに信号あり</translation>
    </message>
    <message>
        <source>%1 sin señal suficiente, sin tocar</source>
        <translation>%1 は信号不足のため未調整</translation>
    </message>
    <message>
        <source>Así suena sin Zunar · volver</source>
        <translation>Zunar なしの音です · 戻る</translation>
    </message>
    <message>
        <source>Comparar con y sin</source>
        <translation>あり/なしを比較</translation>
    </message>
    <message>
        <source>±%1</source>
        <translation>±%1</translation>
    </message>
    <message>
        <source>dB · ANTES ±%1</source>
        <translation>dB · 補正前 ±%1</translation>
    </message>
    <message>
        <source>Con Zunar</source>
        <translation>Zunar あり</translation>
    </message>
    <message>
        <source>Lo que midió</source>
        <translation>測定値</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>目標</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Guardar para estas bocinas</source>
        <translation>このスピーカー用に保存</translation>
    </message>
    <message>
        <source>ANTES ±%1</source>
        <translation>補正前 ±%1</translation>
    </message>
    <message>
        <source>Sin nombre</source>
        <translation>名称未設定</translation>
    </message>
    <message>
        <source> · puesta</source>
        <translation> · 適用中</translation>
    </message>
    <message>
        <source> · preset</source>
        <translation> · プリセット</translation>
    </message>
    <message>
        <source>Ver la medición</source>
        <translation>測定結果を見る</translation>
    </message>
    <message>
        <source>Nombrar</source>
        <translation>名前を付ける</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>今すぐ使う</translation>
    </message>
    <message>
        <source>Renombrar</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>Todos los presets</source>
        <translation>すべてのプリセット</translation>
    </message>
    <message>
        <source>Mediciones</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>con estas bocinas</source>
        <translation>このスピーカーで</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>この部屋はまだ測定していません</translation>
    </message>
    <message>
        <source>Cada medición se guarda al terminar, con nombre o sin él. Nada se pierde al cerrar la app.</source>
        <translation>測定は終わるたびに、名前の有無にかかわらず保存されます。アプリを閉じても失われません。</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Donde te sientas</source>
        <translation>座る位置</translation>
    </message>
    <message>
        <source>Medio metro a la izquierda</source>
        <translation>左へ 50 cm</translation>
    </message>
    <message>
        <source>Medio metro a la derecha</source>
        <translation>右へ 50 cm</translation>
    </message>
    <message>
        <source>No hay micrófono</source>
        <translation>マイクがありません</translation>
    </message>
    <message>
        <source>No te oigo</source>
        <translation>音が聞こえません</translation>
    </message>
    <message>
        <source>No pude sacar el sonido</source>
        <translation>音を出せませんでした</translation>
    </message>
    <message>
        <source>No oigo tus bocinas</source>
        <translation>スピーカーの音が聞こえません</translation>
    </message>
    <message>
        <source>Hay mucho ruido</source>
        <translation>ノイズが多すぎます</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>日付なし</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>今日測定</translation>
    </message>
    <message>
        <source>hoy %1</source>
        <translation>今日 %1</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>昨日測定</translation>
    </message>
    <message>
        <source>ayer %1</source>
        <translation>昨日 %1</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>%1 日前に測定</translation>
    </message>
    <message>
        <source>hace %1 días</source>
        <translation>%1 日前</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>デスクトップの設定を開く</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio. Se pausan solas y vuelven al terminar.</source>
        <translation>測定は完全な無音が必要です。すべて自動で止まり、終了後に再開します。</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio: páusalas tú.</source>
        <translation>測定は完全な無音が必要です。手動で一時停止してください。</translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n 台接続</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entradas</source>
        <translation>
            <numerusform>入力 %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bandas no se levantaron sobre el ruido</source>
        <translation>
            <numerusform>%n バンドがノイズを上回りませんでした</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>%n か月前に測定</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hace %n meses</source>
        <translation>
            <numerusform>%n か月前</numerusform>
        </translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene: páusala tú y arranca en cuanto calle.</source>
        <translation>%1 の再生中は始まりません。手動で一時停止すると、静かになり次第始まります。</translation>
    </message>
    <message>
        <source>Sigue sonando · probar otra vez</source>
        <translation>まだ再生中 · もう一度試す</translation>
    </message>
    <message>
        <source>Ya las pausé · medir</source>
        <translation>一時停止した · 測定</translation>
    </message>
    <message>
        <source>Ya la pausé · medir</source>
        <translation>一時停止した · 測定</translation>
    </message>
    <message>
        <source>Pausarlas y medir</source>
        <translation>止めて測定</translation>
    </message>
    <message>
        <source>Pausar %1 apps y medir</source>
        <translation>%1 個のアプリを止めて測定</translation>
    </message>
    <message>
        <source>Pico en %1</source>
        <translation>%1 のピーク</translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. Una se pausa sola; las %n restantes, tú.</source>
        <translation>
            <numerusform>測定は完全な無音が必要です。1 つは自動で止まり、残りの %n つは手動で止めてください。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. %1 se pausan solas; las %n restantes, tú.</source>
        <translation>
            <numerusform>測定は完全な無音が必要です。%1 つは自動で止まり、残りの %n つは手動で止めてください。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::SeccionEcualizador</name>
    <message>
        <source>Todos</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>+%1 más</source>
        <translation>+%1 件</translation>
    </message>
    <message>
        <source>Ocultar el riel</source>
        <translation>レールを隠す</translation>
    </message>
    <message>
        <source>Rango</source>
        <translation>レンジ</translation>
    </message>
    <message>
        <source>va con el preset</source>
        <translation>プリセットに連動</translation>
    </message>
    <message>
        <source>Sin</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>ソフト</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>ナイト</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>encima de las 32 bandas</source>
        <translation>32 バンドの上に</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>Mostrar el riel</source>
        <translation>レールを表示</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>32 bandas</source>
        <translation>32 バンド</translation>
    </message>
    <message>
        <source>Paramétrico</source>
        <translation>パラメトリック</translation>
    </message>
    <message>
        <source>Con %1</source>
        <translation>%1 で</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionVolumen</name>
    <message>
        <source>Suelta aquí</source>
        <translation>ここにドロップ</translation>
    </message>
    <message>
        <source>La app manda aquí su audio y alguien lo está grabando o compartiendo: Zunar no lo toca.</source>
        <translation>アプリがここに音声を送り、誰かが録音または共有しています。Zunar は触れません。</translation>
    </message>
    <message>
        <source>El perfil de %1</source>
        <translation>%1 のプロファイル</translation>
    </message>
    <message>
        <source>Suelta aquí para que salga por ella.</source>
        <translation>ここにドロップするとこの出力から再生します。</translation>
    </message>
    <message>
        <source>Conectada, sin apps. Arrastra una aquí.</source>
        <translation>接続済み、アプリなし。ここにドラッグしてください。</translation>
    </message>
    <message>
        <source>volumen fijo</source>
        <translation>固定音量</translation>
    </message>
    <message>
        <source>volumen</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>lo elige la app que suena aquí</source>
        <translation>ここで再生中のアプリが選択</translation>
    </message>
    <message>
        <source>fijo en %1</source>
        <translation>%1 に固定</translation>
    </message>
    <message>
        <source>Perfil de %1</source>
        <translation>%1 のプロファイル</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>Sin tocar</source>
        <translation>未処理</translation>
    </message>
    <message>
        <source>Este equipo</source>
        <translation>このコンピュータ</translation>
    </message>
    <message>
        <source>fijo en esta salida</source>
        <translation>この出力に固定</translation>
    </message>
    <message>
        <source>porque %1</source>
        <translation>理由: %1</translation>
    </message>
    <message>
        <source>igual que este equipo</source>
        <translation>このコンピュータと同じ</translation>
    </message>
    <message>
        <source>Todas al mismo nivel percibido. El fader pasa a ser un desvío.</source>
        <translation>すべて同じ体感レベルに。フェーダーは差分になります。</translation>
    </message>
    <message>
        <source>Cada app a su nivel y por la salida que quieras. Arrastra una a otro grupo para cambiarla.</source>
        <translation>アプリごとに音量と出力を設定。別のグループへドラッグすると変更できます。</translation>
    </message>
    <message>
        <source>%1 salidas · %2 apps</source>
        <translation>出力 %1 · アプリ %2</translation>
    </message>
    <message>
        <source>%1 apps · %2 sonando</source>
        <translation>アプリ %1 · %2 再生中</translation>
    </message>
    <message>
        <source>%1 apps</source>
        <translation>アプリ %1</translation>
    </message>
    <message>
        <source>Cada app se mide y se lleva a la referencia. El fader es lo que le sumas o le restas tú encima.</source>
        <translation>各アプリを測定して基準に合わせます。フェーダーはその上での増減です。</translation>
    </message>
    <message>
        <source>Cada salida suena con su propia curva y su propio volumen. El perfil es el de este equipo, salvo donde elijas otro.</source>
        <translation>出力ごとに独自のカーブと音量で再生します。プロファイルは別に選ばない限りこのコンピュータのものです。</translation>
    </message>
    <message>
        <source>Al 100 % no se toca nada. Una app cerrada se guarda y vuelve al abrirla; a los 30 días sin sonar, sale sola.</source>
        <translation>100 % では何も変えません。閉じたアプリは保持され、開くと戻ります。30 日再生がなければ自動で消えます。</translation>
    </message>
    <message>
        <source>Volumen y salida por app</source>
        <translation>アプリ別の音量と出力</translation>
    </message>
    <message>
        <source>Emparejar</source>
        <translation>揃える</translation>
    </message>
    <message>
        <source>Emparejar la sonoridad entre apps</source>
        <translation>アプリ間のラウドネスを揃える</translation>
    </message>
    <message>
        <source>Todavía no ha sonado ninguna app</source>
        <translation>まだ再生したアプリはありません</translation>
    </message>
    <message>
        <source>En cuanto una suene, aparece aquí con su canal.</source>
        <translation>再生が始まると、ここにチャンネルとともに表示されます。</translation>
    </message>
    <message>
        <source>Maestro</source>
        <translation>マスター</translation>
    </message>
    <message>
        <source>silenciado</source>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>Referencia</source>
        <translation>基準</translation>
    </message>
    <message>
        <source>silenciada</source>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>通話中</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>再生中</translation>
    </message>
    <message>
        <source>sonó hoy</source>
        <translation>今日再生</translation>
    </message>
    <message>
        <source>sonó ayer</source>
        <translation>昨日再生</translation>
    </message>
    <message>
        <source>sonó hace %1 días</source>
        <translation>%1 日前に再生</translation>
    </message>
    <message>
        <source>sonó el %1</source>
        <translation>%1 に再生</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>未測定</translation>
    </message>
    <message>
        <source>fija</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>別の出力へドラッグ</translation>
    </message>
    <message>
        <source>Dejar esta app fuera del emparejado</source>
        <translation>このアプリを揃える対象から外す</translation>
    </message>
    <message>
        <source>Emparejar también esta app</source>
        <translation>このアプリも揃える</translation>
    </message>
    <message>
        <source>Dejar fuera a %1</source>
        <translation>%1 を除外</translation>
    </message>
    <message>
        <source>Emparejar a %1</source>
        <translation>%1 を揃える</translation>
    </message>
</context>
<context>
    <name>zunar::Sistema</name>
    <message>
        <source>suena %1</source>
        <translation>%1 を再生中</translation>
    </message>
    <message>
        <source>es de noche (%1)</source>
        <translation>夜間 (%1)</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>アプリ</translation>
    </message>
    <message>
        <source>vuelve a la base de %1</source>
        <translation>%1 のベースに戻る</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>%1 の通話が終了しました</translation>
    </message>
    <message>
        <source>Vuelve a la base de %1</source>
        <translation>%1 のベースに戻ります</translation>
    </message>
    <message>
        <source>la llamada terminó</source>
        <translation>通話が終了</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 が通話中</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeAviso</name>
    <message>
        <source>Deshacer</source>
        <translation>取り消す</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1 をささやき音量に</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>%1 の通話中のみ · 終了で元に戻ります</translation>
    </message>
    <message>
        <source>Como antes</source>
        <translation>元どおり</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1 を元に戻しました</translation>
    </message>
    <message>
        <source>subió en 3 s, un poco por debajo de lo que había</source>
        <translation>3 秒かけて、元より少し低めに戻しました</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>ボイス</translation>
    </message>
    <message>
        <source>%1 entró en llamada</source>
        <translation>%1 が通話を開始</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>%1 の通話が終了しました</translation>
    </message>
    <message>
        <source>MODELO</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>部屋を測定</translation>
    </message>
    <message>
        <source>Conocemos estas bocinas: curva de fábrica puesta.</source>
        <translation>このスピーカーは既知です。工場出荷時のカーブを適用しました。</translation>
    </message>
    <message>
        <source>CURVA</source>
        <translation>カーブ</translation>
    </message>
    <message>
        <source>Sin curva</source>
        <translation>カーブなし</translation>
    </message>
    <message>
        <source>Conectados. Se aplicó su curva medida.</source>
        <translation>接続しました。測定済みのカーブを適用しました。</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>EQ なし</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>Zunar は音声を取得できませんでした</translation>
    </message>
    <message>
        <source>El audio sigue saliendo, pero sin ecualizar.</source>
        <translation>音声は出ていますが、イコライズされていません。</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeFiltro</name>
    <message>
        <source>MEDIDO</source>
        <translation>測定済み</translation>
    </message>
    <message>
        <source>Quitar filtro</source>
        <translation>フィルタを削除</translation>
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
        <translation>EQ なし</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>測定済み</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>イコライザ</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Autoajuste</source>
        <translation>自動補正</translation>
    </message>
</context>
<context>
    <name>zunar::Ventanas</name>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Zunar の設定</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAjustes</name>
    <message>
        <source>Acerca de</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Buscar ahora</source>
        <translation>今すぐ確認</translation>
    </message>
    <message>
        <source>Buscar actualizaciones</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Una vez al día, sin mandar nada tuyo</source>
        <translation>1 日 1 回、あなたの情報は送りません</translation>
    </message>
    <message>
        <source>Hay una versión nueva: </source>
        <translation>新しいバージョンがあります: </translation>
    </message>
    <message>
        <source>Buscar actualizaciones solo</source>
        <translation>自動でアップデートを確認</translation>
    </message>
    <message>
        <source>Actualizaciones</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Novedades de esta versión</source>
        <translation>このバージョンの新機能</translation>
    </message>
    <message>
        <source>Autoajuste medido, perfiles automáticos, cordillera, paramétrico</source>
        <translation>測定による自動補正、自動プロファイル、リッジ、パラメトリック</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Cómo funciona</source>
        <translation>しくみ</translation>
    </message>
    <message>
        <source>Sin driver, sin cuenta, sin nube</source>
        <translation>ドライバ不要、アカウント不要、クラウドなし</translation>
    </message>
    <message>
        <source>El audio pasa por PipeWire y sale. Nada se guarda ni se sube.</source>
        <translation>音声は PipeWire を通って出ていくだけ。何も保存もアップロードもしません。</translation>
    </message>
    <message>
        <source>Licencias de terceros</source>
        <translation>サードパーティのライセンス</translation>
    </message>
    <message>
        <source>AutoEq (MIT) para las curvas de audífonos. El DSP es propio.</source>
        <translation>ヘッドフォンのカーブに AutoEq (MIT)。DSP は自社製です。</translation>
    </message>
    <message>
        <source>Escribir a soporte</source>
        <translation>サポートに連絡</translation>
    </message>
    <message>
        <source>Apariencia</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>Cómo se ve Zunar. Nada de aquí cambia el sonido.</source>
        <translation>Zunar の見た目。ここでは音は変わりません。</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Claro</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Oscuro</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>Tema</source>
        <translation>テーマ</translation>
    </message>
    <message>
        <source>Aspecto</source>
        <translation>表示モード</translation>
    </message>
    <message>
        <source>Sigue al sistema por defecto</source>
        <translation>標準ではシステムに従います</translation>
    </message>
    <message>
        <source>Color de acento</source>
        <translation>アクセントカラー</translation>
    </message>
    <message>
        <source>Recolorea toda la app, también el icono de la barra</source>
        <translation>アプリ全体とパネルのアイコンの色を変えます</translation>
    </message>
    <message>
        <source>Curva</source>
        <translation>カーブ</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>ロゴ</translation>
    </message>
    <message>
        <source>Aviso al cambiar de perfil</source>
        <translation>プロファイル変更時の通知</translation>
    </message>
    <message>
        <source>Icono de la barra</source>
        <translation>パネルのアイコン</translation>
    </message>
    <message>
        <source>La curva que suena, la inicial del perfil, o la marca</source>
        <translation>再生中のカーブ、プロファイルの頭文字、またはロゴ</translation>
    </message>
    <message>
        <source>Tres segundos, con Deshacer</source>
        <translation>3 秒間、取り消し付き</translation>
    </message>
    <message>
        <source>Apagada</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>ソフト</translation>
    </message>
    <message>
        <source>Viva</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>イコライザ</translation>
    </message>
    <message>
        <source>Cordillera</source>
        <translation>リッジ</translation>
    </message>
    <message>
        <source>El espectro de los últimos segundos detrás de la curva</source>
        <translation>直近数秒のスペクトルをカーブの背後に表示</translation>
    </message>
    <message>
        <source>Restablecer</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Pulsa las teclas…</source>
        <translation>キーを押してください…</translation>
    </message>
    <message>
        <source>Globales: funcionan con cualquier app al frente.</source>
        <translation>グローバル：どのアプリが前面でも動作します。</translation>
    </message>
    <message>
        <source>Sin poder tomar las teclas solo funcionan con Zunar al frente.</source>
        <translation>キーを取得できないため、Zunar が前面のときだけ動作します。</translation>
    </message>
    <message>
        <source>Atajos</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Encender / apagar</source>
        <translation>オン/オフ</translation>
    </message>
    <message>
        <source>Con cruce, nunca un salto</source>
        <translation>クロスフェードで、音が跳ねません</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>Oye el audio sin Zunar mientras lo mantienes</source>
        <translation>押している間は Zunar なしの音を聴けます</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>次のプロファイル</translation>
    </message>
    <message>
        <source>Rota Música → Voz → Película → Juego → Noche</source>
        <translation>ミュージック → ボイス → ムービー → ゲーム → ナイトの順に切替</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>前のプロファイル</translation>
    </message>
    <message>
        <source>La misma rueda, hacia atrás</source>
        <translation>同じ順番を逆向きに</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>ウインドウを開く</translation>
    </message>
    <message>
        <source>Ecualizador completo</source>
        <translation>イコライザ全体</translation>
    </message>
    <message>
        <source>Haz clic en una tecla y pulsa la combinación nueva. Esc lo deja como estaba.</source>
        <translation>キーをクリックして新しい組み合わせを押します。Esc で元のままです。</translation>
    </message>
    <message>
        <source>Esta ventana</source>
        <translation>このウインドウ</translation>
    </message>
    <message>
        <source>Cambiar de sección</source>
        <translation>セクションを切替</translation>
    </message>
    <message>
        <source>Para que sean globales hace falta poder tomar las teclas (una sesión X11).</source>
        <translation>グローバルにするにはキーを取得できる必要があります（X11 セッション）。</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>許可する</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>未許可</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>拒否</translation>
    </message>
    <message>
        <source>Versión, señal y función. Nada de audio, ni tus apps, ni tu equipo.</source>
        <translation>バージョン、シグナル、関数のみ。音声、アプリ、コンピュータの情報は含みません。</translation>
    </message>
    <message>
        <source>Apagado. Las notas se quedan en tu equipo y no salen.</source>
        <translation>オフ。記録はコンピュータ内にとどまり、送信されません。</translation>
    </message>
    <message>
        <source>Una vez al día: el número al azar de esta instalación, la versión y el día. Nada más.</source>
        <translation>1 日 1 回：このインストールのランダムな番号、バージョン、日付のみ。</translation>
    </message>
    <message>
        <source>Apagado. No sale nada.</source>
        <translation>オフ。何も送信しません。</translation>
    </message>
    <message>
        <source>Esto es todo, tal cual sale de tu equipo</source>
        <translation>これがすべてです。コンピュータから送られる内容そのままです</translation>
    </message>
    <message>
        <source>Está apagado: nada de esto sale de tu equipo</source>
        <translation>オフです。この内容は送信されません</translation>
    </message>
    <message>
        <source>Lo que se mandaría</source>
        <translation>送信される内容</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Permisos y arranque. Lo que se ve, en Apariencia.</source>
        <translation>アクセス許可と起動。見た目は「外観」で。</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>アクセス許可</translation>
    </message>
    <message>
        <source>Oír el audio del sistema</source>
        <translation>システムの音声を聴く</translation>
    </message>
    <message>
        <source>Sin esto el ecualizador no toca nada. En Linux lo da el servidor de audio.</source>
        <translation>これがないとイコライザは何もできません。Linux ではオーディオサーバーが許可します。</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Solo para medir tu cuarto, 24 segundos. Sin él, el ecualizador funciona completo.</source>
        <translation>部屋の測定のためだけに 24 秒。なくてもイコライザはすべて使えます。</translation>
    </message>
    <message>
        <source>Accesibilidad</source>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>ログイン時に開く</translation>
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
        <translation>再起動</translation>
    </message>
    <message>
        <source>Se aplica al volver a abrir Zunar</source>
        <translation>Zunar を開き直すと反映されます</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>El del sistema si está entre estos; si no, inglés</source>
        <translation>システムの言語（一覧にあれば）。なければ英語</translation>
    </message>
    <message>
        <source>Comportamiento</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Cruce entre curvas</source>
        <translation>カーブ間のクロスフェード</translation>
    </message>
    <message>
        <source>El cambio de perfil nunca se oye</source>
        <translation>プロファイルの切替は聞こえません</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Informes de fallo</source>
        <translation>クラッシュレポート</translation>
    </message>
    <message>
        <source>Mandar lo que se rompe</source>
        <translation>不具合を送信</translation>
    </message>
    <message>
        <source>Mandar informes de fallo</source>
        <translation>クラッシュレポートを送信</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» tira el número al azar de esta instalación</source>
        <translation>送信前の正確な内容 · 「消去」でこのインストールのランダム番号を破棄</translation>
    </message>
    <message>
        <source>Conteo de uso</source>
        <translation>利用状況の集計</translation>
    </message>
    <message>
        <source>Contar este equipo</source>
        <translation>このコンピュータを数える</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» borra lo que ya llegó y tira el número al azar</source>
        <translation>送信前の正確な内容 · 「消去」で送信済みのデータを削除し、ランダム番号を破棄</translation>
    </message>
    <message>
        <source>Autoajuste · %1</source>
        <translation>自動補正 · %1</translation>
    </message>
    <message>
        <source>Curva de la base</source>
        <translation>データベースのカーブ</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>フラット</translation>
    </message>
    <message>
        <source>Todavía no se ha visto ninguna salida.</source>
        <translation>まだ出力は検出されていません。</translation>
    </message>
    <message>
        <source>Nada con ese nombre.</source>
        <translation>その名前のものはありません。</translation>
    </message>
    <message>
        <source>%1 que ha visto este equipo. Olvidar una borra su medición y su curva.</source>
        <translation>%1（このコンピュータで検出）。消去すると測定とカーブも削除されます。</translation>
    </message>
    <message>
        <source>Conocidas</source>
        <translation>既知</translation>
    </message>
    <message>
        <source>Todas conectadas</source>
        <translation>すべて接続中</translation>
    </message>
    <message>
        <source>%1 sin conectar · se agregan solas al conectarlas</source>
        <translation>%1 未接続 · 接続すると自動で追加</translation>
    </message>
    <message>
        <source>Las nuevas se agregan solas al conectarlas.</source>
        <translation>新しい出力は接続すると自動で追加されます。</translation>
    </message>
    <message>
        <source>Esta salida reporta nivel fijo. Con esto, las teclas mueven el volumen de Zunar.</source>
        <translation>この出力は固定レベルです。オンにするとキーで Zunar の音量を操作します。</translation>
    </message>
    <message>
        <source>En esta salida funcionan solas: Zunar no se mete.</source>
        <translation>この出力ではキーがそのまま動作します。Zunar は関与しません。</translation>
    </message>
    <message>
        <source>Salidas</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Buscar salida…</source>
        <translation>出力を検索…</translation>
    </message>
    <message>
        <source>Devolver las teclas de volumen</source>
        <translation>音量キーを戻す</translation>
    </message>
    <message>
        <source>Devolverlas donde Linux las apaga</source>
        <translation>Linux が無効にする出力で戻す</translation>
    </message>
    <message>
        <source>Teclas de volumen</source>
        <translation>音量キー</translation>
    </message>
    <message>
        <source>activa</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Al bajarle, devuelve los graves y los agudos que el oído deja de oír.</source>
        <translation>音量を下げたとき、聞こえにくくなる低音と高音を補います。</translation>
    </message>
    <message>
        <source>Apagado. A volumen bajo la música suena más delgada.</source>
        <translation>オフ。小音量では音楽が薄く聞こえます。</translation>
    </message>
    <message>
        <source>Un poco de cada canal en el otro oído, como pasaría con bocinas. Cansa menos en sesiones largas.</source>
        <translation>スピーカーのように各チャンネルを少し反対の耳へ。長時間でも疲れにくくなります。</translation>
    </message>
    <message>
        <source>Apagado. En audífonos, lo que está muy a un lado suena dentro de la cabeza.</source>
        <translation>オフ。ヘッドフォンでは片側に寄った音が頭の中で鳴ります。</translation>
    </message>
    <message>
        <source>Sonido</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>Lo que se ajusta solo, sin que tengas que tocarlo.</source>
        <translation>操作しなくても自動で調整されるもの。</translation>
    </message>
    <message>
        <source>Compensar la sonoridad</source>
        <translation>ラウドネスを補正</translation>
    </message>
    <message>
        <source>Cuánto</source>
        <translation>量</translation>
    </message>
    <message>
        <source>A todo volumen no hace nada, siempre.</source>
        <translation>最大音量では何もしません。</translation>
    </message>
    <message>
        <source>Cuánto compensar</source>
        <translation>補正量</translation>
    </message>
    <message>
        <source>A volumen bajo</source>
        <translation>小音量時</translation>
    </message>
    <message>
        <source>Ver la regla</source>
        <translation>ルールを見る</translation>
    </message>
    <message>
        <source>De noche</source>
        <translation>夜間</translation>
    </message>
    <message>
        <source>Modo noche</source>
        <translation>ナイトモード</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle y los golpes bajan. Va en el perfil, no aquí: lo trae «Noche» y la regla de las 23:00 lo pone.</source>
        <translation>音量を上げずにセリフが聞こえ、大きな音は抑えられます。設定はここではなくプロファイルで、「ナイト」に含まれ 23:00 のルールで適用されます。</translation>
    </message>
    <message>
        <source>Crossfeed</source>
        <translation>クロスフィード</translation>
    </message>
    <message>
        <source>En cero, el audio vuelve a salir muestra por muestra igual que entró.</source>
        <translation>ゼロでは、音声はサンプル単位で入力そのままに出力されます。</translation>
    </message>
    <message>
        <source>Cuánto crossfeed</source>
        <translation>クロスフィード量</translation>
    </message>
    <message>
        <source>Solo con audífonos</source>
        <translation>ヘッドフォンのみ</translation>
    </message>
    <message>
        <source>En bocinas tu cabeza ya hace ese trabajo: aplicarlo encima estrecha la imagen en vez de abrirla.</source>
        <translation>スピーカーでは頭が自然にその役目を果たします。重ねると音像が広がらず狭くなります。</translation>
    </message>
    <message>
        <source>En audífonos</source>
        <translation>ヘッドフォン使用時</translation>
    </message>
    <message>
        <source>Los botones cambian el perfil, el encendido y el silencio de una app.</source>
        <translation>ボタンでプロファイル、オン/オフ、アプリのミュートを変更できます。</translation>
    </message>
    <message>
        <source>Apagado. Los widgets solo enseñan; sus botones no hacen nada.</source>
        <translation>オフ。ウィジェットは表示のみで、ボタンは動作しません。</translation>
    </message>
    <message>
        <source>Widgets</source>
        <translation>ウィジェット</translation>
    </message>
    <message>
        <source>En el escritorio, con ZunarWidgets.</source>
        <translation>デスクトップ上に、ZunarWidgets で。</translation>
    </message>
    <message>
        <source>Cómo se ponen</source>
        <translation>追加方法</translation>
    </message>
    <message>
        <source>Dónde están</source>
        <translation>表示場所</translation>
    </message>
    <message>
        <source>Cada cuándo se refrescan</source>
        <translation>更新の間隔</translation>
    </message>
    <message>
        <source>Los decide ZunarWidgets, no Zunar. Con Zunar cerrado enseñan lo último que vieron.</source>
        <translation>決めるのは Zunar ではなく ZunarWidgets です。Zunar を閉じると最後の状態を表示します。</translation>
    </message>
    <message>
        <source>Los cuatro</source>
        <translation>4 種類</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>いまの設定</translation>
    </message>
    <message>
        <source>El perfil, por qué está puesto y su curva. Con el interruptor de encendido.</source>
        <translation>プロファイル、選ばれた理由とカーブ。電源スイッチ付き。</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>プロファイルを選ぶ</translation>
    </message>
    <message>
        <source>Cuatro perfiles con su curva chiquita. Un clic los cambia.</source>
        <translation>小さなカーブ付きの 4 つのプロファイル。クリックで切替。</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>あなたの部屋</translation>
    </message>
    <message>
        <source>Cuánto se corrigió tu salida, y cuántas salidas te faltan por medir.</source>
        <translation>出力の補正量と、未測定の出力の数。</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>アプリ別の音量</translation>
    </message>
    <message>
        <source>Las tres que más suenan, con su nivel y su botón de silencio.</source>
        <translation>よく再生する 3 つのアプリと音量、ミュートボタン。</translation>
    </message>
    <message>
        <source>Dejar que los widgets cambien cosas</source>
        <translation>ウィジェットからの変更を許可</translation>
    </message>
    <message>
        <source>Dejar que cambien cosas</source>
        <translation>変更を許可</translation>
    </message>
    <message>
        <source>Qué perfiles enseña</source>
        <translation>表示するプロファイル</translation>
    </message>
    <message>
        <source>Los primeros cuatro de tu regleta. Se ordenan ahí, no aquí.</source>
        <translation>ストリップの最初の 4 つ。並べ替えはここではなくストリップで。</translation>
    </message>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Zunar の設定</translation>
    </message>
    <message>
        <source>el sistema de audio simulado</source>
        <translation>模擬オーディオシステム</translation>
    </message>
    <message>
        <source>Zunar %1 · compilación %2 · Linux con %3</source>
        <translation>Zunar %1 · ビルド %2 · Linux（%3）</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>このデスクトップには開ける設定がありません</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>デスクトップの設定を開く</translation>
    </message>
    <message>
        <source>LOCAL</source>
        <translation>ローカル</translation>
    </message>
    <message>
        <source>Chico</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Mediano</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Grande</source>
        <translation>大</translation>
    </message>
    <message>
        <source>Buscando…</source>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>Al día: %1 es la última versión</source>
        <translation>最新です：%1 が最新バージョンです</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor no contestó</source>
        <translation>確認できませんでした：サーバーが応答しませんでした</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor contestó %1</source>
        <translation>確認できませんでした：サーバーの応答は %1 でした</translation>
    </message>
    <message>
        <source>No se pudo buscar: la respuesta no se entiende</source>
        <translation>確認できませんでした：応答を読み取れません</translation>
    </message>
    <message>
        <source>Llegan con los paquetes de tu sistema.</source>
        <translation>システムのパッケージと一緒に届きます。</translation>
    </message>
    <message>
        <source>Descargar</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>El audio pasa por el sistema de audio simulado y sale. Nada se guarda ni se sube.</source>
        <translation>音声はシミュレートされたオーディオシステムを通って出ていきます。何も保存もアップロードもされません。</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>パネル</translation>
    </message>
    <message>
        <source>Solo para los atajos globales y las teclas de volumen.</source>
        <translation>グローバルショートカットと音量キーのためだけです。</translation>
    </message>
    <message>
        <source>Zunar arranca callado en el panel</source>
        <translation>Zunar はパネルで静かに起動します</translation>
    </message>
    <message>
        <source>Abrir ZunarWidgets</source>
        <translation>ZunarWidgets を開く</translation>
    </message>
    <message>
        <source>No se encontró ZunarWidgets</source>
        <translation>ZunarWidgets が見つかりません</translation>
    </message>
    <message>
        <source>En ZunarWidgets: cada widget es una ventanita en el escritorio.</source>
        <translation>ZunarWidgets で：各ウィジェットはデスクトップ上の小さなウィンドウです。</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAnalisis</name>
    <message>
        <source>20 Hz — 20 kHz · los últimos 8 s, el más reciente arriba</source>
        <translation>20 Hz — 20 kHz · 直近 8 秒、新しいものが上</translation>
    </message>
    <message>
        <source>Vertical es mono; ancho es estéreo; torcido es un canal más fuerte</source>
        <translation>縦はモノラル、横に広いとステレオ、傾きは片チャンネルが大きい</translation>
    </message>
    <message>
        <source>siempre encima</source>
        <translation>常に手前に表示</translation>
    </message>
    <message>
        <source>Análisis</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Espectrograma</source>
        <translation>スペクトログラム</translation>
    </message>
    <message>
        <source>Goniómetro</source>
        <translation>ゴニオメーター</translation>
    </message>
    <message>
        <source>Correlación</source>
        <translation>相関</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeDialogo</name>
    <message>
        <source>Zunar necesita oír tu audio</source>
        <translation>Zunar は音声を聴く必要があります</translation>
    </message>
    <message>
        <source>Para ecualizar lo que suena, primero tiene que pasar por Zunar. Si tu sistema pide permiso para oír el audio, dáselo a Zunar — es lo único que necesita.</source>
        <translation>再生中の音をイコライズするには、まず Zunar を通す必要があります。システムが音声へのアクセス許可を求めたら Zunar に許可してください。必要なのはそれだけです。</translation>
    </message>
    <message>
        <source>No se instala ningún driver</source>
        <translation>ドライバはインストールしません</translation>
    </message>
    <message>
        <source>Sin extensiones de sistema, sin reiniciar. Apagas Zunar y el ruteo vuelve solo.</source>
        <translation>システム拡張も再起動も不要。Zunar をオフにすると経路は自動で元に戻ります。</translation>
    </message>
    <message>
        <source>Nada se graba ni se sube</source>
        <translation>録音もアップロードもしません</translation>
    </message>
    <message>
        <source>El audio pasa, se ecualiza y sale. Zunar no tiene servidor, ni cuenta, ni nube.</source>
        <translation>音声は通過してイコライズされ、出ていくだけ。Zunar にはサーバーもアカウントもクラウドもありません。</translation>
    </message>
    <message>
        <source>El micrófono se pide después, y aparte</source>
        <translation>マイクは後で別に確認します</translation>
    </message>
    <message>
        <source>Solo si decides medir tu cuarto. Zunar funciona completo sin dárselo.</source>
        <translation>部屋を測定するときだけです。なくても Zunar はすべて使えます。</translation>
    </message>
    <message>
        <source>Ahora no</source>
        <translation>今はしない</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>許可する</translation>
    </message>
    <message>
        <source>Zunar se cambia solo</source>
        <translation>Zunar は自動で切り替わります</translation>
    </message>
    <message>
        <source>Ya viene puesto. Entras a una llamada y pone Voz; la cuelgas y vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>設定済みです。通話に入るとボイス、終わるとミュージックに戻ります。合わなければ手動で変えると、覚えるかどうか尋ねます。</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>通話中</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>ボイス</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>ムービー</translation>
    </message>
    <message>
        <source>Steam y juegos</source>
        <translation>Steam とゲーム</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>ゲーム</translation>
    </message>
    <message>
        <source>Paso 2 de 3</source>
        <translation>ステップ 2/3</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Siguiente</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Listo. Ya no tienes que abrirlo.</source>
        <translation>完了です。もう開く必要はありません。</translation>
    </message>
    <message>
        <source>Zunar vive en la bandeja del sistema. Cuando arranque una junta cambia a Voz; cuando la cierres vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>Zunar はシステムトレイに常駐します。会議が始まるとボイス、終わるとミュージックに切り替えます。合わなければ手動で変えると、覚えるかどうか尋ねます。</translation>
    </message>
    <message>
        <source>Medir mi cuarto</source>
        <translation>部屋を測定</translation>
    </message>
    <message>
        <source>Empezar</source>
        <translation>始める</translation>
    </message>
    <message>
        <source>Para medir, Zunar necesita el micrófono</source>
        <translation>測定にはマイクが必要です</translation>
    </message>
    <message>
        <source>Durante 24 segundos. Después se suelta.</source>
        <translation>24 秒間だけ。その後は解放します。</translation>
    </message>
    <message>
        <source>3 posiciones · 8 s cada una</source>
        <translation>3 か所 · 各 8 秒</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Permitir</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Zunar no tiene permiso para oír el audio</source>
        <translation>Zunar に音声を聴く許可がありません</translation>
    </message>
    <message>
        <source>Ya lo activé, volver a intentar</source>
        <translation>オンにしました。再試行</translation>
    </message>
    <message>
        <source>Abrir los ajustes</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>El audio del sistema se quedó trabado</source>
        <translation>システムの音声が止まっています</translation>
    </message>
    <message>
        <source>No es Zunar: es el servicio de audio del sistema. Se atora cuando una app que lo estaba oyendo se cierra de golpe, y hasta que se reinicie ninguna app puede tomarlo.</source>
        <translation>Zunar ではなく、システムのオーディオサービスの問題です。聴いていたアプリが突然終了すると止まり、再起動するまでどのアプリも使えません。</translation>
    </message>
    <message>
        <source>Reiniciar el servicio de audio</source>
        <translation>オーディオサービスを再起動</translation>
    </message>
    <message>
        <source>es el servicio de tu sesión: no hace falta contraseña</source>
        <translation>セッションのサービスなのでパスワードは不要です</translation>
    </message>
    <message>
        <source>El sonido se corta un segundo</source>
        <translation>音が 1 秒途切れます</translation>
    </message>
    <message>
        <source>en todo el equipo, no solo en Zunar; no se pierde nada</source>
        <translation>Zunar だけでなくコンピュータ全体で。失われるものはありません</translation>
    </message>
    <message>
        <source>¿Qué va a hacer?</source>
        <translation>何が起きますか？</translation>
    </message>
    <message>
        <source>Ocultar el detalle</source>
        <translation>詳細を隠す</translation>
    </message>
    <message>
        <source>Reiniciar el servicio</source>
        <translation>サービスを再起動</translation>
    </message>
    <message>
        <source>Zunar se cerró solo</source>
        <translation>Zunar が予期せず終了しました</translation>
    </message>
    <message>
        <source>¿Contamos este equipo?</source>
        <translation>このコンピュータを集計してもよいですか？</translation>
    </message>
    <message>
        <source>¿Nos dejas ver por qué? Se manda una vez y solo si dices que sí. Puedes apagarlo cuando quieras en Ajustes.</source>
        <translation>原因を確認してもよいですか？ 同意した場合に 1 回だけ送信します。設定でいつでもオフにできます。</translation>
    </message>
    <message>
        <source>Un aviso al día de que Zunar se abrió, para saber cuántos equipos lo usan. Solo si dices que sí; lo apagas cuando quieras en Ajustes.</source>
        <translation>Zunar が開かれたことを 1 日 1 回通知し、利用台数を把握します。同意した場合のみ。設定でいつでもオフにできます。</translation>
    </message>
    <message>
        <source>La versión de Zunar y la de Linux</source>
        <translation>Zunar と Linux のバージョン</translation>
    </message>
    <message>
        <source>y en qué función se rompió</source>
        <translation>どの関数で停止したか</translation>
    </message>
    <message>
        <source>Un número al azar de esta instalación</source>
        <translation>このインストールのランダムな番号</translation>
    </message>
    <message>
        <source>No identifica a tu equipo y lo puedes borrar cuando quieras.</source>
        <translation>コンピュータは特定されず、いつでも削除できます。</translation>
    </message>
    <message>
        <source>Nada de audio, nunca</source>
        <translation>音声は一切送りません</translation>
    </message>
    <message>
        <source>ni qué apps tienes abiertas, ni el nombre de tu equipo</source>
        <translation>開いているアプリやコンピュータ名も送りません</translation>
    </message>
    <message>
        <source>Ver lo que se mandaría</source>
        <translation>送信内容を見る</translation>
    </message>
    <message>
        <source>Ocultar el texto</source>
        <translation>テキストを隠す</translation>
    </message>
    <message>
        <source>No, gracias</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Mandarlo</source>
        <translation>送信する</translation>
    </message>
    <message>
        <source>Sí, contarla</source>
        <translation>はい、集計する</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>自動切替</translation>
    </message>
    <message>
        <source>Cambio automático encendido</source>
        <translation>自動切替オン</translation>
    </message>
    <message>
        <source>o desde su icono en la bandeja</source>
        <translation>またはトレイのアイコンから</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>ログイン時に開く</translation>
    </message>
    <message>
        <source>Nada se guarda: la grabación se convierte en una curva y se descarta. Si no lo das, el ecualizador sigue igual — solo no puede medir tu cuarto.</source>
        <translation>何も保存しません。録音はカーブに変換して破棄します。許可しなくてもイコライザはそのまま使えます。部屋の測定ができないだけです。</translation>
    </message>
    <message>
        <source>Zunar se lo pide al gestor de servicios de tu sesión. Es lo que se hace cuando el servicio de audio deja de contestar.</source>
        <translation>Zunar がセッションのサービスマネージャーに依頼します。オーディオサービスが応答しないときの通常の対処です。</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>No se reinició. Córrelo tú en una terminal o vuelve a entrar a tu sesión.</source>
        <translation>再起動できませんでした。ターミナルで実行するか、ログインし直してください。</translation>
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
        <translation>%1 で開きます</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>このデスクトップには開ける設定がありません</translation>
    </message>
    <message>
        <source>Zunar tuvo problemas con el audio</source>
        <translation>Zunar でオーディオに問題が発生しました</translation>
    </message>
    <message>
        <source>Sin él no puede ecualizar nada. Lo da el servicio de audio de tu sesión.</source>
        <translation>これがないと何もイコライズできません。セッションのオーディオサービスが許可します。</translation>
    </message>
    <message>
        <source>Ajustes de sonido</source>
        <translation>サウンド設定</translation>
    </message>
    <message>
        <source>del escritorio: que el servicio de audio esté en marcha</source>
        <translation>デスクトップの：オーディオサービスが動いていること</translation>
    </message>
    <message>
        <source>En un sandbox</source>
        <translation>サンドボックスの中では</translation>
    </message>
    <message>
        <source>el portal del escritorio pregunta: deja que Zunar use el audio</source>
        <translation>デスクトップのポータルが尋ねます：Zunar に音声の使用を許可してください</translation>
    </message>
    <message>
        <source>Vuelve aquí</source>
        <translation>ここに戻る</translation>
    </message>
    <message>
        <source>y vuelve a intentar. No hace falta reiniciar.</source>
        <translation>もう一度試してください。再起動は不要です。</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeGrabacion</name>
    <message>
        <source>comprimido · pesa menos</source>
        <translation>圧縮 · 小さい</translation>
    </message>
    <message>
        <source>comprimido</source>
        <translation>圧縮</translation>
    </message>
    <message>
        <source>cada muestra, tal cual</source>
        <translation>全サンプルをそのまま</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>再生中の音を録音</translation>
    </message>
    <message>
        <source>En pausa</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Grabando</source>
        <translation>録音中</translation>
    </message>
    <message>
        <source>Lo que sale por </source>
        <translation>出力先: </translation>
    </message>
    <message>
        <source>Seguir</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Mostrar carpeta</source>
        <translation>フォルダを表示</translation>
    </message>
    <message>
        <source>Grabar</source>
        <translation>録音</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja</name>
    <message>
        <source>No se pudo bajar la medición de %1.</source>
        <translation>%1 の測定データをダウンロードできませんでした。</translation>
    </message>
    <message>
        <source>Curvas de audífonos</source>
        <translation>ヘッドフォンのカーブ</translation>
    </message>
    <message>
        <source>%1 modelos medidos · AutoEq</source>
        <translation>測定済みモデル %1 · AutoEq</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>la mejor medición primero · ↑↓ · ↩ ver</source>
        <translation>最良の測定が先頭 · ↑↓ · ↩ 表示</translation>
    </message>
    <message>
        <source>Listo</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Gana quien mide en el rig de la industria (GRAS); las demás, a un clic.</source>
        <translation>業界標準のリグ (GRAS) による測定を優先。その他はクリックで。</translation>
    </message>
    <message>
        <source>Busca tu modelo: AirPods, WH-1000XM5, HD 600…</source>
        <translation>モデルを検索：AirPods、WH-1000XM5、HD 600…</translation>
    </message>
    <message>
        <source>Bajando la base de mediciones…</source>
        <translation>測定データベースをダウンロード中…</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Escribe la marca o el modelo. Para bocinas no hay base: se miden con el micrófono desde Autoajuste.</source>
        <translation>ブランドかモデルを入力。スピーカーのデータベースはありません。自動補正でマイクを使って測定します。</translation>
    </message>
    <message>
        <source>Nada con ese nombre. Prueba con la marca o con menos palabras.</source>
        <translation>その名前のものはありません。ブランド名か短い語で試してください。</translation>
    </message>
    <message>
        <source>audífonos</source>
        <translation>ヘッドフォン</translation>
    </message>
    <message>
        <source>guardada</source>
        <translation>保存済み</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>表示</translation>
    </message>
    <message>
        <source> · medido por </source>
        <translation> · 測定: </translation>
    </message>
    <message>
        <source> en </source>
        <translation> 使用リグ: </translation>
    </message>
    <message>
        <source> · la de la industria</source>
        <translation> · 業界標準</translation>
    </message>
    <message>
        <source> · no es el de la industria</source>
        <translation> · 業界標準ではない</translation>
    </message>
    <message>
        <source>rig sin declarar</source>
        <translation>リグ不明</translation>
    </message>
    <message>
        <source>Harman OE 2018: lo que la mayoría prefiere</source>
        <translation>Harman OE 2018：多くの人が好む特性</translation>
    </message>
    <message>
        <source>sin el realce de graves de Harman</source>
        <translation>Harman の低音ブーストなし</translation>
    </message>
    <message>
        <source>con la mitad del realce de graves</source>
        <translation>低音ブーストを半分に</translation>
    </message>
    <message>
        <source>toda la corrección</source>
        <translation>補正を最大に</translation>
    </message>
    <message>
        <source>menos corrección, más del carácter original</source>
        <translation>補正を控えめにして元の個性を残す</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>補正</translation>
    </message>
    <message>
        <source>Lo que midió el rig</source>
        <translation>リグの測定値</translation>
    </message>
    <message>
        <source>Bajando la medición…</source>
        <translation>測定データをダウンロード中…</translation>
    </message>
    <message>
        <source>Medición</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Harman</source>
        <translation>Harman</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>ニュートラル</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>ソフト</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>目標</translation>
    </message>
    <message>
        <source>Intensidad</source>
        <translation>強さ</translation>
    </message>
    <message>
        <source>Al conectarlos</source>
        <translation>接続時</translation>
    </message>
    <message>
        <source>se pone sola al usar esa salida; al cambiarla vuelve el perfil de antes</source>
        <translation>その出力で自動適用。切り替えると前のプロファイルに戻ります</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Guardar y usar</source>
        <translation>保存して使う</translation>
    </message>
    <message>
        <source>Queda como un preset más: puedes poner otro encima cuando quieras.</source>
        <translation>プリセットの 1 つになります。いつでも別のものに切り替えられます。</translation>
    </message>
    <message>
        <source>Curva del modelo · medida por %1 · base pública AutoEq</source>
        <translation>モデルのカーブ · 測定: %1 · AutoEq 公開データベース</translation>
    </message>
    <message>
        <source>Preamp sugerido</source>
        <translation>推奨プリアンプ</translation>
    </message>
    <message>
        <source>Se aplica sola</source>
        <translation>自動で適用</translation>
    </message>
    <message>
        <source>al conectar unos audífonos con este nombre</source>
        <translation>この名前のヘッドフォンを接続したとき</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>今すぐ使う</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Nuevo filtro</source>
        <translation>新しいフィルタ</translation>
    </message>
    <message>
        <source>Editar filtro</source>
        <translation>フィルタを編集</translation>
    </message>
    <message>
        <source>Va encima de las 32 bandas. Arrastra su tirador para moverlo; la rueda cambia la Q.</source>
        <translation>32 バンドの上に重なります。ハンドルをドラッグで移動、ホイールで Q を変更。</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Frecuencia (Hz)</source>
        <translation>周波数 (Hz)</translation>
    </message>
    <message>
        <source>Ganancia (dB)</source>
        <translation>ゲイン (dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Agregar</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>プリセットとして保存</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Podcast lunes</source>
        <translation>月曜のポッドキャスト</translation>
    </message>
    <message>
        <source>Se aplica encima de su medición del cuarto</source>
        <translation>部屋の測定結果の上に適用</translation>
    </message>
    <message>
        <source>Usarlo ahora</source>
        <translation>今すぐ使う</translation>
    </message>
    <message>
        <source>Y ofrecer recordarlo la próxima vez que suene %1</source>
        <translation>次に %1 が再生されたら記憶を提案</translation>
    </message>
    <message>
        <source>Renombrar preset</source>
        <translation>プリセット名を変更</translation>
    </message>
    <message>
        <source>La curva no cambia; solo cómo se llama.</source>
        <translation>カーブは変わらず、名前だけが変わります。</translation>
    </message>
    <message>
        <source>Guardar la medición</source>
        <translation>測定を保存</translation>
    </message>
    <message>
        <source>Queda como un preset propio de tus %1. Puedes medir otra vez y guardar otro.</source>
        <translation>%1 専用のプリセットになります。再測定して別のものも保存できます。</translation>
    </message>
    <message>
        <source>Mi cuarto</source>
        <translation>マイルーム</translation>
    </message>
    <message>
        <source>%1 ya está en la lista de %2%3. Esta regla la sustituye.</source>
        <translation>%1 は既に %2%3 のリストにあります。このルールで置き換えます。</translation>
    </message>
    <message>
        <source> de fábrica</source>
        <translation> （標準）</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>新しいルール</translation>
    </message>
    <message>
        <source>Cuando suene una app, usa un perfil. La salida siempre manda encima.</source>
        <translation>アプリの再生時にプロファイルを使います。出力の設定が常に優先されます。</translation>
    </message>
    <message>
        <source>Ninguna app suena</source>
        <translation>再生中のアプリなし</translation>
    </message>
    <message>
        <source>Cuando suene</source>
        <translation>再生中のアプリ</translation>
    </message>
    <message>
        <source>Usa</source>
        <translation>使うプロファイル</translation>
    </message>
    <message>
        <source>Agregar regla</source>
        <translation>ルールを追加</translation>
    </message>
    <message>
        <source>Borrar preset</source>
        <translation>プリセットを削除</translation>
    </message>
    <message>
        <source>Curva de audífono</source>
        <translation>ヘッドフォンのカーブ</translation>
    </message>
    <message>
        <source>Buscar audífonos</source>
        <translation>ヘッドフォンを検索</translation>
    </message>
    <message>
        <source>Olvidar salida</source>
        <translation>出力を消去</translation>
    </message>
    <message>
        <source>¿Borrar «%1»?</source>
        <translation>「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>Se pierde la curva. Si la quieres conservar, exporta primero.</source>
        <translation>カーブは失われます。残したい場合は先に書き出してください。</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>¿Olvidar %1?</source>
        <translation>%1 を消去しますか？</translation>
    </message>
    <message>
        <source>Se borra lo que Zunar guardó para esta salida: su curva y su medición. Si la vuelves a conectar, empieza en Plano.</source>
        <translation>この出力用に Zunar が保存したカーブと測定を削除します。再接続するとフラットから始まります。</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Guardarlo con %1</source>
        <translation>%1 用に保存</translation>
    </message>
    <message numerus="yes">
        <source>%n modelos · </source>
        <translation>
            <numerusform>%n モデル · </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mediciones</source>
        <translation>
            <numerusform>測定 %n 件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja::Guardado</name>
    <message>
        <source>Basado en %1 · con la curva de cada lado</source>
        <translation>%1 がベース · 左右それぞれのカーブ</translation>
    </message>
    <message>
        <source>Basado en %1 · con tus cambios de hoy</source>
        <translation>%1 がベース · 今日の変更を含む</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeMenu</name>
    <message>
        <source>de fábrica</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>curva de audífonos · %1</source>
        <translation>ヘッドフォンのカーブ · %1</translation>
    </message>
    <message>
        <source>medición</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>propio</source>
        <translation>自作</translation>
    </message>
    <message>
        <source> · hecho con %1</source>
        <translation> · %1 で作成</translation>
    </message>
    <message>
        <source>%1 de %2 · «%3»</source>
        <translation>%2 件中 %1 · 「%3」</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>↑↓ moverse · ↩ usar · esc cerrar</source>
        <translation>↑↓ 移動 · ↩ 使用 · esc 閉じる</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>qué curva lleva este lado</source>
        <translation>この側のカーブ</translation>
    </message>
    <message>
        <source>Seguir al global</source>
        <translation>全体設定に従う</translation>
    </message>
    <message>
        <source>obedece las reglas, como los demás</source>
        <translation>ほかと同じくルールに従います</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>プロファイルを使う</translation>
    </message>
    <message>
        <source>cuando suene %1</source>
        <translation>%1 の再生時</translation>
    </message>
    <message>
        <source>cuando suene Spotify</source>
        <translation>Spotify の再生時</translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>変更なし</translation>
    </message>
    <message>
        <source>Nuevo preset con la curva actual…</source>
        <translation>現在のカーブで新規プリセット…</translation>
    </message>
    <message>
        <source>Importar una curva…</source>
        <translation>カーブを読み込む…</translation>
    </message>
    <message>
        <source>Buscar la curva de mis audífonos…</source>
        <translation>ヘッドフォンのカーブを検索…</translation>
    </message>
    <message>
        <source>propio · con %1</source>
        <translation>自作 · %1 用</translation>
    </message>
    <message>
        <source>Mi sala</source>
        <translation>リビング</translation>
    </message>
    <message>
        <source>curva del modelo · %1</source>
        <translation>モデルのカーブ · %1</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>今日測定</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>昨日測定</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>%1 日前に測定</translation>
    </message>
    <message>
        <source>curva del modelo</source>
        <translation>モデルのカーブ</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>未測定</translation>
    </message>
    <message>
        <source>4 conectadas · 15 conocidas</source>
        <translation>4 台接続 · 15 台既知</translation>
    </message>
    <message>
        <source>Salida de audio</source>
        <translation>オーディオ出力</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>このコンピュータのすべての出力</translation>
    </message>
    <message>
        <source> · con %1</source>
        <translation> · %1 用</translation>
    </message>
    <message>
        <source>medición · con %1</source>
        <translation>測定 · %1 用</translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>%n か月前に測定</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n 台接続</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSalidas</name>
    <message>
        <source>Dos salidas</source>
        <translation>2 つの出力</translation>
    </message>
    <message>
        <source>Cambiar salidas</source>
        <translation>出力を変更</translation>
    </message>
    <message>
        <source>Medir otra vez</source>
        <translation>もう一度測定</translation>
    </message>
    <message>
        <source>la otra salida</source>
        <translation>もう一方の出力</translation>
    </message>
    <message>
        <source>No hay otra salida conectada.</source>
        <translation>ほかの出力が接続されていません。</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSonoridad</name>
    <message>
        <source>EN RANGO</source>
        <translation>範囲内</translation>
    </message>
    <message>
        <source>ALTO</source>
        <translation>高い</translation>
    </message>
    <message>
        <source>BAJO</source>
        <translation>低い</translation>
    </message>
    <message>
        <source>Objetivo · </source>
        <translation>目標 · </translation>
    </message>
    <message>
        <source> LUFS ±</source>
        <translation> LUFS ±</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>ラウドネス</translation>
    </message>
    <message>
        <source>Momentánea</source>
        <translation>瞬時</translation>
    </message>
    <message>
        <source>Corto plazo</source>
        <translation>短期</translation>
    </message>
    <message>
        <source>Pico real</source>
        <translation>トゥルーピーク</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>配信</translation>
    </message>
    <message>
        <source>Pódcast</source>
        <translation>ポッドキャスト</translation>
    </message>
    <message>
        <source>EBU R128</source>
        <translation>EBU R128</translation>
    </message>
    <message>
        <source>Mide </source>
        <translation>測定対象: </translation>
    </message>
    <message>
        <source>lo que sale</source>
        <translation>出力される音</translation>
    </message>
    <message>
        <source>, después del ecualizador</source>
        <translation>（イコライザ後）</translation>
    </message>
    <message>
        <source>Reiniciar</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>測定</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeTono</name>
    <message>
        <source>Tono de prueba</source>
        <translation>テストトーン</translation>
    </message>
    <message>
        <source>Frecuencia</source>
        <translation>周波数</translation>
    </message>
    <message>
        <source>Seno</source>
        <translation>サイン波</translation>
    </message>
    <message>
        <source>Rosa</source>
        <translation>ピンク</translation>
    </message>
    <message>
        <source>Blanco</source>
        <translation>ホワイト</translation>
    </message>
    <message>
        <source>Barrido</source>
        <translation>スイープ</translation>
    </message>
    <message>
        <source>Señal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Izquierdo</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Los dos</source>
        <translation>両方</translation>
    </message>
    <message>
        <source>Derecho</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Por </source>
        <translation>出力先: </translation>
    </message>
    <message>
        <source>Tope de seguridad </source>
        <translation>安全上限 </translation>
    </message>
    <message>
        <source> dBFS</source>
        <translation> dBFS</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Sonar</source>
        <translation>再生</translation>
    </message>
</context>
<context>
    <name>zunar::ZunarFacade</name>
    <message>
        <source>a mano</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Personalizado</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>a partir de </source>
        <translation>開始: </translation>
    </message>
    <message>
        <source>lo acabas de elegir tú</source>
        <translation>今あなたが選択</translation>
    </message>
    <message>
        <source>lo acabas de guardar</source>
        <translation>今保存しました</translation>
    </message>
    <message>
        <source>como lo dejaste</source>
        <translation>前回のまま</translation>
    </message>
    <message>
        <source>porque </source>
        <translation>理由: </translation>
    </message>
    <message>
        <source>SIN GUARDAR</source>
        <translation>未保存</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>A MANO</source>
        <translation>手動</translation>
    </message>
</context>
</TS>
