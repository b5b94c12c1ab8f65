/*
 * Splits a command line between freeglut and the program, and parses the program's share with
 * CLI11. parse first runs takeToolkitOptions, which sorts the arguments into toolkitArguments and
 * a list for CLI11; hasToolkitOption and windowRect read what that pass stored, so they are of use
 * only after it. A usage error becomes one line on standard error and an exit code, while an empty
 * optional tells the caller to carry on. The free functions at the end declare ready-made options
 * on a CLI11 parser.
 */
#include "glframework/options/ProgramOptions.h"

#include "glframework/Version.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace glframework {

namespace {

// freeglut's own options, as glutInit documents them.
struct ToolkitOption {
    const char* name;
    const char* argument; // null: the option stands alone
    const char* help;
};

// This table drives the splitting, the lookup and the help text alike. The argument field decides
// whether the following command line entry is consumed as a value, so a wrong null there would
// shift everything after it.
const ToolkitOption toolkitOptions[] = {
    {"-display", "NAME", "the X display to open"},
    {"-geometry", "WxH+X+Y", "window size and position (WxH, +X+Y or both)"},
    {"-direct", nullptr, "insist on a direct rendering context"},
    {"-indirect", nullptr, "use an indirect rendering context"},
    {"-iconic", nullptr, "start with the window iconified"},
    {"-gldebug", nullptr, "report OpenGL errors after every frame"},
    {"-sync", nullptr, "synchronous X protocol, for debugging"},
};

const ToolkitOption* findToolkitOption(const char* argument) {
    for (const ToolkitOption& option : toolkitOptions) {
        // Only the exact spelling matches: "-geometry=800x600" is left to the program's own
        // parser.
        if (std::strcmp(option.name, argument) == 0) {
            return &option;
        }
    }
    return nullptr;
}

std::string toolkitHelp() {
    std::string text = "Toolkit options, handed to freeglut unchanged:\n";
    for (const ToolkitOption& option : toolkitOptions) {
        std::string usage = std::string(option.name) + (option.argument ? " " : "") +
                            (option.argument ? option.argument : "");
        // Pads to column 28, or by two blanks when the usage is longer, so the help text never
        // touches it: "-geometry WxH+X+Y" has 17 characters and gets 11 blanks.
        usage.resize(std::max<std::size_t>(usage.size() + 2, 28), ' ');
        text += "  " + usage + option.help + "\n";
    }
    return text;
}

// The option column of --help: the option's value name, and "..." for a list.
// CLI11 would add its relations ("Excludes: --json") there too, as if they
// were part of the option's name; a program says them in the help text.
class OptionFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_type_size() == 0) {
            return std::string(); // a flag
        }
        const std::string& type = option->get_type_name();
        return (type.empty() ? "" : " " + type) +
               (option->get_expected_max() == CLI::detail::expected_max_vector_size ? " ..." : "");
    }
};

// CLI11's words for a usage error, said in the programs' own: each names the
// option it is about and what it accepts.
std::string usageMessage(const CLI::App& app, const CLI::ParseError& error) {
    const std::string what = error.what();
    // Without a colon, find gives npos and name becomes the whole message; the lookup then finds
    // no option, which is why the mismatch branch tests option for null before reading its type
    // name.
    const std::string name = what.substr(0, what.find(':'));
    const CLI::Option* option = app.get_option_no_throw(name);
    const auto endsWith = [&](const char* tail) {
        const std::size_t length = std::strlen(tail);
        return what.size() >= length && what.compare(what.size() - length, length, tail) == 0;
    };
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && option != nullptr) {
        // "--frames: 1 required N missing" and "--frames: At Most 1 required
        // but received 2".
        if (endsWith("missing")) {
            return name + ": needs a value, " + option->get_type_name();
        }
        if (what.find("At Most") != std::string::npos) {
            return name + ": given more than once; it takes one value";
        }
    }
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        // CLI::IsMember: "--view: x not in {lit,heat}".
        const std::size_t notIn = what.find(" not in {");
        // The last condition ensures a non-empty rejected value between "NAME: " and " not in {".
        // In the example above name has 6 characters and notIn is 9, so the value is the one
        // character at 8, and the choices start at 18.
        if (notIn != std::string::npos && what.back() == '}' && notIn > name.size() + 2) {
            const std::size_t first = notIn + 9;
            std::string choices = what.substr(first, what.size() - 1 - first);
            for (std::size_t comma = choices.find(','); comma != std::string::npos;
                 comma = choices.find(',', comma + 2)) {
                // The search resumes two characters on, past the comma and the blank just
                // inserted; otherwise it would find the same comma again.
                choices.replace(comma, 1, ", ");
            }
            return name + ": accepts one of " + choices + ", not " +
                   what.substr(name.size() + 2, notIn - name.size() - 2);
        }
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        // "--quiet excludes --json".
        const std::size_t at = what.find(" excludes ");
        if (at != std::string::npos) {
            // The 10 is the length of " excludes ", so the example becomes "--quiet and --json
            // cannot be given together".
            return what.substr(0, at) + " and " + what.substr(at + 10) +
                   " cannot be given together";
        }
    }
    return what;
}

// A whole decimal number, all of `text`, within [low, high].
bool parseWhole(const std::string& text, long long low, long long high, long long& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no leading blanks and takes no plus sign, and a number too large for long
    // long sets error. Comparing stop with end refuses trailing text such as "12x".
    return error == std::errc() && stop == end && value >= low && value <= high;
}

} // namespace

ProgramOptions::ProgramOptions(const std::string& program, const std::string& description,
                               int usageExitCode_)
    : programName(program), usageExitCode(usageExitCode_), app(description, program) {
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", program + " (GlFramework " GLFRAMEWORK_VERSION_STRING ")",
                         "print the program's and the framework's version and exit");
    app.footer(toolkitHelp());
    app.formatter(std::make_shared<OptionFormatter>());
    // Unknown arguments are collected and reported here, in one line.
    app.allow_extras();
    // Keeps the pointer list ending in null, as argv does, even before parse has run.
    toolkitPointers.push_back(nullptr);
}

std::string ProgramOptions::takeToolkitOptions(int argc, const char* const* argv,
                                               std::vector<std::string>& own) {
    bool ownOnly = false; // after "--" every argument is the program's
    for (int i = 1; i < argc; ++i) {
        const ToolkitOption* option = ownOnly ? nullptr : findToolkitOption(argv[i]);
        if (option == nullptr) {
            // The separator itself is also passed on, so that CLI11 stops looking for options at
            // the same place.
            ownOnly = ownOnly || std::strcmp(argv[i], "--") == 0;
            own.push_back(argv[i]);
            continue;
        }
        toolkitArguments.push_back(argv[i]);
        if (option->argument == nullptr) {
            continue;
        }
        if (i + 1 >= argc) {
            return std::string(option->name) + ": needs a value, " + option->argument;
        }
        // The next entry is taken whatever it looks like, so "-display -sync" names a display
        // "-sync", and a "--" here does not act as the separator.
        toolkitArguments.push_back(argv[++i]);
        if (std::strcmp(option->name, "-geometry") == 0) {
            std::optional<WindowGeometry> parsed = parseGeometry(argv[i]);
            if (!parsed) {
                return std::string("-geometry: accepts WxH, +X+Y or WxH+X+Y (sizes 1 to 32767, "
                                   "offsets 0 to 32767), not ") +
                       argv[i];
            }
            // A repeated -geometry overwrites the earlier one here, though both stay in
            // toolkitArguments.
            geometry = *parsed;
        }
    }
    return std::string();
}

std::optional<int> ProgramOptions::parse(int argc, const char* const* argv) {
    // Leaves exactly one entry, in the place of argv[0], so a second parse does not add to the
    // toolkit arguments of the first.
    toolkitArguments.assign(1, argc > 0 && argv[0] != nullptr ? argv[0] : programName);
    std::vector<std::string> own;
    const std::string toolkitError = takeToolkitOptions(argc, argv, own);
    toolkitPointers.clear();
    // The pointers are taken only once the list is complete, since growing the vector could move
    // the strings. They point into toolkitArguments, which must stay unchanged while they are in
    // use.
    for (std::string& argument : toolkitArguments) {
        toolkitPointers.push_back(argument.data());
    }
    toolkitPointers.push_back(nullptr);
    toolkitCount = int(toolkitArguments.size());
    // Reported only now, so that the pointer list and count are consistent on failure too. A
    // toolkit error comes before anything CLI11 would do: with a bad -geometry, even --help ends
    // as a usage error.
    if (!toolkitError.empty()) {
        return usageError(toolkitError);
    }

    // CLI11 takes the arguments last first.
    std::reverse(own.begin(), own.end());
    try {
        // CLI::Success derives from CLI::ParseError, so its handler must stay first, or --help
        // would be reported as a usage error.
        app.parse(own);
    } catch (const CLI::Success& success) {
        return app.exit(success); // --help or --version, printed on standard output
    } catch (const CLI::ParseError& error) {
        return usageError(usageMessage(app, error));
    }
    // With extras allowed, CLI11 also leaves the "--" separator among them.
    std::vector<std::string> unknown = app.remaining();
    unknown.erase(std::remove(unknown.begin(), unknown.end(), "--"), unknown.end());
    if (!unknown.empty()) {
        const std::string& first = unknown.front();
        // A lone "-" has size 1 and is therefore called an unexpected argument, not an unknown
        // option.
        return usageError(
            (first.size() > 1 && first[0] == '-' ? "unknown option " : "unexpected argument ") +
            first);
    }
    return std::nullopt;
}

bool ProgramOptions::hasToolkitOption(const char* name) const {
    // Names and their arguments alternate as the table says; an argument that
    // looks like a name is skipped as an argument.
    for (std::size_t i = 1; i < toolkitArguments.size(); ++i) {
        // Entry 0 is the program name, so the walk starts at 1. It must step as takeToolkitOptions
        // did: for "-display -sync" it finds -display and passes over -sync.
        const ToolkitOption* option = findToolkitOption(toolkitArguments[i].c_str());
        if (option != nullptr && std::strcmp(option->name, name) == 0) {
            return true;
        }
        if (option != nullptr && option->argument != nullptr) {
            ++i;
        }
    }
    return false;
}

WindowRect ProgramOptions::windowRect(const WindowRect& defaults) const {
    return geometry.over(defaults);
}

int ProgramOptions::usageError(const std::string& message) const {
    // Only prints and hands back the code; ending the process is left to whoever called parse.
    std::fprintf(stderr, "%s: %s (see --help)\n", programName.c_str(), message.c_str());
    return usageExitCode;
}

CLI::Option* addFrameLimit(CLI::App& parser, int& frames, const std::string& help) {
    CLI::Validator wholeNumber(
        [](std::string& value) {
            // An empty string means the value is accepted. The parsed number is used for the range
            // test alone; CLI11 converts the text into frames itself, and the INT_MAX bound makes
            // sure it fits. frames is held by reference and must outlive the parse.
            long long parsed = 0;
            return parseWhole(value, 1, INT_MAX, parsed)
                       ? std::string()
                       : "accepts a whole number from 1 to 2147483647, not " + value;
        },
        "");
    return parser.add_option("--frames", frames, help)->type_name("N")->check(wholeNumber);
}

CLI::Option* addFixedStep(CLI::App& parser, double& seconds, const std::string& help) {
    CLI::Validator positiveSeconds(
        [](std::string& value) {
            double parsed = 0;
            const char* end = value.data() + value.size();
            auto [stop, error] = std::from_chars(value.data(), end, parsed);
            // from_chars also reads "inf" and "nan", which must not pass as a step. "1e3" is
            // accepted as 1000, while "0", "3601" and "0.5s" are refused.
            bool ok = error == std::errc() && stop == end && std::isfinite(parsed) && parsed > 0 &&
                      parsed <= 3600;
            return ok ? std::string()
                      : "accepts a number of seconds greater than 0 and at most 3600, not " + value;
        },
        "");
    return parser.add_option("--fixed-step", seconds, help)
        ->type_name("SECONDS")
        ->check(positiveSeconds);
}

CLI::Option* addShaderReload(CLI::App& parser, bool& reload) {
    // CLI11 writes to reload during the parse, so the variable must still exist then.
    return parser.add_flag("--reload", reload,
                           "rebuild the shader program whenever its file changes; \"Reloaded "
                           "FILE\" or the errors at their file lines go to standard error");
}

CLI::Option* addHeadless(CLI::App& parser, bool& headless) {
    // This only ties the flag to headless; the environment variable in the help text is not read
    // here.
    return parser.add_flag("--headless", headless,
                           "run with no window system: the window is drawn off-screen (EGL) "
                           "and gets no input; also GLFRAMEWORK_HEADLESS=1");
}

} // namespace glframework
