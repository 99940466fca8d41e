<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CVelorinDlg</name>
    <message>
        <source>Device Not Found!</source>
        <translation>Gerät nicht gefunden!</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Werkseinstellung</translation>
    </message>
    <message>
        <source>Load from Remote</source>
        <translation>Vom Gerät laden</translation>
    </message>
    <message>
        <source>Save to Remote</source>
        <translation>Im Gerät speichern</translation>
    </message>
    <message>
        <source>Key Value Default ?</source>
        <translation>Werkseinstellung der Tasten wiederherstellen?</translation>
    </message>
    <message>
        <source>Key Value Read Error</source>
        <translation>Fehler beim Lesen der Tastenbelegung</translation>
    </message>
    <message>
        <source>Key Value Save Success</source>
        <translation>Tastenbelegung gespeichert</translation>
    </message>
    <message>
        <source>Key Value Save Error</source>
        <translation>Fehler beim Speichern der Tastenbelegung</translation>
    </message>
    <message>
        <source>%1-IsOpenDevice Error(Code=%2)!</source>
        <translation>%1-IsOpenDevice-Fehler (Code=%2)!</translation>
    </message>
</context>
<context>
    <name>CSelectModelDlg</name>
    <message>
        <source>Model Selection</source>
        <translation>Modellauswahl</translation>
    </message>
    <message>
        <source>Select Model</source>
        <translation>Modell wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CVelorinApp</name>
    <message>
        <source>Can&apos;t found m_hDovrane.dll</source>
        <translation>Dovrane.dll wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Dovrane.dll Load Error!</source>
        <translation>Fehler beim Laden von Dovrane.dll!</translation>
    </message>
    <message>
        <source>Can&apos;t loading functions of m_hDovrane.dll</source>
        <translation>Die Funktionen von Dovrane.dll konnten nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>DesktopKeyboard</name>
    <message>
        <source>This desktop does not let programs hold back its shortcuts: combinations it uses itself (such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being recorded.</source>
        <translation>Diese Arbeitsumgebung lässt Programme ihre Tastenkürzel nicht zurückhalten: Kombinationen, die sie selbst nutzt (etwa Alt+Tab, Super mit einer Taste oder Ctrl+Alt mit einer Pfeiltaste), können ausgelöst werden, statt aufgezeichnet zu werden.</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>Ein anderes Programm hält die Tastatur fest, daher können die Tastenkürzel der Arbeitsumgebung (etwa Alt+Tab oder Alt+F4) ausgelöst werden, statt aufgezeichnet zu werden.</translation>
    </message>
</context>
</TS>
