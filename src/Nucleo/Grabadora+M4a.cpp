// The recorder's ".m4a" files: AAC at 256 kbit/s or ALAC at 24 bits, encoded with FFmpeg's own
// encoders and muxed as MP4 audio, on the main thread's drain. FFmpeg is loaded at the first such file.
//
// The MP4 is fragmented: an index without samples at the start, then a fragment with its own index
// every half second, each on disk by the next drain. A file cut anywhere (the program killed, the
// session ended, the disk full) plays up to its last whole fragment. It stays fragmented after a
// clean stop too: turning it into a file with one index would copy the whole recording, which a full
// disk or the moment a session ends does not allow, and players read fragmented MP4 as well.
#include "Nucleo/DSP/Grabadora.h"

#include "Nucleo/LibAv.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace zunar {

namespace {

constexpr int kBufferDeEscritura = 64 * 1024;
constexpr const char* kFragmentos = "+empty_moov";
constexpr const char* kDuracionDelFragmento = "500000";  // microseconds

std::string textoDeError(const LibAv& av, int codigo) {
    char b[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(codigo, b, sizeof b);
    return b;
}

const AVCodec* codificador(const LibAv& av, Grabadora::Formato formato) {
    return av.avcodec_find_encoder(formato == Grabadora::Formato::aac ? AV_CODEC_ID_AAC : AV_CODEC_ID_ALAC);
}

// Writes to the created file's descriptor, which it owns; the muxer seeks back to finish the file.
int escribirEnFd(void* opaco, std::uint8_t* datos, int n) {
    const int fd = *static_cast<int*>(opaco);
    int hecho = 0;
    while (hecho < n) {
        const ssize_t r = ::write(fd, datos + hecho, static_cast<std::size_t>(n - hecho));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return AVERROR(r < 0 ? errno : EIO);
        hecho += static_cast<int>(r);
    }
    return hecho;
}

std::int64_t buscarEnFd(void* opaco, std::int64_t donde, int desde) {
    const int fd = *static_cast<int*>(opaco);
    if (desde == AVSEEK_SIZE) {
        const off_t aqui = ::lseek(fd, 0, SEEK_CUR);
        const off_t fin = ::lseek(fd, 0, SEEK_END);
        ::lseek(fd, aqui, SEEK_SET);
        return fin < 0 ? AVERROR(errno) : fin;
    }
    const off_t r = ::lseek(fd, static_cast<off_t>(donde), desde & ~AVSEEK_FORCE);
    return r < 0 ? AVERROR(errno) : r;
}

class EscritorM4a final : public EscritorDeAudio {
public:
    EscritorM4a(const LibAv& av, int fd) : av_(av), fd_(fd) {}
    ~EscritorM4a() override { cerrar(); }
    EscritorM4a(const EscritorM4a&) = delete;
    EscritorM4a& operator=(const EscritorM4a&) = delete;

    // Empty when the file is ready for samples; else why not.
    std::string abrir(const AVCodec* codec, Grabadora::Formato formato, double muestreo) {
        const bool alac = formato == Grabadora::Formato::alac;
        const int tasa = static_cast<int>(std::lround(muestreo));
        // The name only tells the muxer the extension; it writes through the descriptor.
        if (av_.avformat_alloc_output_context2(&mux_, nullptr, "ipod", "grabacion.m4a") < 0 || mux_ == nullptr)
            return "sin contenedor MP4";
        auto* buffer = static_cast<std::uint8_t*>(av_.av_malloc(kBufferDeEscritura));
        if (buffer == nullptr) return "sin memoria";
        mux_->pb = av_.avio_alloc_context(buffer, kBufferDeEscritura, 1, &fd_, nullptr, escribirEnFd, buscarEnFd);
        if (mux_->pb == nullptr) {
            av_.av_free(buffer);
            return "sin memoria";
        }
        mux_->flags |= AVFMT_FLAG_CUSTOM_IO;

        cod_ = av_.avcodec_alloc_context3(codec);
        if (cod_ == nullptr) return "sin memoria";
        cod_->sample_rate = tasa;
        cod_->time_base = AVRational{1, tasa};
        av_.av_channel_layout_default(&cod_->ch_layout, 2);
        if (alac) {
            cod_->sample_fmt = AV_SAMPLE_FMT_S32P;
            cod_->bits_per_raw_sample = 24;
        } else {
            cod_->sample_fmt = AV_SAMPLE_FMT_FLTP;
            cod_->bit_rate = 256000;
        }
        if ((mux_->oformat->flags & AVFMT_GLOBALHEADER) != 0) cod_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int e = av_.avcodec_open2(cod_, codec, nullptr); e < 0) return textoDeError(av_, e);

        AVStream* pista = av_.avformat_new_stream(mux_, nullptr);
        if (pista == nullptr) return "sin memoria";
        pista->time_base = cod_->time_base;
        if (const int e = av_.avcodec_parameters_from_context(pista->codecpar, cod_); e < 0) return textoDeError(av_, e);
        pista_ = pista->index;

        cuadro_ = av_.av_frame_alloc();
        paquete_ = av_.av_packet_alloc();
        if (cuadro_ == nullptr || paquete_ == nullptr) return "sin memoria";
        porCuadro_ = cod_->frame_size > 0 ? cod_->frame_size : 4096;
        pendientes_.reserve(2 * static_cast<std::size_t>(porCuadro_));

        AVDictionary* opciones = nullptr;
        av_.av_dict_set(&opciones, "movflags", kFragmentos, 0);
        av_.av_dict_set(&opciones, "frag_duration", kDuracionDelFragmento, 0);
        const int e = av_.avformat_write_header(mux_, &opciones);
        av_.av_dict_free(&opciones);
        if (e < 0) return textoDeError(av_, e);
        av_.avio_flush(mux_->pb);
        if (mux_->pb->error < 0) return textoDeError(av_, mux_->pb->error);
        entero_ = largoDe(fd_);
        cabecera_ = true;
        return {};
    }

    std::optional<std::string> escribir(const float* intercalado, int n) override {
        auto error = codificar(intercalado, n);
        if (error) {
            // The file ends on the last whole fragment; the close adds nothing to it.
            if (volverA(fd_, entero_)) dejarElArchivo(fd_);
        } else {
            entero_ = largoDe(fd_);
        }
        return error;
    }

private:
    std::optional<std::string> codificar(const float* intercalado, int n) {
        for (int i = 0; i < n; ++i) {
            pendientes_.push_back(intercalado[2 * i]);
            pendientes_.push_back(intercalado[2 * i + 1]);
            if (static_cast<int>(pendientes_.size()) == 2 * porCuadro_) {
                if (auto error = codificarPendientes()) return error;
            }
        }
        // A finished fragment goes to the file now, not when the write buffer fills: between two
        // drains the file ends on a whole fragment.
        av_.avio_flush(mux_->pb);
        if (mux_->pb->error < 0) return textoDeError(av_, mux_->pb->error);
        return std::nullopt;
    }

    // Encodes what waits as one frame (the last one may be short).
    std::optional<std::string> codificarPendientes() {
        const int n = static_cast<int>(pendientes_.size() / 2);
        if (n == 0) return std::nullopt;
        av_.av_frame_unref(cuadro_);
        cuadro_->format = cod_->sample_fmt;
        cuadro_->nb_samples = n;
        cuadro_->sample_rate = cod_->sample_rate;
        if (const int e = av_.av_channel_layout_copy(&cuadro_->ch_layout, &cod_->ch_layout); e < 0) return textoDeError(av_, e);
        if (const int e = av_.av_frame_get_buffer(cuadro_, 0); e < 0) return textoDeError(av_, e);
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < n; ++i) {
                const float x = pendientes_[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(c)];
                if (cod_->sample_fmt == AV_SAMPLE_FMT_S32P) {
                    // 24 bits in the top of a 32-bit word, clipped at full scale.
                    const double q = std::clamp(std::round(static_cast<double>(x) * 8388608.0), -8388608.0, 8388607.0);
                    reinterpret_cast<std::int32_t*>(cuadro_->data[c])[i] = static_cast<std::int32_t>(q) * 256;
                } else {
                    reinterpret_cast<float*>(cuadro_->data[c])[i] = x;
                }
            }
        }
        cuadro_->pts = muestras_;
        muestras_ += n;
        pendientes_.clear();
        return enviar(cuadro_);
    }

    // Hands a frame (none: the end) to the encoder and writes the packets it gives back.
    std::optional<std::string> enviar(const AVFrame* cuadro) {
        if (const int e = av_.avcodec_send_frame(cod_, cuadro); e < 0) return textoDeError(av_, e);
        for (;;) {
            const int e = av_.avcodec_receive_packet(cod_, paquete_);
            if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return std::nullopt;
            if (e < 0) return textoDeError(av_, e);
            paquete_->stream_index = pista_;
            av_.av_packet_rescale_ts(paquete_, cod_->time_base, mux_->streams[pista_]->time_base);
            const int w = av_.av_interleaved_write_frame(mux_, paquete_);
            if (w < 0) return textoDeError(av_, w);
            if (mux_->pb->error < 0) return textoDeError(av_, mux_->pb->error);
        }
    }

    // Encodes the rest, writes the index and closes the file. Errors here have no one to tell: the
    // samples already written stay.
    void cerrar() {
        if (cabecera_) {
            if (!codificarPendientes() && !enviar(nullptr)) av_.av_write_trailer(mux_);
            cabecera_ = false;
        }
        av_.av_packet_free(&paquete_);
        av_.av_frame_free(&cuadro_);
        av_.avcodec_free_context(&cod_);
        if (mux_ != nullptr) {
            if (mux_->pb != nullptr) {
                av_.avio_flush(mux_->pb);
                av_.av_freep(&mux_->pb->buffer);
                av_.avio_context_free(&mux_->pb);
            }
            av_.avformat_free_context(mux_);
            mux_ = nullptr;
        }
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    const LibAv& av_;
    int fd_;
    AVFormatContext* mux_ = nullptr;
    AVCodecContext* cod_ = nullptr;
    AVFrame* cuadro_ = nullptr;
    AVPacket* paquete_ = nullptr;
    int pista_ = 0;
    int porCuadro_ = 0;
    std::int64_t muestras_ = 0;
    bool cabecera_ = false;
    std::int64_t entero_ = 0;  // the index and whole fragments
    std::vector<float> pendientes_;  // interleaved, less than one encoder frame
};

}  // namespace

bool Grabadora::sePuedeEscribirM4a(Formato formato) {
    const LibAv* av = LibAv::cargada();
    return av != nullptr && codificador(*av, formato) != nullptr;
}

std::unique_ptr<EscritorDeAudio> Grabadora::abrirM4a(Formato formato, double muestreo, int fd, std::string& error) {
    const LibAv* av = LibAv::cargada();
    if (av == nullptr) {
        ::close(fd);
        error = "no se pudo cargar FFmpeg";
        return nullptr;
    }
    // The encoders' statistics would go to standard error on every stop.
    av->av_log_set_level(AV_LOG_ERROR);
    auto escritor = std::make_unique<EscritorM4a>(*av, fd);
    error = escritor->abrir(codificador(*av, formato), formato, muestreo);
    if (!error.empty()) return nullptr;
    return escritor;
}

}  // namespace zunar
