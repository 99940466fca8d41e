<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>CVelorinDlg</name>
    <message>
        <source>Device Not Found!</source>
        <translation>Nie znaleziono urządzenia!</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nieznany</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Przywróć domyślne</translation>
    </message>
    <message>
        <source>Load from Remote</source>
        <translation>Wczytaj z pilota</translation>
    </message>
    <message>
        <source>Save to Remote</source>
        <translation>Zapisz w pilocie</translation>
    </message>
    <message>
        <source>Key Value Default ?</source>
        <translation>Przywrócić fabryczne przypisanie klawiszy?</translation>
    </message>
    <message>
        <source>Key Value Read Error</source>
        <translation>Błąd odczytu klawiszy</translation>
    </message>
    <message>
        <source>Key Value Save Success</source>
        <translation>Zapisano klawisze</translation>
    </message>
    <message>
        <source>Key Value Save Error</source>
        <translation>Błąd zapisu klawiszy</translation>
    </message>
    <message>
        <source>%1-IsOpenDevice Error(Code=%2)!</source>
        <translation>Błąd %1-IsOpenDevice (kod=%2)!</translation>
    </message>
</context>
<context>
    <name>CSelectModelDlg</name>
    <message>
        <source>Model Selection</source>
        <translation>Wybór modelu</translation>
    </message>
    <message>
        <source>Select Model</source>
        <translation>Wybierz model</translation>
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
        <translation>Nie znaleziono Dovrane.dll.</translation>
    </message>
    <message>
        <source>Dovrane.dll Load Error!</source>
        <translation>Błąd ładowania Dovrane.dll!</translation>
    </message>
    <message>
        <source>Can&apos;t loading functions of m_hDovrane.dll</source>
        <translation>Nie można załadować funkcji z Dovrane.dll.</translation>
    </message>
</context>
<context>
    <name>DesktopKeyboard</name>
    <message>
        <source>This desktop does not let programs hold back its shortcuts: combinations it uses itself (such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being recorded.</source>
        <translation>To środowisko nie pozwala programom zatrzymać swoich skrótów: kombinacje, których samo używa (np. Alt+Tab, Super z klawiszem albo Ctrl+Alt ze strzałką), mogą zadziałać zamiast zostać nagrane.</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>Inny program przejął klawiaturę, więc skróty środowiska (np. Alt+Tab albo Alt+F4) mogą zadziałać zamiast zostać nagrane.</translation>
    </message>
</context>
</TS>
