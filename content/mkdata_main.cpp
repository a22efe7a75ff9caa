// ks3030-mkdata: writes the stand-in data folder from code.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/Inspect.h"
#include "content/generate.h"

// Exits with 0 on success or after the help, 1 when the generation fails and 2 on a wrong inspect
// call; otherwise inspect's own result is the exit code.
int main(int argc, char** argv) {
    // ks3030-mkdata inspect FILE: what a data file holds.
    if (argc >= 2 && std::strcmp(argv[1], "inspect") == 0) {
        if (argc != 3) {
            std::fputs("usage: ks3030-mkdata inspect FILE\n", stderr);
            return 2;
        }
        return content::inspect(argv[2], stdout);
    }
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: ks3030-mkdata --out DIR");
            std::puts("       ks3030-mkdata inspect FILE");
            return 0;
        }
        // Taking the value with ++i keeps the loop from reading it as an option; a later --out
        // replaces an earlier one.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    }
    if (out) {
        // What it is making, a line a step (the whole takes some seconds), then
        // the folder it wrote.
        const auto started = std::chrono::steady_clock::now();
        std::string err;
        const bool ok = content::generateAll(out, err, [](size_t step, size_t steps, const char* what) {
            std::printf("ks3030-mkdata: [%2zu/%zu] %s\n", step, steps, what);
            // Piped output is usually buffered, so without the flush a step's line could appear
            // long after the step began.
            std::fflush(stdout);
        });
        if (!ok) {
            std::fprintf(stderr, "ks3030-mkdata: %s\n", err.c_str());
            return 1;
        }
        std::error_code ec;
        size_t files = 0;
        // Counts the regular files found under the folder, including those there before this run.
        // Given ec, a folder that cannot be opened yields an empty walk instead of an exception.
        for (const auto& e : std::filesystem::recursive_directory_iterator(out, ec))
            if (e.is_regular_file(ec)) ++files;
        // Run in /home, "./data" becomes "/home/./data" and then "/home/data".
        const std::filesystem::path where = std::filesystem::absolute(out, ec).lexically_normal();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("ks3030-mkdata: wrote the data folder %s (%zu files) in %.0f s\n", where.string().c_str(), files,
                    seconds);
    }
    return 0;
}
