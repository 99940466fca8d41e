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
        <translation>Diese Arbeitsumgebung lässt Programme ihre Tastenkürzel nicht zurückhalten: Kombinationen, die sie selbst nutzt (etwa Alt+Tab, Super mit einer Taste oder Strg+Alt mit einer Pfeiltaste), können ausgelöst werden, statt aufgezeichnet zu werden.</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>Ein anderes Programm hält die Tastatur fest, daher können die Tastenkürzel der Arbeitsumgebung (etwa Alt+Tab oder Alt+F4) ausgelöst werden, statt aufgezeichnet zu werden.</translation>
    </message>
</context>
<context>
    <name>KeyName</name>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation>Pfeil unten</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Left Arrow</source>
        <translation>Pfeil links</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Right Arrow</source>
        <translation>Pfeil rechts</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>Pfeil oben</translation>
    </message>
    <message>
        <source>Windows key</source>
        <translation>Windows-Taste</translation>
    </message>
</context>
<context>
    <name>KeyPicker</name>
    <message>
        <source>&amp;Alt</source>
        <translation>&amp;Alt</translation>
    </message>
    <message>
        <source>&amp;Ctrl</source>
        <translation>&amp;Strg</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Taste:</translation>
    </message>
    <message>
        <source>&amp;Shift</source>
        <translation>&amp;Umschalt</translation>
    </message>
    <message>
        <source>(no key)</source>
        <translation>(keine Taste)</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(nichts)</translation>
    </message>
    <message>
        <source>Choose Key</source>
        <translation>Taste wählen</translation>
    </message>
    <message>
        <source>Choose key…</source>
        <translation>Taste wählen…</translation>
    </message>
    <message>
        <source>Combination</source>
        <translation>Kombination</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>S&amp;earch:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Suchen:</translation>
    </message>
</context>
<context>
    <name>AccessibleText</name>
    <message>
        <source>Tab moves between the six keys and the three buttons. On a key, type the combination it is to send; the Menu key or Shift+F10 chooses one from a list. Space or Enter runs a button.</source>
        <translation>Tab wechselt zwischen den sechs Tasten und den drei Schaltflächen. Auf einer Taste die Kombination eingeben, die sie senden soll; die Menütaste oder Umschalt+F10 wählt eine aus einer Liste. Leertaste oder Eingabe löst eine Schaltfläche aus.</translation>
    </message>
    <message>
        <source>Type the combination this key is to send; the Menu key chooses one</source>
        <translation>Die Kombination eingeben, die diese Taste senden soll; die Menütaste wählt eine aus</translation>
    </message>
</context>
</TS>
