// The game executable. Start-up proper lives in the runtime (WinMain stand-in);
// this file only hands over the command line.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: ks3030 [--headless] [--frames N] [--data-dir DIR]");
            return 0;
        }
    }
    std::fputs("ks3030: the frame loop is not built yet\n", stderr);
    return 0;
}
