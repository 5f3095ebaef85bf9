#include "Plataforma/Unicos.h"

#include <mutex>
#include <utility>
#include <vector>

namespace zunar {
namespace {

std::mutex& candadoDeLosUnicos() {
    static std::mutex uno;
    return uno;
}

std::vector<std::function<void()>>& unicosRegistrados() {
    static std::vector<std::function<void()>> todos;
    return todos;
}

}  // namespace

void Unicos::registrar(std::function<void()> olvidar) {
    const std::lock_guard<std::mutex> guarda(candadoDeLosUnicos());
    unicosRegistrados().push_back(std::move(olvidar));
}

void Unicos::olvidarTodos() {
    // Letting one go may build or register another (a destructor that saves): those stay for the
    // next call.
    std::vector<std::function<void()>> todos;
    {
        const std::lock_guard<std::mutex> guarda(candadoDeLosUnicos());
        todos.swap(unicosRegistrados());
    }
    for (auto it = todos.rbegin(); it != todos.rend(); ++it) (*it)();
}

}  // namespace zunar
