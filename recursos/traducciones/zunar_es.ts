<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="es">
<context>
    <name>Almacen</name>
    <message numerus="yes">
        <source>aprendida hace %n días</source>
        <translation>
            <numerusform>aprendida hace %n día</numerusform>
            <numerusform>aprendida hace %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aprendida hace %n meses</source>
        <translation>
            <numerusform>aprendida hace un mes</numerusform>
            <numerusform>aprendida hace %n meses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n días</source>
        <translation>
            <numerusform>Medido hace %n día</numerusform>
            <numerusform>Medido hace %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Medido hace %n meses</source>
        <translation>
            <numerusform>Medido hace un mes</numerusform>
            <numerusform>Medido hace %n meses</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ModeloDeReglas</name>
    <message numerus="yes">
        <source> · y %n más</source>
        <translation>
            <numerusform> · y una más</numerusform>
            <numerusform> · y %n más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 y otra</numerusform>
            <numerusform>%1 y %n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Sistema</name>
    <message numerus="yes">
        <source>%1 y %n más</source>
        <translation>
            <numerusform>%1 y otra</numerusform>
            <numerusform>%1 y %n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::SeccionAutoajuste</name>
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
            <numerusform>%n banda no se levantó sobre el ruido</numerusform>
            <numerusform>%n bandas no se levantaron sobre el ruido</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>medida hace %n mes</numerusform>
            <numerusform>medida hace %n meses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hace %n meses</source>
        <translation>
            <numerusform>hace %n mes</numerusform>
            <numerusform>hace %n meses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. Una se pausa sola; las %n restantes, tú.</source>
        <translation>
            <numerusform>Solo se mide con todo en silencio. Una se pausa sola; la otra, tú.</numerusform>
            <numerusform>Solo se mide con todo en silencio. Una se pausa sola; las %n restantes, tú.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Solo se mide con todo en silencio. %1 se pausan solas; las %n restantes, tú.</source>
        <translation>
            <numerusform>Solo se mide con todo en silencio. %1 se pausan solas; la otra, tú.</numerusform>
            <numerusform>Solo se mide con todo en silencio. %1 se pausan solas; las %n restantes, tú.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeHoja</name>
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
            <numerusform>%n medición</numerusform>
            <numerusform>%n mediciones</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zunar::VistaDeMenu</name>
    <message numerus="yes">
        <source>medida hace %n meses</source>
        <translation>
            <numerusform>medida hace %n mes</numerusform>
            <numerusform>medida hace %n meses</numerusform>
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
</TS>
