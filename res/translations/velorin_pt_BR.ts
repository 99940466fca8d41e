<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>CVelorinDlg</name>
    <message>
        <source>Device Not Found!</source>
        <translation>Dispositivo não encontrado!</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Padrão de fábrica</translation>
    </message>
    <message>
        <source>Load from Remote</source>
        <translation>Ler do controle</translation>
    </message>
    <message>
        <source>Save to Remote</source>
        <translation>Salvar no controle</translation>
    </message>
    <message>
        <source>Key Value Default ?</source>
        <translation>Restaurar a configuração de fábrica das teclas?</translation>
    </message>
    <message>
        <source>Key Value Read Error</source>
        <translation>Erro ao ler as teclas</translation>
    </message>
    <message>
        <source>Key Value Save Success</source>
        <translation>Teclas salvas</translation>
    </message>
    <message>
        <source>Key Value Save Error</source>
        <translation>Erro ao salvar as teclas</translation>
    </message>
    <message>
        <source>%1-IsOpenDevice Error(Code=%2)!</source>
        <translation>Erro %1-IsOpenDevice (código=%2)!</translation>
    </message>
</context>
<context>
    <name>CSelectModelDlg</name>
    <message>
        <source>Model Selection</source>
        <translation>Seleção de modelo</translation>
    </message>
    <message>
        <source>Select Model</source>
        <translation>Escolha o modelo</translation>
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
        <translation>Dovrane.dll não foi encontrado.</translation>
    </message>
    <message>
        <source>Dovrane.dll Load Error!</source>
        <translation>Erro ao carregar Dovrane.dll!</translation>
    </message>
    <message>
        <source>Can&apos;t loading functions of m_hDovrane.dll</source>
        <translation>Não foi possível carregar as funções de Dovrane.dll.</translation>
    </message>
</context>
<context>
    <name>DesktopKeyboard</name>
    <message>
        <source>This desktop does not let programs hold back its shortcuts: combinations it uses itself (such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being recorded.</source>
        <translation>Este ambiente não permite que os programas retenham seus atalhos: as combinações que ele mesmo usa (como Alt+Tab, Super com uma tecla ou Ctrl+Alt com uma seta) podem ser executadas em vez de gravadas.</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>Outro programa está segurando o teclado, então os atalhos do ambiente (como Alt+Tab ou Alt+F4) podem ser executados em vez de gravados.</translation>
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
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation>Seta para baixo</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Left Arrow</source>
        <translation>Seta para a esquerda</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Print Screen</translation>
    </message>
    <message>
        <source>Right Arrow</source>
        <translation>Seta para a direita</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Selecionar</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Separador</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espaço</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>Seta para cima</translation>
    </message>
    <message>
        <source>Windows key</source>
        <translation>Tecla Windows</translation>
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
        <translation>&amp;Tecla:</translation>
    </message>
    <message>
        <source>&amp;Shift</source>
        <translation>&amp;Shift</translation>
    </message>
    <message>
        <source>(no key)</source>
        <translation>(nenhuma tecla)</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(nada)</translation>
    </message>
    <message>
        <source>Choose Key</source>
        <translation>Escolher tecla</translation>
    </message>
    <message>
        <source>Choose key…</source>
        <translation>Escolher tecla…</translation>
    </message>
    <message>
        <source>Combination</source>
        <translation>Combinação</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Tecla</translation>
    </message>
    <message>
        <source>S&amp;earch:</source>
        <translation>&amp;Pesquisar:</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Pesquisar:</translation>
    </message>
</context>
<context>
    <name>AccessibleText</name>
    <message>
        <source>Tab moves between the six keys and the three buttons. On a key, type the combination it is to send; the Menu key or Shift+F10 chooses one from a list. Space or Enter runs a button.</source>
        <translation>Tab alterna entre as seis teclas e os três botões. Em uma tecla, digite a combinação que ela deve enviar; a tecla Menu ou Shift+F10 escolhe uma de uma lista. Espaço ou Enter aciona um botão.</translation>
    </message>
    <message>
        <source>Type the combination this key is to send; the Menu key chooses one</source>
        <translation>Digite a combinação que esta tecla deve enviar; a tecla Menu escolhe uma</translation>
    </message>
</context>
</TS>
