<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="es">
<context>
    <name>Ventana</name>
    <message>
        <source>Ajustes</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
