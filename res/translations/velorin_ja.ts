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
</TS>
