<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="es">
<context>
    <name>Almacen</name>
    <message>
        <source>Música</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Llamadas de Apple</source>
        <translation>Chamadas da Apple</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>de fábrica</translation>
    </message>
    <message>
        <source>aprendida hoy</source>
        <translation>aprendida hoje</translation>
    </message>
    <message>
        <source>aprendida ayer</source>
        <translation>aprendida ontem</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>sem data</translation>
    </message>
    <message>
        <source>Medido hoy</source>
        <translation>Medido hoje</translation>
    </message>
    <message>
        <source>Medido ayer</source>
        <translation>Medido ontem</translation>
    </message>
    <message>
        <source>Medido hace más de un año</source>
        <translation>Medido há mais de um ano</translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n días</source>
        <translation>
            <numerusform>aprendida há %n dia</numerusform>
            <numerusform>aprendida há %n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n meses</source>
        <translation>
            <numerusform>aprendida há um mês</numerusform>
            <numerusform>aprendida há %n meses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n días</source>
        <translation>
            <numerusform>Medido há %n dia</numerusform>
            <numerusform>Medido há %n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n meses</source>
        <translation>
            <numerusform>Medido há um mês</numerusform>
            <numerusform>Medido há %n meses</numerusform>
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
        <translation>Esquerda</translation>
    </message>
    <message>
        <source>Derecha</source>
        <translation>Direita</translation>
    </message>
    <message>
        <source>Abajo</source>
        <translation>Baixo</translation>
    </message>
    <message>
        <source>Arriba</source>
        <translation>Cima</translation>
    </message>
    <message>
        <source>Intro</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Espacio</source>
        <translation>Espaço</translation>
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
        <translation>Enter num.</translation>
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
        <translation>não permitido</translation>
    </message>
    <message>
        <source>el objeto no tiene esa propiedad</source>
        <translation>o objeto não tem essa propriedade</translation>
    </message>
    <message>
        <source>el objeto no existe</source>
        <translation>o objeto não existe</translation>
    </message>
    <message>
        <source>operación no admitida</source>
        <translation>operação não suportada</translation>
    </message>
    <message>
        <source>el tamaño no corresponde al valor</source>
        <translation>o tamanho não corresponde ao valor</translation>
    </message>
    <message>
        <source>el servicio de audio no está en marcha</source>
        <translation>o serviço de áudio não está rodando</translation>
    </message>
    <message>
        <source>fallo sin especificar</source>
        <translation>falha não especificada</translation>
    </message>
    <message>
        <source>el aparato no existe</source>
        <translation>o aparelho não existe</translation>
    </message>
    <message>
        <source>valor con otra forma</source>
        <translation>valor em outro formato</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erro %1</translation>
    </message>
</context>
<context>
    <name>Correlometro</name>
    <message>
        <source>En oposición de fase: sumado a mono, esto pierde contenido.</source>
        <translation>Fora de fase: somado em mono, isto perde conteúdo.</translation>
    </message>
    <message>
        <source>Muy ancho. Revísalo en mono antes de darlo por bueno.</source>
        <translation>Muito largo. Confira em mono antes de dar por bom.</translation>
    </message>
    <message>
        <source>Prácticamente mono: los dos canales llevan lo mismo.</source>
        <translation>Praticamente mono: os dois canais levam o mesmo.</translation>
    </message>
    <message>
        <source>Estéreo normal. Nada se pierde al sumarlo a mono.</source>
        <translation>Estéreo normal. Nada se perde ao somar em mono.</translation>
    </message>
</context>
<context>
    <name>EqSlider</name>
    <message>
        <source>%1 por ciento</source>
        <translation>%1 por cento</translation>
    </message>
</context>
<context>
    <name>Grabadora</name>
    <message>
        <source>No se pudo preparar la grabación.</source>
        <translation>Não foi possível preparar a gravação.</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo. Revisa la carpeta.</source>
        <translation>Não foi possível criar o arquivo. Verifique a pasta.</translation>
    </message>
    <message>
        <source>Se interrumpió la escritura en disco.</source>
        <translation>A gravação no disco foi interrompida.</translation>
    </message>
</context>
<context>
    <name>Localizacion</name>
    <message>
        <source>El audio pasa con todo su rango: lo bajo, bajo; lo alto, alto.</source>
        <translation>O áudio passa com toda a sua faixa: o baixo, baixo; o alto, alto.</translation>
    </message>
    <message>
        <source>Los saltos grandes se recortan un poco. Para música de fondo.</source>
        <translation>Os saltos grandes são cortados um pouco. Para música de fundo.</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle; los golpes bajan. Nadie se despierta.</source>
        <translation>Os diálogos se ouvem sem aumentar; os estouros baixam. Ninguém acorda.</translation>
    </message>
    <message>
        <source>Izq</source>
        <translation>Esq</translation>
    </message>
    <message>
        <source>Der</source>
        <translation>Dir</translation>
    </message>
    <message>
        <source>Centro</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Traseros</source>
        <translation>Traseiros</translation>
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
        <translation>Nada tem esse nome.</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Usar agora</translation>
    </message>
    <message>
        <source>Renombrar…</source>
        <translation>Renomear…</translation>
    </message>
    <message>
        <source>Duplicar</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Exportar curva…</source>
        <translation>Exportar curva…</translation>
    </message>
    <message>
        <source>Borrar…</source>
        <translation>Apagar…</translation>
    </message>
    <message>
        <source>Ver la curva</source>
        <translation>Ver a curva</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Esquecer</translation>
    </message>
</context>
<context>
    <name>ModeloDeReglas</name>
    <message>
        <source>silencio</source>
        <translation>silêncio</translation>
    </message>
    <message>
        <source>susurro</source>
        <translation>sussurro</translation>
    </message>
    <message>
        <source>de fondo</source>
        <translation>ao fundo</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>la voz tal cual</source>
        <translation>a voz como está</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>compresión y presencia</source>
        <translation>compressão e presença</translation>
    </message>
    <message>
        <source>A fondo</source>
        <translation>A fundo</translation>
    </message>
    <message>
        <source>y rellena los agudos</source>
        <translation>e preenche os agudos</translation>
    </message>
    <message>
        <source>Es de noche entre esas horas. Va al final: no le gana a lo que suena.</source>
        <translation>É noite entre esses horários. Fica por último: não ganha do que está tocando.</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 está em chamada</translation>
    </message>
    <message numerus="yes">
        <source> · y %n más</source>
        <translation>
            <numerusform> · e mais uma</numerusform>
            <numerusform> · e mais %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 e mais uma</numerusform>
            <numerusform>%1 e mais %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Presencia</name>
    <message>
        <source>Una vez al día. Sin IP. Se borra a los 90 días.</source>
        <translation>Uma vez por dia. Sem IP. Apagado após 90 dias.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Apagado</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>el audio pasa sin tocar</source>
        <translation>o áudio passa sem mudança</translation>
    </message>
    <message>
        <source>¿Uso </source>
        <translation>Usar </translation>
    </message>
    <message>
        <source> siempre que suene </source>
        <translation> sempre que tocar </translation>
    </message>
    <message>
        <source>Altavoces</source>
        <translation>Alto-falantes</translation>
    </message>
    <message>
        <source>Auriculares</source>
        <translation>Fones de ouvido</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Lo que cada aparato le declara al sistema de audio, más el tamaño del buffer. No hace falta micrófono.</source>
        <translation>O que cada aparelho declara ao sistema de áudio, mais o tamanho do buffer. Não precisa de microfone.</translation>
    </message>
    <message>
        <source>Hace falta una segunda salida conectada para comparar.</source>
        <translation>É preciso uma segunda saída conectada para comparar.</translation>
    </message>
    <message>
        <source>Elige la segunda salida con «Cambiar salidas».</source>
        <translation>Escolha a segunda saída em “Trocar saídas”.</translation>
    </message>
    <message>
        <source> va %1 ms atrás de </source>
        <translation> está %1 ms atrás de </translation>
    </message>
    <message>
        <source>. En video se nota a partir de unos 20.</source>
        <translation>. Em vídeo aparece a partir de uns 20.</translation>
    </message>
    <message>
        <source>. En video no se nota.</source>
        <translation>. Em vídeo não se nota.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Banda</source>
        <translation>Banda</translation>
    </message>
    <message>
        <source>Filtro </source>
        <translation>Filtro </translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>MEDIDO</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>SEM EQ</translation>
    </message>
    <message>
        <source>Aviso de Zunar</source>
        <translation>Aviso do Zunar</translation>
    </message>
    <message>
        <source>Pausar %1</source>
        <translation>Pausar %1</translation>
    </message>
    <message>
        <source>Reproducir en %1</source>
        <translation>Tocar no %1</translation>
    </message>
    <message>
        <source>Abrir %1 y reproducir</source>
        <translation>Abrir %1 e tocar</translation>
    </message>
    <message>
        <source>Linux no deja a Zunar controlar %1.</source>
        <translation>O Linux não deixa o Zunar controlar %1.</translation>
    </message>
    <message>
        <source>Reproducir o pausar %1</source>
        <translation>Tocar ou pausar %1</translation>
    </message>
    <message>
        <source>Volumen %1 por ciento en %2</source>
        <translation>Volume %1 por cento em %2</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>Regras</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>Troca automática</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>Nova regra</translation>
    </message>
    <message>
        <source>Plegar la sección</source>
        <translation>Recolher a seção</translation>
    </message>
    <message>
        <source>Desplegar la sección</source>
        <translation>Expandir a seção</translation>
    </message>
    <message>
        <source>Base de cada salida</source>
        <translation>Base de cada saída</translation>
    </message>
    <message>
        <source>el perfil con que arranca si nada suena</source>
        <translation>o perfil com que começa se nada tocar</translation>
    </message>
    <message>
        <source>Cuando suena una app</source>
        <translation>Quando um app toca</translation>
    </message>
    <message>
        <source>manda en su salida · la primera que aplica, gana</source>
        <translation>manda na sua saída · a primeira que se aplica vence</translation>
    </message>
    <message>
        <source>Base activa</source>
        <translation>Base ativa</translation>
    </message>
    <message>
        <source>Mover la regla</source>
        <translation>Mover a regra</translation>
    </message>
    <message>
        <source>Regla activa</source>
        <translation>Regra ativa</translation>
    </message>
    <message>
        <source>Quitar regla</source>
        <translation>Remover regra</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Noche por horario</source>
        <translation>Noite por horário</translation>
    </message>
    <message>
        <source>Plegar la regla</source>
        <translation>Recolher a regra</translation>
    </message>
    <message>
        <source>Desplegar la regla</source>
        <translation>Expandir a regra</translation>
    </message>
    <message>
        <source>Lo demás baja a</source>
        <translation>O resto baixa para</translation>
    </message>
    <message>
        <source>Arreglar la voz</source>
        <translation>Corrigir a voz</translation>
    </message>
    <message>
        <source>La junta suena por</source>
        <translation>A reunião toca por</translation>
    </message>
    <message>
        <source>Al colgar</source>
        <translation>Ao desligar</translation>
    </message>
    <message>
        <source>Al colgar, subir en 3 segundos</source>
        <translation>Ao desligar, subir em 3 segundos</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>Contam como reunião</translation>
    </message>
    <message>
        <source>Cambiar…</source>
        <translation>Mudar…</translation>
    </message>
    <message>
        <source>Atajos al llamar</source>
        <translation>Atalhos ao chamar</translation>
    </message>
    <message>
        <source>crea un atajo</source>
        <translation>crie um atalho</translation>
    </message>
    <message>
        <source>Donde la mande</source>
        <translation>Onde ele mandar</translation>
    </message>
    <message>
        <source>Donde la mande la app</source>
        <translation>Onde o app mandar</translation>
    </message>
    <message>
        <source>la que eligió en su configuración</source>
        <translation>a que escolheu na configuração</translation>
    </message>
    <message>
        <source>Ahora</source>
        <translation>Agora</translation>
    </message>
    <message>
        <source>de abajo hacia arriba</source>
        <translation>de baixo para cima</translation>
    </message>
    <message>
        <source>Prueba un caso</source>
        <translation>Teste um caso</translation>
    </message>
    <message>
        <source>sin cambiar nada</source>
        <translation>sem mudar nada</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:%1&apos;&gt;La salida pone el &lt;b style=&apos;color:%2&apos;&gt;punto de partida&lt;/b&gt; al conectarse. Las reglas de abajo mandan encima, mientras aplican; al terminar, vuelve al de la salida.&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:%1&apos;&gt;A saída define o &lt;b style=&apos;color:%2&apos;&gt;ponto de partida&lt;/b&gt; ao conectar. As regras abaixo mandam por cima enquanto se aplicam; ao terminar, volta ao da saída.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>La app que suena elige el perfil, y ese perfil se pone en la salida por donde suena.</source>
        <translation>O app que toca escolhe o perfil, e esse perfil entra na saída por onde toca.</translation>
    </message>
    <message>
        <source>Estás en una reunión</source>
        <translation>Você está numa reunião</translation>
    </message>
    <message>
        <source>y los navegadores con micrófono</source>
        <translation>e os navegadores com microfone</translation>
    </message>
    <message>
        <source>· si falla, el audio sigue</source>
        <translation>· se falhar, o áudio continua</translation>
    </message>
    <message>
        <source>Corre el atajo «Zunar · en llamada» al entrar y «Zunar · colgó» al salir: programas con esos nombres en ~/.config/Zunar/atajos.</source>
        <translation>Executa o atalho “Zunar · en llamada” ao entrar numa chamada e “Zunar · colgó” ao sair: programas com esses nomes em ~/.config/Zunar/atajos.</translation>
    </message>
    <message>
        <source>en uso</source>
        <translation>em uso</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>manda agora</translation>
    </message>
    <message>
        <source>En el navegador cuenta cuando toma el micrófono: sonando, una junta de Meet no se distingue de un video.</source>
        <translation>No navegador conta quando ele pega o microfone: só tocando, uma reunião do Meet não se distingue de um vídeo.</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>saem por %1</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Puesta, sin nombre todavía</source>
        <translation>Aplicada, ainda sem nome</translation>
    </message>
    <message>
        <source>Sin preset: se descartó</source>
        <translation>Sem preset: descartado</translation>
    </message>
    <message>
        <source>Guardada como </source>
        <translation>Salva como </translation>
    </message>
    <message>
        <source> · no está puesta</source>
        <translation> · não está aplicada</translation>
    </message>
    <message>
        <source>Sonando como </source>
        <translation>Soando como </translation>
    </message>
</context>
<context>
    <name>Retratos</name>
    <message>
        <source>coreaudiod dejó de contestar a los taps.</source>
        <translation>O servidor de áudio parou de responder às capturas.</translation>
    </message>
    <message>
        <source>Mido 51 dB de fondo. Con eso la medición saldría mintiendo: apaga lo que zumbe y vuelve a intentar.</source>
        <translation>Meço 51 dB de ruído de fundo. Assim a medição sairia mentindo: desligue o que zumbe e tente de novo.</translation>
    </message>
    <message>
        <source>Mandé ruido rosa y el micrófono no recibió nada. Revisa que no estén silenciadas, sube el volumen y confirma el permiso del micrófono.</source>
        <translation>Mandei ruído rosa e o microfone não recebeu nada. Veja se não estão sem som, aumente o volume e confirme a permissão do microfone.</translation>
    </message>
</context>
<context>
    <name>SalidasDeAudio</name>
    <message>
        <source>Integrada</source>
        <translation>Integrada</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>Saída</translation>
    </message>
</context>
<context>
    <name>Sistema</name>
    <message>
        <source>Su salida se desconectó · vuelve al conectarla</source>
        <translation>A saída dela foi desconectada · volta ao reconectá-la</translation>
    </message>
    <message>
        <source>Se desconectó %1 · vuelve a esa salida al conectarla</source>
        <translation>%1 foi desconectada · volta para essa saída ao reconectá-la</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1, de volta</translation>
    </message>
    <message>
        <source>subió en 3 s hasta donde estaba</source>
        <translation>subiu em 3 s até onde estava</translation>
    </message>
    <message>
        <source>%1 sale donde la mande</source>
        <translation>%1 sai onde mandar</translation>
    </message>
    <message>
        <source>salen por %1</source>
        <translation>saem por %1</translation>
    </message>
    <message>
        <source>Se puso %1 · su punto de partida</source>
        <translation>%1 aplicado · o ponto de partida dela</translation>
    </message>
    <message>
        <source>Se puso su curva · %1</source>
        <translation>Curva dela aplicada · %1</translation>
    </message>
    <message>
        <source>Ahora sale por aquí · %1</source>
        <translation>Agora sai por aqui · %1</translation>
    </message>
    <message>
        <source>Esa salida ya no está</source>
        <translation>Essa saída não está mais aqui</translation>
    </message>
    <message>
        <source>El sistema de audio no la aceptó: puede que se haya desconectado.</source>
        <translation>O sistema de áudio não a aceitou: talvez tenha sido desconectada.</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>O Zunar não conseguiu pegar o áudio</translation>
    </message>
    <message>
        <source>Subiendo el volumen al colgar</source>
        <translation>Subindo o volume ao desligar</translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 e mais uma</numerusform>
            <numerusform>%1 e mais %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, en silencio</source>
        <translation>%1, em silêncio</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1, sussurrando</translation>
    </message>
    <message>
        <source>%1, de fondo</source>
        <translation>%1, ao fundo</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>o app</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>enquanto durar a chamada do %1 · volta ao desligar</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · vuelve al colgar</source>
        <translation>enquanto durar a chamada do %1 · volta ao desligar</translation>
    </message>
    <message>
        <source>Ecualizando el audio del sistema</source>
        <translation>Equalizando o áudio do sistema</translation>
    </message>
</context>
<context>
    <name>VistaDeAjustes</name>
    <message>
        <source>Encender / apagar</source>
        <translation>Ligar / desligar</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>Próximo perfil</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>Perfil anterior</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>Abrir a janela</translation>
    </message>
    <message>
        <source>Ya lo usa «%1».</source>
        <translation>Já usado por “%1”.</translation>
    </message>
    <message>
        <source>Lleva Ctrl, Alt o Super, o una tecla F.</source>
        <translation>Precisa de Ctrl, Alt ou Super, ou uma tecla F.</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <source>porque </source>
        <translation>porque </translation>
    </message>
    <message>
        <source>Zunar</source>
        <translation>Zunar</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>MEDIDA</translation>
    </message>
</context>
<context>
    <name>ZunarFacade</name>
    <message>
        <source>Personalizado</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>No se pudo exportar la curva</source>
        <translation>Não foi possível exportar a curva</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Una curva de Zunar (.json) o de AutoEq (ParametricEQ.txt / GraphicEQ.txt)</source>
        <translation>Uma curva do Zunar (.json) ou do AutoEq (ParametricEQ.txt / GraphicEQ.txt)</translation>
    </message>
    <message>
        <source>No se pudo leer la curva</source>
        <translation>Não foi possível ler a curva</translation>
    </message>
    <message>
        <source>Se esperaba un JSON de Zunar o un archivo de AutoEq</source>
        <translation>Esperava-se um JSON do Zunar ou um arquivo do AutoEq</translation>
    </message>
    <message>
        <source>Cargar</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>Un impulso medido: WAV, AIFF o CAF.</source>
        <translation>Um impulso medido: WAV, AIFF ou CAF.</translation>
    </message>
    <message>
        <source>a mano</source>
        <translation>à mão</translation>
    </message>
    <message>
        <source>global</source>
        <translation>global</translation>
    </message>
    <message>
        <source> · 1 posición</source>
        <translation> · 1 posição</translation>
    </message>
    <message>
        <source> · %1 posiciones</source>
        <translation> · %1 posições</translation>
    </message>
    <message>
        <source>%1 copia</source>
        <translation>%1 cópia</translation>
    </message>
    <message>
        <source>suena %1</source>
        <translation>%1 está tocando</translation>
    </message>
    <message>
        <source>%1 apps salen por otras salidas</source>
        <translation>%1 apps saem por outras saídas</translation>
    </message>
    <message>
        <source>%1 sale por %2</source>
        <translation>%1 sai por %2</translation>
    </message>
    <message>
        <source>Teams está en llamada</source>
        <translation>O Teams está em chamada</translation>
    </message>
</context>
<context>
    <name>ZunarWidgets</name>
    <message>
        <source>Subir</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Bajar</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>%1 por ciento</source>
        <translation>%1 por cento</translation>
    </message>
    <message>
        <source>Ecualizador encendido</source>
        <translation>Equalizador ligado</translation>
    </message>
    <message>
        <source>Ecualizador apagado</source>
        <translation>Equalizador desligado</translation>
    </message>
    <message>
        <source>ahora: %1</source>
        <translation>agora: %1</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>Pôr um perfil</translation>
    </message>
    <message>
        <source>se aplica sin abrir Zunar</source>
        <translation>aplica sem abrir o Zunar</translation>
    </message>
    <message>
        <source>solo muestra · actívalo en Ajustes</source>
        <translation>só mostra · ative em Ajustes</translation>
    </message>
    <message>
        <source>Zunar está cerrado. Ábrelo y este widget se pone al día.</source>
        <translation>O Zunar está fechado. Abra-o e este widget se atualiza.</translation>
    </message>
    <message>
        <source>Abre Zunar una vez y este widget se llena.</source>
        <translation>Abra o Zunar uma vez e este widget se preenche.</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>Seu cômodo</translation>
    </message>
    <message>
        <source>antes ±%1</source>
        <translation>antes ±%1</translation>
    </message>
    <message>
        <source>Sin medir</source>
        <translation>Sem medir</translation>
    </message>
    <message>
        <source>mídela y sabrás qué corrige</source>
        <translation>meça e veja o que ele corrige</translation>
    </message>
    <message>
        <source>%1 salidas sin medir</source>
        <translation>%1 saídas sem medir</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>Tirar %1 do mudo</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>Silenciar %1</translation>
    </message>
    <message>
        <source>%1 sonando</source>
        <translation>%1 tocando</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>Volume por app</translation>
    </message>
    <message>
        <source>mudo</source>
        <translation>mudo</translation>
    </message>
    <message>
        <source>− y + de 10 en 10 · o toca la barra donde lo quieras</source>
        <translation>− e + de 10 em 10 · ou toque na barra onde quiser</translation>
    </message>
    <message>
        <source>Solo mirar · se enciende en Ajustes → Widgets</source>
        <translation>Só olhar · ative em Ajustes → Widgets</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>O que está tocando</translation>
    </message>
    <message>
        <source>El perfil, su curva y por qué está puesto.</source>
        <translation>O perfil, sua curva e por que está aplicado.</translation>
    </message>
    <message>
        <source>Cambia de perfil y enciende o apaga, sin abrir Zunar.</source>
        <translation>Troque de perfil e ligue ou desligue, sem abrir o Zunar.</translation>
    </message>
    <message>
        <source>Cuánto se corrigió, y cuántas salidas siguen sin medir.</source>
        <translation>Quanto foi corrigido e quantas saídas seguem sem medir.</translation>
    </message>
    <message>
        <source>Las que suenan, con su nivel y el silenciador.</source>
        <translation>As que tocam, com seu nível e o mudo.</translation>
    </message>
</context>
<context>
    <name>zunar::Asa</name>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>Arraste para outra saída</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeDesplazamiento</name>
    <message>
        <source>Desplazar la lista</source>
        <translation>Rolar a lista</translation>
    </message>
    <message>
        <source>Desplazar las bandas</source>
        <translation>Rolar as bandas</translation>
    </message>
</context>
<context>
    <name>zunar::BarraDeMenu</name>
    <message>
        <source>Abrir Zunar</source>
        <translation>Abrir o Zunar</translation>
    </message>
    <message>
        <source>Ajustes…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Apagar Zunar</source>
        <translation>Desligar o Zunar</translation>
    </message>
    <message>
        <source>Encender Zunar</source>
        <translation>Ligar o Zunar</translation>
    </message>
    <message>
        <source>Salir</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>zunar::BaseDeAudifonos</name>
    <message>
        <source>No se pudo bajar la base. Revisa la conexión.</source>
        <translation>Não foi possível baixar a base. Verifique a conexão.</translation>
    </message>
</context>
<context>
    <name>zunar::BotonDeSilencio</name>
    <message>
        <source>Quitar silencio</source>
        <translation>Tirar do mudo</translation>
    </message>
    <message>
        <source>Silenciar</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>Quitar silencio a %1</source>
        <translation>Tirar %1 do mudo</translation>
    </message>
    <message>
        <source>Silenciar %1</source>
        <translation>Silenciar %1</translation>
    </message>
</context>
<context>
    <name>zunar::CabeceraDeSalida</name>
    <message>
        <source>Salida</source>
        <translation>Saída</translation>
    </message>
</context>
<context>
    <name>zunar::CampoDeBusqueda</name>
    <message>
        <source>Buscar preset</source>
        <translation>Buscar preset</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>zunar::ConsolaChica</name>
    <message>
        <source>Guardar</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>Vol</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>Cômodo</translation>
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
        <translation>−1 fora de fase</translation>
    </message>
</context>
<context>
    <name>zunar::CuadroNuevo</name>
    <message>
        <source>Agregar filtro</source>
        <translation>Adicionar filtro</translation>
    </message>
</context>
<context>
    <name>zunar::Delegado</name>
    <message>
        <source>Este escritorio no muestra el icono de Zunar en la barra. Zunar sigue sonando al cerrar esta ventana; para volver a ella, abre Zunar otra vez.</source>
        <translation>Esta área de trabalho não mostra o ícone do Zunar na barra. O Zunar continua tocando ao fechar esta janela; para voltar a ela, abra o Zunar de novo.</translation>
    </message>
</context>
<context>
    <name>zunar::EqBarraDePanel</name>
    <message>
        <source>Cerrar</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>zunar::EqMedicion</name>
    <message>
        <source>No llegan</source>
        <translation>Não chegam</translation>
    </message>
</context>
<context>
    <name>zunar::EscenaDeMedicion</name>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>Onde fica o microfone</translation>
    </message>
</context>
<context>
    <name>zunar::Fader</name>
    <message>
        <source>Volumen de %1</source>
        <translation>Volume de %1</translation>
    </message>
</context>
<context>
    <name>zunar::GraficaDeBandas::Jalador</name>
    <message>
        <source>Altura de los niveladores</source>
        <translation>Altura dos controles</translation>
    </message>
</context>
<context>
    <name>zunar::Localizacion</name>
    <message>
        <source>Graves</source>
        <translation>Graves</translation>
    </message>
    <message>
        <source>Medios</source>
        <translation>Médios</translation>
    </message>
    <message>
        <source>Agudos</source>
        <translation>Agudos</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>Passa-altas</translation>
    </message>
    <message>
        <source>Pico</source>
        <translation>Pico</translation>
    </message>
    <message>
        <source>Shelf bajo</source>
        <translation>Shelf grave</translation>
    </message>
    <message>
        <source>Shelf alto</source>
        <translation>Shelf agudo</translation>
    </message>
    <message>
        <source>Paso-bajos</source>
        <translation>Passa-baixas</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Voz</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>Jogo</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>Noite</translation>
    </message>
    <message>
        <source>Claridad</source>
        <translation>Clareza</translation>
    </message>
    <message>
        <source>Discoteca</source>
        <translation>Balada</translation>
    </message>
</context>
<context>
    <name>zunar::Medicion</name>
    <message>
        <source>No hay micrófono conectado.</source>
        <translation>Nenhum microfone conectado.</translation>
    </message>
    <message>
        <source>El micrófono no dejó escuchar.</source>
        <translation>O microfone não deixou escutar.</translation>
    </message>
    <message>
        <source>Hay demasiado ruido en el cuarto: ni al volumen máximo que me permito ponerme por encima.</source>
        <translation>O cômodo tem ruído demais: nem no volume máximo que me permito passo por cima dele.</translation>
    </message>
    <message>
        <source>Mandé ruido rosa por tus bocinas y el micrófono no notó la diferencia. Revisa que no estén silenciadas y que el volumen no esté al mínimo.</source>
        <translation>Mandei ruído rosa pelos seus alto-falantes e o microfone não notou diferença. Veja se não estão sem som e se o volume não está no mínimo.</translation>
    </message>
    <message>
        <source>No se pudo sacar el tono por esa salida.</source>
        <translation>Não foi possível tocar o tom por essa saída.</translation>
    </message>
    <message>
        <source>el micrófono</source>
        <translation>o microfone</translation>
    </message>
    <message>
        <source> no manda señal. Si tiene botón de silencio, tócalo; si no, elige otro micrófono y vuelve a intentar.</source>
        <translation> não manda sinal. Se tiver botão de mudo, aperte; se não, escolha outro microfone e tente de novo.</translation>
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
        <translation>ajusta sozinho, 20 dB acima do ruído</translation>
    </message>
    <message>
        <source>Tope del volumen de medición</source>
        <translation>Limite do volume de medição</translation>
    </message>
</context>
<context>
    <name>zunar::MedidorDeVolumen::Pista</name>
    <message>
        <source>tope </source>
        <translation>limite </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>volta para </translation>
    </message>
</context>
<context>
    <name>zunar::ModeloDeReglas</name>
    <message>
        <source>entra una llamada → </source>
        <translation>entra uma chamada → </translation>
    </message>
    <message>
        <source>al colgar, vuelve a </source>
        <translation>ao desligar, volta para </translation>
    </message>
    <message>
        <source>al colgar, vuelve</source>
        <translation>ao desligar, volta</translation>
    </message>
    <message>
        <source>suena </source>
        <translation>tocando </translation>
    </message>
    <message>
        <source>es de noche (</source>
        <translation>é noite (</translation>
    </message>
    <message>
        <source>cuando suene</source>
        <translation>quando tocar</translation>
    </message>
    <message>
        <source>manda ahora</source>
        <translation>manda agora</translation>
    </message>
    <message>
        <source>no manda</source>
        <translation>não manda</translation>
    </message>
    <message>
        <source>es de noche</source>
        <translation>é noite</translation>
    </message>
    <message>
        <source>Su curva</source>
        <translation>A curva dele</translation>
    </message>
    <message>
        <source>No cambiar</source>
        <translation>Não mudar</translation>
    </message>
    <message>
        <source>El último que usé</source>
        <translation>O último que usei</translation>
    </message>
    <message>
        <source>medición · </source>
        <translation>medição · </translation>
    </message>
    <message>
        <source>curva de audífonos · </source>
        <translation>curva de fones · </translation>
    </message>
    <message>
        <source>propio</source>
        <translation>próprio</translation>
    </message>
    <message>
        <source>Al conectar los </source>
        <translation>Ao conectar os </translation>
    </message>
    <message>
        <source>punto de partida</source>
        <translation>ponto de partida</translation>
    </message>
    <message>
        <source>lo que dejaste puesto con ellos</source>
        <translation>o que você deixou com eles</translation>
    </message>
    <message>
        <source>se queda el preset que haya</source>
        <translation>fica o preset que estiver</translation>
    </message>
    <message>
        <source>de fábrica</source>
        <translation>de fábrica</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>Usar o perfil</translation>
    </message>
    <message>
        <source>de noche</source>
        <translation>à noite</translation>
    </message>
    <message>
        <source>en una llamada</source>
        <translation>em uma chamada</translation>
    </message>
    <message>
        <source>cuando suene </source>
        <translation>quando tocar </translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>sem mudanças</translation>
    </message>
    <message>
        <source>de fábrica · corta graves</source>
        <translation>de fábrica · corta graves</translation>
    </message>
    <message>
        <source>con el micrófono abierto, o Teams y Zoom sonando</source>
        <translation>com o microfone aberto, ou Teams e Zoom tocando</translation>
    </message>
    <message>
        <source>bajando </source>
        <translation>baixando </translation>
    </message>
    <message>
        <source> dB de picos</source>
        <translation> dB de picos</translation>
    </message>
    <message>
        <source>escuchando</source>
        <translation>escutando</translation>
    </message>
    <message>
        <source> se pone solo ahí</source>
        <translation> entra sozinho ali</translation>
    </message>
    <message>
        <source> se pone en su salida</source>
        <translation> entra na saída dele</translation>
    </message>
    <message>
        <source>sube en 3 s hasta donde estaba</source>
        <translation>sobe em 3 s até onde estava</translation>
    </message>
    <message>
        <source>vuelve de golpe</source>
        <translation>volta de uma vez</translation>
    </message>
    <message>
        <source>Cuentan como reunión</source>
        <translation>Contam como reunião</translation>
    </message>
    <message>
        <source>cuando hacen ruido</source>
        <translation>quando fazem barulho</translation>
    </message>
    <message>
        <source>base apagada</source>
        <translation>base desligada</translation>
    </message>
    <message>
        <source>no cambia</source>
        <translation>não muda</translation>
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
        <translation>o último que usei: </translation>
    </message>
    <message>
        <source>el último que usé</source>
        <translation>o último que usei</translation>
    </message>
    <message>
        <source>suena · baja al </source>
        <translation>tocando · baixa a </translation>
    </message>
    <message>
        <source>suena · sin regla</source>
        <translation>tocando · sem regra</translation>
    </message>
    <message>
        <source>suena · regla </source>
        <translation>tocando · regra </translation>
    </message>
    <message>
        <source>suena · no manda</source>
        <translation>tocando · não manda</translation>
    </message>
    <message>
        <source>suena · regla apagada</source>
        <translation>tocando · regra desligada</translation>
    </message>
    <message>
        <source>Es de noche</source>
        <translation>É noite</translation>
    </message>
    <message>
        <source>regla </source>
        <translation>regra </translation>
    </message>
    <message>
        <source>en llamada · regla 1</source>
        <translation>em chamada · regra 1</translation>
    </message>
    <message>
        <source>Nadie en llamada</source>
        <translation>Ninguém em chamada</translation>
    </message>
    <message>
        <source>si entra una, </source>
        <translation>se entrar uma, </translation>
    </message>
    <message>
        <source> encima</source>
        <translation> por cima</translation>
    </message>
    <message>
        <source> conectados</source>
        <translation> conectados</translation>
    </message>
    <message>
        <source>Alguien</source>
        <translation>Alguém</translation>
    </message>
    <message>
        <source> en llamada</source>
        <translation> em chamada</translation>
    </message>
    <message>
        <source>Suena </source>
        <translation>Toca </translation>
    </message>
    <message>
        <source>la base de la salida: nada manda encima</source>
        <translation>a base da saída: nada manda por cima</translation>
    </message>
    <message>
        <source>nada aplica: se queda el perfil de ahora</source>
        <translation>nada se aplica: fica o perfil atual</translation>
    </message>
    <message>
        <source> encima de la base </source>
        <translation> por cima da base </translation>
    </message>
    <message>
        <source>regla 1</source>
        <translation>regra 1</translation>
    </message>
    <message>
        <source>; al colgar, </source>
        <translation>; ao desligar, </translation>
    </message>
    <message>
        <source>vuelve a </source>
        <translation>volta para </translation>
    </message>
    <message>
        <source>vuelve</source>
        <translation>volta</translation>
    </message>
    <message>
        <source>: suena </source>
        <translation>: tocando </translation>
    </message>
    <message>
        <source>; la noche no le gana</source>
        <translation>; a noite não ganha dela</translation>
    </message>
    <message>
        <source>: es de noche y nada más suena</source>
        <translation>: é noite e nada mais toca</translation>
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
        <translation>Fones</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>Alto-falantes</translation>
    </message>
    <message>
        <source>Margen · bájalo</source>
        <translation>Margem · abaixe</translation>
    </message>
    <message>
        <source>Margen · auto</source>
        <translation>Margem · auto</translation>
    </message>
    <message>
        <source>Margen · manual</source>
        <translation>Margem · manual</translation>
    </message>
    <message>
        <source>MEDIDO</source>
        <translation>MEDIDO</translation>
    </message>
    <message>
        <source>AL MEDIR</source>
        <translation>AO MEDIR</translation>
    </message>
    <message>
        <source>actuando</source>
        <translation>atuando</translation>
    </message>
    <message>
        <source>siempre</source>
        <translation>sempre</translation>
    </message>
</context>
<context>
    <name>zunar::ModuloCuarto</name>
    <message>
        <source>Ver la medición</source>
        <translation>Ver a medição</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>Medir o cômodo</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>Cômodo</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>sem medir</translation>
    </message>
    <message>
        <source>dB · ANTES %1</source>
        <translation>dB · ANTES %1</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>Você ainda não mediu este cômodo</translation>
    </message>
    <message>
        <source>Lo que suena es una suposición sobre un cuarto que nadie midió.</source>
        <translation>O que toca é um palpite sobre um cômodo que ninguém mediu.</translation>
    </message>
</context>
<context>
    <name>zunar::MotorDeAudio::Falla</name>
    <message>
        <source>permiso de captura negado </source>
        <translation>permissão de captura negada </translation>
    </message>
    <message>
        <source>no se pudo crear el tap </source>
        <translation>não foi possível criar a captura </translation>
    </message>
    <message>
        <source>no se pudo crear el agregado </source>
        <translation>não foi possível criar o agregado </translation>
    </message>
    <message>
        <source>el tap no declaró formato</source>
        <translation>a captura não declarou formato</translation>
    </message>
    <message>
        <source>no hay aparato de salida</source>
        <translation>não há aparelho de saída</translation>
    </message>
    <message>
        <source>no arrancó el procesamiento del audio </source>
        <translation>o processamento do áudio não começou </translation>
    </message>
</context>
<context>
    <name>zunar::Popover</name>
    <message>
        <source>Apagar Zunar</source>
        <translation>Desligar o Zunar</translation>
    </message>
    <message>
        <source>Abrir Zunar</source>
        <translation>Abrir o Zunar</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>Ajustes</translation>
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
        <translation>Gravar o que toca</translation>
    </message>
    <message>
        <source>Ver el sonido</source>
        <translation>Ver o som</translation>
    </message>
    <message>
        <source>Más herramientas</source>
        <translation>Mais ferramentas</translation>
    </message>
    <message>
        <source>Siempre</source>
        <translation>Sempre</translation>
    </message>
    <message>
        <source>Solo ahora</source>
        <translation>Só agora</translation>
    </message>
    <message>
        <source>Tono de prueba</source>
        <translation>Tom de teste</translation>
    </message>
    <message>
        <source>Sonoridad</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>Dos salidas</source>
        <translation>Duas saídas</translation>
    </message>
</context>
<context>
    <name>zunar::Regleta</name>
    <message>
        <source>Oír sin ecualizar</source>
        <translation>Ouvir sem equalizar</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>Salvar como preset</translation>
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
        <translation>Nível</translation>
    </message>
    <message>
        <source>Cadena</source>
        <translation>Cadeia</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Margen</source>
        <translation>Margem</translation>
    </message>
    <message>
        <source>Paso-altos</source>
        <translation>Passa-altas</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>Correção</translation>
    </message>
    <message>
        <source>Limitador</source>
        <translation>Limitador</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionAutoajuste</name>
    <message>
        <source>Audífonos</source>
        <translation>Fones</translation>
    </message>
    <message>
        <source>Bocinas</source>
        <translation>Alto-falantes</translation>
    </message>
    <message>
        <source>Cámara</source>
        <translation>Câmera</translation>
    </message>
    <message>
        <source>Integrado</source>
        <translation>Integrado</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>De medición</source>
        <translation>De medição</translation>
    </message>
    <message>
        <source>Se apaga arriba de 6 kHz: las dos bandas de arriba quedan mudas.</source>
        <translation>Corta acima de 6 kHz: as duas bandas de cima ficam mudas.</translation>
    </message>
    <message>
        <source>Sirve; el suelo de ruido es alto en los graves.</source>
        <translation>Serve; o piso de ruído é alto nos graves.</translation>
    </message>
    <message>
        <source>Da la curva completa hasta 20 kHz.</source>
        <translation>Dá a curva completa até 20 kHz.</translation>
    </message>
    <message>
        <source>Calibrado: lo que lee es lo que hay.</source>
        <translation>Calibrado: o que lê é o que existe.</translation>
    </message>
    <message>
        <source>con curva</source>
        <translation>com curva</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>sem medir</translation>
    </message>
    <message>
        <source>Sin micrófono</source>
        <translation>Sem microfone</translation>
    </message>
    <message>
        <source>no hay ninguno conectado</source>
        <translation>nenhum conectado</translation>
    </message>
    <message>
        <source>el único</source>
        <translation>o único</translation>
    </message>
    <message>
        <source>el mejor de %1</source>
        <translation>o melhor de %1</translation>
    </message>
    <message>
        <source>DE MEDICIÓN</source>
        <translation>DE MEDIÇÃO</translation>
    </message>
    <message>
        <source>Sin medir todavía</source>
        <translation>Ainda sem medir</translation>
    </message>
    <message>
        <source>La primera medición se guarda al terminar.</source>
        <translation>A primeira medição é salva ao terminar.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1 posiciones · %2</source>
        <translation>%1 posições · %2</translation>
    </message>
    <message>
        <source>sin nombre todavía</source>
        <translation>ainda sem nome</translation>
    </message>
    <message>
        <source>Salida</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>Equipo</source>
        <translation>Equipamento</translation>
    </message>
    <message>
        <source>Lo que va a sonar y lo que va a oír. Se recuerda para la próxima vez.</source>
        <translation>O que vai tocar e o que vai ouvir. Fica lembrado para a próxima vez.</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Puedes cambiar los dos desde el paso 4 sin volver aquí.</source>
        <translation>Você pode trocar os dois no passo 4 sem voltar aqui.</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>Todas as saídas deste computador</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>concedido</translation>
    </message>
    <message>
        <source>se pide al empezar · solo 24 s</source>
        <translation>pedido ao começar · só 24 s</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>negado</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>não dado</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Dar permissão</translation>
    </message>
    <message>
        <source>lo que suene se pausa y vuelve al terminar</source>
        <translation>o que tocar pausa e volta ao terminar</translation>
    </message>
    <message>
        <source>%1 se pausa solo y vuelve al terminar</source>
        <translation>%1 pausa sozinho e volta ao terminar</translation>
    </message>
    <message>
        <source>%1 está sonando: páusalo antes de empezar</source>
        <translation>%1 está tocando: pause antes de começar</translation>
    </message>
    <message>
        <source>Silencio</source>
        <translation>Silêncio</translation>
    </message>
    <message>
        <source>1.5 s · el ruido del cuarto</source>
        <translation>1,5 s · o ruído do cômodo</translation>
    </message>
    <message>
        <source>Nivel</source>
        <translation>Nível</translation>
    </message>
    <message>
        <source>hasta %1 %</source>
        <translation>até %1 %</translation>
    </message>
    <message>
        <source>Posiciones</source>
        <translation>Posições</translation>
    </message>
    <message>
        <source>3 × 4 s de ruido rosa</source>
        <translation>3 × 4 s de ruído rosa</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>se aplica y se guarda</source>
        <translation>aplicado e salvo</translation>
    </message>
    <message>
        <source>%1 coeficientes · %2 Hz · sin retardo</source>
        <translation>%1 coeficientes · %2 Hz · sem atraso</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>¿Ya mediste con otra cosa?</source>
        <translation>Já mediu com outra coisa?</translation>
    </message>
    <message>
        <source>Carga el impulso de REW, Acourate o tu instalador. WAV, AIFF o CAF.</source>
        <translation>Carregue o impulso do REW, Acourate ou do seu instalador. WAV, AIFF ou CAF.</translation>
    </message>
    <message>
        <source>Elegir archivo…</source>
        <translation>Escolher arquivo…</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>Permissões</translation>
    </message>
    <message>
        <source>Se piden cuando hacen falta, nunca al arrancar.</source>
        <translation>Pedidas quando fazem falta, nunca ao iniciar.</translation>
    </message>
    <message>
        <source>Para oír el cuarto. Solo durante la medición; después se suelta.</source>
        <translation>Para ouvir o cômodo. Só durante a medição; depois é liberado.</translation>
    </message>
    <message>
        <source>Audio del sistema</source>
        <translation>Áudio do sistema</translation>
    </message>
    <message>
        <source>Es lo que ecualiza: Zunar toma el audio de las apps antes de que suene, sin grabar nada.</source>
        <translation>É o que se equaliza: o Zunar pega o áudio dos apps antes de tocar, sem gravar nada.</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Sin micrófono el ecualizador funciona igual.</source>
        <translation>Sem microfone o equalizador funciona igual.</translation>
    </message>
    <message>
        <source>Dónde va el micrófono</source>
        <translation>Onde fica o microfone</translation>
    </message>
    <message>
        <source>tres posiciones · 4 s cada una</source>
        <translation>três posições · 4 s cada</translation>
    </message>
    <message>
        <source>El micrófono va donde está tu cabeza cuando trabajas, a la altura del oído.</source>
        <translation>O microfone fica onde está sua cabeça quando você trabalha, na altura do ouvido.</translation>
    </message>
    <message>
        <source>Cómo se mide</source>
        <translation>Como se mede</translation>
    </message>
    <message>
        <source>Un minuto. Lo único que haces tú es moverte dos veces.</source>
        <translation>Um minuto. Você só precisa se mover duas vezes.</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas</source>
        <translation>Sente onde você trabalha</translation>
    </message>
    <message>
        <source>la primera posición es la tuya; luego medio metro a cada lado</source>
        <translation>a primeira posição é a sua; depois meio metro para cada lado</translation>
    </message>
    <message>
        <source>Nada más sonando</source>
        <translation>Nada mais tocando</translation>
    </message>
    <message>
        <source>Ventanas cerradas, sin ventilador</source>
        <translation>Janelas fechadas, sem ventilador</translation>
    </message>
    <message>
        <source>el ruido del cuarto se mide en el primer segundo y medio</source>
        <translation>o ruído do cômodo é medido no primeiro segundo e meio</translation>
    </message>
    <message>
        <source>Este paso no vuelve a salir; queda en el paso 4 como recordatorio.</source>
        <translation>Este passo não aparece de novo; fica no passo 4 como lembrete.</translation>
    </message>
    <message>
        <source>Listo para medir</source>
        <translation>Pronto para medir</translation>
    </message>
    <message>
        <source>Siéntate donde trabajas; el micrófono a la altura del oído.</source>
        <translation>Sente onde trabalha; o microfone na altura do ouvido.</translation>
    </message>
    <message>
        <source>Empezar a medir</source>
        <translation>Começar a medir</translation>
    </message>
    <message>
        <source>Si mueves las bocinas, vuelve a medir.</source>
        <translation>Se mover os alto-falantes, meça de novo.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Fase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Cuarto</source>
        <translation>Cômodo</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>se pausa sola</source>
        <translation>pausa sozinha</translation>
    </message>
    <message>
        <source>páusala tú</source>
        <translation>pause você</translation>
    </message>
    <message>
        <source>Están sonando %1 apps</source>
        <translation>Há %1 apps tocando</translation>
    </message>
    <message>
        <source>Está sonando %1</source>
        <translation>%1 está tocando</translation>
    </message>
    <message>
        <source>Medir encima de música no da un resultado peor: da uno falso.</source>
        <translation>Medir com música não dá um resultado pior: dá um falso.</translation>
    </message>
    <message>
        <source>Arranca solo en cuanto haya silencio.</source>
        <translation>Começa sozinho assim que houver silêncio.</translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene; se pausa y vuelve al terminar.</source>
        <translation>Não começa enquanto %1 tocar; pausa e volta ao terminar.</translation>
    </message>
    <message>
        <source>%1…</source>
        <translation>%1…</translation>
    </message>
    <message>
        <source>Ahora… midiendo</source>
        <translation>Agora… medindo</translation>
    </message>
    <message>
        <source>Sigue sonando · pausar otra vez</source>
        <translation>Continua tocando · pausar de novo</translation>
    </message>
    <message>
        <source>Pausar %1 y medir</source>
        <translation>Pausar %1 e medir</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>tocando</translation>
    </message>
    <message>
        <source>Fuente</source>
        <translation>Fonte</translation>
    </message>
    <message>
        <source>— · en espera</source>
        <translation>— · em espera</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Muévete medio metro a la izquierda</source>
        <translation>Mova-se meio metro para a esquerda</translation>
    </message>
    <message>
        <source>Muévete medio metro a la derecha</source>
        <translation>Mova-se meio metro para a direita</translation>
    </message>
    <message>
        <source>Nada arranca hasta que avises. Toma %1 de 3 lista.</source>
        <translation>Nada começa até você avisar. Tomada %1 de 3 pronta.</translation>
    </message>
    <message>
        <source>toma %1 de 3 lista</source>
        <translation>tomada %1 de 3 pronta</translation>
    </message>
    <message>
        <source>· se queda</source>
        <translation>· fica</translation>
    </message>
    <message>
        <source>Ya no hace falta el permiso: solo ponte en la nueva posición.</source>
        <translation>A permissão já não faz falta: só fique na nova posição.</translation>
    </message>
    <message>
        <source>Listo, ya estoy</source>
        <translation>Pronto, estou aqui</translation>
    </message>
    <message>
        <source>no se pudo</source>
        <translation>não foi possível</translation>
    </message>
    <message>
        <source>Cambia el micrófono en el paso 4 o en Equipo.</source>
        <translation>Troque o microfone no passo 4 ou em Equipamento.</translation>
    </message>
    <message>
        <source>Nada se guardó. Se puede volver a intentar las veces que haga falta.</source>
        <translation>Nada foi salvo. Dá para tentar de novo quantas vezes precisar.</translation>
    </message>
    <message>
        <source>Volver a intentar</source>
        <translation>Tentar de novo</translation>
    </message>
    <message>
        <source>Quédate quieto y no hables</source>
        <translation>Fique parado e não fale</translation>
    </message>
    <message>
        <source>Ruido rosa por tus %1; el micrófono oye lo que regresa el cuarto.</source>
        <translation>Ruído rosa pelos seus %1; o microfone ouve o que o cômodo devolve.</translation>
    </message>
    <message>
        <source>oyendo el cuarto…</source>
        <translation>ouvindo o cômodo…</translation>
    </message>
    <message>
        <source>subiendo el volumen · %1</source>
        <translation>subindo o volume · %1</translation>
    </message>
    <message>
        <source>midiendo… · %1 s</source>
        <translation>medindo… · %1 s</translation>
    </message>
    <message>
        <source>arrancando…</source>
        <translation>iniciando…</translation>
    </message>
    <message>
        <source>· tope %1 %</source>
        <translation>· limite %1 %</translation>
    </message>
    <message>
        <source>%1, tal cual lo oye.</source>
        <translation>%1, do jeito que ouve.</translation>
    </message>
    <message>
        <source>Micrófono del equipo</source>
        <translation>Microfone do computador</translation>
    </message>
    <message>
        <source>%1 dB sobre el ruido</source>
        <translation>%1 dB acima do ruído</translation>
    </message>
    <message>
        <source>%1 dB · BIEN</source>
        <translation>%1 dB · BOM</translation>
    </message>
    <message>
        <source>%1 dB · JUSTO</source>
        <translation>%1 dB · NO LIMITE</translation>
    </message>
    <message>
        <source>los graves</source>
        <translation>os graves</translation>
    </message>
    <message>
        <source>los medios</source>
        <translation>os médios</translation>
    </message>
    <message>
        <source>los agudos</source>
        <translation>os agudos</translation>
    </message>
    <message>
        <source>Tu cuarto estaba metiendo %1 dB de más en %2</source>
        <translation>Seu cômodo estava somando %1 dB a mais em %2</translation>
    </message>
    <message>
        <source>A tu cuarto le faltaban %1 dB en %2</source>
        <translation>Faltavam %1 dB em %2 no seu cômodo</translation>
    </message>
    <message>
        <source>Tu cuarto ya estaba bastante parejo</source>
        <translation>Seu cômodo já estava bem equilibrado</translation>
    </message>
    <message>
        <source>Lo que tus bocinas no pueden dar, no se lo pedí. Encima de esto va tu perfil: si quieres más graves, súbelos en Música, no aquí.</source>
        <translation>O que seus alto-falantes não conseguem dar, não pedi. Seu perfil vai por cima disto: se quiser mais graves, aumente em Música, não aqui.</translation>
    </message>
    <message>
        <source>Corté %1 dB</source>
        <translation>Cortei %1 dB</translation>
    </message>
    <message>
        <source>realcé %1</source>
        <translation>realcei %1</translation>
    </message>
    <message>
        <source>Casi no hubo que tocar nada.</source>
        <translation>Quase nada precisou ser mexido.</translation>
    </message>
    <message>
        <source> y </source>
        <translation> e </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Es cancelación, no falta de graves: realzarlo no lo llena.</source>
        <translation>É cancelamento, não falta de graves: realçar não preenche.</translation>
    </message>
    <message>
        <source>Corregido</source>
        <translation>Corrigido</translation>
    </message>
    <message>
        <source>Modo del cuarto en %1</source>
        <translation>Modo do cômodo em %1</translation>
    </message>
    <message>
        <source>Sube %1 dB ahí. Lo bajé %2.</source>
        <translation>Sobe %1 dB aí. Abaixei %2.</translation>
    </message>
    <message>
        <source>No se toca</source>
        <translation>Não se mexe</translation>
    </message>
    <message>
        <source>Hoyo en %1</source>
        <translation>Buraco em %1</translation>
    </message>
    <message>
        <source>Límite medido</source>
        <translation>Limite medido</translation>
    </message>
    <message>
        <source>Tus %1 se rinden en %2 Hz</source>
        <translation>Seus %1 desistem em %2 Hz</translation>
    </message>
    <message>
        <source>Bocinas de prueba</source>
        <translation>Alto-falantes de teste</translation>
    </message>
    <message>
        <source>Puse un filtro, no un realce.</source>
        <translation>Pus um filtro, não um realce.</translation>
    </message>
    <message>
        <source>Sin picos que corregir</source>
        <translation>Sem picos para corrigir</translation>
    </message>
    <message>
        <source>Nada se salía más de 2 dB del objetivo.</source>
        <translation>Nada passou mais de 2 dB do alvo.</translation>
    </message>
    <message>
        <source>Le di %1 dB; más sería forzar la bocina.</source>
        <translation>Dei %1 dB; mais seria forçar o alto-falante.</translation>
    </message>
    <message>
        <source>Rellenado</source>
        <translation>Preenchido</translation>
    </message>
    <message>
        <source>Faltaban %1 dB; los puse.</source>
        <translation>Faltavam %1 dB; coloquei.</translation>
    </message>
    <message>
        <source>Sin hoyos</source>
        <translation>Sem buracos</translation>
    </message>
    <message>
        <source>Nada se hundía</source>
        <translation>Nada afundava</translation>
    </message>
    <message>
        <source>Ninguna banda quedó más de 2 dB por debajo.</source>
        <translation>Nenhuma banda ficou mais de 2 dB abaixo.</translation>
    </message>
    <message>
        <source>No se corrigen: lo que se midió ahí es el cuarto callado.</source>
        <translation>Não se corrigem: o que se mediu ali é o cômodo calado.</translation>
    </message>
    <message>
        <source>Sin señal</source>
        <translation>Sem sinal</translation>
    </message>
    <message>
        <source>Tus bocinas llegan hasta abajo</source>
        <translation>Seus alto-falantes chegam até embaixo</translation>
    </message>
    <message>
        <source>No hizo falta cortar nada.</source>
        <translation>Não foi preciso cortar nada.</translation>
    </message>
    <message>
        <source>La distorsión sube arriba de 84 dB — el volumen se topa ahí solo.</source>
        <translation>A distorção sobe acima de 84 dB — o volume para ali sozinho.</translation>
    </message>
    <message>
        <source>todas las bandas con señal</source>
        <translation>todas as bandas com sinal</translation>
    </message>
    <message>
        <source>%1 sin señal suficiente, sin tocar</source>
        <translation>%1 sem sinal suficiente, sem mexer</translation>
    </message>
    <message>
        <source>Así suena sin Zunar · volver</source>
        <translation>Assim soa sem o Zunar · voltar</translation>
    </message>
    <message>
        <source>Comparar con y sin</source>
        <translation>Comparar com e sem</translation>
    </message>
    <message>
        <source>±%1</source>
        <translation>±%1</translation>
    </message>
    <message>
        <source>dB · ANTES ±%1</source>
        <translation>dB · ANTES ±%1</translation>
    </message>
    <message>
        <source>Con Zunar</source>
        <translation>Com o Zunar</translation>
    </message>
    <message>
        <source>Lo que midió</source>
        <translation>O que mediu</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>Alvo</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Guardar para estas bocinas</source>
        <translation>Salvar para estes alto-falantes</translation>
    </message>
    <message>
        <source>ANTES ±%1</source>
        <translation>ANTES ±%1</translation>
    </message>
    <message>
        <source>Sin nombre</source>
        <translation>Sem nome</translation>
    </message>
    <message>
        <source> · puesta</source>
        <translation> · aplicada</translation>
    </message>
    <message>
        <source> · preset</source>
        <translation> · preset</translation>
    </message>
    <message>
        <source>Ver la medición</source>
        <translation>Ver a medição</translation>
    </message>
    <message>
        <source>Nombrar</source>
        <translation>Nomear</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Usar agora</translation>
    </message>
    <message>
        <source>Renombrar</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>Todos los presets</source>
        <translation>Todos os presets</translation>
    </message>
    <message>
        <source>Mediciones</source>
        <translation>Medições</translation>
    </message>
    <message>
        <source>con estas bocinas</source>
        <translation>com estes alto-falantes</translation>
    </message>
    <message>
        <source>Aún no mides este cuarto</source>
        <translation>Você ainda não mediu este cômodo</translation>
    </message>
    <message>
        <source>Cada medición se guarda al terminar, con nombre o sin él. Nada se pierde al cerrar la app.</source>
        <translation>Cada medição é salva ao terminar, com nome ou sem. Nada se perde ao fechar o app.</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>Medir</translation>
    </message>
    <message>
        <source>Donde te sientas</source>
        <translation>Onde você senta</translation>
    </message>
    <message>
        <source>Medio metro a la izquierda</source>
        <translation>Meio metro à esquerda</translation>
    </message>
    <message>
        <source>Medio metro a la derecha</source>
        <translation>Meio metro à direita</translation>
    </message>
    <message>
        <source>No hay micrófono</source>
        <translation>Não há microfone</translation>
    </message>
    <message>
        <source>No te oigo</source>
        <translation>Não ouço você</translation>
    </message>
    <message>
        <source>No pude sacar el sonido</source>
        <translation>Não consegui tocar o som</translation>
    </message>
    <message>
        <source>No oigo tus bocinas</source>
        <translation>Não ouço seus alto-falantes</translation>
    </message>
    <message>
        <source>Hay mucho ruido</source>
        <translation>Há muito ruído</translation>
    </message>
    <message>
        <source>sin fecha</source>
        <translation>sem data</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>medida hoje</translation>
    </message>
    <message>
        <source>hoy %1</source>
        <translation>hoje %1</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>medida ontem</translation>
    </message>
    <message>
        <source>ayer %1</source>
        <translation>ontem %1</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>medida há %1 dias</translation>
    </message>
    <message>
        <source>hace %1 días</source>
        <translation>há %1 dias</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>Abrir os ajustes da área de trabalho</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio. Se pausan solas y vuelven al terminar.</source>
        <translation>Só se mede com tudo em silêncio. Elas pausam sozinhas e voltam ao terminar.</translation>
    </message>
    <message>
        <source>Solo se mide con todo en silencio: páusalas tú.</source>
        <translation>Só se mede com tudo em silêncio: pause-as você.</translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n conectada</numerusform>
            <numerusform>%n conectadas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entradas</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bandas no se levantaron sobre el ruido</source>
        <translation>
            <numerusform>%n banda não passou do ruído</numerusform>
            <numerusform>%n bandas não passaram do ruído</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>medida há %n mês</numerusform>
            <numerusform>medida há %n meses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hace %n meses</source>
        <translation>
            <numerusform>há %n mês</numerusform>
            <numerusform>há %n meses</numerusform>
        </translation>
    </message>
    <message>
        <source>No empieza mientras %1 suene: páusala tú y arranca en cuanto calle.</source>
        <translation>Não começa enquanto %1 tocar: pause você e começa assim que silenciar.</translation>
    </message>
    <message>
        <source>Sigue sonando · probar otra vez</source>
        <translation>Continua tocando · tentar de novo</translation>
    </message>
    <message>
        <source>Ya las pausé · medir</source>
        <translation>Já pausei · medir</translation>
    </message>
    <message>
        <source>Ya la pausé · medir</source>
        <translation>Já pausei · medir</translation>
    </message>
    <message>
        <source>Pausarlas y medir</source>
        <translation>Pausar e medir</translation>
    </message>
    <message>
        <source>Pausar %1 apps y medir</source>
        <translation>Pausar %1 apps e medir</translation>
    </message>
    <message>
        <source>Pico en %1</source>
        <translation>Pico em %1</translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. Una se pausa sola; las %n restantes, tú.</source>
        <translation>
            <numerusform>Só se mede com tudo em silêncio. Uma pausa sozinha; a outra, você.</numerusform>
            <numerusform>Só se mede com tudo em silêncio. Uma pausa sozinha; as %n restantes, você.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. %1 se pausan solas; las %n restantes, tú.</source>
        <translation>
            <numerusform>Só se mede com tudo em silêncio. %1 pausam sozinhas; a outra, você.</numerusform>
            <numerusform>Só se mede com tudo em silêncio. %1 pausam sozinhas; as %n restantes, você.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::SeccionEcualizador</name>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>+%1 más</source>
        <translation>+%1 mais</translation>
    </message>
    <message>
        <source>Ocultar el riel</source>
        <translation>Ocultar o trilho</translation>
    </message>
    <message>
        <source>Rango</source>
        <translation>Faixa</translation>
    </message>
    <message>
        <source>va con el preset</source>
        <translation>vai com o preset</translation>
    </message>
    <message>
        <source>Sin</source>
        <translation>Sem</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>Noche</source>
        <translation>Noite</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>encima de las 32 bandas</source>
        <translation>por cima das 32 bandas</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Mostrar el riel</source>
        <translation>Mostrar o trilho</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>32 bandas</source>
        <translation>32 bandas</translation>
    </message>
    <message>
        <source>Paramétrico</source>
        <translation>Paramétrico</translation>
    </message>
    <message>
        <source>Con %1</source>
        <translation>Com %1</translation>
    </message>
</context>
<context>
    <name>zunar::SeccionVolumen</name>
    <message>
        <source>Suelta aquí</source>
        <translation>Solte aqui</translation>
    </message>
    <message>
        <source>La app manda aquí su audio y alguien lo está grabando o compartiendo: Zunar no lo toca.</source>
        <translation>O app manda o áudio para cá e alguém está gravando ou compartilhando: o Zunar não mexe.</translation>
    </message>
    <message>
        <source>El perfil de %1</source>
        <translation>O perfil de %1</translation>
    </message>
    <message>
        <source>Suelta aquí para que salga por ella.</source>
        <translation>Solte aqui para sair por ela.</translation>
    </message>
    <message>
        <source>Conectada, sin apps. Arrastra una aquí.</source>
        <translation>Conectada, sem apps. Arraste um para cá.</translation>
    </message>
    <message>
        <source>volumen fijo</source>
        <translation>volume fixo</translation>
    </message>
    <message>
        <source>volumen</source>
        <translation>volume</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>lo elige la app que suena aquí</source>
        <translation>escolhido pelo app que toca aqui</translation>
    </message>
    <message>
        <source>fijo en %1</source>
        <translation>fixo em %1</translation>
    </message>
    <message>
        <source>Perfil de %1</source>
        <translation>Perfil de %1</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Sin tocar</source>
        <translation>Sem mexer</translation>
    </message>
    <message>
        <source>Este equipo</source>
        <translation>Este computador</translation>
    </message>
    <message>
        <source>fijo en esta salida</source>
        <translation>fixo nesta saída</translation>
    </message>
    <message>
        <source>porque %1</source>
        <translation>porque %1</translation>
    </message>
    <message>
        <source>igual que este equipo</source>
        <translation>igual a este computador</translation>
    </message>
    <message>
        <source>Todas al mismo nivel percibido. El fader pasa a ser un desvío.</source>
        <translation>Todas no mesmo nível percebido. O fader vira um desvio.</translation>
    </message>
    <message>
        <source>Cada app a su nivel y por la salida que quieras. Arrastra una a otro grupo para cambiarla.</source>
        <translation>Cada app no seu nível e pela saída que quiser. Arraste um para outro grupo para trocar.</translation>
    </message>
    <message>
        <source>%1 salidas · %2 apps</source>
        <translation>%1 saídas · %2 apps</translation>
    </message>
    <message>
        <source>%1 apps · %2 sonando</source>
        <translation>%1 apps · %2 tocando</translation>
    </message>
    <message>
        <source>%1 apps</source>
        <translation>%1 apps</translation>
    </message>
    <message>
        <source>Cada app se mide y se lleva a la referencia. El fader es lo que le sumas o le restas tú encima.</source>
        <translation>Cada app é medido e levado à referência. O fader é o que você soma ou tira por cima.</translation>
    </message>
    <message>
        <source>Cada salida suena con su propia curva y su propio volumen. El perfil es el de este equipo, salvo donde elijas otro.</source>
        <translation>Cada saída toca com sua própria curva e volume. O perfil é o deste computador, salvo onde escolher outro.</translation>
    </message>
    <message>
        <source>Al 100 % no se toca nada. Una app cerrada se guarda y vuelve al abrirla; a los 30 días sin sonar, sale sola.</source>
        <translation>Em 100 % nada é mexido. Um app fechado fica guardado e volta ao abrir; após 30 dias sem tocar, sai sozinho.</translation>
    </message>
    <message>
        <source>Volumen y salida por app</source>
        <translation>Volume e saída por app</translation>
    </message>
    <message>
        <source>Emparejar</source>
        <translation>Igualar</translation>
    </message>
    <message>
        <source>Emparejar la sonoridad entre apps</source>
        <translation>Igualar a sonoridade entre apps</translation>
    </message>
    <message>
        <source>Todavía no ha sonado ninguna app</source>
        <translation>Nenhum app tocou ainda</translation>
    </message>
    <message>
        <source>En cuanto una suene, aparece aquí con su canal.</source>
        <translation>Assim que um tocar, aparece aqui com seu canal.</translation>
    </message>
    <message>
        <source>Maestro</source>
        <translation>Mestre</translation>
    </message>
    <message>
        <source>silenciado</source>
        <translation>silenciado</translation>
    </message>
    <message>
        <source>Referencia</source>
        <translation>Referência</translation>
    </message>
    <message>
        <source>silenciada</source>
        <translation>silenciada</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>em chamada</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>tocando</translation>
    </message>
    <message>
        <source>sonó hoy</source>
        <translation>tocou hoje</translation>
    </message>
    <message>
        <source>sonó ayer</source>
        <translation>tocou ontem</translation>
    </message>
    <message>
        <source>sonó hace %1 días</source>
        <translation>tocou há %1 dias</translation>
    </message>
    <message>
        <source>sonó el %1</source>
        <translation>tocou em %1</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>sem medir</translation>
    </message>
    <message>
        <source>fija</source>
        <translation>fixa</translation>
    </message>
    <message>
        <source>Arrástrala a otra salida</source>
        <translation>Arraste para outra saída</translation>
    </message>
    <message>
        <source>Dejar esta app fuera del emparejado</source>
        <translation>Deixar este app fora do igualamento</translation>
    </message>
    <message>
        <source>Emparejar también esta app</source>
        <translation>Igualar este app também</translation>
    </message>
    <message>
        <source>Dejar fuera a %1</source>
        <translation>Deixar %1 de fora</translation>
    </message>
    <message>
        <source>Emparejar a %1</source>
        <translation>Igualar %1</translation>
    </message>
</context>
<context>
    <name>zunar::Sistema</name>
    <message>
        <source>suena %1</source>
        <translation>%1 está tocando</translation>
    </message>
    <message>
        <source>es de noche (%1)</source>
        <translation>é noite (%1)</translation>
    </message>
    <message>
        <source>la app</source>
        <translation>o app</translation>
    </message>
    <message>
        <source>vuelve a la base de %1</source>
        <translation>volta à base de %1</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>A chamada do %1 terminou</translation>
    </message>
    <message>
        <source>Vuelve a la base de %1</source>
        <translation>Volta à base de %1</translation>
    </message>
    <message>
        <source>la llamada terminó</source>
        <translation>a chamada terminou</translation>
    </message>
    <message>
        <source>%1 está en llamada</source>
        <translation>%1 está em chamada</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeAviso</name>
    <message>
        <source>Deshacer</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>%1, en susurro</source>
        <translation>%1, sussurrando</translation>
    </message>
    <message>
        <source>mientras dure la llamada de %1 · sube al colgar</source>
        <translation>enquanto durar a chamada do %1 · volta ao desligar</translation>
    </message>
    <message>
        <source>Como antes</source>
        <translation>Como antes</translation>
    </message>
    <message>
        <source>%1, de vuelta</source>
        <translation>%1, de volta</translation>
    </message>
    <message>
        <source>subió en 3 s, un poco por debajo de lo que había</source>
        <translation>subiu em 3 s, um pouco abaixo do que estava</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Voz</translation>
    </message>
    <message>
        <source>%1 entró en llamada</source>
        <translation>%1 entrou em chamada</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>La llamada de %1 terminó</source>
        <translation>A chamada do %1 terminou</translation>
    </message>
    <message>
        <source>MODELO</source>
        <translation>MODELO</translation>
    </message>
    <message>
        <source>Medir el cuarto</source>
        <translation>Medir o cômodo</translation>
    </message>
    <message>
        <source>Conocemos estas bocinas: curva de fábrica puesta.</source>
        <translation>Conhecemos estes alto-falantes: curva de fábrica aplicada.</translation>
    </message>
    <message>
        <source>CURVA</source>
        <translation>CURVA</translation>
    </message>
    <message>
        <source>Sin curva</source>
        <translation>Sem curva</translation>
    </message>
    <message>
        <source>Conectados. Se aplicó su curva medida.</source>
        <translation>Conectados. A curva medida foi aplicada.</translation>
    </message>
    <message>
        <source>SIN EQ</source>
        <translation>SEM EQ</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Tentar de novo</translation>
    </message>
    <message>
        <source>Zunar no pudo tomar el audio</source>
        <translation>O Zunar não conseguiu pegar o áudio</translation>
    </message>
    <message>
        <source>El audio sigue saliendo, pero sin ecualizar.</source>
        <translation>O áudio continua saindo, mas sem equalizar.</translation>
    </message>
</context>
<context>
    <name>zunar::TarjetaDeFiltro</name>
    <message>
        <source>MEDIDO</source>
        <translation>MEDIDO</translation>
    </message>
    <message>
        <source>Quitar filtro</source>
        <translation>Remover filtro</translation>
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
        <translation>Sem equalizar</translation>
    </message>
    <message>
        <source>MEDIDA</source>
        <translation>MEDIDA</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>Equalizador</translation>
    </message>
    <message>
        <source>Reglas</source>
        <translation>Regras</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Autoajuste</source>
        <translation>Autoajuste</translation>
    </message>
</context>
<context>
    <name>zunar::Ventanas</name>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Ajustes do Zunar</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAjustes</name>
    <message>
        <source>Acerca de</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Buscar ahora</source>
        <translation>Buscar agora</translation>
    </message>
    <message>
        <source>Buscar actualizaciones</source>
        <translation>Buscar atualizações</translation>
    </message>
    <message>
        <source>Una vez al día, sin mandar nada tuyo</source>
        <translation>Uma vez por dia, sem mandar nada seu</translation>
    </message>
    <message>
        <source>Hay una versión nueva: </source>
        <translation>Há uma versão nova: </translation>
    </message>
    <message>
        <source>Buscar actualizaciones solo</source>
        <translation>Buscar atualizações sozinho</translation>
    </message>
    <message>
        <source>Actualizaciones</source>
        <translation>Atualizações</translation>
    </message>
    <message>
        <source>Novedades de esta versión</source>
        <translation>Novidades desta versão</translation>
    </message>
    <message>
        <source>Autoajuste medido, perfiles automáticos, cordillera, paramétrico</source>
        <translation>Autoajuste medido, perfis automáticos, cordilheira, paramétrico</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Cómo funciona</source>
        <translation>Como funciona</translation>
    </message>
    <message>
        <source>Sin driver, sin cuenta, sin nube</source>
        <translation>Sem driver, sem conta, sem nuvem</translation>
    </message>
    <message>
        <source>El audio pasa por PipeWire y sale. Nada se guarda ni se sube.</source>
        <translation>O áudio passa pelo PipeWire e sai. Nada é salvo nem enviado.</translation>
    </message>
    <message>
        <source>Licencias de terceros</source>
        <translation>Licenças de terceiros</translation>
    </message>
    <message>
        <source>AutoEq (MIT) para las curvas de audífonos. El DSP es propio.</source>
        <translation>AutoEq (MIT) para as curvas de fones. O DSP é próprio.</translation>
    </message>
    <message>
        <source>Escribir a soporte</source>
        <translation>Escrever ao suporte</translation>
    </message>
    <message>
        <source>Apariencia</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>Cómo se ve Zunar. Nada de aquí cambia el sonido.</source>
        <translation>Como o Zunar aparece. Nada aqui muda o som.</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Claro</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Oscuro</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>Tema</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Aspecto</source>
        <translation>Visual</translation>
    </message>
    <message>
        <source>Sigue al sistema por defecto</source>
        <translation>Segue o sistema por padrão</translation>
    </message>
    <message>
        <source>Color de acento</source>
        <translation>Cor de destaque</translation>
    </message>
    <message>
        <source>Recolorea toda la app, también el icono de la barra</source>
        <translation>Recolore o app inteiro, também o ícone da barra</translation>
    </message>
    <message>
        <source>Curva</source>
        <translation>Curva</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Aviso al cambiar de perfil</source>
        <translation>Aviso ao trocar de perfil</translation>
    </message>
    <message>
        <source>Icono de la barra</source>
        <translation>Ícone da barra</translation>
    </message>
    <message>
        <source>La curva que suena, la inicial del perfil, o la marca</source>
        <translation>A curva que toca, a inicial do perfil ou a marca</translation>
    </message>
    <message>
        <source>Tres segundos, con Deshacer</source>
        <translation>Três segundos, com Desfazer</translation>
    </message>
    <message>
        <source>Apagada</source>
        <translation>Desligada</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>Viva</source>
        <translation>Ao vivo</translation>
    </message>
    <message>
        <source>Ecualizador</source>
        <translation>Equalizador</translation>
    </message>
    <message>
        <source>Cordillera</source>
        <translation>Cordilheira</translation>
    </message>
    <message>
        <source>El espectro de los últimos segundos detrás de la curva</source>
        <translation>O espectro dos últimos segundos atrás da curva</translation>
    </message>
    <message>
        <source>Restablecer</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Pulsa las teclas…</source>
        <translation>Pressione as teclas…</translation>
    </message>
    <message>
        <source>Globales: funcionan con cualquier app al frente.</source>
        <translation>Globais: funcionam com qualquer app à frente.</translation>
    </message>
    <message>
        <source>Sin poder tomar las teclas solo funcionan con Zunar al frente.</source>
        <translation>Sem poder pegar as teclas, só funcionam com o Zunar à frente.</translation>
    </message>
    <message>
        <source>Atajos</source>
        <translation>Atalhos</translation>
    </message>
    <message>
        <source>Encender / apagar</source>
        <translation>Ligar / desligar</translation>
    </message>
    <message>
        <source>Con cruce, nunca un salto</source>
        <translation>Com transição, nunca um salto</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Oye el audio sin Zunar mientras lo mantienes</source>
        <translation>Ouça o áudio sem o Zunar enquanto segura</translation>
    </message>
    <message>
        <source>Siguiente perfil</source>
        <translation>Próximo perfil</translation>
    </message>
    <message>
        <source>Rota Música → Voz → Película → Juego → Noche</source>
        <translation>Gira Música → Voz → Filme → Jogo → Noite</translation>
    </message>
    <message>
        <source>Perfil anterior</source>
        <translation>Perfil anterior</translation>
    </message>
    <message>
        <source>La misma rueda, hacia atrás</source>
        <translation>A mesma roda, para trás</translation>
    </message>
    <message>
        <source>Abrir la ventana</source>
        <translation>Abrir a janela</translation>
    </message>
    <message>
        <source>Ecualizador completo</source>
        <translation>Equalizador completo</translation>
    </message>
    <message>
        <source>Haz clic en una tecla y pulsa la combinación nueva. Esc lo deja como estaba.</source>
        <translation>Clique numa tecla e pressione a combinação nova. Esc deixa como estava.</translation>
    </message>
    <message>
        <source>Esta ventana</source>
        <translation>Esta janela</translation>
    </message>
    <message>
        <source>Cambiar de sección</source>
        <translation>Trocar de seção</translation>
    </message>
    <message>
        <source>Para que sean globales hace falta poder tomar las teclas (una sesión X11).</source>
        <translation>Para serem globais é preciso poder pegar as teclas (uma sessão X11).</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Dar permissão</translation>
    </message>
    <message>
        <source>concedido</source>
        <translation>concedido</translation>
    </message>
    <message>
        <source>sin dar</source>
        <translation>não dado</translation>
    </message>
    <message>
        <source>negado</source>
        <translation>negado</translation>
    </message>
    <message>
        <source>Versión, señal y función. Nada de audio, ni tus apps, ni tu equipo.</source>
        <translation>Versão, sinal e função. Nada de áudio, nem seus apps, nem seu computador.</translation>
    </message>
    <message>
        <source>Apagado. Las notas se quedan en tu equipo y no salen.</source>
        <translation>Desligado. As notas ficam no seu computador e não saem.</translation>
    </message>
    <message>
        <source>Una vez al día: el número al azar de esta instalación, la versión y el día. Nada más.</source>
        <translation>Uma vez por dia: o número aleatório desta instalação, a versão e o dia. Nada mais.</translation>
    </message>
    <message>
        <source>Apagado. No sale nada.</source>
        <translation>Desligado. Nada sai.</translation>
    </message>
    <message>
        <source>Esto es todo, tal cual sale de tu equipo</source>
        <translation>Isto é tudo, tal como sai do seu computador</translation>
    </message>
    <message>
        <source>Está apagado: nada de esto sale de tu equipo</source>
        <translation>Está desligado: nada disto sai do seu computador</translation>
    </message>
    <message>
        <source>Lo que se mandaría</source>
        <translation>O que seria enviado</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Permisos y arranque. Lo que se ve, en Apariencia.</source>
        <translation>Permissões e inicialização. O visual, em Aparência.</translation>
    </message>
    <message>
        <source>Permisos</source>
        <translation>Permissões</translation>
    </message>
    <message>
        <source>Oír el audio del sistema</source>
        <translation>Ouvir o áudio do sistema</translation>
    </message>
    <message>
        <source>Sin esto el ecualizador no toca nada. En Linux lo da el servidor de audio.</source>
        <translation>Sem isto o equalizador não mexe em nada. No Linux quem dá é o servidor de áudio.</translation>
    </message>
    <message>
        <source>Micrófono</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>Solo para medir tu cuarto, 24 segundos. Sin él, el ecualizador funciona completo.</source>
        <translation>Só para medir seu cômodo, 24 segundos. Sem ele o equalizador funciona completo.</translation>
    </message>
    <message>
        <source>Accesibilidad</source>
        <translation>Acessibilidade</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>Abrir ao iniciar sessão</translation>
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
        <translation>Reabrir</translation>
    </message>
    <message>
        <source>Se aplica al volver a abrir Zunar</source>
        <translation>Vale ao reabrir o Zunar</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>El del sistema si está entre estos; si no, inglés</source>
        <translation>O do sistema se estiver entre estes; se não, inglês</translation>
    </message>
    <message>
        <source>Comportamiento</source>
        <translation>Comportamento</translation>
    </message>
    <message>
        <source>Cruce entre curvas</source>
        <translation>Transição entre curvas</translation>
    </message>
    <message>
        <source>El cambio de perfil nunca se oye</source>
        <translation>A troca de perfil nunca se ouve</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Esquecer</translation>
    </message>
    <message>
        <source>Informes de fallo</source>
        <translation>Relatórios de falha</translation>
    </message>
    <message>
        <source>Mandar lo que se rompe</source>
        <translation>Mandar o que quebra</translation>
    </message>
    <message>
        <source>Mandar informes de fallo</source>
        <translation>Mandar relatórios de falha</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» tira el número al azar de esta instalación</source>
        <translation>O texto exato antes de sair · “Esquecer” descarta o número aleatório desta instalação</translation>
    </message>
    <message>
        <source>Conteo de uso</source>
        <translation>Contagem de uso</translation>
    </message>
    <message>
        <source>Contar este equipo</source>
        <translation>Contar este computador</translation>
    </message>
    <message>
        <source>El texto exacto antes de que salga · «Olvidar» borra lo que ya llegó y tira el número al azar</source>
        <translation>O texto exato antes de sair · “Esquecer” apaga o que já chegou e descarta o número aleatório</translation>
    </message>
    <message>
        <source>Autoajuste · %1</source>
        <translation>Autoajuste · %1</translation>
    </message>
    <message>
        <source>Curva de la base</source>
        <translation>Curva da base</translation>
    </message>
    <message>
        <source>Plano</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>Todavía no se ha visto ninguna salida.</source>
        <translation>Nenhuma saída foi vista ainda.</translation>
    </message>
    <message>
        <source>Nada con ese nombre.</source>
        <translation>Nada com esse nome.</translation>
    </message>
    <message>
        <source>%1 que ha visto este equipo. Olvidar una borra su medición y su curva.</source>
        <translation>%1 que este computador já viu. Esquecer uma apaga sua medição e curva.</translation>
    </message>
    <message>
        <source>Conocidas</source>
        <translation>Conhecidas</translation>
    </message>
    <message>
        <source>Todas conectadas</source>
        <translation>Todas conectadas</translation>
    </message>
    <message>
        <source>%1 sin conectar · se agregan solas al conectarlas</source>
        <translation>%1 sem conectar · entram sozinhas ao conectar</translation>
    </message>
    <message>
        <source>Las nuevas se agregan solas al conectarlas.</source>
        <translation>As novas entram sozinhas ao conectar.</translation>
    </message>
    <message>
        <source>Esta salida reporta nivel fijo. Con esto, las teclas mueven el volumen de Zunar.</source>
        <translation>Esta saída informa nível fixo. Com isto, as teclas movem o volume do Zunar.</translation>
    </message>
    <message>
        <source>En esta salida funcionan solas: Zunar no se mete.</source>
        <translation>Nesta saída funcionam sozinhas: o Zunar não se mete.</translation>
    </message>
    <message>
        <source>Salidas</source>
        <translation>Saídas</translation>
    </message>
    <message>
        <source>Buscar salida…</source>
        <translation>Buscar saída…</translation>
    </message>
    <message>
        <source>Devolver las teclas de volumen</source>
        <translation>Devolver as teclas de volume</translation>
    </message>
    <message>
        <source>Devolverlas donde Linux las apaga</source>
        <translation>Devolver onde o Linux as desliga</translation>
    </message>
    <message>
        <source>Teclas de volumen</source>
        <translation>Teclas de volume</translation>
    </message>
    <message>
        <source>activa</source>
        <translation>ativa</translation>
    </message>
    <message>
        <source>Al bajarle, devuelve los graves y los agudos que el oído deja de oír.</source>
        <translation>Ao abaixar, devolve os graves e agudos que o ouvido deixa de ouvir.</translation>
    </message>
    <message>
        <source>Apagado. A volumen bajo la música suena más delgada.</source>
        <translation>Desligado. Em volume baixo a música soa mais fina.</translation>
    </message>
    <message>
        <source>Un poco de cada canal en el otro oído, como pasaría con bocinas. Cansa menos en sesiones largas.</source>
        <translation>Um pouco de cada canal no outro ouvido, como com alto-falantes. Cansa menos em sessões longas.</translation>
    </message>
    <message>
        <source>Apagado. En audífonos, lo que está muy a un lado suena dentro de la cabeza.</source>
        <translation>Desligado. Em fones, o que está muito de lado soa dentro da cabeça.</translation>
    </message>
    <message>
        <source>Sonido</source>
        <translation>Som</translation>
    </message>
    <message>
        <source>Lo que se ajusta solo, sin que tengas que tocarlo.</source>
        <translation>O que se ajusta sozinho, sem você mexer.</translation>
    </message>
    <message>
        <source>Compensar la sonoridad</source>
        <translation>Compensar a sonoridade</translation>
    </message>
    <message>
        <source>Cuánto</source>
        <translation>Quanto</translation>
    </message>
    <message>
        <source>A todo volumen no hace nada, siempre.</source>
        <translation>No volume máximo não faz nada, nunca.</translation>
    </message>
    <message>
        <source>Cuánto compensar</source>
        <translation>Quanto compensar</translation>
    </message>
    <message>
        <source>A volumen bajo</source>
        <translation>Em volume baixo</translation>
    </message>
    <message>
        <source>Ver la regla</source>
        <translation>Ver a regra</translation>
    </message>
    <message>
        <source>De noche</source>
        <translation>À noite</translation>
    </message>
    <message>
        <source>Modo noche</source>
        <translation>Modo noite</translation>
    </message>
    <message>
        <source>Los diálogos se oyen sin subirle y los golpes bajan. Va en el perfil, no aquí: lo trae «Noche» y la regla de las 23:00 lo pone.</source>
        <translation>Os diálogos se ouvem sem aumentar e os estouros baixam. Vai no perfil, não aqui: “Noite” traz e a regra das 23:00 aplica.</translation>
    </message>
    <message>
        <source>Crossfeed</source>
        <translation>Crossfeed</translation>
    </message>
    <message>
        <source>En cero, el audio vuelve a salir muestra por muestra igual que entró.</source>
        <translation>Em zero, o áudio sai amostra por amostra igual entrou.</translation>
    </message>
    <message>
        <source>Cuánto crossfeed</source>
        <translation>Quanto crossfeed</translation>
    </message>
    <message>
        <source>Solo con audífonos</source>
        <translation>Só com fones</translation>
    </message>
    <message>
        <source>En bocinas tu cabeza ya hace ese trabajo: aplicarlo encima estrecha la imagen en vez de abrirla.</source>
        <translation>Nos alto-falantes sua cabeça já faz esse trabalho: aplicar por cima estreita a imagem em vez de abrir.</translation>
    </message>
    <message>
        <source>En audífonos</source>
        <translation>Em fones</translation>
    </message>
    <message>
        <source>Los botones cambian el perfil, el encendido y el silencio de una app.</source>
        <translation>Os botões mudam o perfil, o liga/desliga e o mudo de um app.</translation>
    </message>
    <message>
        <source>Apagado. Los widgets solo enseñan; sus botones no hacen nada.</source>
        <translation>Desligado. Os widgets só mostram; os botões não fazem nada.</translation>
    </message>
    <message>
        <source>Widgets</source>
        <translation>Widgets</translation>
    </message>
    <message>
        <source>En el escritorio, con ZunarWidgets.</source>
        <translation>Na área de trabalho, com o ZunarWidgets.</translation>
    </message>
    <message>
        <source>Cómo se ponen</source>
        <translation>Como colocar</translation>
    </message>
    <message>
        <source>Dónde están</source>
        <translation>Onde estão</translation>
    </message>
    <message>
        <source>Cada cuándo se refrescan</source>
        <translation>De quanto em quanto se atualizam</translation>
    </message>
    <message>
        <source>Los decide ZunarWidgets, no Zunar. Con Zunar cerrado enseñan lo último que vieron.</source>
        <translation>Quem decide é o ZunarWidgets, não o Zunar. Com o Zunar fechado mostram o último que viram.</translation>
    </message>
    <message>
        <source>Los cuatro</source>
        <translation>Os quatro</translation>
    </message>
    <message>
        <source>Qué está puesto</source>
        <translation>O que está tocando</translation>
    </message>
    <message>
        <source>El perfil, por qué está puesto y su curva. Con el interruptor de encendido.</source>
        <translation>O perfil, por que está aplicado e sua curva. Com o botão de ligar.</translation>
    </message>
    <message>
        <source>Poner un perfil</source>
        <translation>Pôr um perfil</translation>
    </message>
    <message>
        <source>Cuatro perfiles con su curva chiquita. Un clic los cambia.</source>
        <translation>Quatro perfis com sua curvinha. Um clique troca.</translation>
    </message>
    <message>
        <source>Tu cuarto</source>
        <translation>Seu cômodo</translation>
    </message>
    <message>
        <source>Cuánto se corrigió tu salida, y cuántas salidas te faltan por medir.</source>
        <translation>Quanto sua saída foi corrigida e quantas saídas faltam medir.</translation>
    </message>
    <message>
        <source>Volumen por app</source>
        <translation>Volume por app</translation>
    </message>
    <message>
        <source>Las tres que más suenan, con su nivel y su botón de silencio.</source>
        <translation>Os três que mais tocam, com seu nível e botão de mudo.</translation>
    </message>
    <message>
        <source>Dejar que los widgets cambien cosas</source>
        <translation>Deixar os widgets mudarem coisas</translation>
    </message>
    <message>
        <source>Dejar que cambien cosas</source>
        <translation>Deixar que mudem coisas</translation>
    </message>
    <message>
        <source>Qué perfiles enseña</source>
        <translation>Quais perfis mostra</translation>
    </message>
    <message>
        <source>Los primeros cuatro de tu regleta. Se ordenan ahí, no aquí.</source>
        <translation>Os quatro primeiros da sua régua. A ordem é lá, não aqui.</translation>
    </message>
    <message>
        <source>Ajustes de Zunar</source>
        <translation>Ajustes do Zunar</translation>
    </message>
    <message>
        <source>el sistema de audio simulado</source>
        <translation>o sistema de áudio simulado</translation>
    </message>
    <message>
        <source>Zunar %1 · compilación %2 · Linux con %3</source>
        <translation>Zunar %1 · compilação %2 · Linux com %3</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>Esta área de trabalho não tem ajustes para abrir</translation>
    </message>
    <message>
        <source>Abrir los ajustes del escritorio</source>
        <translation>Abrir os ajustes da área de trabalho</translation>
    </message>
    <message>
        <source>LOCAL</source>
        <translation>LOCAL</translation>
    </message>
    <message>
        <source>Chico</source>
        <translation>Pequeno</translation>
    </message>
    <message>
        <source>Mediano</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>Grande</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Buscando…</source>
        <translation>Procurando…</translation>
    </message>
    <message>
        <source>Al día: %1 es la última versión</source>
        <translation>Em dia: %1 é a versão mais recente</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor no contestó</source>
        <translation>Não foi possível procurar: o servidor não respondeu</translation>
    </message>
    <message>
        <source>No se pudo buscar: el servidor contestó %1</source>
        <translation>Não foi possível procurar: o servidor respondeu %1</translation>
    </message>
    <message>
        <source>No se pudo buscar: la respuesta no se entiende</source>
        <translation>Não foi possível procurar: a resposta não se entende</translation>
    </message>
    <message>
        <source>Llegan con los paquetes de tu sistema.</source>
        <translation>Chegam com os pacotes do seu sistema.</translation>
    </message>
    <message>
        <source>Descargar</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>El audio pasa por el sistema de audio simulado y sale. Nada se guarda ni se sube.</source>
        <translation>O áudio passa pelo sistema de áudio simulado e sai. Nada é guardado nem enviado.</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Painel</translation>
    </message>
    <message>
        <source>Solo para los atajos globales y las teclas de volumen.</source>
        <translation>Só para os atalhos globais e as teclas de volume.</translation>
    </message>
    <message>
        <source>Zunar arranca callado en el panel</source>
        <translation>O Zunar abre em silêncio no painel</translation>
    </message>
    <message>
        <source>Abrir ZunarWidgets</source>
        <translation>Abrir o ZunarWidgets</translation>
    </message>
    <message>
        <source>No se encontró ZunarWidgets</source>
        <translation>O ZunarWidgets não foi encontrado</translation>
    </message>
    <message>
        <source>En ZunarWidgets: cada widget es una ventanita en el escritorio.</source>
        <translation>No ZunarWidgets: cada widget é uma janelinha na área de trabalho.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeAnalisis</name>
    <message>
        <source>20 Hz — 20 kHz · los últimos 8 s, el más reciente arriba</source>
        <translation>20 Hz — 20 kHz · os últimos 8 s, o mais recente em cima</translation>
    </message>
    <message>
        <source>Vertical es mono; ancho es estéreo; torcido es un canal más fuerte</source>
        <translation>Vertical é mono; largo é estéreo; torto é um canal mais forte</translation>
    </message>
    <message>
        <source>siempre encima</source>
        <translation>sempre por cima</translation>
    </message>
    <message>
        <source>Análisis</source>
        <translation>Análise</translation>
    </message>
    <message>
        <source>Espectrograma</source>
        <translation>Espectrograma</translation>
    </message>
    <message>
        <source>Goniómetro</source>
        <translation>Goniômetro</translation>
    </message>
    <message>
        <source>Correlación</source>
        <translation>Correlação</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeDialogo</name>
    <message>
        <source>Zunar necesita oír tu audio</source>
        <translation>O Zunar precisa ouvir seu áudio</translation>
    </message>
    <message>
        <source>Para ecualizar lo que suena, primero tiene que pasar por Zunar. Si tu sistema pide permiso para oír el audio, dáselo a Zunar — es lo único que necesita.</source>
        <translation>Para equalizar o que toca, primeiro precisa passar pelo Zunar. Se o seu sistema pedir permissão para ouvir o áudio, dê ao Zunar — é só disso que ele precisa.</translation>
    </message>
    <message>
        <source>No se instala ningún driver</source>
        <translation>Nenhum driver é instalado</translation>
    </message>
    <message>
        <source>Sin extensiones de sistema, sin reiniciar. Apagas Zunar y el ruteo vuelve solo.</source>
        <translation>Sem extensões de sistema, sem reiniciar. Desligue o Zunar e o roteamento volta sozinho.</translation>
    </message>
    <message>
        <source>Nada se graba ni se sube</source>
        <translation>Nada é gravado nem enviado</translation>
    </message>
    <message>
        <source>El audio pasa, se ecualiza y sale. Zunar no tiene servidor, ni cuenta, ni nube.</source>
        <translation>O áudio passa, é equalizado e sai. O Zunar não tem servidor, nem conta, nem nuvem.</translation>
    </message>
    <message>
        <source>El micrófono se pide después, y aparte</source>
        <translation>O microfone é pedido depois, à parte</translation>
    </message>
    <message>
        <source>Solo si decides medir tu cuarto. Zunar funciona completo sin dárselo.</source>
        <translation>Só se você decidir medir seu cômodo. O Zunar funciona completo sem ele.</translation>
    </message>
    <message>
        <source>Ahora no</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>Dar permiso</source>
        <translation>Dar permissão</translation>
    </message>
    <message>
        <source>Zunar se cambia solo</source>
        <translation>O Zunar troca sozinho</translation>
    </message>
    <message>
        <source>Ya viene puesto. Entras a una llamada y pone Voz; la cuelgas y vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>Já vem configurado. Você entra numa chamada e ele põe Voz; desliga e volta para Música. Se algo não combinar, troque à mão e ele pergunta se deve lembrar.</translation>
    </message>
    <message>
        <source>en llamada</source>
        <translation>em chamada</translation>
    </message>
    <message>
        <source>Voz</source>
        <translation>Voz</translation>
    </message>
    <message>
        <source>sonando</source>
        <translation>tocando</translation>
    </message>
    <message>
        <source>Música</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Película</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>Steam y juegos</source>
        <translation>Steam e jogos</translation>
    </message>
    <message>
        <source>Juego</source>
        <translation>Jogo</translation>
    </message>
    <message>
        <source>Paso 2 de 3</source>
        <translation>Passo 2 de 3</translation>
    </message>
    <message>
        <source>Atrás</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Siguiente</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>Listo. Ya no tienes que abrirlo.</source>
        <translation>Pronto. Você não precisa mais abri-lo.</translation>
    </message>
    <message>
        <source>Zunar vive en la bandeja del sistema. Cuando arranque una junta cambia a Voz; cuando la cierres vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo recuerda.</source>
        <translation>O Zunar fica na bandeja do sistema. Quando começar uma reunião troca para Voz; quando fechar, volta para Música. Se algo não combinar, troque à mão e ele pergunta se deve lembrar.</translation>
    </message>
    <message>
        <source>Medir mi cuarto</source>
        <translation>Medir meu cômodo</translation>
    </message>
    <message>
        <source>Empezar</source>
        <translation>Começar</translation>
    </message>
    <message>
        <source>Para medir, Zunar necesita el micrófono</source>
        <translation>Para medir, o Zunar precisa do microfone</translation>
    </message>
    <message>
        <source>Durante 24 segundos. Después se suelta.</source>
        <translation>Durante 24 segundos. Depois é liberado.</translation>
    </message>
    <message>
        <source>3 posiciones · 8 s cada una</source>
        <translation>3 posições · 8 s cada</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Permitir</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Zunar no tiene permiso para oír el audio</source>
        <translation>O Zunar não tem permissão para ouvir o áudio</translation>
    </message>
    <message>
        <source>Ya lo activé, volver a intentar</source>
        <translation>Já ativei, tentar de novo</translation>
    </message>
    <message>
        <source>Abrir los ajustes</source>
        <translation>Abrir os ajustes</translation>
    </message>
    <message>
        <source>El audio del sistema se quedó trabado</source>
        <translation>O áudio do sistema travou</translation>
    </message>
    <message>
        <source>No es Zunar: es el servicio de audio del sistema. Se atora cuando una app que lo estaba oyendo se cierra de golpe, y hasta que se reinicie ninguna app puede tomarlo.</source>
        <translation>Não é o Zunar: é o serviço de áudio do sistema. Ele trava quando um app que o ouvia fecha de repente, e até reiniciar nenhum app consegue usá-lo.</translation>
    </message>
    <message>
        <source>Reiniciar el servicio de audio</source>
        <translation>Reiniciar o serviço de áudio</translation>
    </message>
    <message>
        <source>es el servicio de tu sesión: no hace falta contraseña</source>
        <translation>é o serviço da sua sessão: não precisa de senha</translation>
    </message>
    <message>
        <source>El sonido se corta un segundo</source>
        <translation>O som corta por um segundo</translation>
    </message>
    <message>
        <source>en todo el equipo, no solo en Zunar; no se pierde nada</source>
        <translation>no computador inteiro, não só no Zunar; nada se perde</translation>
    </message>
    <message>
        <source>¿Qué va a hacer?</source>
        <translation>O que vai fazer?</translation>
    </message>
    <message>
        <source>Ocultar el detalle</source>
        <translation>Ocultar o detalhe</translation>
    </message>
    <message>
        <source>Reiniciar el servicio</source>
        <translation>Reiniciar o serviço</translation>
    </message>
    <message>
        <source>Zunar se cerró solo</source>
        <translation>O Zunar fechou sozinho</translation>
    </message>
    <message>
        <source>¿Contamos este equipo?</source>
        <translation>Podemos contar este computador?</translation>
    </message>
    <message>
        <source>¿Nos dejas ver por qué? Se manda una vez y solo si dices que sí. Puedes apagarlo cuando quieras en Ajustes.</source>
        <translation>Deixa a gente ver por quê? É enviado uma vez e só se você disser sim. Dá para desligar quando quiser em Ajustes.</translation>
    </message>
    <message>
        <source>Un aviso al día de que Zunar se abrió, para saber cuántos equipos lo usan. Solo si dices que sí; lo apagas cuando quieras en Ajustes.</source>
        <translation>Um aviso por dia de que o Zunar foi aberto, para saber quantos computadores o usam. Só se você disser sim; desligue quando quiser em Ajustes.</translation>
    </message>
    <message>
        <source>La versión de Zunar y la de Linux</source>
        <translation>A versão do Zunar e a do Linux</translation>
    </message>
    <message>
        <source>y en qué función se rompió</source>
        <translation>e em qual função quebrou</translation>
    </message>
    <message>
        <source>Un número al azar de esta instalación</source>
        <translation>Um número aleatório desta instalação</translation>
    </message>
    <message>
        <source>No identifica a tu equipo y lo puedes borrar cuando quieras.</source>
        <translation>Não identifica seu computador e você pode apagá-lo quando quiser.</translation>
    </message>
    <message>
        <source>Nada de audio, nunca</source>
        <translation>Nada de áudio, nunca</translation>
    </message>
    <message>
        <source>ni qué apps tienes abiertas, ni el nombre de tu equipo</source>
        <translation>nem quais apps estão abertos, nem o nome do seu computador</translation>
    </message>
    <message>
        <source>Ver lo que se mandaría</source>
        <translation>Ver o que seria enviado</translation>
    </message>
    <message>
        <source>Ocultar el texto</source>
        <translation>Ocultar o texto</translation>
    </message>
    <message>
        <source>No, gracias</source>
        <translation>Não, obrigado</translation>
    </message>
    <message>
        <source>Mandarlo</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Sí, contarla</source>
        <translation>Sim, contar</translation>
    </message>
    <message>
        <source>Cambio automático</source>
        <translation>Troca automática</translation>
    </message>
    <message>
        <source>Cambio automático encendido</source>
        <translation>Troca automática ligada</translation>
    </message>
    <message>
        <source>o desde su icono en la bandeja</source>
        <translation>ou pelo ícone na bandeja</translation>
    </message>
    <message>
        <source>Abrir al iniciar sesión</source>
        <translation>Abrir ao iniciar sessão</translation>
    </message>
    <message>
        <source>Nada se guarda: la grabación se convierte en una curva y se descarta. Si no lo das, el ecualizador sigue igual — solo no puede medir tu cuarto.</source>
        <translation>Nada é salvo: a gravação vira uma curva e é descartada. Se você não der, o equalizador continua igual — só não consegue medir seu cômodo.</translation>
    </message>
    <message>
        <source>Zunar se lo pide al gestor de servicios de tu sesión. Es lo que se hace cuando el servicio de audio deja de contestar.</source>
        <translation>O Zunar pede ao gerenciador de serviços da sua sessão. É o que se faz quando o serviço de áudio para de responder.</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>No se reinició. Córrelo tú en una terminal o vuelve a entrar a tu sesión.</source>
        <translation>Não reiniciou. Rode você num terminal ou entre de novo na sessão.</translation>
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
        <translation>Abra com %1</translation>
    </message>
    <message>
        <source>No hay ajustes que abrir en este escritorio</source>
        <translation>Esta área de trabalho não tem ajustes para abrir</translation>
    </message>
    <message>
        <source>Zunar tuvo problemas con el audio</source>
        <translation>O Zunar teve problemas com o áudio</translation>
    </message>
    <message>
        <source>Sin él no puede ecualizar nada. Lo da el servicio de audio de tu sesión.</source>
        <translation>Sem ela não consegue equalizar nada. Quem a dá é o serviço de áudio da sua sessão.</translation>
    </message>
    <message>
        <source>Ajustes de sonido</source>
        <translation>Configurações de som</translation>
    </message>
    <message>
        <source>del escritorio: que el servicio de audio esté en marcha</source>
        <translation>da área de trabalho: o serviço de áudio precisa estar rodando</translation>
    </message>
    <message>
        <source>En un sandbox</source>
        <translation>Em um sandbox</translation>
    </message>
    <message>
        <source>el portal del escritorio pregunta: deja que Zunar use el audio</source>
        <translation>o portal da área de trabalho pergunta: deixe o Zunar usar o áudio</translation>
    </message>
    <message>
        <source>Vuelve aquí</source>
        <translation>Volte aqui</translation>
    </message>
    <message>
        <source>y vuelve a intentar. No hace falta reiniciar.</source>
        <translation>e tente de novo. Não precisa reiniciar.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeGrabacion</name>
    <message>
        <source>comprimido · pesa menos</source>
        <translation>comprimido · menor</translation>
    </message>
    <message>
        <source>comprimido</source>
        <translation>comprimido</translation>
    </message>
    <message>
        <source>cada muestra, tal cual</source>
        <translation>cada amostra, tal como é</translation>
    </message>
    <message>
        <source>Grabar lo que suena</source>
        <translation>Gravar o que toca</translation>
    </message>
    <message>
        <source>En pausa</source>
        <translation>Em pausa</translation>
    </message>
    <message>
        <source>Grabando</source>
        <translation>Gravando</translation>
    </message>
    <message>
        <source>Lo que sale por </source>
        <translation>O que sai por </translation>
    </message>
    <message>
        <source>Seguir</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Mostrar carpeta</source>
        <translation>Mostrar pasta</translation>
    </message>
    <message>
        <source>Grabar</source>
        <translation>Gravar</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja</name>
    <message>
        <source>No se pudo bajar la medición de %1.</source>
        <translation>Não foi possível baixar a medição de %1.</translation>
    </message>
    <message>
        <source>Curvas de audífonos</source>
        <translation>Curvas de fones</translation>
    </message>
    <message>
        <source>%1 modelos medidos · AutoEq</source>
        <translation>%1 modelos medidos · AutoEq</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>la mejor medición primero · ↑↓ · ↩ ver</source>
        <translation>melhor medição primeiro · ↑↓ · ↩ ver</translation>
    </message>
    <message>
        <source>Listo</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Gana quien mide en el rig de la industria (GRAS); las demás, a un clic.</source>
        <translation>Vence quem mede no rig da indústria (GRAS); as outras, a um clique.</translation>
    </message>
    <message>
        <source>Busca tu modelo: AirPods, WH-1000XM5, HD 600…</source>
        <translation>Busque seu modelo: AirPods, WH-1000XM5, HD 600…</translation>
    </message>
    <message>
        <source>Bajando la base de mediciones…</source>
        <translation>Baixando a base de medições…</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Tentar de novo</translation>
    </message>
    <message>
        <source>Escribe la marca o el modelo. Para bocinas no hay base: se miden con el micrófono desde Autoajuste.</source>
        <translation>Digite a marca ou o modelo. Para alto-falantes não há base: eles são medidos com o microfone em Autoajuste.</translation>
    </message>
    <message>
        <source>Nada con ese nombre. Prueba con la marca o con menos palabras.</source>
        <translation>Nada com esse nome. Tente a marca ou menos palavras.</translation>
    </message>
    <message>
        <source>audífonos</source>
        <translation>fones</translation>
    </message>
    <message>
        <source>guardada</source>
        <translation>salva</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source> · medido por </source>
        <translation> · medido por </translation>
    </message>
    <message>
        <source> en </source>
        <translation> em </translation>
    </message>
    <message>
        <source> · la de la industria</source>
        <translation> · a da indústria</translation>
    </message>
    <message>
        <source> · no es el de la industria</source>
        <translation> · não é a da indústria</translation>
    </message>
    <message>
        <source>rig sin declarar</source>
        <translation>rig não declarado</translation>
    </message>
    <message>
        <source>Harman OE 2018: lo que la mayoría prefiere</source>
        <translation>Harman OE 2018: o que a maioria prefere</translation>
    </message>
    <message>
        <source>sin el realce de graves de Harman</source>
        <translation>sem o realce de graves da Harman</translation>
    </message>
    <message>
        <source>con la mitad del realce de graves</source>
        <translation>com metade do realce de graves</translation>
    </message>
    <message>
        <source>toda la corrección</source>
        <translation>toda a correção</translation>
    </message>
    <message>
        <source>menos corrección, más del carácter original</source>
        <translation>menos correção, mais do caráter original</translation>
    </message>
    <message>
        <source>Corrección</source>
        <translation>Correção</translation>
    </message>
    <message>
        <source>Lo que midió el rig</source>
        <translation>O que o rig mediu</translation>
    </message>
    <message>
        <source>Bajando la medición…</source>
        <translation>Baixando a medição…</translation>
    </message>
    <message>
        <source>Medición</source>
        <translation>Medição</translation>
    </message>
    <message>
        <source>Harman</source>
        <translation>Harman</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutro</translation>
    </message>
    <message>
        <source>Suave</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>Alvo</translation>
    </message>
    <message>
        <source>Intensidad</source>
        <translation>Intensidade</translation>
    </message>
    <message>
        <source>Al conectarlos</source>
        <translation>Ao conectar</translation>
    </message>
    <message>
        <source>se pone sola al usar esa salida; al cambiarla vuelve el perfil de antes</source>
        <translation>aplica sozinha ao usar essa saída; ao trocar volta o perfil de antes</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Guardar y usar</source>
        <translation>Salvar e usar</translation>
    </message>
    <message>
        <source>Queda como un preset más: puedes poner otro encima cuando quieras.</source>
        <translation>Vira mais um preset: você pode pôr outro por cima quando quiser.</translation>
    </message>
    <message>
        <source>Curva del modelo · medida por %1 · base pública AutoEq</source>
        <translation>Curva do modelo · medida por %1 · base pública AutoEq</translation>
    </message>
    <message>
        <source>Preamp sugerido</source>
        <translation>Preamp sugerido</translation>
    </message>
    <message>
        <source>Se aplica sola</source>
        <translation>Aplica sozinha</translation>
    </message>
    <message>
        <source>al conectar unos audífonos con este nombre</source>
        <translation>ao conectar fones com este nome</translation>
    </message>
    <message>
        <source>Usar ahora</source>
        <translation>Usar agora</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Nuevo filtro</source>
        <translation>Novo filtro</translation>
    </message>
    <message>
        <source>Editar filtro</source>
        <translation>Editar filtro</translation>
    </message>
    <message>
        <source>Va encima de las 32 bandas. Arrastra su tirador para moverlo; la rueda cambia la Q.</source>
        <translation>Vai por cima das 32 bandas. Arraste o controle para mover; a roda muda o Q.</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Frecuencia (Hz)</source>
        <translation>Frequência (Hz)</translation>
    </message>
    <message>
        <source>Ganancia (dB)</source>
        <translation>Ganho (dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Agregar</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Guardar como preset</source>
        <translation>Salvar como preset</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Podcast lunes</source>
        <translation>Podcast de segunda</translation>
    </message>
    <message>
        <source>Se aplica encima de su medición del cuarto</source>
        <translation>Aplica por cima da medição do cômodo</translation>
    </message>
    <message>
        <source>Usarlo ahora</source>
        <translation>Usar agora</translation>
    </message>
    <message>
        <source>Y ofrecer recordarlo la próxima vez que suene %1</source>
        <translation>E oferecer lembrar na próxima vez que %1 tocar</translation>
    </message>
    <message>
        <source>Renombrar preset</source>
        <translation>Renomear preset</translation>
    </message>
    <message>
        <source>La curva no cambia; solo cómo se llama.</source>
        <translation>A curva não muda; só o nome.</translation>
    </message>
    <message>
        <source>Guardar la medición</source>
        <translation>Salvar a medição</translation>
    </message>
    <message>
        <source>Queda como un preset propio de tus %1. Puedes medir otra vez y guardar otro.</source>
        <translation>Vira um preset dos seus %1. Você pode medir de novo e salvar outro.</translation>
    </message>
    <message>
        <source>Mi cuarto</source>
        <translation>Meu cômodo</translation>
    </message>
    <message>
        <source>%1 ya está en la lista de %2%3. Esta regla la sustituye.</source>
        <translation>%1 já está na lista de %2%3. Esta regra a substitui.</translation>
    </message>
    <message>
        <source> de fábrica</source>
        <translation> de fábrica</translation>
    </message>
    <message>
        <source>Nueva regla</source>
        <translation>Nova regra</translation>
    </message>
    <message>
        <source>Cuando suene una app, usa un perfil. La salida siempre manda encima.</source>
        <translation>Quando um app tocar, use um perfil. A saída sempre manda por cima.</translation>
    </message>
    <message>
        <source>Ninguna app suena</source>
        <translation>Nenhum app tocando</translation>
    </message>
    <message>
        <source>Cuando suene</source>
        <translation>Quando tocar</translation>
    </message>
    <message>
        <source>Usa</source>
        <translation>Usar</translation>
    </message>
    <message>
        <source>Agregar regla</source>
        <translation>Adicionar regra</translation>
    </message>
    <message>
        <source>Borrar preset</source>
        <translation>Apagar preset</translation>
    </message>
    <message>
        <source>Curva de audífono</source>
        <translation>Curva de fone</translation>
    </message>
    <message>
        <source>Buscar audífonos</source>
        <translation>Buscar fones</translation>
    </message>
    <message>
        <source>Olvidar salida</source>
        <translation>Esquecer saída</translation>
    </message>
    <message>
        <source>¿Borrar «%1»?</source>
        <translation>Apagar “%1”?</translation>
    </message>
    <message>
        <source>Se pierde la curva. Si la quieres conservar, exporta primero.</source>
        <translation>A curva se perde. Se quiser guardar, exporte antes.</translation>
    </message>
    <message>
        <source>Borrar</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>¿Olvidar %1?</source>
        <translation>Esquecer %1?</translation>
    </message>
    <message>
        <source>Se borra lo que Zunar guardó para esta salida: su curva y su medición. Si la vuelves a conectar, empieza en Plano.</source>
        <translation>Apaga o que o Zunar guardou para esta saída: a curva e a medição. Se conectar de novo, começa em Plano.</translation>
    </message>
    <message>
        <source>Olvidar</source>
        <translation>Esquecer</translation>
    </message>
    <message>
        <source>Guardarlo con %1</source>
        <translation>Salvar com %1</translation>
    </message>
    <message numerus="yes">
        <source>%n modelos · </source>
        <translation>
            <numerusform>%n modelo · </numerusform>
            <numerusform>%n modelos · </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mediciones</source>
        <translation>
            <numerusform>%n medição</numerusform>
            <numerusform>%n medições</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja::Guardado</name>
    <message>
        <source>Basado en %1 · con la curva de cada lado</source>
        <translation>Baseado em %1 · com a curva de cada lado</translation>
    </message>
    <message>
        <source>Basado en %1 · con tus cambios de hoy</source>
        <translation>Baseado em %1 · com suas mudanças de hoje</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeMenu</name>
    <message>
        <source>de fábrica</source>
        <translation>de fábrica</translation>
    </message>
    <message>
        <source>curva de audífonos · %1</source>
        <translation>curva de fone · %1</translation>
    </message>
    <message>
        <source>medición</source>
        <translation>medição</translation>
    </message>
    <message>
        <source>propio</source>
        <translation>próprio</translation>
    </message>
    <message>
        <source> · hecho con %1</source>
        <translation> · feito com %1</translation>
    </message>
    <message>
        <source>%1 de %2 · «%3»</source>
        <translation>%1 de %2 · “%3”</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>↑↓ moverse · ↩ usar · esc cerrar</source>
        <translation>↑↓ mover · ↩ usar · esc fechar</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>qué curva lleva este lado</source>
        <translation>qual curva este lado usa</translation>
    </message>
    <message>
        <source>Seguir al global</source>
        <translation>Seguir o global</translation>
    </message>
    <message>
        <source>obedece las reglas, como los demás</source>
        <translation>obedece às regras, como os demais</translation>
    </message>
    <message>
        <source>Usar el perfil</source>
        <translation>Usar o perfil</translation>
    </message>
    <message>
        <source>cuando suene %1</source>
        <translation>quando %1 tocar</translation>
    </message>
    <message>
        <source>cuando suene Spotify</source>
        <translation>quando o Spotify tocar</translation>
    </message>
    <message>
        <source>sin cambios</source>
        <translation>sem mudanças</translation>
    </message>
    <message>
        <source>Nuevo preset con la curva actual…</source>
        <translation>Novo preset com a curva atual…</translation>
    </message>
    <message>
        <source>Importar una curva…</source>
        <translation>Importar uma curva…</translation>
    </message>
    <message>
        <source>Buscar la curva de mis audífonos…</source>
        <translation>Buscar a curva dos meus fones…</translation>
    </message>
    <message>
        <source>propio · con %1</source>
        <translation>próprio · com %1</translation>
    </message>
    <message>
        <source>Mi sala</source>
        <translation>Minha sala</translation>
    </message>
    <message>
        <source>curva del modelo · %1</source>
        <translation>curva do modelo · %1</translation>
    </message>
    <message>
        <source>medida hoy</source>
        <translation>medida hoje</translation>
    </message>
    <message>
        <source>medida ayer</source>
        <translation>medida ontem</translation>
    </message>
    <message>
        <source>medida hace %1 días</source>
        <translation>medida há %1 dias</translation>
    </message>
    <message>
        <source>curva del modelo</source>
        <translation>curva do modelo</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>sem medir</translation>
    </message>
    <message>
        <source>4 conectadas · 15 conocidas</source>
        <translation>4 conectadas · 15 conhecidas</translation>
    </message>
    <message>
        <source>Salida de audio</source>
        <translation>Saída de áudio</translation>
    </message>
    <message>
        <source>Todas las salidas de este equipo</source>
        <translation>Todas as saídas deste computador</translation>
    </message>
    <message>
        <source> · con %1</source>
        <translation> · com %1</translation>
    </message>
    <message>
        <source>medición · con %1</source>
        <translation>medição · com %1</translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>medida há %n mês</numerusform>
            <numerusform>medida há %n meses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conectadas</source>
        <translation>
            <numerusform>%n conectada</numerusform>
            <numerusform>%n conectadas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSalidas</name>
    <message>
        <source>Dos salidas</source>
        <translation>Duas saídas</translation>
    </message>
    <message>
        <source>Cambiar salidas</source>
        <translation>Trocar saídas</translation>
    </message>
    <message>
        <source>Medir otra vez</source>
        <translation>Medir de novo</translation>
    </message>
    <message>
        <source>la otra salida</source>
        <translation>a outra saída</translation>
    </message>
    <message>
        <source>No hay otra salida conectada.</source>
        <translation>Não há outra saída conectada.</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeSonoridad</name>
    <message>
        <source>EN RANGO</source>
        <translation>NA FAIXA</translation>
    </message>
    <message>
        <source>ALTO</source>
        <translation>ALTO</translation>
    </message>
    <message>
        <source>BAJO</source>
        <translation>BAIXO</translation>
    </message>
    <message>
        <source>Objetivo · </source>
        <translation>Alvo · </translation>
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
        <translation>Momentânea</translation>
    </message>
    <message>
        <source>Corto plazo</source>
        <translation>Curto prazo</translation>
    </message>
    <message>
        <source>Pico real</source>
        <translation>Pico real</translation>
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
        <translation>Mede </translation>
    </message>
    <message>
        <source>lo que sale</source>
        <translation>o que sai</translation>
    </message>
    <message>
        <source>, después del ecualizador</source>
        <translation>, depois do equalizador</translation>
    </message>
    <message>
        <source>Reiniciar</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Medir</source>
        <translation>Medir</translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeTono</name>
    <message>
        <source>Tono de prueba</source>
        <translation>Tom de teste</translation>
    </message>
    <message>
        <source>Frecuencia</source>
        <translation>Frequência</translation>
    </message>
    <message>
        <source>Seno</source>
        <translation>Seno</translation>
    </message>
    <message>
        <source>Rosa</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Blanco</source>
        <translation>Branco</translation>
    </message>
    <message>
        <source>Barrido</source>
        <translation>Varredura</translation>
    </message>
    <message>
        <source>Señal</source>
        <translation>Sinal</translation>
    </message>
    <message>
        <source>Izquierdo</source>
        <translation>Esquerdo</translation>
    </message>
    <message>
        <source>Los dos</source>
        <translation>Os dois</translation>
    </message>
    <message>
        <source>Derecho</source>
        <translation>Direito</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Por </source>
        <translation>Por </translation>
    </message>
    <message>
        <source>Tope de seguridad </source>
        <translation>Limite de segurança </translation>
    </message>
    <message>
        <source> dBFS</source>
        <translation> dBFS</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Sonar</source>
        <translation>Tocar</translation>
    </message>
</context>
<context>
    <name>zunar::ZunarFacade</name>
    <message>
        <source>a mano</source>
        <translation>à mão</translation>
    </message>
    <message>
        <source>Personalizado</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>a partir de </source>
        <translation>a partir de </translation>
    </message>
    <message>
        <source>lo acabas de elegir tú</source>
        <translation>você acabou de escolher</translation>
    </message>
    <message>
        <source>lo acabas de guardar</source>
        <translation>você acabou de salvar</translation>
    </message>
    <message>
        <source>como lo dejaste</source>
        <translation>como você deixou</translation>
    </message>
    <message>
        <source>porque </source>
        <translation>porque </translation>
    </message>
    <message>
        <source>SIN GUARDAR</source>
        <translation>NÃO SALVO</translation>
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
