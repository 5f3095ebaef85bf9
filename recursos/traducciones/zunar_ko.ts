<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="es">
<context>
    <name>Almacen</name>
    <message>
        <source>Música</source>
        <translation>음악</translation>
    </message>
    <message>
        <source>Llamadas de Apple</source>
        <translation>Apple 통화</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>aprendida hoy</source>
        <translation>오늘 학습</translation>
    </message>
    <message>
        <source>aprendida ayer</source>
        <translation>어제 학습</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>날짜 없음</translation>
    </message>
    <message>
        <source>Medido hoy</source>
        <translation>오늘 측정</translation>
    </message>
    <message>
        <source>Medido ayer</source>
        <translation>어제 측정</translation>
    </message>
    <message>
        <source>Medido hace más de un año</source>
        <translation>1년 이상 전 측정</translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n días</source>
        <translation>
            <numerusform>%n일 전 학습</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n meses</source>
        <translation>
            <numerusform>%n개월 전 학습</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n días</source>
        <translation>
            <numerusform>%n일 전 측정</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n meses</source>
        <translation>
            <numerusform>%n개월 전 측정</numerusform>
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
        <translation>PgDn</translation>
    </message>
    <message>
        <source>Intro num.</source>
        <translation>숫자 Enter</translation>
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
        <translation>허용되지 않음</translation>
    </message>
    <message>
        <source>el objeto no tiene esa propiedad</source>
        <translation>객체에 해당 속성이 없음</translation>
    </message>
    <message>
        <source>el objeto no existe</source>
        <translation>객체가 없음</translation>
    </message>
    <message>
        <source>operación no admitida</source>
        <translation>지원되지 않는 작업</translation>
    </message>
    <message>
        <source>el tamaño no corresponde al valor</source>
        <translation>크기가 값과 맞지 않음</translation>
    </message>
    <message>
        <source>el servicio de audio no está en marcha</source>
        <translation>오디오 서비스가 실행 중이 아님</translation>
    </message>
    <message>
        <source>fallo sin especificar</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>el aparato no existe</source>
        <translation>기기가 없음</translation>
    </message>
    <message>
        <source>valor con otra forma</source>
        <translation>값의 형식이 다름</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>오류 %1</translation>
    </message>
</context>
<context>
    <name>Correlometro</name>
    <message>
        <source>En oposición de fase: sumado a mono, esto pierde contenido.</source>
        <translation>위상이 반대입니다. 모노로 합치면 소리가 사라집니다.</translation>
    </message>
    <message>
        <source>Muy ancho. Revísalo en mono antes de darlo por bueno.</source>
        <translation>매우 넓습니다. 괜찮다고 하기 전에 모노로 확인하세요.</translation>
    </message>
    <message>
        <source>Prácticamente mono: los dos canales llevan lo mismo.</source>
        <translation>거의 모노: 두 채널의 내용이 같습니다.</translation>
    </message>
    <message>
        <source>Estéreo normal. Nada se pierde al sumarlo a mono.</source>
        <translation>일반 스테레오. 모노로 합쳐도 잃는 것이 없습니다.</translation>
    </message>
</context>
<context>
    <name>EqSlider</name>
    <message>
        <source>%1 por ciento</source>
        <translation>%1퍼센트</translation>
    </message>
</context>
<context>
    <name>Grabadora</name>
    <message>
        <source>No se pudo preparar la grabación.</source>
        <translation>녹음을 준비하지 못했습니다.</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo. Revisa la carpeta.</source>
        <translation>파일을 만들지 못했습니다. 폴더를 확인하세요.</translation>
    </message>
    <message>
        <source>Se interrumpió la escritura en disco.</source>
        <translation>디스크 쓰기가 중단되었습니다.</translation>
    </message>
</context>
<context>
    <name>Localizacion</name>
    <message>
        <source>El audio pasa con todo su rango: lo bajo, bajo; lo alto, alto.</source>
        <translation>오디오의 범위를 그대로 둡니다. 작은 소리는 작게, 큰 소리는 크게.</translation>
    </message>
    <message>
        <source>Los saltos grandes se recortan un poco. Para música de fondo.</source>
        <translation>큰 음량 차이를 조금 줄입니다. 배경 음악용.</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle; los golpes bajan. Nadie se despierta.</source>
        <translation>음량을 올리지 않아도 대사가 들리고 큰 소리는 줄어듭니다. 아무도 깨지 않습니다.</translation>
    </message>
    <message>
        <source>Izq</source>
        <translation>좌</translation>
    </message>
    <message>
        <source>Der</source>
        <translation>우</translation>
    </message>
    <message>
        <source>Centro</source>
        <translation>센터</translation>
    </message>
    <message>
        <source>Traseros</source>
        <translation>후면</translation>
    </message>
    <message>
        <source>Sub</source>
        <translation>서브</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Nada se llama así.</source>
        <translation>그런 이름은 없습니다.</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>지금 사용</translation>
    </message>
    <message>
        <source>Renombrar…</source>
        <translation>이름 변경…</translation>
    </message>
    <message>
        <source>Duplicar</source>
        <translation>복제</translation>
    </message>
    <message>
        <source>Exportar curva…</source>
        <translation>커브 내보내기…</translation>
    </message>
    <message>
        <source>Borrar…</source>
        <translation>삭제…</translation>
    </message>
    <message>
        <source>Ver la curva</source>
        <translation>커브 보기</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>잊기</translation>
    </message>
</context>
<context>
    <name>ModeloDeReglas</name>
    <message>
        <source>silencio</source>
        <translation>무음</translation>
    </message>
    <message>
        <source>susurro</source>
        <translation>속삭임</translation>
    </message>
    <message>
        <source>de fondo</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>No</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>la voz tal cual</source>
        <translation>목소리 그대로</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>compresión y presencia</source>
        <translation>압축과 존재감</translation>
    </message>
    <message>
        <source>A fondo</source>
        <translation>강하게</translation>
    </message>
    <message>
        <source>y rellena los agudos</source>
        <translation>고음도 채웁니다</translation>
    </message>
    <message>
        <source>Es de noche entre esas horas. Va al final: no le gana a lo que suena.</source>
        <translation>이 시간 사이는 밤입니다. 마지막에 판단하므로 재생 중인 것보다 우선하지 않습니다.</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 통화 중</translation>
    </message>
    <message numerus="yes">
        <source> · y %n más</source>
        <translation>
            <numerusform> · 외 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 외 %n개</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Presencia</name>
    <message>
        <source>Una vez al día. Sin IP. Se borra a los 90 días.</source>
        <translation>하루 한 번. IP 없음. 90일 후 삭제.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Todos</source>
        <translation>전체</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Apagado</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>el audio pasa sin tocar</source>
        <translation>오디오가 그대로 지나갑니다</translation>
    </message>
    <message>
        <source>¿Uso </source>
        <translation>프리셋 </translation>
    </message>
    <message>
        <source> siempre que suene </source>
        <translation> 을(를) 항상 사용할까요? 대상 앱: </translation>
    </message>
    <message>
        <source>Altavoces</source>
        <translation>스피커</translation>
    </message>
    <message>
        <source>Auriculares</source>
        <translation>헤드폰</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Lo que cada aparato le declara al sistema de audio, más el tamaño del buffer. No hace falta micrófono.</source>
        <translation>각 기기가 오디오 시스템에 알리는 값과 버퍼 크기. 마이크는 필요 없습니다.</translation>
    </message>
    <message>
        <source>Hace falta una segunda salida conectada para comparar.</source>
        <translation>비교하려면 두 번째 출력을 연결해야 합니다.</translation>
    </message>
    <message>
        <source>Elige la segunda salida con «Cambiar salidas».</source>
        <translation>‘출력 변경’에서 두 번째 출력을 고르세요.</translation>
    </message>
    <message>
        <source> va %1 ms atrás de </source>
        <translation> 은(는) %1ms 늦습니다: </translation>
    </message>
    <message>
        <source>. En video se nota a partir de unos 20.</source>
        <translation>. 영상에서는 약 20부터 눈에 띕니다.</translation>
    </message>
    <message>
        <source>. En video no se nota.</source>
        <translation>. 영상에서는 티가 나지 않습니다.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Banda</source>
        <translation>밴드</translation>
    </message>
    <message>
        <source>Filtro </source>
        <translation>필터 </translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>측정됨</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>EQ 없음</translation>
    </message>
    <message>
        <source>Aviso de Zunar</source>
        <translation>Zunar 알림</translation>
    </message>
    <message>
        <source>Pausar %1</source>
        <translation>%1 일시정지</translation>
    </message>
    <message>
        <source>Reproducir en %1</source>
        <translation>%1에서 재생</translation>
    </message>
    <message>
        <source>Abrir %1 y reproducir</source>
        <translation>%1 열고 재생</translation>
    </message>
    <message>
        <source>Linux no deja a Zunar controlar %1.</source>
        <translation>Linux에서는 Zunar가 %1을(를) 제어할 수 없습니다.</translation>
    </message>
    <message>
        <source>Reproducir o pausar %1</source>
        <translation>%1 재생 또는 일시정지</translation>
    </message>
    <message>
        <source>Volumen %1 por ciento en %2</source>
        <translation>%2 음량 %1퍼센트</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>규칙</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>자동 전환</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>새 규칙</translation>
    </message>
    <message>
        <source>Plegar la sección</source>
        <translation>섹션 접기</translation>
    </message>
    <message>
        <source>Desplegar la sección</source>
        <translation>섹션 펼치기</translation>
    </message>
    <message>
        <source>Base de cada salida</source>
        <translation>출력별 기본값</translation>
    </message>
    <message>
        <source>el perfil con que arranca si nada suena</source>
        <translation>재생 중인 것이 없을 때의 프로필</translation>
    </message>
    <message>
        <source>Cuando suena una app</source>
        <translation>앱이 재생될 때</translation>
    </message>
    <message>
        <source>manda en su salida · la primera que aplica, gana</source>
        <translation>해당 출력에 적용 · 먼저 맞는 규칙이 우선</translation>
    </message>
    <message>
        <source>Base activa</source>
        <translation>기본값 사용</translation>
    </message>
    <message>
        <source>Mover la regla</source>
        <translation>규칙 이동</translation>
    </message>
    <message>
        <source>Regla activa</source>
        <translation>규칙 사용</translation>
    </message>
    <message>
        <source>Quitar regla</source>
        <translation>규칙 제거</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Noche por horario</source>
        <translation>시간대별 야간</translation>
    </message>
    <message>
        <source>Plegar la regla</source>
        <translation>규칙 접기</translation>
    </message>
    <message>
        <source>Desplegar la regla</source>
        <translation>규칙 펼치기</translation>
    </message>
    <message>
        <source>Lo demás baja a</source>
        <translation>나머지를 낮춤</translation>
    </message>
    <message>
        <source>Arreglar la voz</source>
        <translation>음성 보정</translation>
    </message>
    <message>
        <source>La junta suena por</source>
        <translation>회의 출력</translation>
    </message>
    <message>
        <source>Al colgar</source>
        <translation>통화 종료 시</translation>
    </message>
    <message>
        <source>Al colgar, subir en 3 segundos</source>
        <translation>통화 종료 후 3초에 걸쳐 올리기</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>회의로 간주</translation>
    </message>
    <message>
        <source>Cambiar…</source>
        <translation>변경…</translation>
    </message>
    <message>
        <source>Atajos al llamar</source>
        <translation>통화 시 단축키</translation>
    </message>
    <message>
        <source>crea un atajo</source>
        <translation>단축키 만들기</translation>
    </message>
    <message>
        <source>Donde la mande</source>
        <translation>앱이 보내는 곳</translation>
    </message>
    <message>
        <source>Donde la mande la app</source>
        <translation>앱이 보내는 출력</translation>
    </message>
    <message>
        <source>la que eligió en su configuración</source>
        <translation>앱 설정에서 고른 것</translation>
    </message>
    <message>
        <source>Ahora</source>
        <translation>지금</translation>
    </message>
    <message>
        <source>de abajo hacia arriba</source>
        <translation>아래에서 위로</translation>
    </message>
    <message>
        <source>Prueba un caso</source>
        <translation>사례 시험</translation>
    </message>
    <message>
        <source>sin cambiar nada</source>
        <translation>아무것도 바꾸지 않음</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:%1&apos;&gt;La salida pone el &lt;b style=&apos;color:%2&apos;&gt;punto de partida&lt;/b&gt; al conectarse. Las reglas de abajo mandan encima, mientras aplican; al terminar, vuelve al de la salida.&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:%1&apos;&gt;출력은 연결될 때 &lt;b style=&apos;color:%2&apos;&gt;시작 설정&lt;/b&gt;을 정합니다. 아래 규칙은 해당되는 동안 우선하고, 끝나면 출력의 설정으로 돌아갑니다.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>La app que suena elige el perfil, y ese perfil se pone en la salida por donde suena.</source>
        <translation>재생 중인 앱이 프로필을 고르고, 그 앱의 출력에 적용합니다.</translation>
    </message>
    <message>
        <source>Estás en una reunión</source>
        <translation>회의 중</translation>
    </message>
    <message>
        <source>y los navegadores con micrófono</source>
        <translation>및 마이크를 쓰는 브라우저</translation>
    </message>
    <message>
        <source>· si falla, el audio sigue</source>
        <translation>· 실패해도 오디오는 계속됩니다</translation>
    </message>
    <message>
        <source>Corre el atajo «Zunar · en llamada» al entrar y «Zunar · colgó» al salir: programas con esos nombres en ~/.config/Zunar/atajos.</source>
        <translation>통화가 시작되면 단축어 “Zunar · en llamada”, 끝나면 “Zunar · colgó”를 실행합니다. ~/.config/Zunar/atajos에 있는 그 이름의 프로그램입니다.</translation>
    </message>
    <message>
        <source>en uso</source>
        <translation>사용 중</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>지금 적용 중</translation>
    </message>
    <message>
        <source>En el navegador cuenta cuando toma el micrófono: sonando, una junta de Meet no se distingue de un video.</source>
        <translation>브라우저에서는 마이크를 쓰기 시작할 때 판단합니다. 재생만으로는 Meet 회의와 동영상을 구별할 수 없습니다.</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>%1(으)로 출력</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Puesta, sin nombre todavía</source>
        <translation>적용됨, 아직 이름 없음</translation>
    </message>
    <message>
        <source>Sin preset: se descartó</source>
        <translation>프리셋 없음: 버렸습니다</translation>
    </message>
    <message>
        <source>Guardada como </source>
        <translation>저장됨: </translation>
    </message>
    <message>
        <source> · no está puesta</source>
        <translation> · 적용 안 됨</translation>
    </message>
    <message>
        <source>Sonando como </source>
        <translation>사운드: </translation>
    </message>
</context>
<context>
    <name>Retratos</name>
    <message>
        <source>coreaudiod dejó de contestar a los taps.</source>
        <translation>오디오 서버가 캡처에 응답하지 않습니다.</translation>
    </message>
    <message>
        <source>Mido 51 dB de fondo. Con eso la medición saldría mintiendo: apaga lo que zumbe y vuelve a intentar.</source>
        <translation>배경 소음이 51dB입니다. 이대로면 측정이 틀립니다. 윙윙거리는 것을 끄고 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Mandé ruido rosa y el micrófono no recibió nada. Revisa que no estén silenciadas, sube el volumen y confirma el permiso del micrófono.</source>
        <translation>핑크 노이즈를 보냈지만 마이크에 아무것도 들어오지 않았습니다. 음소거가 아닌지 확인하고, 음량을 올리고, 마이크 권한을 확인하세요.</translation>
    </message>
</context>
<context>
    <name>SalidasDeAudio</name>
    <message>
        <source>Integrada</source>
        <translation>내장</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>가상</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>출력</translation>
    </message>
</context>
<context>
    <name>Sistema</name>
    <message>
        <source>Su salida se desconectó · vuelve al conectarla</source>
        <translation>출력 연결이 끊겼습니다 · 다시 연결하면 돌아갑니다</translation>
    </message>
    <message>
        <source>Se desconectó %1 · vuelve a esa salida al conectarla</source>
        <translation>%1 연결이 끊겼습니다 · 다시 연결하면 그 출력으로 돌아갑니다</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1, 복귀</translation>
    </message>
    <message>
        <source>subió en 3 s hasta donde estaba</source>
        <translation>3초에 걸쳐 원래 음량으로 올렸습니다</translation>
    </message>
    <message>
        <source>%1 sale donde la mande</source>
        <translation>%1은(는) 지정한 출력으로 재생</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>%1(으)로 출력</translation>
    </message>
    <message>
        <source>Se puso %1 · su punto de partida</source>
        <translation>%1 적용 · 이 출력의 시작 설정</translation>
    </message>
    <message>
        <source>Se puso su curva · %1</source>
        <translation>전용 커브 적용 · %1</translation>
    </message>
    <message>
        <source>Ahora sale por aquí · %1</source>
        <translation>이제 여기로 출력 · %1</translation>
    </message>
    <message>
        <source>Esa salida ya no está</source>
        <translation>그 출력이 더 이상 없습니다</translation>
    </message>
    <message>
        <source>El sistema de audio no la aceptó: puede que se haya desconectado.</source>
        <translation>오디오 시스템이 받아들이지 않았습니다. 연결이 끊겼을 수 있습니다.</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>Zunar가 오디오를 가져오지 못했습니다</translation>
    </message>
    <message>
        <source>Subiendo el volumen al colgar</source>
        <translation>통화 후 음량을 다시 올리는 중</translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 외 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, en silencio</source>
        <translation>%1, 음소거</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1, 작게</translation>
    </message>
    <message>
        <source>%1, de fondo</source>
        <translation>%1, 배경으로</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>앱</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>%1 통화 중에만 · 끊으면 다시 커짐</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · vuelve al colgar</source>
        <translation>%1 통화 중에만 · 끊으면 돌아옴</translation>
    </message>
    <message>
        <source>Ecualizando el audio del sistema</source>
        <translation>시스템 오디오 이퀄라이징 중</translation>
    </message>
</context>
<context>
    <name>VistaDeAjustes</name>
    <message>
        <source>Encender / apagar</source>
        <translation>켜기/끄기</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>비교</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>다음 프로필</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>이전 프로필</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>창 열기</translation>
    </message>
    <message>
        <source>Ya lo usa «%1».</source>
        <translation>‘%1’에서 이미 사용 중입니다.</translation>
    </message>
    <message>
        <source>Lleva Ctrl, Alt o Super, o una tecla F.</source>
        <translation>Ctrl, Alt, Super 중 하나 또는 F 키가 필요합니다.</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <source>porque </source>
        <translation>이유: </translation>
    </message>
    <message>
        <source>Zunar</source>
        <translation>Zunar</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>측정됨</translation>
    </message>
</context>
<context>
    <name>ZunarFacade</name>
    <message>
        <source>Personalizado</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>No se pudo exportar la curva</source>
        <translation>커브를 내보내지 못했습니다</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Una curva de Zunar (.json) o de AutoEq (ParametricEQ.txt / GraphicEQ.txt)</source>
        <translation>Zunar 커브(.json) 또는 AutoEq 커브(ParametricEQ.txt / GraphicEQ.txt)</translation>
    </message>
    <message>
        <source>No se pudo leer la curva</source>
        <translation>커브를 읽지 못했습니다</translation>
    </message>
    <message>
        <source>Se esperaba un JSON de Zunar o un archivo de AutoEq</source>
        <translation>Zunar JSON 또는 AutoEq 파일이어야 합니다</translation>
    </message>
    <message>
        <source>Cargar</source>
        <translation>불러오기</translation>
    </message>
    <message>
        <source>Un impulso medido: WAV, AIFF o CAF.</source>
        <translation>측정한 임펄스: WAV, AIFF 또는 CAF.</translation>
    </message>
    <message>
        <source>a mano</source>
        <translation>수동</translation>
    </message>
    <message>
        <source>global</source>
        <translation>전체</translation>
    </message>
    <message>
        <source> · 1 posición</source>
        <translation> · 1곳</translation>
    </message>
    <message>
        <source> · %1 posiciones</source>
        <translation> · %1곳</translation>
    </message>
    <message>
        <source>%1 copia</source>
        <translation>%1 사본</translation>
    </message>
    <message>
        <source>suena %1</source>
        <translation>%1 재생 중</translation>
    </message>
    <message>
        <source>%1 apps salen por otras salidas</source>
        <translation>앱 %1개가 다른 출력으로 나갑니다</translation>
    </message>
    <message>
        <source>%1 sale por %2</source>
        <translation>%1은(는) %2(으)로 나갑니다</translation>
    </message>
    <message>
        <source>Teams está en llamada</source>
        <translation>Teams 통화 중</translation>
    </message>
</context>
<context>
    <name>ZunarWidgets</name>
    <message>
        <source>Subir</source>
        <translation>올리기</translation>
    </message>
    <message>
        <source>Bajar</source>
        <translation>내리기</translation>
    </message>
    <message>
        <source>%1 por ciento</source>
        <translation>%1퍼센트</translation>
    </message>
    <message>
        <source>Ecualizador encendido</source>
        <translation>이퀄라이저 켜짐</translation>
    </message>
    <message>
        <source>Ecualizador apagado</source>
        <translation>이퀄라이저 꺼짐</translation>
    </message>
    <message>
        <source>ahora: %1</source>
        <translation>지금: %1</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>프로필 선택</translation>
    </message>
    <message>
        <source>se aplica sin abrir Zunar</source>
        <translation>Zunar를 열지 않고 적용</translation>
    </message>
    <message>
        <source>solo muestra · actívalo en Ajustes</source>
        <translation>보기 전용 · 설정에서 켜기</translation>
    </message>
    <message>
        <source>Zunar está cerrado. Ábrelo y este widget se pone al día.</source>
        <translation>Zunar가 닫혀 있습니다. 열면 이 위젯이 업데이트됩니다.</translation>
    </message>
    <message>
        <source>Abre Zunar una vez y este widget se llena.</source>
        <translation>Zunar를 한 번 열면 이 위젯이 채워집니다.</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>내 방</translation>
    </message>
    <message>
        <source>antes ±%1</source>
        <translation>이전 ±%1</translation>
    </message>
    <message>
        <source>Sin medir</source>
        <translation>측정 안 함</translation>
    </message>
    <message>
        <source>mídela y sabrás qué corrige</source>
        <translation>측정하면 무엇을 보정하는지 알 수 있습니다</translation>
    </message>
    <message>
        <source>%1 salidas sin medir</source>
        <translation>측정 안 한 출력 %1개</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>%1 음소거 해제</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>%1 음소거</translation>
    </message>
    <message>
        <source>%1 sonando</source>
        <translation>%1개 재생 중</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>앱별 음량</translation>
    </message>
    <message>
        <source>mudo</source>
        <translation>음소거</translation>
    </message>
    <message>
        <source>− y + de 10 en 10 · o toca la barra donde lo quieras</source>
        <translation>−와 +로 10씩 · 또는 막대를 원하는 곳에서 탭</translation>
    </message>
    <message>
        <source>Solo mirar · se enciende en Ajustes → Widgets</source>
        <translation>보기 전용 · 설정 → 위젯에서 켜기</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>지금 설정</translation>
    </message>
    <message>
        <source>El perfil, su curva y por qué está puesto.</source>
        <translation>프로필과 커브, 적용된 이유.</translation>
    </message>
    <message>
        <source>Cambia de perfil y enciende o apaga, sin abrir Zunar.</source>
        <translation>Zunar를 열지 않고 프로필 전환과 켜기/끄기.</translation>
    </message>
    <message>
        <source>Cuánto se corrigió, y cuántas salidas siguen sin medir.</source>
        <translation>보정한 양과 아직 측정하지 않은 출력 수.</translation>
    </message>
    <message>
        <source>Las que suenan, con su nivel y el silenciador.</source>
        <translation>재생 중인 앱과 음량, 음소거.</translation>
    </message>
</context>
<context>
    <name>zunar::Asa</name>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>다른 출력으로 끌어 놓기</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeDesplazamiento</name>
    <message>
        <source>Desplazar la lista</source>
        <translation>목록 스크롤</translation>
    </message>
    <message>
        <source>Desplazar las bandas</source>
        <translation>밴드 스크롤</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeMenu</name>
    <message>
        <source>Abrir Zunar</source>
        <translation>Zunar 열기</translation>
    </message>
    <message>
        <source>Ajustes…</source>
        <translation>설정…</translation>
    </message>
    <message>
        <source>Apagar Zunar</source>
        <translation>Zunar 끄기</translation>
    </message>
    <message>
        <source>Encender Zunar</source>
        <translation>Zunar 켜기</translation>
    </message>
    <message>
        <source>Salir</source>
        <translation>종료</translation>
    </message>
</context>
<context>
    <name>zunar::BaseDeAudifonos</name>
    <message>
        <source>No se pudo bajar la base. Revisa la conexión.</source>
        <translation>데이터베이스를 받지 못했습니다. 연결을 확인하세요.</translation>
    </message>
</context>
<context>
    <name>zunar::BotonDeSilencio</name>
    <message>
        <source>Quitar silencio</source>
        <translation>음소거 해제</translation>
    </message>
    <message>
        <source>Silenciar</source>
        <translation>음소거</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>%1 음소거 해제</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>%1 음소거</translation>
    </message>
</context>
<context>
    <name>zunar::CabeceraDeSalida</name>
    <message>
        <source>Salida</source>
        <translation>출력</translation>
    </message>
</context>
<context>
    <name>zunar::CampoDeBusqueda</name>
    <message>
        <source>Buscar preset</source>
        <translation>프리셋 검색</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>검색</translation>
    </message>
</context>
<context>
    <name>zunar::ConsolaChica</name>
    <message>
        <source>Guardar</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>비교</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>방</translation>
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
        <translation>+1 모노</translation>
    </message>
    <message>
        <source>−1 fuera de fase</source>
        <translation>−1 역위상</translation>
    </message>
</context>
<context>
    <name>zunar::CuadroNuevo</name>
    <message>
        <source>Agregar filtro</source>
        <translation>필터 추가</translation>
    </message>
</context>
<context>
    <name>zunar::Delegado</name>
    <message>
        <source>Este escritorio no muestra el icono de Zunar en la barra. Zunar sigue sonando al cerrar esta ventana; para volver a ella, abre Zunar otra vez.</source>
        <translation>이 데스크톱은 패널에 Zunar 아이콘을 표시하지 않습니다. 이 창을 닫아도 Zunar는 계속 작동합니다. 다시 열려면 Zunar를 한 번 더 실행하세요.</translation>
    </message>
</context>
<context>
    <name>zunar::EqBarraDePanel</name>
    <message>
        <source>Cerrar</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>zunar::EqMedicion</name>
    <message>
        <source>No llegan</source>
        <translation>도달하지 않음</translation>
    </message>
</context>
<context>
    <name>zunar::EscenaDeMedicion</name>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>마이크 위치</translation>
    </message>
</context>
<context>
    <name>zunar::Fader</name>
    <message>
        <source>Volumen de %1</source>
        <translation>%1 음량</translation>
    </message>
</context>
<context>
    <name>zunar::GraficaDeBandas::Jalador</name>
    <message>
        <source>Altura de los niveladores</source>
        <translation>슬라이더 높이</translation>
    </message>
</context>
<context>
    <name>zunar::Localizacion</name>
    <message>
        <source>Graves</source>
        <translation>저음</translation>
    </message>
    <message>
        <source>Medios</source>
        <translation>중음</translation>
    </message>
    <message>
        <source>Agudos</source>
        <translation>고음</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>하이패스</translation>
    </message>
    <message>
        <source>Pico</source>
        <translation>피크</translation>
    </message>
    <message>
        <source>Shelf bajo</source>
        <translation>로우 셸프</translation>
    </message>
    <message>
        <source>Shelf alto</source>
        <translation>하이 셸프</translation>
    </message>
    <message>
        <source>Paso-bajos</source>
        <translation>로우패스</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>플랫</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>음악</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>음성</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>영화</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>게임</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>야간</translation>
    </message>
    <message>
        <source>Claridad</source>
        <translation>선명하게</translation>
    </message>
    <message>
        <source>Discoteca</source>
        <translation>클럽</translation>
    </message>
</context>
<context>
    <name>zunar::Medicion</name>
    <message>
        <source>No hay micrófono conectado.</source>
        <translation>연결된 마이크가 없습니다.</translation>
    </message>
    <message>
        <source>El micrófono no dejó escuchar.</source>
        <translation>마이크로 들을 수 없었습니다.</translation>
    </message>
    <message>
        <source>Hay demasiado ruido en el cuarto: ni al volumen máximo que me permito ponerme por encima.</source>
        <translation>방이 너무 시끄럽습니다. 허용된 최대 음량으로도 소음을 넘지 못합니다.</translation>
    </message>
    <message>
        <source>Mandé ruido rosa por tus bocinas y el micrófono no notó la diferencia. Revisa que no estén silenciadas y que el volumen no esté al mínimo.</source>
        <translation>스피커로 핑크 노이즈를 보냈지만 마이크가 차이를 감지하지 못했습니다. 음소거가 아닌지, 음량이 최소가 아닌지 확인하세요.</translation>
    </message>
    <message>
        <source>No se pudo sacar el tono por esa salida.</source>
        <translation>그 출력으로 톤을 낼 수 없었습니다.</translation>
    </message>
    <message>
        <source>el micrófono</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source> no manda señal. Si tiene botón de silencio, tócalo; si no, elige otro micrófono y vuelve a intentar.</source>
        <translation> 에서 신호가 없습니다. 음소거 버튼이 있으면 누르고, 없으면 다른 마이크를 골라 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen</name>
    <message>
        <source>Volumen</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>se ajusta solo, 20 dB sobre el ruido</source>
        <translation>자동 조정, 소음보다 20dB 위</translation>
    </message>
    <message>
        <source>Tope del volumen de medición</source>
        <translation>측정 음량 상한</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen::Pista</name>
    <message>
        <source>tope </source>
        <translation>상한 </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>복귀: </translation>
    </message>
</context>
<context>
    <name>zunar::ModeloDeReglas</name>
    <message>
        <source>entra una llamada → </source>
        <translation>통화 시작 → </translation>
    </message>
    <message>
        <source>al colgar, vuelve a </source>
        <translation>통화 종료 시 복귀: </translation>
    </message>
    <message>
        <source>al colgar, vuelve</source>
        <translation>통화 종료 시 복귀</translation>
    </message>
    <message>
        <source>suena </source>
        <translation>재생 중: </translation>
    </message>
    <message>
        <source>es de noche (</source>
        <translation>야간 (</translation>
    </message>
    <message>
        <source>cuando suene</source>
        <translation>재생 시</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>지금 적용 중</translation>
    </message>
    <message>
        <source>no manda</source>
        <translation>우선 아님</translation>
    </message>
    <message>
        <source>es de noche</source>
        <translation>야간입니다</translation>
    </message>
    <message>
        <source>Su curva</source>
        <translation>전용 커브</translation>
    </message>
    <message>
        <source>No cambiar</source>
        <translation>바꾸지 않음</translation>
    </message>
    <message>
        <source>El último que usé</source>
        <translation>마지막으로 쓴 것</translation>
    </message>
    <message>
        <source>medición · </source>
        <translation>측정 · </translation>
    </message>
    <message>
        <source>curva de audífonos · </source>
        <translation>헤드폰 커브 · </translation>
    </message>
    <message>
        <source>propio</source>
        <translation>직접 만듦</translation>
    </message>
    <message>
        <source>Al conectar los </source>
        <translation>연결 시: </translation>
    </message>
    <message>
        <source>punto de partida</source>
        <translation>시작 설정</translation>
    </message>
    <message>
        <source>lo que dejaste puesto con ellos</source>
        <translation>지난번 쓰던 설정</translation>
    </message>
    <message>
        <source>se queda el preset que haya</source>
        <translation>현재 프리셋 유지</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>프로필 사용</translation>
    </message>
    <message>
        <source>de noche</source>
        <translation>야간</translation>
    </message>
    <message>
        <source>en una llamada</source>
        <translation>통화 중</translation>
    </message>
    <message>
        <source>cuando suene </source>
        <translation>재생 시: </translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>변경 없음</translation>
    </message>
    <message>
        <source>de fábrica · corta graves</source>
        <translation>기본 · 저음 줄임</translation>
    </message>
    <message>
        <source>con el micrófono abierto, o Teams y Zoom sonando</source>
        <translation>마이크 사용 중이거나 Teams, Zoom 재생 중</translation>
    </message>
    <message>
        <source>bajando </source>
        <translation>피크를 </translation>
    </message>
    <message>
        <source> dB de picos</source>
        <translation> dB 낮추는 중</translation>
    </message>
    <message>
        <source>escuchando</source>
        <translation>듣는 중</translation>
    </message>
    <message>
        <source> se pone solo ahí</source>
        <translation> 이(가) 그곳에 자동 적용</translation>
    </message>
    <message>
        <source> se pone en su salida</source>
        <translation> 이(가) 해당 출력에 적용</translation>
    </message>
    <message>
        <source>sube en 3 s hasta donde estaba</source>
        <translation>3초에 걸쳐 원래대로</translation>
    </message>
    <message>
        <source>vuelve de golpe</source>
        <translation>즉시 복귀</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>회의로 간주</translation>
    </message>
    <message>
        <source>cuando hacen ruido</source>
        <translation>소리가 날 때</translation>
    </message>
    <message>
        <source>base apagada</source>
        <translation>기본 끔</translation>
    </message>
    <message>
        <source>no cambia</source>
        <translation>바뀌지 않음</translation>
    </message>
    <message>
        <source>base: </source>
        <translation>기본: </translation>
    </message>
    <message>
        <source>base</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>el último que usé: </source>
        <translation>마지막 사용: </translation>
    </message>
    <message>
        <source>el último que usé</source>
        <translation>마지막 사용</translation>
    </message>
    <message>
        <source>suena · baja al </source>
        <translation>재생 중 · 음량 </translation>
    </message>
    <message>
        <source>suena · sin regla</source>
        <translation>재생 중 · 규칙 없음</translation>
    </message>
    <message>
        <source>suena · regla </source>
        <translation>재생 중 · 규칙 </translation>
    </message>
    <message>
        <source>suena · no manda</source>
        <translation>재생 중 · 우선 아님</translation>
    </message>
    <message>
        <source>suena · regla apagada</source>
        <translation>재생 중 · 규칙 꺼짐</translation>
    </message>
    <message>
        <source>Es de noche</source>
        <translation>야간</translation>
    </message>
    <message>
        <source>regla </source>
        <translation>규칙 </translation>
    </message>
    <message>
        <source>en llamada · regla 1</source>
        <translation>통화 중 · 규칙 1</translation>
    </message>
    <message>
        <source>Nadie en llamada</source>
        <translation>통화 없음</translation>
    </message>
    <message>
        <source>si entra una, </source>
        <translation>통화가 오면 </translation>
    </message>
    <message>
        <source> encima</source>
        <translation> 적용</translation>
    </message>
    <message>
        <source> conectados</source>
        <translation> 연결됨</translation>
    </message>
    <message>
        <source>Alguien</source>
        <translation>누군가</translation>
    </message>
    <message>
        <source> en llamada</source>
        <translation> 통화 중</translation>
    </message>
    <message>
        <source>Suena </source>
        <translation>재생 중: </translation>
    </message>
    <message>
        <source>la base de la salida: nada manda encima</source>
        <translation>출력 기본값: 우선하는 것 없음</translation>
    </message>
    <message>
        <source>nada aplica: se queda el perfil de ahora</source>
        <translation>해당 없음: 현재 프로필 유지</translation>
    </message>
    <message>
        <source> encima de la base </source>
        <translation> 기본값 위에 </translation>
    </message>
    <message>
        <source>regla 1</source>
        <translation>규칙 1</translation>
    </message>
    <message>
        <source>; al colgar, </source>
        <translation>; 통화 종료 시 </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>복귀: </translation>
    </message>
    <message>
        <source>vuelve</source>
        <translation>복귀</translation>
    </message>
    <message>
        <source>: suena </source>
        <translation>: 재생 중 </translation>
    </message>
    <message>
        <source>; la noche no le gana</source>
        <translation>; 야간보다 우선</translation>
    </message>
    <message>
        <source>: es de noche y nada más suena</source>
        <translation>: 야간이며 다른 재생 없음</translation>
    </message>
</context>
<context>
    <name>zunar::ModeloDelRiel</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1Hz</translation>
    </message>
    <message>
        <source>Audífonos</source>
        <translation>헤드폰</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>스피커</translation>
    </message>
    <message>
        <source>Margen · bájalo</source>
        <translation>헤드룸 · 낮추세요</translation>
    </message>
    <message>
        <source>Margen · auto</source>
        <translation>헤드룸 · 자동</translation>
    </message>
    <message>
        <source>Margen · manual</source>
        <translation>헤드룸 · 수동</translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>측정됨</translation>
    </message>
    <message>
        <source>AL MEDIR</source>
        <translation>측정 시</translation>
    </message>
    <message>
        <source>actuando</source>
        <translation>작동 중</translation>
    </message>
    <message>
        <source>siempre</source>
        <translation>항상</translation>
    </message>
</context>
<context>
    <name>zunar::ModuloCuarto</name>
    <message>
        <source>Ver la medición</source>
        <translation>측정 보기</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>방 측정</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>방</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1dB</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>측정 안 함</translation>
    </message>
    <message>
        <source>dB · ANTES %1</source>
        <translation>dB · 이전 %1</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>이 방은 아직 측정하지 않았습니다</translation>
    </message>
    <message>
        <source>Lo que suena es una suposición sobre un cuarto que nadie midió.</source>
        <translation>지금 소리는 아무도 측정하지 않은 방에 대한 추측입니다.</translation>
    </message>
</context>
<context>
    <name>zunar::MotorDeAudio::Falla</name>
    <message>
        <source>permiso de captura negado </source>
        <translation>캡처 권한 거부됨 </translation>
    </message>
    <message>
        <source>no se pudo crear el tap </source>
        <translation>캡처를 만들 수 없음 </translation>
    </message>
    <message>
        <source>no se pudo crear el agregado </source>
        <translation>집합 장치를 만들 수 없음 </translation>
    </message>
    <message>
        <source>el tap no declaró formato</source>
        <translation>캡처가 형식을 알리지 않음</translation>
    </message>
    <message>
        <source>no hay aparato de salida</source>
        <translation>출력 장치가 없음</translation>
    </message>
    <message>
        <source>no arrancó el procesamiento del audio </source>
        <translation>오디오 처리가 시작되지 않았습니다 </translation>
    </message>
</context>
<context>
    <name>zunar::Popover</name>
    <message>
        <source>Apagar Zunar</source>
        <translation>Zunar 끄기</translation>
    </message>
    <message>
        <source>Abrir Zunar</source>
        <translation>Zunar 열기</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>·</source>
        <translation>·</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>재생 중인 소리 녹음</translation>
    </message>
    <message>
        <source>Ver el sonido</source>
        <translation>소리 보기</translation>
    </message>
    <message>
        <source>Más herramientas</source>
        <translation>도구 더 보기</translation>
    </message>
    <message>
        <source>Siempre</source>
        <translation>항상</translation>
    </message>
    <message>
        <source>Solo ahora</source>
        <translation>이번만</translation>
    </message>
    <message>
        <source>Tono de prueba</source>
        <translation>테스트 톤</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>라우드니스</translation>
    </message>
    <message>
        <source>Dos salidas</source>
        <translation>두 출력</translation>
    </message>
</context>
<context>
    <name>zunar::Regleta</name>
    <message>
        <source>Oír sin ecualizar</source>
        <translation>EQ 없이 듣기</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>프리셋으로 저장</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>음량</translation>
    </message>
</context>
<context>
    <name>zunar::Riel</name>
    <message>
        <source>Nivel</source>
        <translation>레벨</translation>
    </message>
    <message>
        <source>Cadena</source>
        <translation>체인</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>Margen</source>
        <translation>헤드룸</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>하이패스</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>보정</translation>
    </message>
    <message>
        <source>Limitador</source>
        <translation>리미터</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionAutoajuste</name>
    <message>
        <source>Audífonos</source>
        <translation>헤드폰</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>스피커</translation>
    </message>
    <message>
        <source>Cámara</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Integrado</source>
        <translation>내장</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>De medición</source>
        <translation>측정용</translation>
    </message>
    <message>
        <source>Se apaga arriba de 6 kHz: las dos bandas de arriba quedan mudas.</source>
        <translation>6kHz 이상은 잡지 못해 위쪽 두 밴드가 비게 됩니다.</translation>
    </message>
    <message>
        <source>Sirve; el suelo de ruido es alto en los graves.</source>
        <translation>쓸 만하지만 저음의 노이즈가 높습니다.</translation>
    </message>
    <message>
        <source>Da la curva completa hasta 20 kHz.</source>
        <translation>20kHz까지 전체 커브를 얻습니다.</translation>
    </message>
    <message>
        <source>Calibrado: lo que lee es lo que hay.</source>
        <translation>보정됨: 읽은 값이 실제 값입니다.</translation>
    </message>
    <message>
        <source>con curva</source>
        <translation>커브 있음</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>측정 안 함</translation>
    </message>
    <message>
        <source>Sin micrófono</source>
        <translation>마이크 없음</translation>
    </message>
    <message>
        <source>no hay ninguno conectado</source>
        <translation>연결된 것 없음</translation>
    </message>
    <message>
        <source>el único</source>
        <translation>유일한 마이크</translation>
    </message>
    <message>
        <source>el mejor de %1</source>
        <translation>%1개 중 최고</translation>
    </message>
    <message>
        <source>DE MEDICIÓN</source>
        <translation>측정용</translation>
    </message>
    <message>
        <source>Sin medir todavía</source>
        <translation>아직 측정하지 않음</translation>
    </message>
    <message>
        <source>La primera medición se guarda al terminar.</source>
        <translation>첫 측정은 끝나면 저장됩니다.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1 posiciones · %2</source>
        <translation>%1곳 · %2</translation>
    </message>
    <message>
        <source>sin nombre todavía</source>
        <translation>아직 이름 없음</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Equipo</source>
        <translation>기기</translation>
    </message>
    <message>
        <source>Lo que va a sonar y lo que va a oír. Se recuerda para la próxima vez.</source>
        <translation>소리를 낼 기기와 들을 기기. 다음을 위해 기억됩니다.</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>Puedes cambiar los dos desde el paso 4 sin volver aquí.</source>
        <translation>둘 다 4단계에서 바꿀 수 있어 여기로 돌아올 필요가 없습니다.</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>이 컴퓨터의 모든 출력</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>se pide al empezar · solo 24 s</source>
        <translation>시작할 때 요청 · 24초만</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>거부됨</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>허용 안 함</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>권한 주기</translation>
    </message>
    <message>
        <source>lo que suene se pausa y vuelve al terminar</source>
        <translation>재생 중인 소리는 멈췄다가 끝나면 다시 재생됩니다</translation>
    </message>
    <message>
        <source>%1 se pausa solo y vuelve al terminar</source>
        <translation>%1은(는) 자동으로 멈췄다가 끝나면 다시 재생됩니다</translation>
    </message>
    <message>
        <source>%1 está sonando: páusalo antes de empezar</source>
        <translation>%1이(가) 재생 중입니다. 시작 전에 일시정지하세요</translation>
    </message>
    <message>
        <source>Silencio</source>
        <translation>무음</translation>
    </message>
    <message>
        <source>1.5 s · el ruido del cuarto</source>
        <translation>1.5초 · 방 소음</translation>
    </message>
    <message>
        <source>Nivel</source>
        <translation>레벨</translation>
    </message>
    <message>
        <source>hasta %1 %</source>
        <translation>최대 %1%</translation>
    </message>
    <message>
        <source>Posiciones</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>3 × 4 s de ruido rosa</source>
        <translation>핑크 노이즈 4초 × 3</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>결과</translation>
    </message>
    <message>
        <source>se aplica y se guarda</source>
        <translation>적용 후 저장</translation>
    </message>
    <message>
        <source>%1 coeficientes · %2 Hz · sin retardo</source>
        <translation>계수 %1개 · %2Hz · 지연 없음</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>¿Ya mediste con otra cosa?</source>
        <translation>다른 도구로 이미 측정했나요?</translation>
    </message>
    <message>
        <source>Carga el impulso de REW, Acourate o tu instalador. WAV, AIFF o CAF.</source>
        <translation>REW, Acourate 또는 설치 업체의 임펄스를 불러옵니다. WAV, AIFF 또는 CAF.</translation>
    </message>
    <message>
        <source>Elegir archivo…</source>
        <translation>파일 선택…</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>Se piden cuando hacen falta, nunca al arrancar.</source>
        <translation>필요할 때만 요청하고 시작할 때는 묻지 않습니다.</translation>
    </message>
    <message>
        <source>Para oír el cuarto. Solo durante la medición; después se suelta.</source>
        <translation>방 소리를 듣기 위해. 측정 중에만 쓰고 그 후 해제합니다.</translation>
    </message>
    <message>
        <source>Audio del sistema</source>
        <translation>시스템 오디오</translation>
    </message>
    <message>
        <source>Es lo que ecualiza: Zunar toma el audio de las apps antes de que suene, sin grabar nada.</source>
        <translation>이퀄라이즈 대상입니다. Zunar는 앱 오디오를 재생 전에 받아오며 아무것도 녹음하지 않습니다.</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Sin micrófono el ecualizador funciona igual.</source>
        <translation>마이크 없이도 이퀄라이저는 똑같이 작동합니다.</translation>
    </message>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>마이크 위치</translation>
    </message>
    <message>
        <source>tres posiciones · 4 s cada una</source>
        <translation>세 위치 · 각 4초</translation>
    </message>
    <message>
        <source>El micrófono va donde está tu cabeza cuando trabajas, a la altura del oído.</source>
        <translation>마이크는 작업할 때 머리가 있는 곳, 귀 높이에 둡니다.</translation>
    </message>
    <message>
        <source>Cómo se mide</source>
        <translation>측정 방법</translation>
    </message>
    <message>
        <source>Un minuto. Lo único que haces tú es moverte dos veces.</source>
        <translation>1분이면 됩니다. 두 번 움직이기만 하면 됩니다.</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas</source>
        <translation>작업하는 자리에 앉기</translation>
    </message>
    <message>
        <source>la primera posición es la tuya; luego medio metro a cada lado</source>
        <translation>첫 위치는 내 자리, 그다음 양옆으로 50cm씩</translation>
    </message>
    <message>
        <source>Nada más sonando</source>
        <translation>다른 소리는 끄기</translation>
    </message>
    <message>
        <source>Ventanas cerradas, sin ventilador</source>
        <translation>창문 닫고 선풍기 끄기</translation>
    </message>
    <message>
        <source>el ruido del cuarto se mide en el primer segundo y medio</source>
        <translation>방 소음은 처음 1.5초 동안 측정합니다</translation>
    </message>
    <message>
        <source>Este paso no vuelve a salir; queda en el paso 4 como recordatorio.</source>
        <translation>이 단계는 다시 나오지 않으며 4단계에 안내로 남습니다.</translation>
    </message>
    <message>
        <source>Listo para medir</source>
        <translation>측정 준비 완료</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas; el micrófono a la altura del oído.</source>
        <translation>작업 자리에 앉고 마이크는 귀 높이에.</translation>
    </message>
    <message>
        <source>Empezar a medir</source>
        <translation>측정 시작</translation>
    </message>
    <message>
        <source>Si mueves las bocinas, vuelve a medir.</source>
        <translation>스피커를 옮기면 다시 측정하세요.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Fase</source>
        <translation>단계</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>방</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>se pausa sola</source>
        <translation>자동으로 멈춤</translation>
    </message>
    <message>
        <source>páusala tú</source>
        <translation>직접 멈추세요</translation>
    </message>
    <message>
        <source>Están sonando %1 apps</source>
        <translation>앱 %1개가 재생 중</translation>
    </message>
    <message>
        <source>Está sonando %1</source>
        <translation>%1 재생 중</translation>
    </message>
    <message>
        <source>Medir encima de música no da un resultado peor: da uno falso.</source>
        <translation>음악 위에서 측정하면 결과가 나빠지는 게 아니라 틀립니다.</translation>
    </message>
    <message>
        <source>Arranca solo en cuanto haya silencio.</source>
        <translation>조용해지면 자동으로 시작합니다.</translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene; se pausa y vuelve al terminar.</source>
        <translation>%1이(가) 재생되는 동안은 시작하지 않습니다. 멈췄다가 끝나면 다시 재생됩니다.</translation>
    </message>
    <message>
        <source>%1…</source>
        <translation>%1…</translation>
    </message>
    <message>
        <source>Ahora… midiendo</source>
        <translation>측정 중…</translation>
    </message>
    <message>
        <source>Sigue sonando · pausar otra vez</source>
        <translation>아직 재생 중 · 다시 멈추기</translation>
    </message>
    <message>
        <source>Pausar %1 y medir</source>
        <translation>%1 멈추고 측정</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>재생 중</translation>
    </message>
    <message>
        <source>Fuente</source>
        <translation>소스</translation>
    </message>
    <message>
        <source>— · en espera</source>
        <translation>— · 대기 중</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Muévete medio metro a la izquierda</source>
        <translation>왼쪽으로 50cm 이동하세요</translation>
    </message>
    <message>
        <source>Muévete medio metro a la derecha</source>
        <translation>오른쪽으로 50cm 이동하세요</translation>
    </message>
    <message>
        <source>Nada arranca hasta que avises. Toma %1 de 3 lista.</source>
        <translation>알려 주기 전에는 시작하지 않습니다. 3회 중 %1회 완료.</translation>
    </message>
    <message>
        <source>toma %1 de 3 lista</source>
        <translation>3회 중 %1회 완료</translation>
    </message>
    <message>
        <source>· se queda</source>
        <translation>· 유지</translation>
    </message>
    <message>
        <source>Ya no hace falta el permiso: solo ponte en la nueva posición.</source>
        <translation>권한은 더 필요 없습니다. 새 위치로 옮기기만 하세요.</translation>
    </message>
    <message>
        <source>Listo, ya estoy</source>
        <translation>됐어요, 옮겼습니다</translation>
    </message>
    <message>
        <source>no se pudo</source>
        <translation>실패</translation>
    </message>
    <message>
        <source>Cambia el micrófono en el paso 4 o en Equipo.</source>
        <translation>마이크는 4단계나 기기에서 바꾸세요.</translation>
    </message>
    <message>
        <source>Nada se guardó. Se puede volver a intentar las veces que haga falta.</source>
        <translation>아무것도 저장되지 않았습니다. 몇 번이든 다시 시도할 수 있습니다.</translation>
    </message>
    <message>
        <source>Volver a intentar</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Quédate quieto y no hables</source>
        <translation>움직이거나 말하지 마세요</translation>
    </message>
    <message>
        <source>Ruido rosa por tus %1; el micrófono oye lo que regresa el cuarto.</source>
        <translation>%1(으)로 핑크 노이즈를 내고 방에서 돌아오는 소리를 마이크로 듣습니다.</translation>
    </message>
    <message>
        <source>oyendo el cuarto…</source>
        <translation>방 소리를 듣는 중…</translation>
    </message>
    <message>
        <source>subiendo el volumen · %1</source>
        <translation>음량 올리는 중 · %1</translation>
    </message>
    <message>
        <source>midiendo… · %1 s</source>
        <translation>측정 중… · %1초</translation>
    </message>
    <message>
        <source>arrancando…</source>
        <translation>시작 중…</translation>
    </message>
    <message>
        <source>· tope %1 %</source>
        <translation>· 상한 %1%</translation>
    </message>
    <message>
        <source>%1, tal cual lo oye.</source>
        <translation>%1이(가) 듣는 그대로.</translation>
    </message>
    <message>
        <source>Micrófono del equipo</source>
        <translation>내장 마이크</translation>
    </message>
    <message>
        <source>%1 dB sobre el ruido</source>
        <translation>소음보다 %1dB 위</translation>
    </message>
    <message>
        <source>%1 dB · BIEN</source>
        <translation>%1dB · 좋음</translation>
    </message>
    <message>
        <source>%1 dB · JUSTO</source>
        <translation>%1dB · 빠듯함</translation>
    </message>
    <message>
        <source>los graves</source>
        <translation>저음</translation>
    </message>
    <message>
        <source>los medios</source>
        <translation>중음</translation>
    </message>
    <message>
        <source>los agudos</source>
        <translation>고음</translation>
    </message>
    <message>
        <source>Tu cuarto estaba metiendo %1 dB de más en %2</source>
        <translation>방이 %2을(를) %1dB 더 키우고 있었습니다</translation>
    </message>
    <message>
        <source>A tu cuarto le faltaban %1 dB en %2</source>
        <translation>방에서 %2이(가) %1dB 부족했습니다</translation>
    </message>
    <message>
        <source>Tu cuarto ya estaba bastante parejo</source>
        <translation>방은 이미 꽤 고른 편이었습니다</translation>
    </message>
    <message>
        <source>Lo que tus bocinas no pueden dar, no se lo pedí. Encima de esto va tu perfil: si quieres más graves, súbelos en Música, no aquí.</source>
        <translation>스피커가 낼 수 없는 소리는 요구하지 않았습니다. 그 위에 프로필이 적용됩니다. 저음을 더 원하면 여기가 아니라 음악에서 올리세요.</translation>
    </message>
    <message>
        <source>Corté %1 dB</source>
        <translation>%1dB 줄임</translation>
    </message>
    <message>
        <source>realcé %1</source>
        <translation>%1 올림</translation>
    </message>
    <message>
        <source>Casi no hubo que tocar nada.</source>
        <translation>거의 손댈 필요가 없었습니다.</translation>
    </message>
    <message>
        <source> y </source>
        <translation> 및 </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Es cancelación, no falta de graves: realzarlo no lo llena.</source>
        <translation>저음 부족이 아니라 상쇄입니다. 올려도 채워지지 않습니다.</translation>
    </message>
    <message>
        <source>Corregido</source>
        <translation>보정됨</translation>
    </message>
    <message>
        <source>Modo del cuarto en %1</source>
        <translation>%1 룸 모드</translation>
    </message>
    <message>
        <source>Sube %1 dB ahí. Lo bajé %2.</source>
        <translation>그곳에서 %1dB 올라갑니다. %2 낮췄습니다.</translation>
    </message>
    <message>
        <source>No se toca</source>
        <translation>손대지 않음</translation>
    </message>
    <message>
        <source>Hoyo en %1</source>
        <translation>%1 딥</translation>
    </message>
    <message>
        <source>Límite medido</source>
        <translation>측정된 한계</translation>
    </message>
    <message>
        <source>Tus %1 se rinden en %2 Hz</source>
        <translation>%1은(는) %2Hz에서 한계입니다</translation>
    </message>
    <message>
        <source>Bocinas de prueba</source>
        <translation>테스트 스피커</translation>
    </message>
    <message>
        <source>Puse un filtro, no un realce.</source>
        <translation>부스트가 아니라 필터를 넣었습니다.</translation>
    </message>
    <message>
        <source>Sin picos que corregir</source>
        <translation>보정할 피크 없음</translation>
    </message>
    <message>
        <source>Nada se salía más de 2 dB del objetivo.</source>
        <translation>목표에서 2dB 넘게 벗어난 곳이 없습니다.</translation>
    </message>
    <message>
        <source>Le di %1 dB; más sería forzar la bocina.</source>
        <translation>%1dB 올렸습니다. 더 올리면 스피커에 무리입니다.</translation>
    </message>
    <message>
        <source>Rellenado</source>
        <translation>채움</translation>
    </message>
    <message>
        <source>Faltaban %1 dB; los puse.</source>
        <translation>%1dB 부족해서 채웠습니다.</translation>
    </message>
    <message>
        <source>Sin hoyos</source>
        <translation>딥 없음</translation>
    </message>
    <message>
        <source>Nada se hundía</source>
        <translation>꺼진 곳 없음</translation>
    </message>
    <message>
        <source>Ninguna banda quedó más de 2 dB por debajo.</source>
        <translation>2dB 넘게 낮은 밴드가 없습니다.</translation>
    </message>
    <message>
        <source>No se corrigen: lo que se midió ahí es el cuarto callado.</source>
        <translation>보정하지 않습니다. 그곳에서 측정된 것은 조용한 방입니다.</translation>
    </message>
    <message>
        <source>Sin señal</source>
        <translation>신호 없음</translation>
    </message>
    <message>
        <source>Tus bocinas llegan hasta abajo</source>
        <translation>스피커가 가장 낮은 음까지 냅니다</translation>
    </message>
    <message>
        <source>No hizo falta cortar nada.</source>
        <translation>줄일 필요가 없었습니다.</translation>
    </message>
    <message>
        <source>La distorsión sube arriba de 84 dB — el volumen se topa ahí solo.</source>
        <translation>84dB를 넘으면 왜곡이 커져 음량이 거기서 자동으로 멈춥니다.</translation>
    </message>
    <message>
        <source>todas las bandas con señal</source>
        <translation>모든 밴드에 신호 있음</translation>
    </message>
    <message>
        <source>%1 sin señal suficiente, sin tocar</source>
        <translation>%1 신호 부족, 손대지 않음</translation>
    </message>
    <message>
        <source>Así suena sin Zunar · volver</source>
        <translation>Zunar 없이 들리는 소리 · 돌아가기</translation>
    </message>
    <message>
        <source>Comparar con y sin</source>
        <translation>켜고 끄고 비교</translation>
    </message>
    <message>
        <source>±%1</source>
        <translation>±%1</translation>
    </message>
    <message>
        <source>dB · ANTES ±%1</source>
        <translation>dB · 이전 ±%1</translation>
    </message>
    <message>
        <source>Con Zunar</source>
        <translation>Zunar 사용</translation>
    </message>
    <message>
        <source>Lo que midió</source>
        <translation>측정값</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>목표</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>버리기</translation>
    </message>
    <message>
        <source>Guardar para estas bocinas</source>
        <translation>이 스피커용으로 저장</translation>
    </message>
    <message>
        <source>ANTES ±%1</source>
        <translation>이전 ±%1</translation>
    </message>
    <message>
        <source>Sin nombre</source>
        <translation>이름 없음</translation>
    </message>
    <message>
        <source> · puesta</source>
        <translation> · 적용됨</translation>
    </message>
    <message>
        <source> · preset</source>
        <translation> · 프리셋</translation>
    </message>
    <message>
        <source>Ver la medición</source>
        <translation>측정 보기</translation>
    </message>
    <message>
        <source>Nombrar</source>
        <translation>이름 붙이기</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>지금 사용</translation>
    </message>
    <message>
        <source>Renombrar</source>
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>Todos los presets</source>
        <translation>모든 프리셋</translation>
    </message>
    <message>
        <source>Mediciones</source>
        <translation>측정</translation>
    </message>
    <message>
        <source>con estas bocinas</source>
        <translation>이 스피커로</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>이 방은 아직 측정하지 않았습니다</translation>
    </message>
    <message>
        <source>Cada medición se guarda al terminar, con nombre o sin él. Nada se pierde al cerrar la app.</source>
        <translation>측정은 끝날 때마다 이름 유무와 상관없이 저장됩니다. 앱을 닫아도 사라지지 않습니다.</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>측정</translation>
    </message>
    <message>
        <source>Donde te sientas</source>
        <translation>앉는 자리</translation>
    </message>
    <message>
        <source>Medio metro a la izquierda</source>
        <translation>왼쪽으로 50cm</translation>
    </message>
    <message>
        <source>Medio metro a la derecha</source>
        <translation>오른쪽으로 50cm</translation>
    </message>
    <message>
        <source>No hay micrófono</source>
        <translation>마이크 없음</translation>
    </message>
    <message>
        <source>No te oigo</source>
        <translation>들리지 않습니다</translation>
    </message>
    <message>
        <source>No pude sacar el sonido</source>
        <translation>소리를 낼 수 없었습니다</translation>
    </message>
    <message>
        <source>No oigo tus bocinas</source>
        <translation>스피커 소리가 들리지 않습니다</translation>
    </message>
    <message>
        <source>Hay mucho ruido</source>
        <translation>소음이 너무 큽니다</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>날짜 없음</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>오늘 측정</translation>
    </message>
    <message>
        <source>hoy %1</source>
        <translation>오늘 %1</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>어제 측정</translation>
    </message>
    <message>
        <source>ayer %1</source>
        <translation>어제 %1</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>%1일 전 측정</translation>
    </message>
    <message>
        <source>hace %1 días</source>
        <translation>%1일 전</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>데스크톱 설정 열기</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio. Se pausan solas y vuelven al terminar.</source>
        <translation>완전히 조용해야 측정됩니다. 모두 자동으로 멈췄다가 끝나면 다시 재생됩니다.</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio: páusalas tú.</source>
        <translation>완전히 조용해야 측정됩니다. 직접 멈추세요.</translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n개 연결됨</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entradas</source>
        <translation>
            <numerusform>입력 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bandas no se levantaron sobre el ruido</source>
        <translation>
            <numerusform>밴드 %n개가 소음보다 높지 않았습니다</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>%n개월 전 측정</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hace %n meses</source>
        <translation>
            <numerusform>%n개월 전</numerusform>
        </translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene: páusala tú y arranca en cuanto calle.</source>
        <translation>%1이(가) 재생되는 동안은 시작하지 않습니다. 직접 멈추면 조용해지는 대로 시작합니다.</translation>
    </message>
    <message>
        <source>Sigue sonando · probar otra vez</source>
        <translation>아직 재생 중 · 다시 시도</translation>
    </message>
    <message>
        <source>Ya las pausé · medir</source>
        <translation>멈췄어요 · 측정</translation>
    </message>
    <message>
        <source>Ya la pausé · medir</source>
        <translation>멈췄어요 · 측정</translation>
    </message>
    <message>
        <source>Pausarlas y medir</source>
        <translation>멈추고 측정</translation>
    </message>
    <message>
        <source>Pausar %1 apps y medir</source>
        <translation>앱 %1개 멈추고 측정</translation>
    </message>
    <message>
        <source>Pico en %1</source>
        <translation>%1 피크</translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. Una se pausa sola; las %n restantes, tú.</source>
        <translation>
            <numerusform>완전히 조용해야 측정됩니다. 하나는 자동으로 멈추고 나머지 %n개는 직접 멈추세요.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. %1 se pausan solas; las %n restantes, tú.</source>
        <translation>
            <numerusform>완전히 조용해야 측정됩니다. %1개는 자동으로 멈추고 나머지 %n개는 직접 멈추세요.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::SeccionEcualizador</name>
    <message>
        <source>Todos</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>+%1 más</source>
        <translation>+%1개 더</translation>
    </message>
    <message>
        <source>Ocultar el riel</source>
        <translation>레일 숨기기</translation>
    </message>
    <message>
        <source>Rango</source>
        <translation>범위</translation>
    </message>
    <message>
        <source>va con el preset</source>
        <translation>프리셋에 포함</translation>
    </message>
    <message>
        <source>Sin</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>부드럽게</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>야간</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>encima de las 32 bandas</source>
        <translation>32밴드 위에</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>비교</translation>
    </message>
    <message>
        <source>Mostrar el riel</source>
        <translation>레일 보기</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>32 bandas</source>
        <translation>32밴드</translation>
    </message>
    <message>
        <source>Paramétrico</source>
        <translation>파라메트릭</translation>
    </message>
    <message>
        <source>Con %1</source>
        <translation>%1 사용</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionVolumen</name>
    <message>
        <source>Suelta aquí</source>
        <translation>여기에 놓기</translation>
    </message>
    <message>
        <source>La app manda aquí su audio y alguien lo está grabando o compartiendo: Zunar no lo toca.</source>
        <translation>앱이 오디오를 이곳으로 보내고 누군가 녹음 또는 공유 중입니다. Zunar는 건드리지 않습니다.</translation>
    </message>
    <message>
        <source>El perfil de %1</source>
        <translation>%1의 프로필</translation>
    </message>
    <message>
        <source>Suelta aquí para que salga por ella.</source>
        <translation>여기에 놓으면 이 출력으로 나갑니다.</translation>
    </message>
    <message>
        <source>Conectada, sin apps. Arrastra una aquí.</source>
        <translation>연결됨, 앱 없음. 여기로 끌어오세요.</translation>
    </message>
    <message>
        <source>volumen fijo</source>
        <translation>고정 음량</translation>
    </message>
    <message>
        <source>volumen</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>lo elige la app que suena aquí</source>
        <translation>여기서 재생 중인 앱이 선택</translation>
    </message>
    <message>
        <source>fijo en %1</source>
        <translation>%1(으)로 고정</translation>
    </message>
    <message>
        <source>Perfil de %1</source>
        <translation>%1 프로필</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>음악</translation>
    </message>
    <message>
        <source>Sin tocar</source>
        <translation>손대지 않음</translation>
    </message>
    <message>
        <source>Este equipo</source>
        <translation>이 컴퓨터</translation>
    </message>
    <message>
        <source>fijo en esta salida</source>
        <translation>이 출력에 고정</translation>
    </message>
    <message>
        <source>porque %1</source>
        <translation>이유: %1</translation>
    </message>
    <message>
        <source>igual que este equipo</source>
        <translation>이 컴퓨터와 동일</translation>
    </message>
    <message>
        <source>Todas al mismo nivel percibido. El fader pasa a ser un desvío.</source>
        <translation>모두 같은 체감 레벨로. 페이더는 편차가 됩니다.</translation>
    </message>
    <message>
        <source>Cada app a su nivel y por la salida que quieras. Arrastra una a otro grupo para cambiarla.</source>
        <translation>앱마다 레벨과 출력을 원하는 대로. 다른 그룹으로 끌면 바뀝니다.</translation>
    </message>
    <message>
        <source>%1 salidas · %2 apps</source>
        <translation>출력 %1개 · 앱 %2개</translation>
    </message>
    <message>
        <source>%1 apps · %2 sonando</source>
        <translation>앱 %1개 · %2개 재생 중</translation>
    </message>
    <message>
        <source>%1 apps</source>
        <translation>앱 %1개</translation>
    </message>
    <message>
        <source>Cada app se mide y se lleva a la referencia. El fader es lo que le sumas o le restas tú encima.</source>
        <translation>각 앱을 측정해 기준에 맞춥니다. 페이더는 그 위에 더하거나 빼는 값입니다.</translation>
    </message>
    <message>
        <source>Cada salida suena con su propia curva y su propio volumen. El perfil es el de este equipo, salvo donde elijas otro.</source>
        <translation>출력마다 고유한 커브와 음량으로 재생합니다. 다른 것을 고르지 않으면 이 컴퓨터의 프로필을 씁니다.</translation>
    </message>
    <message>
        <source>Al 100 % no se toca nada. Una app cerrada se guarda y vuelve al abrirla; a los 30 días sin sonar, sale sola.</source>
        <translation>100%에서는 아무것도 바꾸지 않습니다. 닫은 앱은 보관되었다가 다시 열면 돌아오고, 30일 동안 소리가 없으면 자동으로 빠집니다.</translation>
    </message>
    <message>
        <source>Volumen y salida por app</source>
        <translation>앱별 음량과 출력</translation>
    </message>
    <message>
        <source>Emparejar</source>
        <translation>맞추기</translation>
    </message>
    <message>
        <source>Emparejar la sonoridad entre apps</source>
        <translation>앱 간 라우드니스 맞추기</translation>
    </message>
    <message>
        <source>Todavía no ha sonado ninguna app</source>
        <translation>아직 재생된 앱이 없습니다</translation>
    </message>
    <message>
        <source>En cuanto una suene, aparece aquí con su canal.</source>
        <translation>재생이 시작되면 채널과 함께 여기에 나타납니다.</translation>
    </message>
    <message>
        <source>Maestro</source>
        <translation>마스터</translation>
    </message>
    <message>
        <source>silenciado</source>
        <translation>음소거됨</translation>
    </message>
    <message>
        <source>Referencia</source>
        <translation>기준</translation>
    </message>
    <message>
        <source>silenciada</source>
        <translation>음소거됨</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>통화 중</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>재생 중</translation>
    </message>
    <message>
        <source>sonó hoy</source>
        <translation>오늘 재생</translation>
    </message>
    <message>
        <source>sonó ayer</source>
        <translation>어제 재생</translation>
    </message>
    <message>
        <source>sonó hace %1 días</source>
        <translation>%1일 전 재생</translation>
    </message>
    <message>
        <source>sonó el %1</source>
        <translation>%1 재생</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>측정 안 함</translation>
    </message>
    <message>
        <source>fija</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>다른 출력으로 끌어 놓기</translation>
    </message>
    <message>
        <source>Dejar esta app fuera del emparejado</source>
        <translation>이 앱은 맞추기에서 제외</translation>
    </message>
    <message>
        <source>Emparejar también esta app</source>
        <translation>이 앱도 맞추기</translation>
    </message>
    <message>
        <source>Dejar fuera a %1</source>
        <translation>%1 제외</translation>
    </message>
    <message>
        <source>Emparejar a %1</source>
        <translation>%1 맞추기</translation>
    </message>
</context>
<context>
    <name>zunar::Sistema</name>
    <message>
        <source>suena %1</source>
        <translation>%1 재생 중</translation>
    </message>
    <message>
        <source>es de noche (%1)</source>
        <translation>밤 시간 (%1)</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>앱</translation>
    </message>
    <message>
        <source>vuelve a la base de %1</source>
        <translation>%1 기본값으로 돌아감</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>%1 통화가 끝났습니다</translation>
    </message>
    <message>
        <source>Vuelve a la base de %1</source>
        <translation>%1 기본값으로 돌아갑니다</translation>
    </message>
    <message>
        <source>la llamada terminó</source>
        <translation>통화 종료</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 통화 중</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeAviso</name>
    <message>
        <source>Deshacer</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1, 작게</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>%1 통화 중에만 · 끊으면 다시 커짐</translation>
    </message>
    <message>
        <source>Como antes</source>
        <translation>이전처럼</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1, 복귀</translation>
    </message>
    <message>
        <source>subió en 3 s, un poco por debajo de lo que había</source>
        <translation>3초에 걸쳐 이전보다 조금 낮게 올렸습니다</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>음성</translation>
    </message>
    <message>
        <source>%1 entró en llamada</source>
        <translation>%1 통화 시작</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>음악</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>%1 통화가 끝났습니다</translation>
    </message>
    <message>
        <source>MODELO</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>방 측정</translation>
    </message>
    <message>
        <source>Conocemos estas bocinas: curva de fábrica puesta.</source>
        <translation>알려진 스피커입니다. 공장 커브를 적용했습니다.</translation>
    </message>
    <message>
        <source>CURVA</source>
        <translation>커브</translation>
    </message>
    <message>
        <source>Sin curva</source>
        <translation>커브 없음</translation>
    </message>
    <message>
        <source>Conectados. Se aplicó su curva medida.</source>
        <translation>연결됨. 측정한 커브를 적용했습니다.</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>EQ 없음</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>Zunar가 오디오를 가져오지 못했습니다</translation>
    </message>
    <message>
        <source>El audio sigue saliendo, pero sin ecualizar.</source>
        <translation>오디오는 계속 나오지만 이퀄라이즈되지 않습니다.</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeFiltro</name>
    <message>
        <source>MEDIDO</source>
        <translation>측정됨</translation>
    </message>
    <message>
        <source>Quitar filtro</source>
        <translation>필터 제거</translation>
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
        <translation>EQ 없음</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>측정됨</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>이퀄라이저</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>규칙</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>Autoajuste</source>
        <translation>자동 조정</translation>
    </message>
</context>
<context>
    <name>zunar::Ventanas</name>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Zunar 설정</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAjustes</name>
    <message>
        <source>Acerca de</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Buscar ahora</source>
        <translation>지금 확인</translation>
    </message>
    <message>
        <source>Buscar actualizaciones</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Una vez al día, sin mandar nada tuyo</source>
        <translation>하루 한 번, 내 정보는 보내지 않음</translation>
    </message>
    <message>
        <source>Hay una versión nueva: </source>
        <translation>새 버전이 있습니다: </translation>
    </message>
    <message>
        <source>Buscar actualizaciones solo</source>
        <translation>자동으로 업데이트 확인</translation>
    </message>
    <message>
        <source>Actualizaciones</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Novedades de esta versión</source>
        <translation>이번 버전의 새로운 점</translation>
    </message>
    <message>
        <source>Autoajuste medido, perfiles automáticos, cordillera, paramétrico</source>
        <translation>측정 기반 자동 조정, 자동 프로필, 능선, 파라메트릭</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>Cómo funciona</source>
        <translation>작동 방식</translation>
    </message>
    <message>
        <source>Sin driver, sin cuenta, sin nube</source>
        <translation>드라이버, 계정, 클라우드 없음</translation>
    </message>
    <message>
        <source>El audio pasa por PipeWire y sale. Nada se guarda ni se sube.</source>
        <translation>오디오는 PipeWire를 거쳐 나갑니다. 아무것도 저장하거나 올리지 않습니다.</translation>
    </message>
    <message>
        <source>Licencias de terceros</source>
        <translation>타사 라이선스</translation>
    </message>
    <message>
        <source>AutoEq (MIT) para las curvas de audífonos. El DSP es propio.</source>
        <translation>헤드폰 커브에 AutoEq(MIT) 사용. DSP는 자체 개발.</translation>
    </message>
    <message>
        <source>Escribir a soporte</source>
        <translation>지원팀에 문의</translation>
    </message>
    <message>
        <source>Apariencia</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>Cómo se ve Zunar. Nada de aquí cambia el sonido.</source>
        <translation>Zunar의 모양. 여기서는 소리가 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Claro</source>
        <translation>라이트</translation>
    </message>
    <message>
        <source>Oscuro</source>
        <translation>다크</translation>
    </message>
    <message>
        <source>Tema</source>
        <translation>테마</translation>
    </message>
    <message>
        <source>Aspecto</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>Sigue al sistema por defecto</source>
        <translation>기본적으로 시스템을 따름</translation>
    </message>
    <message>
        <source>Color de acento</source>
        <translation>강조 색상</translation>
    </message>
    <message>
        <source>Recolorea toda la app, también el icono de la barra</source>
        <translation>앱 전체와 패널 아이콘 색을 바꿉니다</translation>
    </message>
    <message>
        <source>Curva</source>
        <translation>커브</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>로고</translation>
    </message>
    <message>
        <source>Aviso al cambiar de perfil</source>
        <translation>프로필 변경 알림</translation>
    </message>
    <message>
        <source>Icono de la barra</source>
        <translation>패널 아이콘</translation>
    </message>
    <message>
        <source>La curva que suena, la inicial del perfil, o la marca</source>
        <translation>재생 중인 커브, 프로필 첫 글자 또는 로고</translation>
    </message>
    <message>
        <source>Tres segundos, con Deshacer</source>
        <translation>3초, 실행 취소 포함</translation>
    </message>
    <message>
        <source>Apagada</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>부드럽게</translation>
    </message>
    <message>
        <source>Viva</source>
        <translation>실시간</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>이퀄라이저</translation>
    </message>
    <message>
        <source>Cordillera</source>
        <translation>능선</translation>
    </message>
    <message>
        <source>El espectro de los últimos segundos detrás de la curva</source>
        <translation>최근 몇 초의 스펙트럼을 커브 뒤에 표시</translation>
    </message>
    <message>
        <source>Restablecer</source>
        <translation>재설정</translation>
    </message>
    <message>
        <source>Pulsa las teclas…</source>
        <translation>키를 누르세요…</translation>
    </message>
    <message>
        <source>Globales: funcionan con cualquier app al frente.</source>
        <translation>전역: 어떤 앱이 앞에 있어도 작동합니다.</translation>
    </message>
    <message>
        <source>Sin poder tomar las teclas solo funcionan con Zunar al frente.</source>
        <translation>키를 가져올 수 없어 Zunar가 앞에 있을 때만 작동합니다.</translation>
    </message>
    <message>
        <source>Atajos</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Encender / apagar</source>
        <translation>켜기/끄기</translation>
    </message>
    <message>
        <source>Con cruce, nunca un salto</source>
        <translation>크로스페이드로, 튐 없이</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>비교</translation>
    </message>
    <message>
        <source>Oye el audio sin Zunar mientras lo mantienes</source>
        <translation>누르고 있는 동안 Zunar 없이 듣기</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>다음 프로필</translation>
    </message>
    <message>
        <source>Rota Música → Voz → Película → Juego → Noche</source>
        <translation>음악 → 음성 → 영화 → 게임 → 야간 순환</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>이전 프로필</translation>
    </message>
    <message>
        <source>La misma rueda, hacia atrás</source>
        <translation>같은 순서를 거꾸로</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>창 열기</translation>
    </message>
    <message>
        <source>Ecualizador completo</source>
        <translation>전체 이퀄라이저</translation>
    </message>
    <message>
        <source>Haz clic en una tecla y pulsa la combinación nueva. Esc lo deja como estaba.</source>
        <translation>키를 클릭하고 새 조합을 누르세요. Esc를 누르면 그대로 둡니다.</translation>
    </message>
    <message>
        <source>Esta ventana</source>
        <translation>이 창</translation>
    </message>
    <message>
        <source>Cambiar de sección</source>
        <translation>섹션 전환</translation>
    </message>
    <message>
        <source>Para que sean globales hace falta poder tomar las teclas (una sesión X11).</source>
        <translation>전역으로 쓰려면 키를 가져올 수 있어야 합니다(X11 세션).</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>권한 주기</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>허용 안 함</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>거부됨</translation>
    </message>
    <message>
        <source>Versión, señal y función. Nada de audio, ni tus apps, ni tu equipo.</source>
        <translation>버전, 시그널, 함수만. 오디오, 앱, 컴퓨터 정보는 없음.</translation>
    </message>
    <message>
        <source>Apagado. Las notas se quedan en tu equipo y no salen.</source>
        <translation>끔. 기록은 컴퓨터에 남고 나가지 않습니다.</translation>
    </message>
    <message>
        <source>Una vez al día: el número al azar de esta instalación, la versión y el día. Nada más.</source>
        <translation>하루 한 번: 이 설치의 무작위 번호, 버전, 날짜. 그 외엔 없음.</translation>
    </message>
    <message>
        <source>Apagado. No sale nada.</source>
        <translation>끔. 아무것도 보내지 않습니다.</translation>
    </message>
    <message>
        <source>Esto es todo, tal cual sale de tu equipo</source>
        <translation>이것이 전부이며, 컴퓨터에서 나가는 그대로입니다</translation>
    </message>
    <message>
        <source>Está apagado: nada de esto sale de tu equipo</source>
        <translation>꺼져 있습니다. 이 내용은 나가지 않습니다</translation>
    </message>
    <message>
        <source>Lo que se mandaría</source>
        <translation>보낼 내용</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Permisos y arranque. Lo que se ve, en Apariencia.</source>
        <translation>권한과 시작. 모양은 ‘모양’에서.</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>Oír el audio del sistema</source>
        <translation>시스템 오디오 듣기</translation>
    </message>
    <message>
        <source>Sin esto el ecualizador no toca nada. En Linux lo da el servidor de audio.</source>
        <translation>이것이 없으면 이퀄라이저가 아무것도 못 합니다. Linux에서는 오디오 서버가 허용합니다.</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Solo para medir tu cuarto, 24 segundos. Sin él, el ecualizador funciona completo.</source>
        <translation>방 측정용으로 24초만. 없어도 이퀄라이저는 모두 작동합니다.</translation>
    </message>
    <message>
        <source>Accesibilidad</source>
        <translation>손쉬운 사용</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>로그인 시 열기</translation>
    </message>
    <message>
        <source>100 ms</source>
        <translation>100ms</translation>
    </message>
    <message>
        <source>200 ms</source>
        <translation>200ms</translation>
    </message>
    <message>
        <source>400 ms</source>
        <translation>400ms</translation>
    </message>
    <message>
        <source>Reabrir</source>
        <translation>다시 열기</translation>
    </message>
    <message>
        <source>Se aplica al volver a abrir Zunar</source>
        <translation>Zunar를 다시 열면 적용됩니다</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>El del sistema si está entre estos; si no, inglés</source>
        <translation>시스템 언어(목록에 있으면), 아니면 영어</translation>
    </message>
    <message>
        <source>Comportamiento</source>
        <translation>동작</translation>
    </message>
    <message>
        <source>Cruce entre curvas</source>
        <translation>커브 간 크로스페이드</translation>
    </message>
    <message>
        <source>El cambio de perfil nunca se oye</source>
        <translation>프로필 전환이 들리지 않습니다</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>잊기</translation>
    </message>
    <message>
        <source>Informes de fallo</source>
        <translation>오류 보고서</translation>
    </message>
    <message>
        <source>Mandar lo que se rompe</source>
        <translation>고장 난 것 보내기</translation>
    </message>
    <message>
        <source>Mandar informes de fallo</source>
        <translation>오류 보고서 보내기</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» tira el número al azar de esta instalación</source>
        <translation>나가기 전의 정확한 내용 · ‘잊기’는 이 설치의 무작위 번호를 버립니다</translation>
    </message>
    <message>
        <source>Conteo de uso</source>
        <translation>사용 집계</translation>
    </message>
    <message>
        <source>Contar este equipo</source>
        <translation>이 컴퓨터 집계</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» borra lo que ya llegó y tira el número al azar</source>
        <translation>나가기 전의 정확한 내용 · ‘잊기’는 이미 보낸 것을 지우고 무작위 번호를 버립니다</translation>
    </message>
    <message>
        <source>Autoajuste · %1</source>
        <translation>자동 조정 · %1</translation>
    </message>
    <message>
        <source>Curva de la base</source>
        <translation>데이터베이스 커브</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>플랫</translation>
    </message>
    <message>
        <source>Todavía no se ha visto ninguna salida.</source>
        <translation>아직 감지된 출력이 없습니다.</translation>
    </message>
    <message>
        <source>Nada con ese nombre.</source>
        <translation>그 이름의 항목이 없습니다.</translation>
    </message>
    <message>
        <source>%1 que ha visto este equipo. Olvidar una borra su medición y su curva.</source>
        <translation>이 컴퓨터가 본 %1. 잊으면 측정과 커브도 지워집니다.</translation>
    </message>
    <message>
        <source>Conocidas</source>
        <translation>알려진 출력</translation>
    </message>
    <message>
        <source>Todas conectadas</source>
        <translation>모두 연결됨</translation>
    </message>
    <message>
        <source>%1 sin conectar · se agregan solas al conectarlas</source>
        <translation>%1 연결 안 됨 · 연결하면 자동 추가</translation>
    </message>
    <message>
        <source>Las nuevas se agregan solas al conectarlas.</source>
        <translation>새 출력은 연결하면 자동으로 추가됩니다.</translation>
    </message>
    <message>
        <source>Esta salida reporta nivel fijo. Con esto, las teclas mueven el volumen de Zunar.</source>
        <translation>이 출력은 고정 레벨입니다. 켜면 키가 Zunar 음량을 조절합니다.</translation>
    </message>
    <message>
        <source>En esta salida funcionan solas: Zunar no se mete.</source>
        <translation>이 출력에서는 키가 그대로 작동하며 Zunar는 관여하지 않습니다.</translation>
    </message>
    <message>
        <source>Salidas</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>Buscar salida…</source>
        <translation>출력 검색…</translation>
    </message>
    <message>
        <source>Devolver las teclas de volumen</source>
        <translation>볼륨 키 되돌리기</translation>
    </message>
    <message>
        <source>Devolverlas donde Linux las apaga</source>
        <translation>Linux가 끄는 곳에서 되돌리기</translation>
    </message>
    <message>
        <source>Teclas de volumen</source>
        <translation>볼륨 키</translation>
    </message>
    <message>
        <source>activa</source>
        <translation>활성</translation>
    </message>
    <message>
        <source>Al bajarle, devuelve los graves y los agudos que el oído deja de oír.</source>
        <translation>음량을 낮출 때 귀가 잘 못 듣는 저음과 고음을 되살립니다.</translation>
    </message>
    <message>
        <source>Apagado. A volumen bajo la música suena más delgada.</source>
        <translation>끔. 작은 음량에서는 음악이 가늘게 들립니다.</translation>
    </message>
    <message>
        <source>Un poco de cada canal en el otro oído, como pasaría con bocinas. Cansa menos en sesiones largas.</source>
        <translation>스피커처럼 각 채널을 반대쪽 귀에 조금씩. 오래 들어도 덜 피곤합니다.</translation>
    </message>
    <message>
        <source>Apagado. En audífonos, lo que está muy a un lado suena dentro de la cabeza.</source>
        <translation>끔. 헤드폰에서는 한쪽으로 치우친 소리가 머릿속에서 들립니다.</translation>
    </message>
    <message>
        <source>Sonido</source>
        <translation>사운드</translation>
    </message>
    <message>
        <source>Lo que se ajusta solo, sin que tengas que tocarlo.</source>
        <translation>손대지 않아도 자동으로 조정되는 것.</translation>
    </message>
    <message>
        <source>Compensar la sonoridad</source>
        <translation>라우드니스 보정</translation>
    </message>
    <message>
        <source>Cuánto</source>
        <translation>양</translation>
    </message>
    <message>
        <source>A todo volumen no hace nada, siempre.</source>
        <translation>최대 음량에서는 아무것도 하지 않습니다.</translation>
    </message>
    <message>
        <source>Cuánto compensar</source>
        <translation>보정 양</translation>
    </message>
    <message>
        <source>A volumen bajo</source>
        <translation>작은 음량에서</translation>
    </message>
    <message>
        <source>Ver la regla</source>
        <translation>규칙 보기</translation>
    </message>
    <message>
        <source>De noche</source>
        <translation>밤에</translation>
    </message>
    <message>
        <source>Modo noche</source>
        <translation>야간 모드</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle y los golpes bajan. Va en el perfil, no aquí: lo trae «Noche» y la regla de las 23:00 lo pone.</source>
        <translation>음량을 올리지 않아도 대사가 들리고 큰 소리는 줄어듭니다. 여기가 아닌 프로필에 속하며 ‘야간’에 포함되어 23:00 규칙이 적용합니다.</translation>
    </message>
    <message>
        <source>Crossfeed</source>
        <translation>크로스피드</translation>
    </message>
    <message>
        <source>En cero, el audio vuelve a salir muestra por muestra igual que entró.</source>
        <translation>0이면 오디오가 샘플 단위로 들어온 그대로 나갑니다.</translation>
    </message>
    <message>
        <source>Cuánto crossfeed</source>
        <translation>크로스피드 양</translation>
    </message>
    <message>
        <source>Solo con audífonos</source>
        <translation>헤드폰에서만</translation>
    </message>
    <message>
        <source>En bocinas tu cabeza ya hace ese trabajo: aplicarlo encima estrecha la imagen en vez de abrirla.</source>
        <translation>스피커에서는 머리가 이미 그 일을 합니다. 덧씌우면 음상이 넓어지지 않고 좁아집니다.</translation>
    </message>
    <message>
        <source>En audífonos</source>
        <translation>헤드폰에서</translation>
    </message>
    <message>
        <source>Los botones cambian el perfil, el encendido y el silencio de una app.</source>
        <translation>버튼으로 프로필, 켜기/끄기, 앱 음소거를 바꿉니다.</translation>
    </message>
    <message>
        <source>Apagado. Los widgets solo enseñan; sus botones no hacen nada.</source>
        <translation>끔. 위젯은 보여 주기만 하고 버튼은 작동하지 않습니다.</translation>
    </message>
    <message>
        <source>Widgets</source>
        <translation>위젯</translation>
    </message>
    <message>
        <source>En el escritorio, con ZunarWidgets.</source>
        <translation>데스크톱에서 ZunarWidgets로.</translation>
    </message>
    <message>
        <source>Cómo se ponen</source>
        <translation>추가 방법</translation>
    </message>
    <message>
        <source>Dónde están</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Cada cuándo se refrescan</source>
        <translation>새로 고침 주기</translation>
    </message>
    <message>
        <source>Los decide ZunarWidgets, no Zunar. Con Zunar cerrado enseñan lo último que vieron.</source>
        <translation>Zunar가 아니라 ZunarWidgets가 정합니다. Zunar가 닫히면 마지막 상태를 보여 줍니다.</translation>
    </message>
    <message>
        <source>Los cuatro</source>
        <translation>네 가지</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>지금 설정</translation>
    </message>
    <message>
        <source>El perfil, por qué está puesto y su curva. Con el interruptor de encendido.</source>
        <translation>프로필, 적용 이유와 커브. 전원 스위치 포함.</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>프로필 선택</translation>
    </message>
    <message>
        <source>Cuatro perfiles con su curva chiquita. Un clic los cambia.</source>
        <translation>작은 커브가 있는 네 프로필. 클릭 한 번으로 전환.</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>내 방</translation>
    </message>
    <message>
        <source>Cuánto se corrigió tu salida, y cuántas salidas te faltan por medir.</source>
        <translation>출력을 얼마나 보정했는지와 남은 측정할 출력 수.</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>앱별 음량</translation>
    </message>
    <message>
        <source>Las tres que más suenan, con su nivel y su botón de silencio.</source>
        <translation>가장 많이 재생되는 세 앱과 음량, 음소거 버튼.</translation>
    </message>
    <message>
        <source>Dejar que los widgets cambien cosas</source>
        <translation>위젯이 설정을 바꾸도록 허용</translation>
    </message>
    <message>
        <source>Dejar que cambien cosas</source>
        <translation>변경 허용</translation>
    </message>
    <message>
        <source>Qué perfiles enseña</source>
        <translation>표시할 프로필</translation>
    </message>
    <message>
        <source>Los primeros cuatro de tu regleta. Se ordenan ahí, no aquí.</source>
        <translation>스트립의 처음 네 개. 순서는 여기가 아니라 스트립에서 정합니다.</translation>
    </message>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Zunar 설정</translation>
    </message>
    <message>
        <source>el sistema de audio simulado</source>
        <translation>시뮬레이션 오디오 시스템</translation>
    </message>
    <message>
        <source>Zunar %1 · compilación %2 · Linux con %3</source>
        <translation>Zunar %1 · 빌드 %2 · Linux(%3)</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>이 데스크톱에는 열 수 있는 설정이 없습니다</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>데스크톱 설정 열기</translation>
    </message>
    <message>
        <source>LOCAL</source>
        <translation>로컬</translation>
    </message>
    <message>
        <source>Chico</source>
        <translation>소</translation>
    </message>
    <message>
        <source>Mediano</source>
        <translation>중</translation>
    </message>
    <message>
        <source>Grande</source>
        <translation>대</translation>
    </message>
    <message>
        <source>Buscando…</source>
        <translation>확인하는 중…</translation>
    </message>
    <message>
        <source>Al día: %1 es la última versión</source>
        <translation>최신입니다: %1이(가) 최신 버전입니다</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor no contestó</source>
        <translation>확인하지 못했습니다: 서버가 응답하지 않았습니다</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor contestó %1</source>
        <translation>확인하지 못했습니다: 서버 응답 %1</translation>
    </message>
    <message>
        <source>No se pudo buscar: la respuesta no se entiende</source>
        <translation>확인하지 못했습니다: 응답을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>Llegan con los paquetes de tu sistema.</source>
        <translation>시스템 패키지와 함께 옵니다.</translation>
    </message>
    <message>
        <source>Descargar</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>El audio pasa por el sistema de audio simulado y sale. Nada se guarda ni se sube.</source>
        <translation>오디오는 시뮬레이션된 오디오 시스템을 거쳐 나갑니다. 아무것도 저장하거나 올리지 않습니다.</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>패널</translation>
    </message>
    <message>
        <source>Solo para los atajos globales y las teclas de volumen.</source>
        <translation>전역 단축키와 볼륨 키에만 쓰입니다.</translation>
    </message>
    <message>
        <source>Zunar arranca callado en el panel</source>
        <translation>Zunar가 패널에서 조용히 시작합니다</translation>
    </message>
    <message>
        <source>Abrir ZunarWidgets</source>
        <translation>ZunarWidgets 열기</translation>
    </message>
    <message>
        <source>No se encontró ZunarWidgets</source>
        <translation>ZunarWidgets를 찾지 못했습니다</translation>
    </message>
    <message>
        <source>En ZunarWidgets: cada widget es una ventanita en el escritorio.</source>
        <translation>ZunarWidgets에서: 위젯마다 바탕 화면의 작은 창입니다.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAnalisis</name>
    <message>
        <source>20 Hz — 20 kHz · los últimos 8 s, el más reciente arriba</source>
        <translation>20Hz — 20kHz · 최근 8초, 최신이 위</translation>
    </message>
    <message>
        <source>Vertical es mono; ancho es estéreo; torcido es un canal más fuerte</source>
        <translation>세로는 모노, 넓으면 스테레오, 기울면 한 채널이 큼</translation>
    </message>
    <message>
        <source>siempre encima</source>
        <translation>항상 위에</translation>
    </message>
    <message>
        <source>Análisis</source>
        <translation>분석</translation>
    </message>
    <message>
        <source>Espectrograma</source>
        <translation>스펙트로그램</translation>
    </message>
    <message>
        <source>Goniómetro</source>
        <translation>고니오미터</translation>
    </message>
    <message>
        <source>Correlación</source>
        <translation>상관</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeDialogo</name>
    <message>
        <source>Zunar necesita oír tu audio</source>
        <translation>Zunar가 오디오를 들어야 합니다</translation>
    </message>
    <message>
        <source>Para ecualizar lo que suena, primero tiene que pasar por Zunar. Si tu sistema pide permiso para oír el audio, dáselo a Zunar — es lo único que necesita.</source>
        <translation>재생되는 소리를 이퀄라이즈하려면 먼저 Zunar를 거쳐야 합니다. 시스템이 오디오 권한을 물으면 Zunar에 허용하세요. 그것만 있으면 됩니다.</translation>
    </message>
    <message>
        <source>No se instala ningún driver</source>
        <translation>드라이버를 설치하지 않습니다</translation>
    </message>
    <message>
        <source>Sin extensiones de sistema, sin reiniciar. Apagas Zunar y el ruteo vuelve solo.</source>
        <translation>시스템 확장도 재시작도 없습니다. Zunar를 끄면 라우팅이 자동으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>Nada se graba ni se sube</source>
        <translation>녹음하거나 업로드하지 않습니다</translation>
    </message>
    <message>
        <source>El audio pasa, se ecualiza y sale. Zunar no tiene servidor, ni cuenta, ni nube.</source>
        <translation>오디오는 지나가며 이퀄라이즈되어 나갑니다. Zunar에는 서버, 계정, 클라우드가 없습니다.</translation>
    </message>
    <message>
        <source>El micrófono se pide después, y aparte</source>
        <translation>마이크는 나중에 따로 요청합니다</translation>
    </message>
    <message>
        <source>Solo si decides medir tu cuarto. Zunar funciona completo sin dárselo.</source>
        <translation>방을 측정할 때만 필요합니다. 없어도 Zunar는 모두 작동합니다.</translation>
    </message>
    <message>
        <source>Ahora no</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>권한 주기</translation>
    </message>
    <message>
        <source>Zunar se cambia solo</source>
        <translation>Zunar가 알아서 전환합니다</translation>
    </message>
    <message>
        <source>Ya viene puesto. Entras a una llamada y pone Voz; la cuelgas y vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>이미 설정되어 있습니다. 통화를 시작하면 음성, 끊으면 음악으로 돌아갑니다. 맞지 않으면 직접 바꾸세요. 기억할지 물어봅니다.</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>통화 중</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>음성</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>재생 중</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>음악</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>영화</translation>
    </message>
    <message>
        <source>Steam y juegos</source>
        <translation>Steam과 게임</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>게임</translation>
    </message>
    <message>
        <source>Paso 2 de 3</source>
        <translation>2/3단계</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Siguiente</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>Listo. Ya no tienes que abrirlo.</source>
        <translation>완료. 이제 열지 않아도 됩니다.</translation>
    </message>
    <message>
        <source>Zunar vive en la bandeja del sistema. Cuando arranque una junta cambia a Voz; cuando la cierres vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>Zunar는 시스템 트레이에 있습니다. 회의가 시작되면 음성, 끝나면 음악으로 바꿉니다. 맞지 않으면 직접 바꾸세요. 기억할지 물어봅니다.</translation>
    </message>
    <message>
        <source>Medir mi cuarto</source>
        <translation>내 방 측정</translation>
    </message>
    <message>
        <source>Empezar</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Para medir, Zunar necesita el micrófono</source>
        <translation>측정하려면 Zunar에 마이크가 필요합니다</translation>
    </message>
    <message>
        <source>Durante 24 segundos. Después se suelta.</source>
        <translation>24초 동안. 그 후 해제합니다.</translation>
    </message>
    <message>
        <source>3 posiciones · 8 s cada una</source>
        <translation>3곳 · 각 8초</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Permitir</source>
        <translation>허용</translation>
    </message>
    <message>
        <source>Zunar no tiene permiso para oír el audio</source>
        <translation>Zunar에 오디오를 들을 권한이 없습니다</translation>
    </message>
    <message>
        <source>Ya lo activé, volver a intentar</source>
        <translation>켰어요, 다시 시도</translation>
    </message>
    <message>
        <source>Abrir los ajustes</source>
        <translation>설정 열기</translation>
    </message>
    <message>
        <source>El audio del sistema se quedó trabado</source>
        <translation>시스템 오디오가 멈췄습니다</translation>
    </message>
    <message>
        <source>No es Zunar: es el servicio de audio del sistema. Se atora cuando una app que lo estaba oyendo se cierra de golpe, y hasta que se reinicie ninguna app puede tomarlo.</source>
        <translation>Zunar가 아니라 시스템 오디오 서비스의 문제입니다. 서비스를 듣던 앱이 갑자기 닫히면 멈추고, 재시작할 때까지 어떤 앱도 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>Reiniciar el servicio de audio</source>
        <translation>오디오 서비스 재시작</translation>
    </message>
    <message>
        <source>es el servicio de tu sesión: no hace falta contraseña</source>
        <translation>세션 서비스라 비밀번호가 필요 없습니다</translation>
    </message>
    <message>
        <source>El sonido se corta un segundo</source>
        <translation>소리가 1초간 끊깁니다</translation>
    </message>
    <message>
        <source>en todo el equipo, no solo en Zunar; no se pierde nada</source>
        <translation>Zunar뿐 아니라 컴퓨터 전체에서. 잃는 것은 없습니다</translation>
    </message>
    <message>
        <source>¿Qué va a hacer?</source>
        <translation>무엇을 하나요?</translation>
    </message>
    <message>
        <source>Ocultar el detalle</source>
        <translation>자세히 숨기기</translation>
    </message>
    <message>
        <source>Reiniciar el servicio</source>
        <translation>서비스 재시작</translation>
    </message>
    <message>
        <source>Zunar se cerró solo</source>
        <translation>Zunar가 갑자기 종료되었습니다</translation>
    </message>
    <message>
        <source>¿Contamos este equipo?</source>
        <translation>이 컴퓨터를 집계해도 될까요?</translation>
    </message>
    <message>
        <source>¿Nos dejas ver por qué? Se manda una vez y solo si dices que sí. Puedes apagarlo cuando quieras en Ajustes.</source>
        <translation>원인을 봐도 될까요? 동의할 때만 한 번 보냅니다. 설정에서 언제든 끌 수 있습니다.</translation>
    </message>
    <message>
        <source>Un aviso al día de que Zunar se abrió, para saber cuántos equipos lo usan. Solo si dices que sí; lo apagas cuando quieras en Ajustes.</source>
        <translation>Zunar가 열렸다는 알림을 하루 한 번 보내 사용 중인 컴퓨터 수를 파악합니다. 동의할 때만 보내며 설정에서 언제든 끌 수 있습니다.</translation>
    </message>
    <message>
        <source>La versión de Zunar y la de Linux</source>
        <translation>Zunar와 Linux 버전</translation>
    </message>
    <message>
        <source>y en qué función se rompió</source>
        <translation>어느 함수에서 멈췄는지</translation>
    </message>
    <message>
        <source>Un número al azar de esta instalación</source>
        <translation>이 설치의 무작위 번호</translation>
    </message>
    <message>
        <source>No identifica a tu equipo y lo puedes borrar cuando quieras.</source>
        <translation>컴퓨터를 식별하지 않으며 언제든 지울 수 있습니다.</translation>
    </message>
    <message>
        <source>Nada de audio, nunca</source>
        <translation>오디오는 절대 보내지 않음</translation>
    </message>
    <message>
        <source>ni qué apps tienes abiertas, ni el nombre de tu equipo</source>
        <translation>열린 앱이나 컴퓨터 이름도 보내지 않음</translation>
    </message>
    <message>
        <source>Ver lo que se mandaría</source>
        <translation>보낼 내용 보기</translation>
    </message>
    <message>
        <source>Ocultar el texto</source>
        <translation>텍스트 숨기기</translation>
    </message>
    <message>
        <source>No, gracias</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Mandarlo</source>
        <translation>보내기</translation>
    </message>
    <message>
        <source>Sí, contarla</source>
        <translation>예, 집계</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>자동 전환</translation>
    </message>
    <message>
        <source>Cambio automático encendido</source>
        <translation>자동 전환 켜짐</translation>
    </message>
    <message>
        <source>o desde su icono en la bandeja</source>
        <translation>또는 트레이 아이콘에서</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>로그인 시 열기</translation>
    </message>
    <message>
        <source>Nada se guarda: la grabación se convierte en una curva y se descarta. Si no lo das, el ecualizador sigue igual — solo no puede medir tu cuarto.</source>
        <translation>아무것도 저장하지 않습니다. 녹음은 커브로 바꾼 뒤 버립니다. 허용하지 않아도 이퀄라이저는 그대로이며 방 측정만 못 합니다.</translation>
    </message>
    <message>
        <source>Zunar se lo pide al gestor de servicios de tu sesión. Es lo que se hace cuando el servicio de audio deja de contestar.</source>
        <translation>Zunar가 세션의 서비스 관리자에게 요청합니다. 오디오 서비스가 응답하지 않을 때 하는 조치입니다.</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>No se reinició. Córrelo tú en una terminal o vuelve a entrar a tu sesión.</source>
        <translation>재시작하지 못했습니다. 터미널에서 직접 실행하거나 다시 로그인하세요.</translation>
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
        <translation>%1 키로 열기</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>이 데스크톱에는 열 수 있는 설정이 없습니다</translation>
    </message>
    <message>
        <source>Zunar tuvo problemas con el audio</source>
        <translation>Zunar에서 오디오 문제가 발생했습니다</translation>
    </message>
    <message>
        <source>Sin él no puede ecualizar nada. Lo da el servicio de audio de tu sesión.</source>
        <translation>이것 없이는 아무것도 이퀄라이즈할 수 없습니다. 세션의 오디오 서비스가 허용합니다.</translation>
    </message>
    <message>
        <source>Ajustes de sonido</source>
        <translation>사운드 설정</translation>
    </message>
    <message>
        <source>del escritorio: que el servicio de audio esté en marcha</source>
        <translation>바탕 화면의: 오디오 서비스가 실행 중이어야 합니다</translation>
    </message>
    <message>
        <source>En un sandbox</source>
        <translation>샌드박스 안에서는</translation>
    </message>
    <message>
        <source>el portal del escritorio pregunta: deja que Zunar use el audio</source>
        <translation>바탕 화면 포털이 묻습니다: Zunar가 오디오를 쓰도록 허용하세요</translation>
    </message>
    <message>
        <source>Vuelve aquí</source>
        <translation>여기로 돌아오기</translation>
    </message>
    <message>
        <source>y vuelve a intentar. No hace falta reiniciar.</source>
        <translation>다시 시도하세요. 다시 시작할 필요는 없습니다.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeGrabacion</name>
    <message>
        <source>comprimido · pesa menos</source>
        <translation>압축 · 더 작음</translation>
    </message>
    <message>
        <source>comprimido</source>
        <translation>압축</translation>
    </message>
    <message>
        <source>cada muestra, tal cual</source>
        <translation>모든 샘플 그대로</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>재생 중인 소리 녹음</translation>
    </message>
    <message>
        <source>En pausa</source>
        <translation>일시정지됨</translation>
    </message>
    <message>
        <source>Grabando</source>
        <translation>녹음 중</translation>
    </message>
    <message>
        <source>Lo que sale por </source>
        <translation>출력: </translation>
    </message>
    <message>
        <source>Seguir</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>일시정지</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>Mostrar carpeta</source>
        <translation>폴더 보기</translation>
    </message>
    <message>
        <source>Grabar</source>
        <translation>녹음</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja</name>
    <message>
        <source>No se pudo bajar la medición de %1.</source>
        <translation>%1의 측정 데이터를 받지 못했습니다.</translation>
    </message>
    <message>
        <source>Curvas de audífonos</source>
        <translation>헤드폰 커브</translation>
    </message>
    <message>
        <source>%1 modelos medidos · AutoEq</source>
        <translation>측정된 모델 %1개 · AutoEq</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>결과</translation>
    </message>
    <message>
        <source>la mejor medición primero · ↑↓ · ↩ ver</source>
        <translation>가장 좋은 측정 먼저 · ↑↓ · ↩ 보기</translation>
    </message>
    <message>
        <source>Listo</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Gana quien mide en el rig de la industria (GRAS); las demás, a un clic.</source>
        <translation>업계 표준 리그(GRAS) 측정이 우선이며 나머지는 클릭 한 번.</translation>
    </message>
    <message>
        <source>Busca tu modelo: AirPods, WH-1000XM5, HD 600…</source>
        <translation>모델 검색: AirPods, WH-1000XM5, HD 600…</translation>
    </message>
    <message>
        <source>Bajando la base de mediciones…</source>
        <translation>측정 데이터베이스 받는 중…</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Escribe la marca o el modelo. Para bocinas no hay base: se miden con el micrófono desde Autoajuste.</source>
        <translation>브랜드나 모델을 입력하세요. 스피커는 데이터베이스가 없으며 자동 조정에서 마이크로 측정합니다.</translation>
    </message>
    <message>
        <source>Nada con ese nombre. Prueba con la marca o con menos palabras.</source>
        <translation>그 이름의 항목이 없습니다. 브랜드나 더 적은 단어로 해 보세요.</translation>
    </message>
    <message>
        <source>audífonos</source>
        <translation>헤드폰</translation>
    </message>
    <message>
        <source>guardada</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>보기</translation>
    </message>
    <message>
        <source> · medido por </source>
        <translation> · 측정: </translation>
    </message>
    <message>
        <source> en </source>
        <translation> 장비: </translation>
    </message>
    <message>
        <source> · la de la industria</source>
        <translation> · 업계 표준</translation>
    </message>
    <message>
        <source> · no es el de la industria</source>
        <translation> · 업계 표준 아님</translation>
    </message>
    <message>
        <source>rig sin declarar</source>
        <translation>리그 미표기</translation>
    </message>
    <message>
        <source>Harman OE 2018: lo que la mayoría prefiere</source>
        <translation>Harman OE 2018: 대부분이 선호하는 특성</translation>
    </message>
    <message>
        <source>sin el realce de graves de Harman</source>
        <translation>Harman 저음 부스트 없음</translation>
    </message>
    <message>
        <source>con la mitad del realce de graves</source>
        <translation>저음 부스트 절반</translation>
    </message>
    <message>
        <source>toda la corrección</source>
        <translation>전체 보정</translation>
    </message>
    <message>
        <source>menos corrección, más del carácter original</source>
        <translation>보정은 줄이고 원래 특성은 살림</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>보정</translation>
    </message>
    <message>
        <source>Lo que midió el rig</source>
        <translation>리그 측정값</translation>
    </message>
    <message>
        <source>Bajando la medición…</source>
        <translation>측정 데이터 받는 중…</translation>
    </message>
    <message>
        <source>Medición</source>
        <translation>측정</translation>
    </message>
    <message>
        <source>Harman</source>
        <translation>Harman</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>뉴트럴</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>부드럽게</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>목표</translation>
    </message>
    <message>
        <source>Intensidad</source>
        <translation>강도</translation>
    </message>
    <message>
        <source>Al conectarlos</source>
        <translation>연결할 때</translation>
    </message>
    <message>
        <source>se pone sola al usar esa salida; al cambiarla vuelve el perfil de antes</source>
        <translation>그 출력에서 자동 적용, 바꾸면 이전 프로필로 돌아감</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Guardar y usar</source>
        <translation>저장 후 사용</translation>
    </message>
    <message>
        <source>Queda como un preset más: puedes poner otro encima cuando quieras.</source>
        <translation>프리셋 하나가 됩니다. 언제든 다른 것을 위에 적용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Curva del modelo · medida por %1 · base pública AutoEq</source>
        <translation>모델 커브 · 측정: %1 · AutoEq 공개 데이터베이스</translation>
    </message>
    <message>
        <source>Preamp sugerido</source>
        <translation>권장 프리앰프</translation>
    </message>
    <message>
        <source>Se aplica sola</source>
        <translation>자동 적용</translation>
    </message>
    <message>
        <source>al conectar unos audífonos con este nombre</source>
        <translation>이 이름의 헤드폰을 연결하면</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>지금 사용</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Nuevo filtro</source>
        <translation>새 필터</translation>
    </message>
    <message>
        <source>Editar filtro</source>
        <translation>필터 편집</translation>
    </message>
    <message>
        <source>Va encima de las 32 bandas. Arrastra su tirador para moverlo; la rueda cambia la Q.</source>
        <translation>32밴드 위에 적용됩니다. 핸들을 끌어 옮기고 휠로 Q를 바꿉니다.</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>종류</translation>
    </message>
    <message>
        <source>Frecuencia (Hz)</source>
        <translation>주파수(Hz)</translation>
    </message>
    <message>
        <source>Ganancia (dB)</source>
        <translation>게인(dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Agregar</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>프리셋으로 저장</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Podcast lunes</source>
        <translation>월요일 팟캐스트</translation>
    </message>
    <message>
        <source>Se aplica encima de su medición del cuarto</source>
        <translation>방 측정 위에 적용</translation>
    </message>
    <message>
        <source>Usarlo ahora</source>
        <translation>지금 사용</translation>
    </message>
    <message>
        <source>Y ofrecer recordarlo la próxima vez que suene %1</source>
        <translation>다음에 %1이(가) 재생되면 기억하도록 제안</translation>
    </message>
    <message>
        <source>Renombrar preset</source>
        <translation>프리셋 이름 변경</translation>
    </message>
    <message>
        <source>La curva no cambia; solo cómo se llama.</source>
        <translation>커브는 그대로이고 이름만 바뀝니다.</translation>
    </message>
    <message>
        <source>Guardar la medición</source>
        <translation>측정 저장</translation>
    </message>
    <message>
        <source>Queda como un preset propio de tus %1. Puedes medir otra vez y guardar otro.</source>
        <translation>%1 전용 프리셋이 됩니다. 다시 측정해 다른 것도 저장할 수 있습니다.</translation>
    </message>
    <message>
        <source>Mi cuarto</source>
        <translation>내 방</translation>
    </message>
    <message>
        <source>%1 ya está en la lista de %2%3. Esta regla la sustituye.</source>
        <translation>%1은(는) 이미 %2%3 목록에 있습니다. 이 규칙이 대신합니다.</translation>
    </message>
    <message>
        <source> de fábrica</source>
        <translation> (기본)</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>새 규칙</translation>
    </message>
    <message>
        <source>Cuando suene una app, usa un perfil. La salida siempre manda encima.</source>
        <translation>앱이 재생되면 프로필을 씁니다. 출력 설정이 항상 우선합니다.</translation>
    </message>
    <message>
        <source>Ninguna app suena</source>
        <translation>재생 중인 앱 없음</translation>
    </message>
    <message>
        <source>Cuando suene</source>
        <translation>재생될 때</translation>
    </message>
    <message>
        <source>Usa</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Agregar regla</source>
        <translation>규칙 추가</translation>
    </message>
    <message>
        <source>Borrar preset</source>
        <translation>프리셋 삭제</translation>
    </message>
    <message>
        <source>Curva de audífono</source>
        <translation>헤드폰 커브</translation>
    </message>
    <message>
        <source>Buscar audífonos</source>
        <translation>헤드폰 검색</translation>
    </message>
    <message>
        <source>Olvidar salida</source>
        <translation>출력 잊기</translation>
    </message>
    <message>
        <source>¿Borrar «%1»?</source>
        <translation>‘%1’을(를) 삭제할까요?</translation>
    </message>
    <message>
        <source>Se pierde la curva. Si la quieres conservar, exporta primero.</source>
        <translation>커브가 사라집니다. 보관하려면 먼저 내보내세요.</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>¿Olvidar %1?</source>
        <translation>%1을(를) 잊을까요?</translation>
    </message>
    <message>
        <source>Se borra lo que Zunar guardó para esta salida: su curva y su medición. Si la vuelves a conectar, empieza en Plano.</source>
        <translation>Zunar가 이 출력용으로 저장한 커브와 측정을 지웁니다. 다시 연결하면 플랫으로 시작합니다.</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>잊기</translation>
    </message>
    <message>
        <source>Guardarlo con %1</source>
        <translation>%1용으로 저장</translation>
    </message>
    <message numerus="yes">
        <source>%n modelos · </source>
        <translation>
            <numerusform>모델 %n개 · </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mediciones</source>
        <translation>
            <numerusform>측정 %n개</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja::Guardado</name>
    <message>
        <source>Basado en %1 · con la curva de cada lado</source>
        <translation>%1 기반 · 양쪽 각각의 커브</translation>
    </message>
    <message>
        <source>Basado en %1 · con tus cambios de hoy</source>
        <translation>%1 기반 · 오늘 바꾼 내용 포함</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeMenu</name>
    <message>
        <source>de fábrica</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>curva de audífonos · %1</source>
        <translation>헤드폰 커브 · %1</translation>
    </message>
    <message>
        <source>medición</source>
        <translation>측정</translation>
    </message>
    <message>
        <source>propio</source>
        <translation>직접 만듦</translation>
    </message>
    <message>
        <source> · hecho con %1</source>
        <translation> · %1(으)로 만듦</translation>
    </message>
    <message>
        <source>%1 de %2 · «%3»</source>
        <translation>%2개 중 %1 · ‘%3’</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>프리셋</translation>
    </message>
    <message>
        <source>↑↓ moverse · ↩ usar · esc cerrar</source>
        <translation>↑↓ 이동 · ↩ 사용 · esc 닫기</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>qué curva lleva este lado</source>
        <translation>이쪽이 쓰는 커브</translation>
    </message>
    <message>
        <source>Seguir al global</source>
        <translation>전체 설정 따르기</translation>
    </message>
    <message>
        <source>obedece las reglas, como los demás</source>
        <translation>다른 것처럼 규칙을 따름</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>프로필 사용</translation>
    </message>
    <message>
        <source>cuando suene %1</source>
        <translation>%1 재생 시</translation>
    </message>
    <message>
        <source>cuando suene Spotify</source>
        <translation>Spotify 재생 시</translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>변경 없음</translation>
    </message>
    <message>
        <source>Nuevo preset con la curva actual…</source>
        <translation>현재 커브로 새 프리셋…</translation>
    </message>
    <message>
        <source>Importar una curva…</source>
        <translation>커브 가져오기…</translation>
    </message>
    <message>
        <source>Buscar la curva de mis audífonos…</source>
        <translation>내 헤드폰 커브 찾기…</translation>
    </message>
    <message>
        <source>propio · con %1</source>
        <translation>직접 만듦 · %1용</translation>
    </message>
    <message>
        <source>Mi sala</source>
        <translation>거실</translation>
    </message>
    <message>
        <source>curva del modelo · %1</source>
        <translation>모델 커브 · %1</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>오늘 측정</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>어제 측정</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>%1일 전 측정</translation>
    </message>
    <message>
        <source>curva del modelo</source>
        <translation>모델 커브</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>측정 안 함</translation>
    </message>
    <message>
        <source>4 conectadas · 15 conocidas</source>
        <translation>4개 연결 · 15개 알려짐</translation>
    </message>
    <message>
        <source>Salida de audio</source>
        <translation>오디오 출력</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>이 컴퓨터의 모든 출력</translation>
    </message>
    <message>
        <source> · con %1</source>
        <translation> · %1용</translation>
    </message>
    <message>
        <source>medición · con %1</source>
        <translation>측정 · %1용</translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>%n개월 전 측정</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n개 연결됨</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSalidas</name>
    <message>
        <source>Dos salidas</source>
        <translation>두 출력</translation>
    </message>
    <message>
        <source>Cambiar salidas</source>
        <translation>출력 변경</translation>
    </message>
    <message>
        <source>Medir otra vez</source>
        <translation>다시 측정</translation>
    </message>
    <message>
        <source>la otra salida</source>
        <translation>다른 출력</translation>
    </message>
    <message>
        <source>No hay otra salida conectada.</source>
        <translation>연결된 다른 출력이 없습니다.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSonoridad</name>
    <message>
        <source>EN RANGO</source>
        <translation>범위 안</translation>
    </message>
    <message>
        <source>ALTO</source>
        <translation>높음</translation>
    </message>
    <message>
        <source>BAJO</source>
        <translation>낮음</translation>
    </message>
    <message>
        <source>Objetivo · </source>
        <translation>목표 · </translation>
    </message>
    <message>
        <source> LUFS ±</source>
        <translation> LUFS ±</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>라우드니스</translation>
    </message>
    <message>
        <source>Momentánea</source>
        <translation>순간</translation>
    </message>
    <message>
        <source>Corto plazo</source>
        <translation>단기</translation>
    </message>
    <message>
        <source>Pico real</source>
        <translation>트루 피크</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>스트리밍</translation>
    </message>
    <message>
        <source>Pódcast</source>
        <translation>팟캐스트</translation>
    </message>
    <message>
        <source>EBU R128</source>
        <translation>EBU R128</translation>
    </message>
    <message>
        <source>Mide </source>
        <translation>측정 대상: </translation>
    </message>
    <message>
        <source>lo que sale</source>
        <translation>나가는 소리</translation>
    </message>
    <message>
        <source>, después del ecualizador</source>
        <translation>, 이퀄라이저 이후</translation>
    </message>
    <message>
        <source>Reiniciar</source>
        <translation>재설정</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>일시정지</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>측정</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeTono</name>
    <message>
        <source>Tono de prueba</source>
        <translation>테스트 톤</translation>
    </message>
    <message>
        <source>Frecuencia</source>
        <translation>주파수</translation>
    </message>
    <message>
        <source>Seno</source>
        <translation>사인파</translation>
    </message>
    <message>
        <source>Rosa</source>
        <translation>핑크</translation>
    </message>
    <message>
        <source>Blanco</source>
        <translation>화이트</translation>
    </message>
    <message>
        <source>Barrido</source>
        <translation>스윕</translation>
    </message>
    <message>
        <source>Señal</source>
        <translation>신호</translation>
    </message>
    <message>
        <source>Izquierdo</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>Los dos</source>
        <translation>양쪽</translation>
    </message>
    <message>
        <source>Derecho</source>
        <translation>오른쪽</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>채널</translation>
    </message>
    <message>
        <source>Por </source>
        <translation>출력: </translation>
    </message>
    <message>
        <source>Tope de seguridad </source>
        <translation>안전 상한 </translation>
    </message>
    <message>
        <source> dBFS</source>
        <translation> dBFS</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>Sonar</source>
        <translation>재생</translation>
    </message>
</context>
<context>
    <name>zunar::ZunarFacade</name>
    <message>
        <source>a mano</source>
        <translation>수동</translation>
    </message>
    <message>
        <source>Personalizado</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>a partir de </source>
        <translation>시작: </translation>
    </message>
    <message>
        <source>lo acabas de elegir tú</source>
        <translation>방금 직접 선택함</translation>
    </message>
    <message>
        <source>lo acabas de guardar</source>
        <translation>방금 저장함</translation>
    </message>
    <message>
        <source>como lo dejaste</source>
        <translation>두었던 그대로</translation>
    </message>
    <message>
        <source>porque </source>
        <translation>이유: </translation>
    </message>
    <message>
        <source>SIN GUARDAR</source>
        <translation>저장 안 됨</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>A MANO</source>
        <translation>수동</translation>
    </message>
</context>
</TS>
