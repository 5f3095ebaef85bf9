// Without libFuzzer: runs a harness once over every file named on the command line (folders are
// walked), so the regression inputs and the seeds are replayed by every build. An input fails by
// crashing, aborting or tripping a sanitizer, exactly as under the fuzzer.
#include "apoyo/Sanitizadores.h"

#include <sys/resource.h>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano);

// A runaway allocation must fail the replay as it fails the fuzzer (whose limit is 2 GB), not
// take the machine's memory: AddressSanitizer refuses it, elsewhere the data limit does.
#ifdef ZUNAR_CON_ASAN
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024:allocator_may_return_null=0"; }
#else
constexpr std::size_t topeDeMemoria = 1024ull * 1024 * 1024;
#endif

namespace {

void repetir(const std::filesystem::path& ruta, int& cuantos) {
    std::ifstream archivo(ruta, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "repetición: %s (%zu bytes)\n", ruta.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++cuantos;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef ZUNAR_CON_ASAN
    const rlimit tope{topeDeMemoria, topeDeMemoria};
    setrlimit(RLIMIT_DATA, &tope);
#endif
    int cuantos = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path ruta(argv[i]);
        if (std::filesystem::is_directory(ruta)) {
            std::vector<std::filesystem::path> archivos;
            for (const auto& e : std::filesystem::recursive_directory_iterator(ruta))
                if (e.is_regular_file()) archivos.push_back(e.path());
            std::sort(archivos.begin(), archivos.end());
            for (const auto& a : archivos) repetir(a, cuantos);
        } else {
            repetir(ruta, cuantos);
        }
    }
    std::fprintf(stderr, "repetición: %d entradas sin falla\n", cuantos);
    return cuantos > 0 ? 0 : 1;
}
