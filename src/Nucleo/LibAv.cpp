/*
 * Opens the three FFmpeg libraries at run time and fills a table of function pointers from them.
 * The first call to cargada() runs the whole load, and later calls reuse that one table. One flag
 * travels through it: a library that does not open or a name that is not found turns it false, and
 * cargada() then hands out null instead of a partly filled table. Callers therefore test a single
 * pointer, not each function.
 */
#include "Nucleo/LibAv.h"

#include <dlfcn.h>

#include <array>
#include <string>

namespace zunar {

namespace {

// Asks each library in turn and takes the first match, so callers need not know which library
// holds a name. On false, funcion is left as it was, which for LibAv's members means null.
template <class Funcion>
bool tomarDeLibAv(const std::array<void*, 3>& bibliotecas, const char* nombre, Funcion& funcion) {
    for (void* b : bibliotecas) {
        if (void* f = ::dlsym(b, nombre)) {
            funcion = reinterpret_cast<Funcion>(f);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast): dlsym's way
            return true;
        }
    }
    return false;
}

// The handles are not kept after this returns, as nothing closes them: the pointers in the table
// need the libraries to stay mapped.
LibAv cargarLibAv(bool& completa) {
    const auto abrir = [](const char* base, int mayor) {
        // The major version of the headers goes into the file name, so major 61 of libavcodec asks
        // for "libavcodec.so.61": another major may lay out its structs differently. RTLD_NOW
        // makes an unresolved symbol fail here and not in a later call.
        return ::dlopen((std::string(base) + ".so." + std::to_string(mayor)).c_str(), RTLD_NOW | RTLD_LOCAL);
    };
    const std::array<void*, 3> bibliotecas{abrir("libavformat", LIBAVFORMAT_VERSION_MAJOR),
                                           abrir("libavcodec", LIBAVCODEC_VERSION_MAJOR),
                                           abrir("libavutil", LIBAVUTIL_VERSION_MAJOR)};
    LibAv r;
    completa = bibliotecas[0] != nullptr && bibliotecas[1] != nullptr && bibliotecas[2] != nullptr;
    // Must come before the lookups: glibc's dlsym takes a null handle as "search the whole
    // process", not as an error.
    if (!completa) return r;
    const auto tomar = [&](const char* nombre, auto& funcion) {
        // The lookup stands left of && so that it runs even after an earlier miss; a false flag
        // can't turn true again.
        completa = tomarDeLibAv(bibliotecas, nombre, funcion) && completa;
    };
    // The compiler checks the pointer's type against the member but not the text: name and member
    // must be kept the same by hand.
    tomar("av_strerror", r.av_strerror);
    tomar("av_malloc", r.av_malloc);
    tomar("av_free", r.av_free);
    tomar("av_freep", r.av_freep);
    tomar("av_log_set_level", r.av_log_set_level);
    tomar("av_dict_set", r.av_dict_set);
    tomar("av_dict_free", r.av_dict_free);
    tomar("av_channel_layout_default", r.av_channel_layout_default);
    tomar("av_channel_layout_copy", r.av_channel_layout_copy);
    tomar("av_frame_alloc", r.av_frame_alloc);
    tomar("av_frame_free", r.av_frame_free);
    tomar("av_frame_unref", r.av_frame_unref);
    tomar("av_frame_get_buffer", r.av_frame_get_buffer);
    tomar("av_get_packed_sample_fmt", r.av_get_packed_sample_fmt);
    tomar("av_sample_fmt_is_planar", r.av_sample_fmt_is_planar);
    tomar("avcodec_find_encoder", r.avcodec_find_encoder);
    tomar("avcodec_find_decoder", r.avcodec_find_decoder);
    tomar("avcodec_alloc_context3", r.avcodec_alloc_context3);
    tomar("avcodec_open2", r.avcodec_open2);
    tomar("avcodec_parameters_from_context", r.avcodec_parameters_from_context);
    tomar("avcodec_parameters_to_context", r.avcodec_parameters_to_context);
    tomar("avcodec_send_frame", r.avcodec_send_frame);
    tomar("avcodec_receive_packet", r.avcodec_receive_packet);
    tomar("avcodec_send_packet", r.avcodec_send_packet);
    tomar("avcodec_receive_frame", r.avcodec_receive_frame);
    tomar("avcodec_free_context", r.avcodec_free_context);
    tomar("av_packet_alloc", r.av_packet_alloc);
    tomar("av_packet_free", r.av_packet_free);
    tomar("av_packet_unref", r.av_packet_unref);
    tomar("av_packet_rescale_ts", r.av_packet_rescale_ts);
    tomar("avformat_alloc_output_context2", r.avformat_alloc_output_context2);
    tomar("avformat_new_stream", r.avformat_new_stream);
    tomar("avformat_write_header", r.avformat_write_header);
    tomar("av_interleaved_write_frame", r.av_interleaved_write_frame);
    tomar("av_write_trailer", r.av_write_trailer);
    tomar("avformat_free_context", r.avformat_free_context);
    tomar("avio_alloc_context", r.avio_alloc_context);
    tomar("avio_flush", r.avio_flush);
    tomar("avio_context_free", r.avio_context_free);
    tomar("avformat_open_input", r.avformat_open_input);
    tomar("avformat_find_stream_info", r.avformat_find_stream_info);
    tomar("av_find_best_stream", r.av_find_best_stream);
    tomar("av_read_frame", r.av_read_frame);
    tomar("avformat_close_input", r.avformat_close_input);
    return r;
}

}  // namespace

const LibAv* LibAv::cargada() {
    static bool completa = false;
    // The flag is declared first because this initializer writes to it. Other threads wait here
    // until it ends, so they read the flag's final value.
    static const LibAv libav = cargarLibAv(completa);
    return completa ? &libav : nullptr;
}

}  // namespace zunar
