// The flush in the copy, replaceable: a test puts in its place one that answers as a given disk does (one
// that does not implement flushing, one that fails).
#pragma once
#include <windows.h>

// FlushFileBuffers unless a test has replaced it.
extern BOOL(WINAPI* splucz)(HANDLE);
