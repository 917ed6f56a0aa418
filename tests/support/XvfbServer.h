#pragma once
// A virtual X server (Xvfb) of its own for a test, on a free display number, with the GLX
// extension that Mesa draws through; stopped when the object goes. Pointer events reach it
// through xdotool, as if from a person's mouse.
//   XvfbServer x(1920, 1080);
//   ASSERT_TRUE(x.Running()) << x.Problem();
//   x.Xdotool({"mousemove", "100", "200"});
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ExternalProgram.h"

class XvfbServer {
public:
    XvfbServer(int width, int height);

    bool Running() const { return !display.empty(); }
    // Why it does not run (say, Xvfb is not installed: tools/setup.sh installs it).
    const std::string& Problem() const { return problem; }
    // ":N", for DISPLAY.
    const std::string& Display() const { return display; }
    // Runs xdotool with the arguments on this display: its output, or none (with the reason in
    // Problem) when it fails.
    std::optional<std::string> Xdotool(const std::vector<std::string>& arguments);

private:
    std::unique_ptr<ExternalProgram> server;
    std::string display;
    std::string problem;
};
