/*
 * Parses the command line through one table: each word is looked up in kOptions, its value comes
 * from the same word or the next, and the row's apply function stores the result. The help listing
 * prints from the same table, so a new row is both parsed and listed.
 */
#include "shell/commandline.h"

#include <cstring>
#include <string>

namespace {

struct Option {
    const char* name;   // "--help"
    const char* alias;  // "-h", or null
    // Also steers the parsing: only a row with a value here consumes the following word.
    const char* value;  // what the option takes, as --help names it ("DIR"); null when it takes nothing
    const char* help;
    void (*apply)(GameOptions& options, const char* value);
};

// New options are one row each.
const Option kOptions[] = {
    {"--help", "-h", nullptr, "show this help and exit", [](GameOptions& o, const char*) { o.help = true; }},
    {"--version", nullptr, nullptr, "print the version and exit",
     [](GameOptions& o, const char*) { o.version = true; }},
    {"--mod", nullptr, "DIR", "play with the mod in folder DIR, or in mods/DIR (\"\" for none)",
     [](GameOptions& o, const char* value) {
         // Kept apart from the text, since an empty name is a valid answer meaning no mod.
         o.modGiven = true;
         o.mod = value;
     }},
    {"--lint", nullptr, nullptr, "check the data (with --mod, the mod over it) and exit: 0 sound, 1 faults",
     [](GameOptions& o, const char*) { o.lint = true; }},
};

const Option* findOption(const std::string& word) {
    for (const Option& o : kOptions)
        if (word == o.name || (o.alias && word == o.alias)) return &o;
    return nullptr;
}

}  // namespace

bool readCommandLine(int argc, const char* const* argv, GameOptions& options, FILE* errors) {
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i] ? argv[i] : "";
        const char* value = nullptr;
        size_t equals = word.find('=');
        std::string inlineValue;
        // Only double-dash words are split: "--mod=reef" becomes "--mod" and "reef", while "-h=x"
        // stays whole and is unknown. "--mod=" gives an empty but non-null value, which counts as
        // given.
        if (word.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            inlineValue = word.substr(equals + 1);
            word.erase(equals);
            value = inlineValue.c_str();
        }
        const Option* option = findOption(word);
        if (!option) {
            const char* what = word.empty() || word[0] != '-' ? "unexpected argument" : "unknown option";
            fprintf(errors, "spindrel: %s '%s' (spindrel --help lists the options)\n", what, argv[i]);
            return false;
        }
        if (!option->value && value) {
            fprintf(errors, "spindrel: %s takes no value\n", option->name);
            return false;
        }
        if (option->value && !value) {
            if (i + 1 >= argc) {
                fprintf(errors, "spindrel: %s needs %s\n", option->name, option->value);
                return false;
            }
            value = argv[++i];
        }
        // Options apply as they are read, so those before a misuse stay set and a repeated --mod
        // keeps the last value.
        option->apply(options, value);
    }
    return true;
}

void printOptions(FILE* out) {
    for (const Option& o : kOptions) {
        // Four spaces match the width of "-h, " and keep the long names aligned.
        std::string left = o.alias ? std::string(o.alias) + ", " + o.name : std::string("    ") + o.name;
        if (o.value) left += std::string(" ") + o.value;
        fprintf(out, "  %-20s %s\n", left.c_str(), o.help);
    }
}
