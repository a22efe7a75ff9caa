// ks3030-mkdata: writes the stand-in data folder from code.
#include <cstdio>
#include <cstring>
#include <string>

#include "content/Inspect.h"
#include "content/generate.h"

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
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    }
    if (out) {
        std::string err;
        if (!content::generateAll(out, err)) {
            std::fprintf(stderr, "ks3030-mkdata: %s\n", err.c_str());
            return 1;
        }
    }
    return 0;
}
