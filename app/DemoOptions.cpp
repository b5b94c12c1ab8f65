#include "app/DemoOptions.h"

#include "glframework/options/ProgramOptions.h"
#include "glframework/options/ProgramStart.h"

#include <string>

using namespace glframework;

void declareDemoOptions(ProgramOptions& commandLine, DemoOptions& values) {
    CLI::App& parser = commandLine.parser();
    addRunOptions(parser, values, "draw N frames, then exit with code 0");
    parser
        .add_option_function<std::string>(
            "--view",
            [&values](const std::string& view) {
                values.view = view == "heat" ? DemoView::heat : DemoView::lit;
            },
            "what the window shows: lit (the default) or heat, the fragment-shader runs per "
            "pixel")
        ->type_name("lit|heat")
        ->check(CLI::IsMember({"lit", "heat"}).description(""));
    parser.add_flag("--verify", values.verify,
                    "compare counter 0 every frame with an occlusion query of the same torus "
                    "(standard error); exit code 3 when they disagree");
    parser
        .add_option("--csv", values.csvFile,
                    "write a row per frame (times and counters) to FILE, and a summary to "
                    "standard error at the end")
        ->type_name("FILE");
    addOutputOptions(parser, values,
                     "draw a panel over the torus: the counters as numbers and bars, their "
                     "history, the frame time and rate; a drag that starts on it is its own");
}
