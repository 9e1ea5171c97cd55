// Import-table patching for the Windows tests: see interpose.h.
#include "interpose.h"

#include <cstring>
#include <windows.h>

namespace {

// The modules whose import tables get patched, looked up by these names, so a library missing from
// the list keeps calling the real function.
const char *const kLibraries[] = {"glasspane.dll", "brushwork.dll", "inputwell.dll",
                                  "clockwork.dll"};

// Turns an offset from an image's headers into a pointer: such offsets count from the load
// address, which is what an HMODULE holds.
template <typename T>
T *at(HMODULE module, DWORD offset)
{
    return reinterpret_cast<T *>(reinterpret_cast<BYTE *>(module) + offset);
}

// Writes REPLACEMENT into MODULE's import slot for FROM_DLL!NAME.
bool patch(HMODULE module, const char *fromDll, const char *name, void *replacement)
{
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(module);
    const auto *nt = at<const IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return false;
    }
    for (auto *entry = at<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); entry->Name;
         ++entry) {
        if (_stricmp(at<const char>(module, entry->Name), fromDll) != 0) {
            continue;
        }
        // The two arrays run in parallel. The first still holds the import names, while the loader
        // has overwritten the second with function addresses, so the match is made in one and the
        // write goes to the same index of the other.
        auto *names = at<IMAGE_THUNK_DATA>(module, entry->OriginalFirstThunk);
        auto *slots = at<IMAGE_THUNK_DATA>(module, entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name record, and its value would be misread as an offset
            // to one.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto *byName =
                at<const IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), name) != 0) {
                continue;
            }
            DWORD old = 0;
            // The loader may leave the import table read-only, in which case the write below would
            // fault. The old protection is put back afterwards.
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            return true;
        }
    }
    return false;
}

} // namespace

int interposeImport(const char *fromDll, const char *name, void *replacement)
{
    int patched = 0;
    for (const char *library : kLibraries) {
        // This finds only modules that are already loaded. One that is not is skipped and left out
        // of the count.
        if (HMODULE module = GetModuleHandleA(library)) {
            patched += patch(module, fromDll, name, replacement) ? 1 : 0;
        }
    }
    return patched;
}

void *realSdlFunction(const char *name)
{
    // The lookup goes through SDL2.dll's export table, which patch() leaves alone, so a
    // replacement that forwards here does not call itself.
    return reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("SDL2.dll"), name));
}
