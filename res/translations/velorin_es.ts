<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CVelorinDlg</name>
    <message>
        <source>Device Not Found!</source>
        <translation>¡Dispositivo no encontrado!</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Valores de fábrica</translation>
    </message>
    <message>
        <source>Load from Remote</source>
        <translation>Leer del mando</translation>
    </message>
    <message>
        <source>Save to Remote</source>
        <translation>Grabar en el mando</translation>
    </message>
    <message>
        <source>Key Value Default ?</source>
        <translation>¿Restaurar la asignación de fábrica de las teclas?</translation>
    </message>
    <message>
        <source>Key Value Read Error</source>
        <translation>Error al leer las teclas</translation>
    </message>
    <message>
        <source>Key Value Save Success</source>
        <translation>Teclas guardadas</translation>
    </message>
    <message>
        <source>Key Value Save Error</source>
        <translation>Error al guardar las teclas</translation>
    </message>
    <message>
        <source>%1-IsOpenDevice Error(Code=%2)!</source>
        <translation>¡Error %1-IsOpenDevice (código=%2)!</translation>
    </message>
</context>
<context>
    <name>CSelectModelDlg</name>
    <message>
        <source>Model Selection</source>
        <translation>Selección de modelo</translation>
    </message>
    <message>
        <source>Select Model</source>
        <translation>Elija el modelo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CVelorinApp</name>
    <message>
        <source>Can&apos;t found m_hDovrane.dll</source>
        <translation>No se encuentra Dovrane.dll.</translation>
    </message>
    <message>
        <source>Dovrane.dll Load Error!</source>
        <translation>¡Error al cargar Dovrane.dll!</translation>
    </message>
    <message>
        <source>Can&apos;t loading functions of m_hDovrane.dll</source>
        <translation>No se pueden cargar las funciones de Dovrane.dll.</translation>
    </message>
</context>
<context>
    <name>DesktopKeyboard</name>
    <message>
        <source>This desktop does not let programs hold back its shortcuts: combinations it uses itself (such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being recorded.</source>
        <translation>Este escritorio no permite que los programas retengan sus atajos: las combinaciones que usa él mismo (como Alt+Tab, Super con una tecla o Ctrl+Alt con una flecha) pueden ejecutarse en lugar de grabarse.</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>Otro programa retiene el teclado, así que los atajos del escritorio (como Alt+Tab o Alt+F4) pueden ejecutarse en lugar de grabarse.</translation>
    </message>
</context>
</TS>
