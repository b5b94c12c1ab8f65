/*
 * Registers the demo's command line on a CLI11 parser: the shared run options first, then the
 * demo's own, then the output options, and last a table of exit codes in the help's footer. The
 * options hold references into `values` and fill it only when the parser runs, so `values` must
 * outlive the parse. Whether the build has the import module decides how --mesh is declared and
 * whether its exit codes are listed.
 */
#include "app/DemoOptions.h"

#include "glframework/options/LeftOutOption.h"
#include "glframework/options/ProgramOptions.h"
#include "glframework/options/ProgramStart.h"
#include "glframework/util/StringUtils.h"

#include <string>

using namespace glframework;

void declareDemoOptions(ProgramOptions& commandLine, DemoOptions& values) {
    CLI::App& parser = commandLine.parser();
    addRunOptions(parser, values, "draw N frames, then exit with code 0");
    parser
        .add_option_function<std::string>(
            "--view",
            [&values](const std::string& view) {
                // The IsMember check lets only "lit" and "heat" through, so everything that is not
                // "heat" here is "lit". A new view needs its name in that list and a case here, or
                // it would show as lit.
                values.view = view == "heat" ? DemoView::heat : DemoView::lit;
            },
            "what the window shows: lit (the default) or heat, the fragment-shader runs per "
            "pixel")
        ->type_name("lit|heat")
        ->check(CLI::IsMember({"lit", "heat"}).description(""));
    parser.add_flag("--verify", values.verify,
                    "compare counter 0 every frame with an occlusion query of the same torus "
                    "(standard error); exit code 3 when they disagree");
    // Standard output carries the counter lines, so "-" is no name for the
    // table; nor is an empty name, or an option taken for one.
    parser
        .add_option("--csv", values.csvFile,
                    "write a row per frame (times and counters) to FILE, and a summary to "
                    "standard error at the end")
        ->type_name("FILE")
        ->check(
            [](const std::string& name) {
                // An empty name would pass the last test below, because name[0] of an empty string
                // is the null character, and an empty csvFile means that no record is kept.
                if (name.empty()) {
                    return std::string("needs a file name, not an empty one");
                }
                // Tested ahead of the general dash case, which matches "-" as well but would give
                // the wrong reason.
                if (name == "-") {
                    return std::string(
                        "needs a file name: standard output carries the counter lines");
                }
                // A validator accepts by returning an empty string: "run.csv" gives one, while
                // "-x" is refused with the advice to write ./-x.
                return name[0] == '-'
                           ? "needs a file name, not " + printableName(name) + " (write ./" +
                                 printableName(name) + " for a file of that name)"
                           : std::string();
            },
            "");
#if GLFRAMEWORK_HAS_IMPORT
    parser
        .add_option("--mesh", values.meshFile,
                    "draw the model in FILE (OBJ, PLY, STL, OFF, glTF, ...: what assimp reads) "
                    "instead of the torus, moved and scaled to where the torus is, with its base "
                    "colour texture; exit code 66 when FILE cannot be read, 65 when it holds no "
                    "model to draw")
        ->type_name("FILE");
#else
    addLeftOutOption(parser, "--mesh", "import", "FILE");
#endif
    addOutputOptions(parser, values,
                     "draw a panel over the torus: the counters as numbers and bars, their "
                     "history, the frame time and rate; a drag that starts on it is its own");
    // Setting the footer replaces it, so the text already there is read back and put in front. The
    // codes are typed out here, so a change to a constant such as kMeshUnreadableExitCode must be
    // repeated in this table.
    parser.footer(parser.get_footer() + "\nExit codes:\n"
                                        "  0    a quit key, the window closed, or --frames drawn\n"
                                        "  1    no OpenGL 4.2 core context\n"
                                        "  2    a shader program does not build\n"
                                        "  3    --verify: a frame's counts disagree\n"
                                        "  64   a bad command line, or the --csv or "
                                        "--screenshot file cannot be created\n"
#if GLFRAMEWORK_HAS_IMPORT
                                        "  65   the --mesh file holds no model to draw\n"
                                        "  66   the --mesh file is missing or cannot be read\n"
#endif
                                        "  74   --csv, --screenshot or standard output cannot "
                                        "be written (a run that would end with 0)\n"
                                        "  128+N  --csv, --screenshot: ended by signal N after a "
                                        "frame\n");
}
