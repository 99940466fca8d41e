// A kernel handle that closes itself, leaving the thread's last error as it
// was (an open's error must reach the caller whatever is closed meanwhile).
#ifndef DOVRANE_WINDOWS_UNIQUE_HANDLE_H
#define DOVRANE_WINDOWS_UNIQUE_HANDLE_H

#include "hid_api.h"

namespace dovrane::windows {

class UniqueHandle {
public:
    UniqueHandle() = default;
    // Takes a handle as CreateFileA (INVALID_HANDLE_VALUE) or CreateEventA (null) gives it.
    explicit UniqueHandle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(const UniqueHandle &) = delete;
    UniqueHandle &operator=(const UniqueHandle &) = delete;
    UniqueHandle(UniqueHandle &&other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    UniqueHandle &operator=(UniqueHandle &&other) noexcept
    {
        if (this != &other) {
            Reset();
            m_handle = other.m_handle;
            other.m_handle = nullptr;
        }
        return *this;
    }

    HANDLE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    void Reset()
    {
        if (m_handle == nullptr) return;
        const DWORD saved = GetLastError();
        CloseHandle(m_handle);
        m_handle = nullptr;
        SetLastError(saved);
    }

private:
    HANDLE m_handle = nullptr;
};

}  // namespace dovrane::windows

#endif
