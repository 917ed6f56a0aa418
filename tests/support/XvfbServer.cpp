/*
 * Starts an X server as a child process and later runs xdotool against it. The constructor either
 * ends with display set, which Running tests, or leaves it empty and puts the reason in problem.
 * Xdotool passes that same display to its child through DISPLAY, so it needs a constructor that
 * succeeded.
 */
#include "support/XvfbServer.h"

#include <cctype>

XvfbServer::XvfbServer(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -displayfd: the server picks a free display and writes its number on its output.
    server = std::make_unique<ExternalProgram>(std::vector<std::string>{
        "Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset", "+extension", "GLX"});
    if (!server->Started()) {
        problem = "Xvfb does not start (is it installed? bash tools/setup.sh installs it)";
        return;
    }
    const std::optional<std::string> line = server->ReadLine(20.0);
    // The digit test keeps other text from becoming a display name: a first line of 99 gives :99,
    // an empty line gives a problem.
    if (!line || line->empty() || !std::isdigit(static_cast<unsigned char>((*line)[0]))) {
        problem = "Xvfb gives no display (is it installed? bash tools/setup.sh installs it)";
        server->Stop();
        return;
    }
    display = ":" + *line;
}

std::optional<std::string> XvfbServer::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ExternalProgram::Options options;
    options.environment["DISPLAY"] = display;
    options.timeoutSeconds = 20.0;
    const ExternalProgram::Result run = ExternalProgram::Run(argv, options);
    if (run.exitCode == 0) return run.out;
    // A later successful run does not clear this text, so read it right after a failure.
    problem = "xdotool failed (" + std::to_string(run.exitCode) + "): " + run.err;
    return std::nullopt;
}
