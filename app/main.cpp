#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("prism-relay %s\n", PRISM_VERSION);
            return 0;
        }
    }
    return 0;
}
