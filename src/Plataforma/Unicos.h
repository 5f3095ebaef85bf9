#pragma once
#include <functional>

namespace zunar {

// The objects a process builds once, on first use, and keeps (the store, the appearance, the
// permissions…). Each registers how to let itself go; olvidarTodos() lets them all go, newest
// first, and the next use of each builds it again as at the process's start. Main thread, with none
// of them in use: tests call it between one test and the next.
class Unicos {
public:
    Unicos() = delete;

    static void registrar(std::function<void()> olvidar);
    static void olvidarTodos();
};

}  // namespace zunar
