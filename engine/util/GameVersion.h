#pragma once
// The game's version: the one number of the project (its CMake project version), shown by
// --version and in the window title and saved as the application version.
namespace engine {

const char* GameVersion();

}  // namespace engine
