// MR encoder: LZSS with hash chains over the decoder's ring, then a Huffman
// code built from the LZSS bytes' frequencies.
#include "content/MrEncode.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <queue>

namespace content {

namespace {

constexpr size_t RING = 4096;
constexpr size_t PREFIX = RING - 18;  // the decoder starts writing at ring position 4078
constexpr size_t MAX_DIST = RING - 1;
constexpr unsigned MIN_LEN = 3;
constexpr unsigned MAX_LEN = 18;
constexpr int HASH_BITS = 15;  // at most; small inputs take a smaller table
constexpr uint32_t NONE = 0xFFFFFFFFu;  // an empty chain entry

struct Match {
    unsigned len = 0;
    size_t pos = 0;  // window index of the source
};

// The window is the data preceded by the 4078 zeros the ring starts with, so
// window index j sits at ring position j & 4095 and a source at window index
// s < j is still in the ring while j - s <= 4095.
class Lzss {
public:
    Lzss(std::span<const uint8_t> data, const MrOptions& opt)
        : opt_(opt), end_(PREFIX + data.size()), hashBits_(hashBitsFor(end_)), win_(end_ + 2, 0),
          head_(size_t(1) << hashBits_, NONE), prev_(RING, NONE) {
        if (!data.empty()) std::memcpy(win_.data() + PREFIX, data.data(), data.size());
        // At most a flag byte for every 8 literals: never grown while encoding.
        out_.reserve(4 + data.size() + data.size() / 8 + 1);
        uint32_t n = uint32_t(data.size());
        for (int i = 0; i < 4; ++i) out_.push_back(uint8_t(n >> (8 * i)));
    }

    std::vector<uint8_t> run() {
        for (size_t j = 0; j < PREFIX; ++j) insert(j);
        size_t j = PREFIX;
        Match cur = find(j);
        while (j < end_) {
            if (cur.len < MIN_LEN) {
                literal(win_[j]);
                insert(j);
                ++j;
                cur = find(j);
                continue;
            }
            if (opt_.lazy && cur.len < MAX_LEN && j + 1 < end_) {
                insert(j);
                Match next = find(j + 1);
                if (next.len > cur.len) {
                    literal(win_[j]);
                    ++j;
                    cur = next;
                    continue;
                }
                reference(cur);
                for (size_t k = j + 1; k < j + cur.len; ++k) insert(k);
            } else {
                reference(cur);
                for (size_t k = j; k < j + cur.len; ++k) insert(k);
            }
            j += cur.len;
            cur = find(j);
        }
        return std::move(out_);
    }

private:
    static int hashBitsFor(size_t positions) {
        int bits = 12;
        while (bits < HASH_BITS && (size_t(1) << bits) < positions) ++bits;
        return bits;
    }

    uint32_t hash(size_t j) const {
        uint32_t v = uint32_t(win_[j]) | uint32_t(win_[j + 1]) << 8 | uint32_t(win_[j + 2]) << 16;
        return (v * 2654435761u) >> (32 - hashBits_);
    }

    // Every position below the one searched is inserted before the search, in
    // increasing order, so a chain entry is never older than the ring holds.
    void insert(size_t j) {
        uint32_t h = hash(j);
        prev_[j & (RING - 1)] = head_[h];
        head_[h] = uint32_t(j);
    }

    // How many of the first `limit` bytes at q and p agree: eight at a time
    // while eight remain (the first difference is the lowest differing byte of
    // the little-endian words), then one at a time.
    static unsigned matchLength(const uint8_t* q, const uint8_t* p, unsigned limit) {
        unsigned len = 0;
        if constexpr (std::endian::native == std::endian::little) {
            while (len + 8 <= limit) {
                uint64_t a, b;
                std::memcpy(&a, q + len, 8);
                std::memcpy(&b, p + len, 8);
                if (const uint64_t diff = a ^ b) return len + unsigned(std::countr_zero(diff)) / 8;
                len += 8;
            }
        }
        while (len < limit && q[len] == p[len]) ++len;
        return len;
    }

    Match find(size_t j) const {
        Match best;
        if (j >= end_) return best;
        unsigned limit = unsigned(std::min<size_t>(MAX_LEN, end_ - j));
        if (limit < MIN_LEN) return best;
        const uint8_t* p = win_.data() + j;
        uint32_t cand = head_[hash(j)];
        for (int chain = opt_.chainLimit; cand != NONE && chain > 0; --chain) {
            size_t s = size_t(cand);
            if (j - s > MAX_DIST) break;
            const uint8_t* q = win_.data() + s;
            // best.len < limit here: a longer match must agree at best.len.
            if (q[best.len] == p[best.len]) {
                const unsigned len = matchLength(q, p, limit);
                if (len > best.len) {
                    best.len = len;
                    best.pos = s;
                    if (len == limit) break;
                }
            }
            cand = prev_[s & (RING - 1)];
        }
        if (best.len < MIN_LEN) best.len = 0;
        return best;
    }

    void item() {
        if (items_ == 8) {
            flagAt_ = out_.size();
            out_.push_back(0);
            items_ = 0;
        }
    }
    void literal(uint8_t b) {
        item();
        out_[flagAt_] |= uint8_t(1u << items_);
        ++items_;
        out_.push_back(b);
    }
    void reference(const Match& m) {
        item();
        ++items_;
        unsigned pos = unsigned(m.pos & (RING - 1));
        out_.push_back(uint8_t(pos & 0xFF));
        out_.push_back(uint8_t(((pos >> 8) << 4) | (m.len - MIN_LEN)));
    }

    MrOptions opt_;
    size_t end_;
    int hashBits_;
    std::vector<uint8_t> win_;
    std::vector<uint32_t> head_;
    std::vector<uint32_t> prev_;
    std::vector<uint8_t> out_;
    size_t flagAt_ = 0;
    int items_ = 8;
};

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void put(uint64_t code, unsigned len) {
        while (len > 0) {
            unsigned take = len > 32 ? 32 : len;
            uint64_t bits = (code >> (len - take)) & ((uint64_t(1) << take) - 1);
            acc_ = (acc_ << take) | bits;
            n_ += take;
            len -= take;
            while (n_ >= 8) {
                out_.push_back(uint8_t(acc_ >> (n_ - 8)));
                n_ -= 8;
            }
            acc_ &= (uint64_t(1) << n_) - 1;
        }
    }
    void flush() {
        if (n_ > 0) out_.push_back(uint8_t(acc_ << (8 - n_)));
        acc_ = 0;
        n_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    unsigned n_ = 0;
};

}  // namespace

std::vector<uint8_t> mrLzss(std::span<const uint8_t> data, const MrOptions& opt) {
    return Lzss(data, opt).run();
}

std::vector<uint8_t> mrHuffman(std::span<const uint8_t> symbols) {
    // Leaves are 0..255; inner nodes are built here with ids from 256 up and
    // renumbered afterwards so that the root becomes node 256.
    struct Node {
        int child[2];
    };
    uint64_t freq[256] = {};
    for (uint8_t s : symbols) ++freq[s];

    std::vector<Node> inner;  // inner[k] is built node 256 + k
    using Item = std::pair<uint64_t, int>;  // weight, node id (ties by id: deterministic)
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> pq;
    int distinct = 0;
    int anySymbol = 0;
    for (int s = 0; s < 256; ++s) {
        if (freq[s]) {
            pq.push({freq[s], s});
            ++distinct;
            anySymbol = s;
        }
    }
    if (distinct <= 1) {
        // One symbol (or none): the root's two entries are that leaf, one bit a symbol.
        inner.push_back({{anySymbol, anySymbol}});
    } else {
        while (pq.size() > 1) {
            Item a = pq.top();
            pq.pop();
            Item b = pq.top();
            pq.pop();
            inner.push_back({{a.second, b.second}});
            pq.push({a.first + b.first, 256 + int(inner.size()) - 1});
        }
    }
    const int root = 256 + int(inner.size()) - 1;

    // Number the inner nodes breadth first from the root (256, 257, ...), fill
    // the table, and collect each leaf's code.
    std::vector<int> number(inner.size(), 0);
    uint16_t table[512] = {};
    uint64_t code[256] = {};
    unsigned codeLen[256] = {};
    struct Pending {
        int node;
        uint64_t code;
        unsigned len;
    };
    std::vector<Pending> queue{{root, 0, 0}};
    number[size_t(root - 256)] = 256;
    int nextNumber = 257;
    for (size_t qi = 0; qi < queue.size(); ++qi) {
        Pending p = queue[qi];
        const Node& nd = inner[size_t(p.node - 256)];
        int slot = number[size_t(p.node - 256)] - 256;
        for (int bit = 0; bit < 2; ++bit) {
            int c = nd.child[bit];
            uint64_t cc = (p.code << 1) | uint64_t(bit);
            if (c < 256) {
                table[2 * slot + bit] = uint16_t(c);
                if (codeLen[c] == 0) {  // with one symbol both entries name it; keep bit 0
                    code[c] = cc;
                    codeLen[c] = p.len + 1;
                }
            } else {
                number[size_t(c - 256)] = nextNumber++;
                table[2 * slot + bit] = uint16_t(number[size_t(c - 256)]);
                queue.push_back({c, cc, p.len + 1});
            }
        }
    }
    // Inputs below 2^32 symbols cannot make a code longer than 64 bits (a
    // Huffman code of depth d needs a total weight of at least Fibonacci(d+2)).
    for (unsigned l : codeLen)
        if (l > 64) std::abort();

    std::vector<uint8_t> out;
    out.reserve(1028 + symbols.size() / 2 + 16);
    for (uint16_t e : table) {
        out.push_back(uint8_t(e & 0xFF));
        out.push_back(uint8_t(e >> 8));
    }
    uint32_t count = uint32_t(symbols.size());
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(count >> (8 * i)));
    BitWriter bw(out);
    for (uint8_t s : symbols) bw.put(code[s], codeLen[s]);
    bw.flush();
    // Whole 16-bit words, and one spare word: the decoder loads the next word
    // as soon as one is used up.
    if ((out.size() - 1028) % 2) out.push_back(0);
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::vector<uint8_t> mrEncode(std::span<const uint8_t> data, const MrOptions& opt) {
    return mrHuffman(mrLzss(data, opt));
}

}  // namespace content
