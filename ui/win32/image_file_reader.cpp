#include "image_file_reader.h"

#include <cstdint>
#include <vector>

namespace {

// Where the image's byte at `rva` (and the `size` after it) lies in the file:
// in the section that holds it, as far from the section's stored start as
// from its address.
bool FileOffsetOf(HMODULE module, uintptr_t rva, size_t size, uint64_t &offset)
{
    const auto *base = reinterpret_cast<const BYTE *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return false;
    const IMAGE_SECTION_HEADER *section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        const uintptr_t start = section->VirtualAddress;
        // Only what the file holds: past SizeOfRawData a section is zeros made at load.
        if (rva >= start && rva - start <= section->SizeOfRawData && size <= section->SizeOfRawData - (rva - start)) {
            offset = uint64_t{section->PointerToRawData} + (rva - start);
            return true;
        }
    }
    return false;
}

// The module's file, opened once for reading and kept open: the pictures are
// read at start and again when the window moves to a screen of another density.
HANDLE FileOf(HMODULE module)
{
    static HMODULE opened = nullptr;
    static HANDLE file = INVALID_HANDLE_VALUE;
    if (opened == module) return file;
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return INVALID_HANDLE_VALUE;
        if (length < path.size()) break;
        path.resize(path.size() * 2);  // a long path: try again with room for it
    }
    const HANDLE opening = CreateFileW(path.data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opening == INVALID_HANDLE_VALUE) return opening;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    opened = module;
    file = opening;
    return file;
}

}  // namespace

bool ReadFromImageFile(HMODULE module, const void *mapped, size_t skip, size_t size, void *destination)
{
    if (!module || !mapped || !destination) return false;
    const uintptr_t address = reinterpret_cast<uintptr_t>(mapped) + skip;
    const uintptr_t base = reinterpret_cast<uintptr_t>(module);
    if (address < base) return false;
    uint64_t offset = 0;
    if (!FileOffsetOf(module, address - base, size, offset)) return false;
    const HANDLE file = FileOf(module);
    if (file == INVALID_HANDLE_VALUE) return false;
    auto *to = static_cast<BYTE *>(destination);
    while (size > 0) {
        OVERLAPPED at{};  // the offset of this read; the handle is not asynchronous
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD asked = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD read = 0;
        if (!ReadFile(file, to, asked, &read, &at) || read == 0) return false;
        to += read;
        offset += read;
        size -= read;
    }
    return true;
}
