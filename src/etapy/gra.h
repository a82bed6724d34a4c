// Opening the game page.
#pragma once
#include <string>

// The full path of Edge, or else Chrome; empty when neither is installed.
std::string przegladarka();
// Opens the game in an app window with its own profile, or in the default web handler.
void uruchomGre();
