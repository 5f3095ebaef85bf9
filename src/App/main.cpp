#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Zunar %s (%s)\n", ZUNAR_VERSION, ZUNAR_FECHA);
            return 0;
        }
    }
    std::printf("Zunar %s\n", ZUNAR_VERSION);
    return 0;
}
