// Replays files through one fuzz target: its seed corpus and every input that once broke its reader.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzzinput.h"
#include "support/test_support.h"

namespace fuzzing {

namespace {
// The registrars are static objects spread over several source files, whose order of construction
// is not fixed. Building the map on the first call means it exists whichever registrar runs first.
std::map<std::string, Target>& targets() {
    static std::map<std::string, Target> all;
    return all;
}
}  // namespace

Registrar::Registrar(const char* name, Target target) {
    targets()[name] = target;
}

Target findTarget(const char* name) {
    auto it = targets().find(name);
    // Null tells main that the name is unknown.
    return it == targets().end() ? nullptr : it->second;
}

}  // namespace fuzzing

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        fprintf(stderr, "usage: fuzz_replay READER DIR_OR_FILE...\n");
        return 2;
    }
    fuzzing::Target target = fuzzing::findTarget(argv[1]);
    if (!target) {
        fprintf(stderr, "fuzz_replay: no reader \"%s\"\n", argv[1]);
        return 2;
    }
    // Absolute paths first: the target moves the working directory into its scratch folder.
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        fs::path p = fs::absolute(argv[i], ec);
        if (fs::is_directory(p, ec)) {
            // Takes only the files directly in the folder; subfolders are not entered.
            for (const auto& entry : fs::directory_iterator(p, ec))
                if (entry.is_regular_file()) files.push_back(entry.path().string());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(p.string());
        }
    }
    // Directory order is unspecified, so sorting makes every run replay the same files in the same
    // order.
    std::sort(files.begin(), files.end());
    // A run with nothing to replay counts as a failure, so a wrong path does not pass as success.
    if (files.empty()) {
        fprintf(stderr, "fuzz_replay: no inputs for %s\n", argv[1]);
        return 1;
    }
    for (const std::string& file : files) {
        std::string bytes = testsupport::readFile(file);
        // A target aborts when one of its checks fails, which ends the process here, so the
        // closing line is printed only after every file has gone through.
        target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    printf("fuzz_replay %s: %zu inputs\n", argv[1], files.size());
    return 0;
}
