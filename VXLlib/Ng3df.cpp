// `.3df` texture files: the text header and the big-endian body.
#include "VXLlib/Ng3df.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/plat.h"

// Each side stops shrinking at 1, so the long shapes halve at the end instead of quartering: the
// 8:1 row goes 32, 8, 4, 2, 1.
const uint32_t _grMipMapHostSize[4][9] = {
    {65536, 16384, 4096, 1024, 256, 64, 16, 4, 1},  // 1:1
    {32768, 8192, 2048, 512, 128, 32, 8, 2, 1},     // 2:1
    {16384, 4096, 1024, 256, 64, 16, 4, 2, 1},      // 4:1
    {8192, 2048, 512, 128, 32, 8, 4, 2, 1},         // 8:1
};

// A shape and its transpose hold equally many texels, so codes 0 (8:1) and 6 (1:8) share row 3 of
// _grMipMapHostSize.
const int32_t _gr_aspect_index_table[7] = {3, 2, 1, 0, 1, 2, 3};

// The longer side is 256 >> LOD, and width times height must agree with _grMipMapHostSize: 256 x
// 32 is the 8192 of its 8:1 row. Ngu3dfLoad reads by this table while texelBytesOf sizes the
// buffer by the other.
const int32_t _grMipMapHostWH[7][9][2] = {
    {{256, 32}, {128, 16}, {64, 8}, {32, 4}, {16, 2}, {8, 1}, {4, 1}, {2, 1}, {1, 1}},       // 8:1
    {{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}},      // 4:1
    {{256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}},    // 2:1
    {{256, 256}, {128, 128}, {64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}},  // 1:1
    {{128, 256}, {64, 128}, {32, 64}, {16, 32}, {8, 16}, {4, 8}, {2, 4}, {1, 2}, {1, 1}},    // 1:2
    {{64, 256}, {32, 128}, {16, 64}, {8, 32}, {4, 16}, {2, 8}, {1, 4}, {1, 2}, {1, 1}},      // 1:4
    {{32, 256}, {16, 128}, {8, 64}, {4, 32}, {2, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}},       // 1:8
};

namespace {

struct FormatName {
    const char* name;
    int32_t code;
};
constexpr FormatName kFormats[] = {
    {"RGB332", NGU3DF_RGB332},     {"YIQ", NGU3DF_YIQ},           {"A8", NGU3DF_A8},
    {"I8", NGU3DF_I8},             {"AI44", NGU3DF_AI44},         {"P8", NGU3DF_P8},
    {"ARGB8332", NGU3DF_ARGB8332}, {"AYIQ8422", NGU3DF_AYIQ8422}, {"RGB565", NGU3DF_RGB565},
    {"ARGB1555", NGU3DF_ARGB1555}, {"ARGB4444", NGU3DF_ARGB4444}, {"AI88", NGU3DF_AI88},
    {"AP88", NGU3DF_AP88},
};

// The header text is read into a buffer of this size; a header that does not
// end (fourth line feed) within it is refused.
constexpr int HEADER_BUF = 100;

// Owns the open stream, so the early returns of the readers below close it too. Copying is
// disabled because two owners would close the same stream twice.
class File {
public:
    explicit File(const char* path) : f_(path ? plat::openFile(path, "rb") : nullptr) {}
    ~File() {
        if (f_) std::fclose(f_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    FILE* get() const { return f_; }

private:
    FILE* f_;
};

// Reads up to and including the fourth line feed, each line feed turned into a
// space, NUL-terminated. False when the file ends first or the text does not
// fit the buffer.
bool readHeaderText(FILE* f, char (&buf)[HEADER_BUF]) {
    int lines = 0;
    int n = 0;
    while (lines < 4) {
        int c = std::fgetc(f);
        // The last byte of the buffer is reserved for the terminator, so at most 99 characters are
        // taken. On success the stream stands at the first byte of the body, which Ngu3dfLoad and
        // Ngu3dfFileBytes rely on.
        if (c == EOF || n >= HEADER_BUF - 1) return false;
        if (c == '\n') {
            c = ' ';
            ++lines;
        }
        buf[n++] = char(c);
    }
    buf[n] = '\0';
    return true;
}

// The header's text read as the format "3df v%s %s lod range: %i %i aspect ratio:
// %i %i" says (blanks match any run of blanks, %s a word of at most 99
// characters, %i a number in C notation), except that a number must fit a
// 32-bit int: a value that does not is refused, never wrapped.
class HeaderText {
public:
    explicit HeaderText(const char* text) : p_(text) {}
    void blanks() {
        while (std::isspace(static_cast<unsigned char>(*p_))) ++p_;
    }
    // A mismatch leaves the position after the characters that did match, so a failed header
    // cannot be retried from here; Ngu3dfGetInfo chains the calls with && and stops at the first
    // failure.
    bool literal(const char* s) {
        for (; *s; ++s, ++p_)
            if (*p_ != *s) return false;
        return true;
    }
    bool word(char (&out)[HEADER_BUF]) {
        blanks();
        size_t n = 0;
        while (*p_ && !std::isspace(static_cast<unsigned char>(*p_)) && n < 99) out[n++] = *p_++;
        out[n] = '\0';
        return n > 0;
    }
    // A number; `why` says what was wrong with it.
    bool number(int* out, const char** why) {
        blanks();
        if (!*p_ || std::isspace(static_cast<unsigned char>(*p_))) {
            *why = "a number is missing";
            return false;
        }
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // otherwise refuse a good number.
        errno = 0;
        char* end = nullptr;
        // Base 0 accepts the C prefixes: 0x100 reads as 256 and 010 as 8. The wide type keeps a
        // value such as 2147483648 intact for the range check.
        const long long v = std::strtoll(p_, &end, 0);
        if (end == p_) {
            *why = "a number is missing";
            return false;
        }
        p_ = end;
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
            *why = "a number is out of range";
            return false;
        }
        *out = static_cast<int>(v);
        return true;
    }

private:
    const char* p_;
};

// LOD code of a side length 1, 2, 4 ... 256; -1 for any other value.
int32_t lodOfSide(int side) {
    // The side must match exactly: 64 is 256 >> 2 and gives 2, while 100 matches no level and
    // gives -1.
    for (int32_t lod = 0; lod <= NGR_LOD_MAX; ++lod)
        if (side == (256 >> lod)) return lod;
    return -1;
}

bool readBE16(FILE* f, uint16_t* v) {
    // Two statements fix the order of the reads, high byte first: bytes 0x12 0x34 give 0x1234.
    int a = std::fgetc(f);
    int b = std::fgetc(f);
    if (a == EOF || b == EOF) return false;
    *v = uint16_t((a << 8) | b);
    return true;
}

bool readBE32(FILE* f, uint32_t* v) {
    uint16_t hi, lo;
    if (!readBE16(f, &hi) || !readBE16(f, &lo)) return false;
    *v = uint32_t(hi) << 16 | lo;
    return true;
}

// Guards the indexing of the size tables. Since large_lod may not exceed small_lod, checking one
// end of each is enough to keep both within 0 to NGR_LOD_MAX.
bool validShape(const Gu3dfInfo* info) {
    return info->aspect >= 0 && info->aspect <= NGR_ASPECT_MAX && info->large_lod >= 0 &&
           info->small_lod <= NGR_LOD_MAX && info->large_lod <= info->small_lod;
}

// Needs a description that passes validShape, because aspect and the LOD codes index the tables
// unchecked. A 1:1 RGB565 texture from side 256 to 64 has 65536 + 16384 + 4096 = 86016 texels, so
// 172032 bytes.
uint32_t texelBytesOf(const Gu3dfInfo* info) {
    uint32_t texels = 0;
    const uint32_t* row = _grMipMapHostSize[_gr_aspect_index_table[info->aspect]];
    for (int32_t lod = info->large_lod; lod <= info->small_lod; ++lod) texels += row[lod];
    return info->format >= NGU3DF_ARGB8332 ? texels * 2 : texels;
}

}  // namespace

int32_t Ngu3dfFormatCode(const char* name) {
    if (!name) return -1;
    char up[16];
    size_t n = std::strlen(name);
    if (n >= sizeof up) return -1;
    // The loop runs to n inclusive so that the terminator is copied as well; the length check
    // above leaves room for it.
    for (size_t i = 0; i <= n; ++i) up[i] = char(std::toupper(static_cast<unsigned char>(name[i])));
    for (const auto& f : kFormats)
        if (std::strcmp(up, f.name) == 0) return f.code;
    return -1;
}

int Ngu3dfBytesPerTexel(int32_t format) {
    if (format >= NGU3DF_RGB332 && format <= NGU3DF_P8) return 1;
    if (format >= NGU3DF_ARGB8332 && format <= NGU3DF_AP88) return 2;
    return 0;
}

// The description is written only after the whole header has been accepted, so a refusal leaves it
// untouched. The table and the data pointer are not set here: the caller provides texel_bytes
// bytes at data before calling Ngu3dfLoad.
int Ngu3dfGetInfo(const char* path, Gu3dfInfo* info) {
    File file(path);
    if (!file.get() || !info) return 0;
    char text[HEADER_BUF];
    if (!readHeaderText(file.get(), text)) {
        if (std::ftell(file.get()) == 0)
            plat::debugf("%s: empty (0 bytes): the file is cut short\n", path);
        else
            plat::debugf("%s: .3df header does not end within %d bytes\n", path, HEADER_BUF - 1);
        return 0;
    }
    char version[HEADER_BUF], name[HEADER_BUF];
    int small = 0, large = 0, aw = 0, ah = 0;
    HeaderText h(text);
    const char* why = "not a .3df header";
    // The comma expressions skip blanks, discard that void result and test the literal. The reason
    // in why keeps its default unless a number is what failed.
    bool ok = h.literal("3df") && (h.blanks(), h.literal("v")) && h.word(version) && h.word(name);
    ok = ok && (h.blanks(), h.literal("lod")) && (h.blanks(), h.literal("range:")) && h.number(&small, &why) &&
         h.number(&large, &why);
    ok = ok && (h.blanks(), h.literal("aspect")) && (h.blanks(), h.literal("ratio:")) && h.number(&aw, &why) &&
         h.number(&ah, &why);
    if (!ok) {
        plat::debugf("%s: not a .3df header (%s)\n", path, why);
        return 0;
    }

    // Aspect: a power-of-two ratio up to 8, written with its shorter side 1.
    int32_t aspect = -1;
    // With one side equal to 1, the other is compared with 1, 2, 4 and 8. The ratio 1 4 matches at
    // i = 2 and gives code 5; 2 1 matches in the second loop at i = 1 and gives 2. The 64-bit
    // operands keep the shift from overflowing.
    if ((aw == 1 && ah >= 1) || (ah == 1 && aw >= 1)) {
        for (int i = 0; i <= 3 && aspect < 0; ++i)
            if (int64_t(ah) == int64_t(aw) << i) aspect = 3 + i;
        for (int i = 0; i <= 3 && aspect < 0; ++i)
            if (int64_t(aw) == int64_t(ah) << i) aspect = 3 - i;
    }
    if (aspect < 0) {
        plat::debugf("%s: unsupported aspect ratio %d %d\n", path, aw, ah);
        return 0;
    }
    int32_t smallLod = lodOfSide(small);
    int32_t largeLod = lodOfSide(large);
    // LOD codes grow as sides shrink, so a largeLod above smallLod means the two sides were given
    // in the wrong order.
    if (smallLod < 0 || largeLod < 0 || largeLod > smallLod) {
        plat::debugf("%s: bad lod range %d %d\n", path, small, large);
        return 0;
    }
    int32_t format = Ngu3dfFormatCode(name);
    if (format < 0) {
        plat::debugf("%s: unknown texel format %s\n", path, name);
        return 0;
    }

    // The header's largest side is the longer one, and the ratio divides it to get the other: side
    // 256 with ratio 4 1 gives 256 x 64.
    if (aw >= ah) {
        info->width = uint32_t(large);
        info->height = uint32_t(large / aw);
    } else {
        info->height = uint32_t(large);
        info->width = uint32_t(large / ah);
    }
    info->small_lod = smallLod;
    info->large_lod = largeLod;
    info->aspect = aspect;
    info->format = format;
    // This comes last because texelBytesOf reads the aspect, LOD and format fields just stored.
    info->texel_bytes = texelBytesOf(info);
    return 1;
}

int64_t Ngu3dfFileBytes(const char* path, const Gu3dfInfo* info) {
    File file(path);
    if (!file.get() || !info || !validShape(info)) return -1;
    char text[HEADER_BUF];
    if (!readHeaderText(file.get(), text)) return -1;
    // After the header is read, the stream position is the header's own length, which varies with
    // its text.
    int64_t bytes = std::ftell(file.get());
    if (info->format == NGU3DF_YIQ || info->format == NGU3DF_AYIQ8422) {
        bytes += 2 * (16 + 12 + 12);  // the NCC table: 16 y, 4 x 3 i and q, 16 bits each
    } else if (info->format == NGU3DF_P8 || info->format == NGU3DF_AP88) {
        bytes += 4 * 256;  // the palette
    }
    const int bpt = Ngu3dfBytesPerTexel(info->format);
    for (int32_t lod = info->large_lod; lod <= info->small_lod; ++lod)
        bytes += int64_t(_grMipMapHostWH[info->aspect][lod][0]) * _grMipMapHostWH[info->aspect][lod][1] * bpt;
    return bytes;
}

// The header is read again just to step over it; shape and format come from info, which must
// therefore already describe this file. A body that ends early returns 0 with the table and data
// possibly partly filled.
int Ngu3dfLoad(const char* path, Gu3dfInfo* info) {
    File file(path);
    if (!file.get() || !info) return 0;
    FILE* f = file.get();
    char text[HEADER_BUF];
    if (!readHeaderText(f, text)) return 0;
    if (!validShape(info) || Ngu3dfBytesPerTexel(info->format) == 0) return 0;
    // The room is recomputed from the shape, so a texel_bytes that is too small is refused before
    // anything is written to data.
    if (!info->data || info->texel_bytes < texelBytesOf(info)) return 0;

    if (info->format == NGU3DF_YIQ || info->format == NGU3DF_AYIQ8422) {
        NgrNccTable& t = info->table.ncc;
        uint16_t v;
        for (auto& y : t.y) {
            if (!readBE16(f, &v)) return 0;
            y = uint8_t(v & 0xFF);
        }
        for (auto& row : t.i)
            for (auto& e : row) {
                if (!readBE16(f, &v)) return 0;
                e = int16_t(v & 0x1FF);
            }
        for (auto& row : t.q)
            for (auto& e : row) {
                if (!readBE16(f, &v)) return 0;
                e = int16_t(v & 0x1FF);
            }
        for (int k = 0; k < 4; ++k) {
            t.packed[k] = uint32_t(t.y[4 * k]) | uint32_t(t.y[4 * k + 1]) << 8 | uint32_t(t.y[4 * k + 2]) << 16 |
                          uint32_t(t.y[4 * k + 3]) << 24;
            t.packed[4 + k] = uint32_t(t.i[k][0]) << 18 | uint32_t(t.i[k][1]) << 9 | uint32_t(t.i[k][2]);
            t.packed[8 + k] = uint32_t(t.q[k][0]) << 18 | uint32_t(t.q[k][1]) << 9 | uint32_t(t.q[k][2]);
        }
    } else if (info->format == NGU3DF_P8 || info->format == NGU3DF_AP88) {
        for (auto& e : info->table.palette)
            if (!readBE32(f, &e)) return 0;
    }

    const int bpt = Ngu3dfBytesPerTexel(info->format);
    uint8_t* out8 = static_cast<uint8_t*>(info->data);
    uint16_t* out16 = static_cast<uint16_t*>(info->data);
    for (int32_t lod = info->large_lod; lod <= info->small_lod; ++lod) {
        uint32_t n = uint32_t(_grMipMapHostWH[info->aspect][lod][0] * _grMipMapHostWH[info->aspect][lod][1]);
        // Single bytes have no byte order and are read in one block; two-byte texels go through
        // readBE16 so that memory holds them in the host's order.
        if (bpt == 1) {
            if (std::fread(out8, 1, n, f) != n) return 0;
            out8 += n;
        } else {
            for (uint32_t k = 0; k < n; ++k)
                if (!readBE16(f, out16++)) return 0;
        }
    }
    return 1;
}
