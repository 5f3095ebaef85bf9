#pragma once
#include <gtest/gtest.h>

#include <string>

namespace zunar::pruebas {

// Makes every test start as if in a process of its own, so a test program can run a whole suite in
// one process: before each test, new HOME and XDG folders (and the settings suites reopened on
// them); after it, the clock, power, key source and audio system back to their defaults, the
// objects built once per process (Unicos) let go, the windows it left deleted, the pending events
// and deferred deletes delivered, and its folders gone.
class AislamientoPorPrueba : public ::testing::EmptyTestEventListener {
public:
    // How a test program's own folder is named, in whichever folder holds them.
    static constexpr const char* kPrefijo = "zunar-prueba-";
    // HOME, the XDG folders and ZUNAR_RAIZ_DE_PRUEBA under a new folder (of /dev/shm or /tmp, see
    // carpetaBase in the .cpp, or of the current ZUNAR_RAIZ_DE_PRUEBA when it exists); returns it.
    static std::string carpetasNuevas();
    // The same variables on the folders under `base` (made when missing).
    static void usarCarpetas(const std::string& base);

    void OnTestStart(const ::testing::TestInfo& prueba) override;
    void OnTestEnd(const ::testing::TestInfo& prueba) override;

private:
    std::string delProceso_;  // the process's own folders, put back between tests
    std::string deLaPrueba_;
};

}  // namespace zunar::pruebas
