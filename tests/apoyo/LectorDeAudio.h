/*
 * Decodes a whole audio file into one vector of doubles per channel and measures those samples:
 * strongest frequency and level in dBFS. The reader goes through the loaded LibAv table, opens the
 * file, picks its best audio stream, then feeds packets to the decoder and drains frames until
 * both run dry. While it works, a scoped guard diverts FFmpeg's process-wide log callback into the
 * result's error list, so the guard's target is shared static state and reads must not overlap.
 * The two measuring functions need only a vector of samples.
 */
#pragma once
// Reads an audio file back with FFmpeg's demuxers and decoders, independently of how it was written,
// and finds a signal's strongest frequency with an FFT: what the recording tests check files with.
#include <dlfcn.h>
#include <fftw3.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "Nucleo/LibAv.h"

namespace zunar::pruebas {

// abierto turns true only once a decoder is open, and the other stream fields are filled right
// after it. Check it along with errores: a missing library leaves both at their defaults, so an
// empty error list alone does not prove a read.
struct AudioLeido {
    bool abierto = false;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int canales = 0;
    int muestreo = 0;
    int bits = 0;             // the stream's bits per sample (raw), 0 when the codec has none
    double duracion = 0;      // the container's, in seconds
    std::vector<std::vector<double>> muestras;  // per channel, full scale ±1
    // What the demuxer or the decoder found wrong: failed reads and decodes, packets marked corrupt,
    // frames with decode errors, and FFmpeg's own error lines. Empty for a file that decodes cleanly.
    std::vector<std::string> errores;
};

// FFmpeg's error lines while a file is read (FFmpeg is loaded privately: its log is reached by name).
class ErroresDeFFmpeg {
public:
    explicit ErroresDeFFmpeg(std::vector<std::string>& destino) {
        // RTLD_NOLOAD returns a handle only if this libavutil is already in the process, so the
        // callback is never set on a fresh copy that does no decoding.
        void* util = ::dlopen(("libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR)).c_str(),
                              RTLD_NOW | RTLD_NOLOAD);
        if (util == nullptr) return;
        poner_ = reinterpret_cast<decltype(poner_)>(::dlsym(util, "av_log_set_callback"));
        porOmision_ = reinterpret_cast<decltype(porOmision_)>(::dlsym(util, "av_log_default_callback"));
        ::dlclose(util);
        if (poner_ == nullptr || porOmision_ == nullptr) return;
        // The target is set before the callback is installed, and the destructor undoes them in
        // the opposite order, so the callback does not write to a list that is gone.
        destino_() = &destino;
        poner_(&anotar);
    }
    ~ErroresDeFFmpeg() {
        if (poner_ != nullptr && porOmision_ != nullptr) poner_(porOmision_);
        destino_() = nullptr;
    }
    ErroresDeFFmpeg(const ErroresDeFFmpeg&) = delete;
    ErroresDeFFmpeg& operator=(const ErroresDeFFmpeg&) = delete;

private:
    using Callback = void (*)(void*, int, const char*, va_list);
    static std::vector<std::string>*& destino_() {
        static std::vector<std::string>* d = nullptr;
        return d;
    }
    static void anotar(void*, int nivel, const char* formato, va_list argumentos) {
        // FFmpeg's levels grow as severity falls, so a larger number than AV_LOG_ERROR is a
        // warning or chatter and is dropped.
        if (nivel > AV_LOG_ERROR || destino_() == nullptr) return;
        char linea[512];
        // vsnprintf cuts longer messages to 511 characters plus the terminator.
        std::vsnprintf(linea, sizeof linea, formato, argumentos);
        destino_()->push_back(std::string("ffmpeg: ") + linea);
    }
    void (*poner_)(Callback) = nullptr;
    Callback porOmision_ = nullptr;
};

inline AudioLeido leerConFFmpeg(const std::filesystem::path& ruta) {
    AudioLeido l;
    const LibAv* cargada = LibAv::cargada();
    if (cargada == nullptr) return l;
    const LibAv& av = *cargada;
    const ErroresDeFFmpeg registro(l.errores);
    AVFormatContext* fmt = nullptr;
    if (av.avformat_open_input(&fmt, ruta.c_str(), nullptr, nullptr) < 0) return l;
    AVCodecContext* dec = nullptr;
    AVPacket* paquete = av.av_packet_alloc();
    AVFrame* cuadro = av.av_frame_alloc();
    // Any failure here ends as -1, which leaves codec and dec null; the decoding block is then
    // skipped and the frees at the end still run.
    const int pista = av.avformat_find_stream_info(fmt, nullptr) >= 0
                          ? av.av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)
                          : -1;
    const AVCodec* codec = pista >= 0 ? av.avcodec_find_decoder(fmt->streams[pista]->codecpar->codec_id) : nullptr;
    if (codec != nullptr) dec = av.avcodec_alloc_context3(codec);
    if (dec != nullptr && av.avcodec_parameters_to_context(dec, fmt->streams[pista]->codecpar) >= 0 &&
        av.avcodec_open2(dec, codec, nullptr) >= 0) {
        const AVStream* s = fmt->streams[pista];
        l.abierto = true;
        l.codec = s->codecpar->codec_id;
        l.canales = s->codecpar->ch_layout.nb_channels;
        l.muestreo = s->codecpar->sample_rate;
        l.bits = s->codecpar->bits_per_raw_sample;
        // Stream duration counts time-base ticks: 96000 ticks of 1/48000 give 2 s. Without one,
        // the container's duration in microseconds is used.
        l.duracion = s->duration != AV_NOPTS_VALUE ? static_cast<double>(s->duration) * av_q2d(s->time_base)
                                                   : static_cast<double>(fmt->duration) / AV_TIME_BASE;
        l.muestras.resize(static_cast<std::size_t>(l.canales));
        // Takes every frame the decoder has ready. EAGAIN means it wants another packet and EOF
        // that it is fully flushed; neither is an error.
        auto tomar = [&] {
            for (;;) {
                const int e = av.avcodec_receive_frame(dec, cuadro);
                if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) break;
                if (e < 0) {
                    l.errores.push_back("decodificar: " + std::to_string(e));
                    break;
                }
                if (cuadro->decode_error_flags != 0) l.errores.push_back("cuadro dañado");
                const auto formato = static_cast<AVSampleFormat>(cuadro->format);
                const bool plano = av.av_sample_fmt_is_planar(formato) != 0;
                for (int c = 0; c < l.canales; ++c)
                    for (int i = 0; i < cuadro->nb_samples; ++i) {
                        // Planar audio has one buffer per channel, interleaved audio a single one.
                        // In stereo, sample 3 of channel 1 is data[1][3] when planar and
                        // data[0][7] when interleaved.
                        const int k = plano ? i : i * l.canales + c;
                        const std::uint8_t* base = cuadro->data[plano ? c : 0];
                        double x = 0;
                        // Mapping to the packed equivalent lets one case serve both layouts.
                        // Integers are divided by the magnitude of their minimum, so -32768
                        // becomes exactly -1.
                        switch (av.av_get_packed_sample_fmt(formato)) {
                            case AV_SAMPLE_FMT_FLT: x = reinterpret_cast<const float*>(base)[k]; break;
                            case AV_SAMPLE_FMT_S32: x = reinterpret_cast<const std::int32_t*>(base)[k] / 2147483648.0; break;
                            case AV_SAMPLE_FMT_S16: x = reinterpret_cast<const std::int16_t*>(base)[k] / 32768.0; break;
                            default: break;
                        }
                        l.muestras[static_cast<std::size_t>(c)].push_back(x);
                    }
                av.av_frame_unref(cuadro);
            }
        };
        for (;;) {
            const int e = av.av_read_frame(fmt, paquete);
            if (e < 0) {
                if (e != AVERROR_EOF) l.errores.push_back("leer: " + std::to_string(e));
                break;
            }
            if (paquete->stream_index == pista) {
                if ((paquete->flags & AV_PKT_FLAG_CORRUPT) != 0) l.errores.push_back("paquete dañado");
                // The decoder was drained after the previous packet, so a refusal here is recorded
                // as an error and not retried.
                if (const int enviado = av.avcodec_send_packet(dec, paquete); enviado >= 0)
                    tomar();
                else
                    l.errores.push_back("enviar: " + std::to_string(enviado));
            }
            av.av_packet_unref(paquete);
        }
        // A null packet starts the flush: decoders may hold back frames, and without it the end of
        // the file would be lost.
        av.avcodec_send_packet(dec, nullptr);
        tomar();
    }
    av.avcodec_free_context(&dec);
    av.av_frame_free(&cuadro);
    av.av_packet_free(&paquete);
    av.avformat_close_input(&fmt);
    return l;
}

// The strongest frequency of `x` from a Hann-windowed FFT of its middle 32768 samples, refined
// between bins by a parabola through the log magnitudes.
inline double frecuenciaMasFuerte(const std::vector<double>& x, double muestreo) {
    constexpr int kN = 32768;
    // Fewer samples than one window yield 0, which callers can tell from a measured tone.
    if (x.size() < kN) return 0;
    std::vector<float> entrada(kN);
    // Centring the window keeps the start and end of a longer recording out of it: 48000 samples
    // start at 7616.
    const std::size_t desde = (x.size() - kN) / 2;
    for (int i = 0; i < kN; ++i)
        entrada[static_cast<std::size_t>(i)] =
            static_cast<float>(x[desde + static_cast<std::size_t>(i)] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kN)));
    std::vector<fftwf_complex> salida(kN / 2 + 1);
    // FFTW_ESTIMATE plans without overwriting the arrays, which matters because entrada is already
    // filled.
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(kN, entrada.data(), salida.data(), FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    // The tiny offset keeps the logarithm finite for an empty bin.
    auto mag = [&](int k) { return std::log(std::hypot<double>(salida[static_cast<std::size_t>(k)][0], salida[static_cast<std::size_t>(k)][1]) + 1e-30); };
    int mejor = 1;
    // Bins 0 and kN / 2 are left out, so DC cannot win and both neighbours of the winner exist.
    for (int k = 1; k < kN / 2; ++k)
        if (mag(k) > mag(mejor)) mejor = k;
    const double a = mag(mejor - 1), b = mag(mejor), c = mag(mejor + 1);
    // Vertex of the parabola through the three points, as an offset in bins: 0 when the neighbours
    // match, positive when the upper one is stronger.
    const double d = 0.5 * (a - c) / (a - 2 * b + c);
    // At 48000 Hz a bin is about 1.465 Hz wide. A 1000 Hz tone peaks in bin 683 with d near -0.33,
    // which gives back about 1000 instead of 1000.5.
    return (mejor + d) * muestreo / kN;
}

// RMS in dBFS of the samples between `desde` and `hasta` (indices).
inline double rmsEnDb(const std::vector<double>& x, std::size_t desde, std::size_t hasta) {
    double suma = 0;
    for (std::size_t i = desde; i < hasta && i < x.size(); ++i) suma += x[i] * x[i];
    // Ten times the log of the mean square equals twenty times the log of the RMS. A full-scale
    // sine gives about -3 dB, and silence stops at -300 instead of minus infinity.
    return 10 * std::log10(suma / static_cast<double>(hasta - desde) + 1e-30);
}

}  // namespace zunar::pruebas
