// The sound-effect archive "wave\se.arc": a plain sequence of entries, each a
// 16-byte header (name in bytes 0..8, NUL-terminated when shorter; bytes 12..15 the
// data length, little-endian) XOR-ed with key bytes 0..15, then the entry's WAVE
// file with its first 16 bytes XOR-ed with key bytes 16..31.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// The scrambling key, the same for every entry (32 characters).
inline constexpr char kSeArcKey[] = "Amber Quill Games 7718 (R) Lumox";

// XORs the header or the first data bytes with the key in place.
void seArcScrambleHeader(uint8_t header[16]);
void seArcScrambleData(uint8_t* data, size_t len);

class SeArcWriter {
public:
    // Appends an entry (name of 1 to 9 characters); false with `err` otherwise.
    bool add(const std::string& name, const std::vector<uint8_t>& wave, std::string& err);
    // Appends an entry whose header states `statedLength` whatever the data is: for
    // building damaged archives in tests.
    void addRaw(const std::string& name, uint32_t statedLength, const std::vector<uint8_t>& data);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t entryCount() const { return count_; }
    bool save(const std::string& path, std::string& err) const;

private:
    std::vector<uint8_t> bytes_;
    size_t count_ = 0;
};

}  // namespace content
