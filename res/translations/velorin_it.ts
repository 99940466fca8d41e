<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>CVelorinDlg</name>
    <message>
        <source>Device Not Found!</source>
        <translation>Dispositivo non trovato!</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Valori di fabbrica</translation>
    </message>
    <message>
        <source>Load from Remote</source>
        <translation>Leggi dal telecom.</translation>
    </message>
    <message>
        <source>Save to Remote</source>
        <translation>Salva nel telecom.</translation>
    </message>
    <message>
        <source>Key Value Default ?</source>
        <translation>Ripristinare l&apos;assegnazione di fabbrica dei tasti?</translation>
    </message>
    <message>
        <source>Key Value Read Error</source>
        <translation>Errore di lettura dei tasti</translation>
    </message>
    <message>
        <source>Key Value Save Success</source>
        <translation>Tasti salvati</translation>
    </message>
    <message>
        <source>Key Value Save Error</source>
        <translation>Errore di salvataggio dei tasti</translation>
    </message>
    <message>
        <source>%1-IsOpenDevice Error(Code=%2)!</source>
        <translation>Errore %1-IsOpenDevice (codice=%2)!</translation>
    </message>
</context>
<context>
    <name>CSelectModelDlg</name>
    <message>
        <source>Model Selection</source>
        <translation>Selezione modello</translation>
    </message>
    <message>
        <source>Select Model</source>
        <translation>Scegli il modello</translation>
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
        <translation>Dovrane.dll non trovato.</translation>
    </message>
    <message>
        <source>Dovrane.dll Load Error!</source>
        <translation>Errore di caricamento di Dovrane.dll!</translation>
    </message>
    <message>
        <source>Can&apos;t loading functions of m_hDovrane.dll</source>
        <translation>Impossibile caricare le funzioni di Dovrane.dll.</translation>
    </message>
</context>
<context>
    <name>DesktopKeyboard</name>
    <message>
        <source>This desktop does not let programs hold back its shortcuts: combinations it uses itself (such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being recorded.</source>
        <translation>Questo desktop non permette ai programmi di trattenere le sue scorciatoie: le combinazioni che usa lui stesso (come Alt+Tab, Super con un tasto o Ctrl+Alt con una freccia) possono agire invece di essere registrate.</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>Un altro programma trattiene la tastiera, quindi le scorciatoie del desktop (come Alt+Tab o Alt+F4) possono agire invece di essere registrate.</translation>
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
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Bloc Maiusc</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Canc</translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation>Freccia giù</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Invio</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Left Arrow</source>
        <translation>Freccia sinistra</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Bloc Num</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Pag giù</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Pag su</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Stamp</translation>
    </message>
    <message>
        <source>Right Arrow</source>
        <translation>Freccia destra</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Bloc Scorr</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleziona</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Separatore</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Maiusc</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>Freccia su</translation>
    </message>
    <message>
        <source>Windows key</source>
        <translation>Tasto Windows</translation>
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
        <translation>&amp;Ctrl</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Tasto:</translation>
    </message>
    <message>
        <source>&amp;Shift</source>
        <translation>&amp;Maiusc</translation>
    </message>
    <message>
        <source>(no key)</source>
        <translation>(nessun tasto)</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(niente)</translation>
    </message>
    <message>
        <source>Choose Key</source>
        <translation>Scegli tasto</translation>
    </message>
    <message>
        <source>Choose key…</source>
        <translation>Scegli tasto…</translation>
    </message>
    <message>
        <source>Combination</source>
        <translation>Combinazione</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Tasto</translation>
    </message>
    <message>
        <source>S&amp;earch:</source>
        <translation>&amp;Cerca:</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Cerca:</translation>
    </message>
</context>
<context>
    <name>AccessibleText</name>
    <message>
        <source>Tab moves between the six keys and the three buttons. On a key, type the combination it is to send; the Menu key or Shift+F10 chooses one from a list. Space or Enter runs a button.</source>
        <translation>Tab passa tra i sei tasti e i tre pulsanti. Su un tasto, digitare la combinazione che deve inviare; il tasto Menu o Maiusc+F10 ne sceglie una da un elenco. Spazio o Invio attiva un pulsante.</translation>
    </message>
    <message>
        <source>Type the combination this key is to send; the Menu key chooses one</source>
        <translation>Digitare la combinazione che questo tasto deve inviare; il tasto Menu ne sceglie una</translation>
    </message>
</context>
</TS>
