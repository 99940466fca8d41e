<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>CVelorinDlg</name>
    <message>
        <source>Device Not Found!</source>
        <translation>デバイスが見つかりません</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>初期設定に戻す</translation>
    </message>
    <message>
        <source>Load from Remote</source>
        <translation>リモコンから読込</translation>
    </message>
    <message>
        <source>Save to Remote</source>
        <translation>リモコンに保存</translation>
    </message>
    <message>
        <source>Key Value Default ?</source>
        <translation>キーの割り当てを初期設定に戻しますか？</translation>
    </message>
    <message>
        <source>Key Value Read Error</source>
        <translation>キーの読み込みエラー</translation>
    </message>
    <message>
        <source>Key Value Save Success</source>
        <translation>キーを保存しました</translation>
    </message>
    <message>
        <source>Key Value Save Error</source>
        <translation>キーの保存エラー</translation>
    </message>
    <message>
        <source>%1-IsOpenDevice Error(Code=%2)!</source>
        <translation>%1-IsOpenDevice エラー (コード=%2)</translation>
    </message>
</context>
<context>
    <name>CSelectModelDlg</name>
    <message>
        <source>Model Selection</source>
        <translation>モデルの選択</translation>
    </message>
    <message>
        <source>Select Model</source>
        <translation>モデルを選択</translation>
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
        <translation>Dovrane.dll が見つかりません。</translation>
    </message>
    <message>
        <source>Dovrane.dll Load Error!</source>
        <translation>Dovrane.dll の読み込みエラー</translation>
    </message>
    <message>
        <source>Can&apos;t loading functions of m_hDovrane.dll</source>
        <translation>Dovrane.dll の関数を読み込めません。</translation>
    </message>
</context>
<context>
    <name>DesktopKeyboard</name>
    <message>
        <source>This desktop does not let programs hold back its shortcuts: combinations it uses itself (such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being recorded.</source>
        <translation>このデスクトップでは、プログラムがショートカットを保留できません。デスクトップ自身が使う組み合わせ (Alt+Tab、Super とキー、Ctrl+Alt と矢印キーなど) は、記録されずに実行されることがあります。</translation>
    </message>
    <message>
        <source>Another program holds the keyboard, so the desktop&apos;s own shortcuts (such as Alt+Tab or Alt+F4) may act instead of being recorded.</source>
        <translation>別のプログラムがキーボードを占有しているため、デスクトップのショートカット (Alt+Tab や Alt+F4 など) が記録されずに実行されることがあります。</translation>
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
        <translation>Clear</translation>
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
        <translation>下矢印</translation>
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
        <translation>Execute</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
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
        <translation>左矢印</translation>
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
        <translation>右矢印</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>区切り</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>上矢印</translation>
    </message>
    <message>
        <source>Windows key</source>
        <translation>Windows キー</translation>
    </message>
</context>
<context>
    <name>KeyPicker</name>
    <message>
        <source>&amp;Alt</source>
        <translation>Alt(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Ctrl</source>
        <translation>Ctrl(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>キー(&amp;K):</translation>
    </message>
    <message>
        <source>&amp;Shift</source>
        <translation>Shift(&amp;S)</translation>
    </message>
    <message>
        <source>(no key)</source>
        <translation>(キーなし)</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(なし)</translation>
    </message>
    <message>
        <source>Choose Key</source>
        <translation>キーの選択</translation>
    </message>
    <message>
        <source>Choose key…</source>
        <translation>キーを選択…</translation>
    </message>
    <message>
        <source>Combination</source>
        <translation>組み合わせ</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>S&amp;earch:</source>
        <translation>検索(&amp;E):</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>検索:</translation>
    </message>
</context>
<context>
    <name>AccessibleText</name>
    <message>
        <source>Tab moves between the six keys and the three buttons. On a key, type the combination it is to send; the Menu key or Shift+F10 chooses one from a list. Space or Enter runs a button.</source>
        <translation>Tab キーで 6 つのキーと 3 つのボタンの間を移動します。キーの上で、送信させる組み合わせを入力します。メニュー キーまたは Shift+F10 で一覧から選べます。Space または Enter でボタンを実行します。</translation>
    </message>
    <message>
        <source>Type the combination this key is to send; the Menu key chooses one</source>
        <translation>このキーに送信させる組み合わせを入力します。メニュー キーで選ぶこともできます</translation>
    </message>
</context>
</TS>
