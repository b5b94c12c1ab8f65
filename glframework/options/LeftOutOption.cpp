/*
 * Registers an option whose callback throws, so --help still lists it while using it ends the
 * parse with the reason.
 */
#include "glframework/options/LeftOutOption.h"

namespace glframework {

CLI::Option* addLeftOutOption(CLI::App& parser, const std::string& name, const std::string& module,
                              const std::string& typeName) {
    const std::string help = "not in this build: needs the " + module + " module";
    // The parse catches the error and reports it as it reports any other.
    const auto refuse = [name, module]() {
        // Both strings are captured by copy, because this runs in a later parse, when the caller's
        // arguments may be gone.
        throw CLI::ValidationError(name,
                                   "needs the " + module + " module, which this build leaves out");
    };
    if (typeName.empty()) {
        return parser.add_flag_callback(name, refuse, help);
    }
    return parser
        .add_option_function<std::string>(
            name, [refuse](const std::string&) { refuse(); }, help)
        ->type_name(typeName);
}

} // namespace glframework
