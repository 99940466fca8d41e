<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AccessibleText</name>
    <message>
        <source>Tab moves between the six keys and the three buttons. On a key, type the combination it is to send; the Menu key or Shift+F10 chooses one from a list. Space or Enter runs a button.</source>
        <translation>Tab passe d&apos;une des six touches et des trois boutons à l&apos;autre. Sur une touche, tapez la combinaison qu&apos;elle doit envoyer&#xa0;; la touche Menu ou Maj+F10 en choisit une dans une liste. Espace ou Entrée active un bouton.</translation>
    </message>
    <message>
        <source>Type the combination this key is to send; the Menu key chooses one</source>
        <translation>Tapez la combinaison que cette touche doit envoyer&#xa0;; la touche Menu en choisit une</translation>
    </message>
    <message>
        <source>Key %1, %2: %3</source>
        <translation>Touche %1, %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Key %1: %2</source>
        <translation>Touche %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>Press</source>
        <translation>Appuyer</translation>
    </message>
    <message>
        <source>%1 key</source>
        <translation>Touche %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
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
        <translation>Erreur de chargement de Dovrane.dll&#xa0;!</translation>
    </message>
    <message>
        <source>Can&apos;t loading functions of m_hDovrane.dll</source>
        <translation>Impossible de charger les fonctions de Dovrane.dll.</translation>
    </message>
</context>
<context>
    <name>CVelorinDlg</name>
    <message>
        <source>Device Not Found!</source>
        <translation>Appareil introuvable&#xa0;!</translation>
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
        <translation>Rétablir l&apos;affectation d&apos;usine des touches&#xa0;?</translation>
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
        <translation>Erreur %1-IsOpenDevice (code=%2)&#xa0;!</translation>
    </message>
</context>
<context>
    <name>DesktopKeyboard</name>
    <message>
        <source>This desktop does not let programs hold back its shortcuts: combinations it uses itself (such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being recorded.</source>
        <translation>Ce bureau ne permet pas aux programmes de retenir ses raccourcis&#xa0;: les combinaisons qu&apos;il utilise lui-même (comme Alt+Tab, Super avec une touche ou Ctrl+Alt avec une flèche) peuvent agir au lieu d&apos;être enregistrées.</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>Un autre programme retient le clavier&#xa0;: les raccourcis du bureau (comme Alt+Tab ou Alt+F4) peuvent agir au lieu d&apos;être enregistrés.</translation>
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
        <translation>&amp;Touche&#xa0;:</translation>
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
        <translation>&amp;Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>S&amp;hift</source>
        <translation>&amp;Maj</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>RemoteKey</name>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Moins</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Lecture/Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Plus</translation>
    </message>
</context>
<context>
    <name>WindowMenu</name>
    <message>
        <source>&quot;%1&quot; is not a Velorin profile. Nothing was changed.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un profil Velorin. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was saved by a newer version of Velorin, which this one cannot read. Nothing was changed.</source>
        <translation>«&#xa0;%1&#xa0;» a été enregistré par une version plus récente de Velorin, que celle-ci ne sait pas lire. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a profile for a remote this Velorin does not know. Nothing was changed.</source>
        <translation>«&#xa0;%1&#xa0;» est un profil pour une télécommande que cette version de Velorin ne connaît pas. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a damaged profile (%2). Nothing was changed.</source>
        <translation>«&#xa0;%1&#xa0;» est un profil endommagé (%2). Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is for the %2, but the remote shown is a %3. Nothing was changed.</source>
        <translation>«&#xa0;%1&#xa0;» est destiné à la %2, mais la télécommande affichée est une %3. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The preset &quot;%1&quot; is for the %2, but the remote shown is a %3. Nothing was changed.</source>
        <translation>Le préréglage «&#xa0;%1&#xa0;» est destiné à la %2, mais la télécommande affichée est une %3. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; was not imported: %2. Nothing was changed.</source>
        <translation>Le profil «&#xa0;%1&#xa0;» n&apos;a pas été importé&#xa0;: %2. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; was not exported: %2.</source>
        <translation>Le profil «&#xa0;%1&#xa0;» n&apos;a pas été exporté&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&amp;Presets</source>
        <translation>&amp;Préréglages</translation>
    </message>
    <message>
        <source>No presets for the %1</source>
        <translation>Aucun préréglage pour la %1</translation>
    </message>
    <message>
        <source>No remote shown</source>
        <translation>Aucune télécommande affichée</translation>
    </message>
    <message>
        <source>%1 keys.json</source>
        <translation>touches %1.json</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Importer un profil</translation>
    </message>
    <message>
        <source>Export profile</source>
        <translation>Exporter un profil</translation>
    </message>
    <message>
        <source>Velorin profiles</source>
        <translation>Profils Velorin</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>&amp;Import profile…</source>
        <translation>&amp;Importer un profil…</translation>
    </message>
    <message>
        <source>&amp;Export profile…</source>
        <translation>&amp;Exporter un profil…</translation>
    </message>
</context>
</TS>
