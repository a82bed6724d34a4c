// What the tests do only because they run under Wine, each in one place, with the Wine behaviour it answers
// (the README's table "Wine is not Windows" has a row for each). On Windows itself each falls away here.
// Beside these: prefiks.sh (a prefix of its own, on an X display where pixels are needed) and the
// per-program DLL overrides in e2e/e2e_biblioteki_test.cpp, and the known folders' redirection in
// e2e/powloka.cpp.
#pragma once
#include <string>
#include <vector>
#include <windows.h>

// Whether the tests run under Wine: its ntdll names its version. Asked here only: each decision it takes is a
// function below.
bool podWine();

// Where Wine is wrong rather than different by design, its way (Wine's own tests call it todo_wine): on
// Windows the expectation must hold; under Wine it must not, and a Wine that meets it fails the test, saying
// that the difference `co` can go from here.
void jakNaWindows(bool spelnione, const char* co);

// "the Desktop's place": Wine does not implement SHSetKnownFolderPath (it ends the program); its shell reads
// "User Shell Folders" each time, so the tests move a known folder there.
bool folderyPrzezRejestr();

// "default web handler": Wine's url.dll starts what HKLM's https key names; Windows follows the user's own
// choice, which a test cannot set up without changing the user's browser.
bool obslugaHttpsZRejestru();

// The kit's timings: under Wine the numbers say nothing of a player's PC, so one run there, five on Windows;
// and the word for where they were taken.
int powtorzeniaPomiaru();
const char* gdziePomiar();

// "the front", "pictures of boxes": whether the boxes are drawn at all. Always on Windows; under Wine only
// with a display (Wine's null driver shows boxes but draws nothing).
bool rysuje();

// "starting a process under load": Wine now and then loses a new process before its first instruction and
// CreateProcessW says "Internal error." (ERROR_INTERNAL_ERROR, which Wine gives exactly then). True when a
// start that failed with `kod` may be tried again: nothing of the program has run.
bool startZgubionyPrzezWine(DWORD kod);

// "a 64-bit program's ProgramFiles": Wine resets it from ProgramW6432 when the process starts. The variables
// a test sets to move ProgramFiles.
std::vector<std::wstring> zmienneProgramFiles();

// "known DLLs": the names of the DLLs a message box pulls in, to be planted beside the launcher. Under Wine
// without msimg32 and ole32: Wine 8 still resolves the imports of the side-by-side common-controls library
// through the program's folder, where Windows keeps ole32 a known DLL and applies the search limit to
// dependencies too.
std::vector<std::wstring> podrzucaneDll();
// Windows prefers a DLL in a program's folder for any that is not a known DLL; Wine prefers its own unless
// told so for that program (its per-program DllOverrides, "native,builtin"). Tells it, or (`tak` false) takes
// it back; nothing to do on Windows. False when the setting could not be written.
bool preferujPodrzucone(const std::wstring& program, const std::vector<std::wstring>& nazwy, bool tak);

// "a new process's environment": Wine puts its own variables (WINE*, SystemDrive, SystemRoot) at the end of
// every new process's block, whatever its parent passed: the entries without them, since their place says
// nothing about the launcher. Wine is wrong there: a test checks it with jakNaWindows.
std::vector<std::string> bezZmiennychWine(std::vector<std::string> wpisy);

// "waiting without access": Wine grants SYNCHRONIZE on a named object whatever its access list says, so a
// removal's mark made with no access for anyone still opens to be waited on. True when it does. Wine is wrong
// there: a test checks it with jakNaWindows.
bool czekanieBezDostepu();
