#pragma once
// Puts a text on the system clipboard.
#include <string>

class CopyToClipboard {
public:
    static void CopyToClip(const std::string& s);
};
