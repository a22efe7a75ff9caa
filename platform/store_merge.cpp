// Two copies of the game on one settings folder: a write lays what this copy
// changed over the file as another copy left it, value by value, by the
// value's merge rule where both changed it; a save of another copy found
// outside the file's place is laid over the file where that loses nothing.
#include <string>
#include <vector>

#include "platform/store_detail.h"

namespace plat::store_detail {

namespace {

bool sameValue(const Value& a, const Value& b) { return a.type == b.type && a.data == b.data; }

}  // namespace

const Value* findValue(const Key& key, const std::string& name) {
    for (const Value& v : key.values) {
        if (sameName(v.name, name)) return &v;
    }
    return nullptr;
}

namespace {

void eraseValue(Key& key, const std::string& name) {
    for (auto it = key.values.begin(); it != key.values.end(); ++it) {
        if (sameName(it->name, name)) {
            key.values.erase(it);
            return;
        }
    }
}

StoreMergeRule findRule(const std::string& path, const std::string& name) {
    const auto& rules = st().rules;
    auto it = rules.find(ruleName(fold(path), name));
    return it == rules.end() ? nullptr : it->second;
}

}  // namespace

// What this copy changed since it last read or wrote the file (`base` to
// `ours`), laid over what the file holds now (`theirs`): keys and values it
// removed go, values it set replace theirs, everything it left alone stays as
// the file has it. A value both changed is merged by its rule where it has one
// (the ranking, the unlocks), else this copy's wins.
Tree merge(const Tree& base, const Tree& ours, const Tree& theirs) {
    Tree m = theirs;
    for (const auto& [folded, key] : base)
        if (!ours.count(folded)) m.erase(folded);
    for (const auto& [folded, key] : ours) {
        auto b = base.find(folded);
        const Key* bk = b == base.end() ? nullptr : &b->second;
        Key& mk = m[folded];
        if (mk.path.empty()) mk.path = key.path;
        if (bk) {
            for (const Value& v : bk->values)
                if (!findValue(key, v.name)) eraseValue(mk, v.name);
        }
        for (const Value& v : key.values) {
            const Value* bv = bk ? findValue(*bk, v.name) : nullptr;
            if (bv && sameValue(*bv, v)) continue;  // not changed here: the file's stands
            const Value* tv = findValue(mk, v.name);
            Value out = v;
            const bool theirsChanged = tv && !(bv && sameValue(*tv, *bv)) && !sameValue(*tv, v);
            if (theirsChanged && tv->type == v.type) {
                if (StoreMergeRule rule = findRule(key.path, v.name))
                    out.data = rule(bv && bv->type == v.type ? &bv->data : nullptr, v.data, tv->data);
            }
            putValue(mk, std::move(out));
        }
    }
    return m;
}

// A save found outside the file's place (`found`, what a copy that ended in
// the middle of its save had taken out of it) laid over the file as it stands
// (`file`), as far as that takes nothing from the file: keys and values the
// file lacks are added, and values both hold are merged by their rule (the
// ranking's places, the unlocks). A value both hold apart without a rule stays
// the file's, named in *notTaken ("key\value"): which of the two is the newer
// cannot be told.
Tree mergeFound(const Tree& file, const Tree& found, std::vector<std::string>* notTaken) {
    Tree m = file;
    for (const auto& [folded, key] : found) {
        Key& mk = m[folded];
        if (mk.path.empty()) mk.path = key.path;
        for (const Value& v : key.values) {
            const Value* tv = findValue(mk, v.name);
            if (!tv) {
                putValue(mk, v);
                continue;
            }
            if (sameValue(*tv, v)) continue;
            StoreMergeRule rule = tv->type == v.type ? findRule(key.path, v.name) : nullptr;
            if (!rule) {
                notTaken->push_back(key.path + "\\" + v.name);
                continue;
            }
            Value out = *tv;
            out.data = rule(nullptr, v.data, tv->data);
            putValue(mk, std::move(out));
        }
    }
    return m;
}

}  // namespace plat::store_detail
