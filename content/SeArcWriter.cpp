// Sound archive writer.
#include "content/SeArcWriter.h"

#include <cstring>

#include "content/WaveWriter.h"

namespace content {

// Builds the archive in memory as one growing buffer: add checks an entry and passes it to addRaw,
// which appends the scrambled header and data, and save writes the buffer out. Entries stand in
// call order, and repeated names are not rejected.
static_assert(sizeof(kSeArcKey) == 33, "the key is 32 characters");

void seArcScrambleHeader(uint8_t header[16]) {
    for (int i = 0; i < 16; ++i) header[i] ^= static_cast<uint8_t>(kSeArcKey[i]);
}

// Data shorter than 16 bytes is scrambled only as far as it goes; a second call undoes the XOR.
void seArcScrambleData(uint8_t* data, size_t len) {
    for (size_t i = 0; i < len && i < 16; ++i) data[i] ^= static_cast<uint8_t>(kSeArcKey[16 + i]);
}

bool SeArcWriter::add(const std::string& name, const std::vector<uint8_t>& wave, std::string& err) {
    if (name.empty() || name.size() > 9 || name.find('\0') != std::string::npos) {
        err = "se.arc entry name must be 1 to 9 characters: \"" + name + "\"";
        return false;
    }
    if (wave.size() > 0xFFFFFFFFu) {
        err = "se.arc entry too large: " + name;
        return false;
    }
    addRaw(name, static_cast<uint32_t>(wave.size()), wave);
    return true;
}

void SeArcWriter::addRaw(const std::string& name, uint32_t statedLength, const std::vector<uint8_t>& data) {
    uint8_t header[16] = {};
    // Bytes past the name stay zero until scrambling; a longer name is cut to 9.
    std::memcpy(header, name.data(), name.size() < 9 ? name.size() : 9);
    // Low byte first: 0x1234 gives 34 12 00 00.
    header[12] = static_cast<uint8_t>(statedLength);
    header[13] = static_cast<uint8_t>(statedLength >> 8);
    header[14] = static_cast<uint8_t>(statedLength >> 16);
    header[15] = static_cast<uint8_t>(statedLength >> 24);
    seArcScrambleHeader(header);
    bytes_.insert(bytes_.end(), header, header + 16);
    // An offset, since the insert below may reallocate the buffer.
    size_t at = bytes_.size();
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    seArcScrambleData(bytes_.data() + at, data.size());
    ++count_;
}

bool SeArcWriter::save(const std::string& path, std::string& err) const { return writeBinaryFile(path, bytes_, err); }

}  // namespace content
