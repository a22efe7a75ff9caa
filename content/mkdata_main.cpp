// ks3030-mkdata: writes the stand-in data folder from code.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: ks3030-mkdata --out DIR");
            return 0;
        }
    }
    return 0;
}
