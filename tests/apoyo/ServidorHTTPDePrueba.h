#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: one thread, one connection at a time. It
// counts and records the requested paths and answers each with the chosen status, body and delay;
// `cortar` sends the headers and half the body, then closes (an interrupted download).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zunar::pruebas {

class ServidorHTTPDePrueba {
public:
    ServidorHTTPDePrueba() {
        escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        dir.sin_port = 0;
        socklen_t largo = sizeof dir;
        // A server that could not listen has port 0: every request to it fails, and the test with it.
        if (::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0 && ::listen(escucha_, 8) == 0 &&
            ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) == 0)
            puerto_ = ntohs(dir.sin_port);
        hilo_ = std::thread([this] { atender(); });
    }
    ~ServidorHTTPDePrueba() {
        {
            std::lock_guard g(candado_);
            parar_ = true;
        }
        soltar_.notify_all();
        ::shutdown(escucha_, SHUT_RDWR);
        ::close(escucha_);
        hilo_.join();
    }
    ServidorHTTPDePrueba(const ServidorHTTPDePrueba&) = delete;
    ServidorHTTPDePrueba& operator=(const ServidorHTTPDePrueba&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string base() const { return "http://127.0.0.1:" + std::to_string(puerto_) + "/"; }

    void responder(int estado, std::string cuerpo, std::chrono::milliseconds demora = {}, bool cortar = false) {
        std::lock_guard g(candado_);
        estado_ = estado;
        cuerpo_ = std::move(cuerpo);
        demora_ = demora;
        cortar_ = cortar;
        extra_.clear();
    }
    // Answers every request from now on with a redirect (302) to that address.
    void redirigirA(std::string destino) {
        std::lock_guard g(candado_);
        estado_ = 302;
        cuerpo_.clear();
        extra_ = "Location: " + destino + "\r\n";
    }
    // Ends a delay still running: the pending answer goes out now.
    void soltar() {
        {
            std::lock_guard g(candado_);
            soltado_ = true;
        }
        soltar_.notify_all();
    }
    std::vector<std::string> pedidos() const {
        std::lock_guard g(candado_);
        return pedidos_;
    }
    std::size_t cuantos() const { return pedidos().size(); }

private:
    void atender() {
        for (;;) {
            const int c = ::accept(escucha_, nullptr, nullptr);
            if (c < 0) return;
            std::string pedido;
            char trozo[4096];
            while (pedido.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::recv(c, trozo, sizeof trozo, 0);
                if (n <= 0) break;
                pedido.append(trozo, static_cast<std::size_t>(n));
            }
            std::unique_lock g(candado_);
            const auto espacio = pedido.find(' ');
            pedidos_.push_back(pedido.substr(espacio + 1, pedido.find(' ', espacio + 1) - espacio - 1));
            soltado_ = false;
            soltar_.wait_for(g, demora_, [this] { return parar_ || soltado_; });
            const std::string cuerpo = cortar_ ? cuerpo_.substr(0, cuerpo_.size() / 2) : cuerpo_;
            const std::string cabecera = "HTTP/1.1 " + std::to_string(estado_) + " X\r\nContent-Length: " +
                                         std::to_string(cuerpo_.size()) + "\r\n" + extra_ + "Connection: close\r\n\r\n";
            g.unlock();
            const std::string todo = cabecera + cuerpo;
            std::size_t enviado = 0;
            while (enviado < todo.size()) {
                const auto n = ::send(c, todo.data() + enviado, todo.size() - enviado, MSG_NOSIGNAL);
                if (n <= 0) break;
                enviado += static_cast<std::size_t>(n);
            }
            ::shutdown(c, SHUT_WR);
            while (::recv(c, trozo, sizeof trozo, 0) > 0) {
            }
            ::close(c);
        }
    }

    int escucha_ = -1;
    int puerto_ = 0;
    mutable std::mutex candado_;
    std::condition_variable soltar_;
    bool parar_ = false;
    bool soltado_ = false;
    int estado_ = 200;
    std::string cuerpo_;
    std::chrono::milliseconds demora_{};
    bool cortar_ = false;
    std::string extra_;
    std::vector<std::string> pedidos_;
    std::thread hilo_;
};

}  // namespace zunar::pruebas
