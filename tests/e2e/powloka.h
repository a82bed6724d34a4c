// Reading back what the real PowerShell engine wrote: shortcut files through the shell's own IShellLinkW, the
// uninstall entry through the registry API, and the special folders as the shell reports them.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

struct Skrot {
    std::string cel, argumenty, katalog, ikona, opis;
    int indeksIkony = -1;
};
// The shortcut as IPersistFile::Load and IShellLinkW see it; nullopt when it cannot be loaded.
std::optional<Skrot> czytajSkrot(const std::wstring& plik);
// The shortcut from its bytes, by Microsoft's published Shell Link format ([MS-SHLLINK]), never through the
// shell's MAX_PATH buffers: the target from the link information's local base path (its Unicode form where
// present; Wine 8 writes the ANSI one only), the working folder, arguments, icon and description from the
// string data, the icon's index from the header. nullopt when the file is not a shell link.
std::optional<Skrot> czytajBajtySkrotu(const std::wstring& plik);
// Changes the target and the description of an existing shortcut, as a player's hand might.
bool zmienSkrot(const std::wstring& plik, const std::wstring& cel, const std::wstring& opis);

inline constexpr const wchar_t* kluczWpisu =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor";
struct Wartosc {
    std::string nazwa;
    DWORD typ = 0;
    std::string tekst; // REG_SZ data
    DWORD liczba = 0;  // REG_DWORD data
    bool operator==(const Wartosc&) const = default;
};
// Every value under HKCU\`klucz`, sorted by name; nullopt when the key is missing.
std::optional<std::vector<Wartosc>> wartosciKlucza(const wchar_t* klucz = kluczWpisu);

// A folder of the shell (FOLDERID_Desktop, FOLDERID_Programs), as the shell gives it, verified or not.
std::wstring folderPowloki(const GUID& id);
// Points the user's known folder `id` (FOLDERID_Desktop, FOLDERID_Programs) elsewhere, as Windows documents
// it (SHSetKnownFolderPath: the shell keeps its own copy of the registry's value); przywrocFolder sets it
// back to the shell's default.
bool przekierujFolder(const GUID& id, const std::wstring& sciezka);
void przywrocFolder(const GUID& id);
