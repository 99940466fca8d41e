// A Dovrane.dll with nine of the ten exports: ReadKeyData is missing. The
// program binds by name only, so empty bodies of any signature serve.
extern "C" {
__declspec(dllexport) void RegisterDeviceNotify()
{}
__declspec(dllexport) void UnRegisterDeviceNotify()
{}
__declspec(dllexport) void EnumDevice()
{}
__declspec(dllexport) void OpenDevice()
{}
__declspec(dllexport) void CloseDevice()
{}
__declspec(dllexport) void IsOpenDevice()
{}
__declspec(dllexport) void IsOpenDeviceModel()
{}
__declspec(dllexport) void IsPluginDevice()
{}
__declspec(dllexport) void WriteKeyData()
{}
}
