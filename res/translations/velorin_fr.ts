<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CVelorinDlg</name>
    <message>
        <source>Device Not Found!</source>
        <translation>Appareil introuvable !</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Valeurs d&apos;usine</translation>
    </message>
    <message>
        <source>Load from Remote</source>
        <translation>Lire la télécom.</translation>
    </message>
    <message>
        <source>Save to Remote</source>
        <translation>Écrire la télécom.</translation>
    </message>
    <message>
        <source>Key Value Default ?</source>
        <translation>Rétablir l&apos;affectation d&apos;usine des touches ?</translation>
    </message>
    <message>
        <source>Key Value Read Error</source>
        <translation>Erreur de lecture des touches</translation>
    </message>
    <message>
        <source>Key Value Save Success</source>
        <translation>Touches enregistrées</translation>
    </message>
    <message>
        <source>Key Value Save Error</source>
        <translation>Erreur d&apos;enregistrement des touches</translation>
    </message>
    <message>
        <source>%1-IsOpenDevice Error(Code=%2)!</source>
        <translation>Erreur %1-IsOpenDevice (code=%2) !</translation>
    </message>
</context>
<context>
    <name>CSelectModelDlg</name>
    <message>
        <source>Model Selection</source>
        <translation>Choix du modèle</translation>
    </message>
    <message>
        <source>Select Model</source>
        <translation>Choisir le modèle</translation>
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
        <translation>Dovrane.dll est introuvable.</translation>
    </message>
    <message>
        <source>Dovrane.dll Load Error!</source>
        <translation>Erreur de chargement de Dovrane.dll !</translation>
    </message>
    <message>
        <source>Can&apos;t loading functions of m_hDovrane.dll</source>
        <translation>Impossible de charger les fonctions de Dovrane.dll.</translation>
    </message>
</context>
<context>
    <name>DesktopKeyboard</name>
    <message>
        <source>This desktop does not let programs hold back its shortcuts: combinations it uses itself (such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being recorded.</source>
        <translation>Ce bureau ne permet pas aux programmes de retenir ses raccourcis : les combinaisons qu&apos;il utilise lui-même (comme Alt+Tab, Super avec une touche ou Ctrl+Alt avec une flèche) peuvent agir au lieu d&apos;être enregistrées.</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>Un autre programme retient le clavier : les raccourcis du bureau (comme Alt+Tab ou Alt+F4) peuvent agir au lieu d&apos;être enregistrés.</translation>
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
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Verr. maj</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation>Flèche bas</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inser</translation>
    </message>
    <message>
        <source>Left Arrow</source>
        <translation>Flèche gauche</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Verr. num</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Pg. suiv.</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Pg. préc.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Impr. écran</translation>
    </message>
    <message>
        <source>Right Arrow</source>
        <translation>Flèche droite</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Arrêt défil</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Séparateur</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>Flèche haut</translation>
    </message>
    <message>
        <source>Windows key</source>
        <translation>Touche Windows</translation>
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
        <translation>&amp;Touche :</translation>
    </message>
    <message>
        <source>&amp;Shift</source>
        <translation>&amp;Maj</translation>
    </message>
    <message>
        <source>(no key)</source>
        <translation>(aucune touche)</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(rien)</translation>
    </message>
    <message>
        <source>Choose Key</source>
        <translation>Choisir une touche</translation>
    </message>
    <message>
        <source>Choose key…</source>
        <translation>Choisir une touche…</translation>
    </message>
    <message>
        <source>Combination</source>
        <translation>Combinaison</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Touche</translation>
    </message>
    <message>
        <source>S&amp;earch:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Rechercher :</translation>
    </message>
</context>
<context>
    <name>AccessibleText</name>
    <message>
        <source>Tab moves between the six keys and the three buttons. On a key, type the combination it is to send; the Menu key or Shift+F10 chooses one from a list. Space or Enter runs a button.</source>
        <translation>Tab passe d&apos;une des six touches et des trois boutons à l&apos;autre. Sur une touche, tapez la combinaison qu&apos;elle doit envoyer ; la touche Menu ou Maj+F10 en choisit une dans une liste. Espace ou Entrée active un bouton.</translation>
    </message>
    <message>
        <source>Type the combination this key is to send; the Menu key chooses one</source>
        <translation>Tapez la combinaison que cette touche doit envoyer ; la touche Menu en choisit une</translation>
    </message>
</context>
</TS>
