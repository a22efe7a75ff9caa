// The settings store's file layer held in memory, for the targets that drive the
// store: no disk, no syncing, so a run takes microseconds however many writes it
// makes.
#pragma once

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "platform/store.h"

namespace fuzzsupport {

// The store's files as a map from path to contents.
class MemoryFiles final : public plat::StoreFiles {
public:
    std::map<std::string, std::string> files;

    int read(const std::string& path, size_t limit, std::string* text) override {
        auto it = files.find(path);
        if (it == files.end()) return ENOENT;
        *text = it->second.substr(0, limit + 1);
        return 0;
    }
    int makeDirs(const std::string&) override { return 0; }
    int writeFile(const std::string& path, const std::string& text) override {
        files[path] = text;
        return 0;
    }
    int rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return ENOENT;
        files[to] = std::move(it->second);
        files.erase(it);
        return 0;
    }
    int remove(const std::string& path) override { return files.erase(path) ? 0 : ENOENT; }
    bool exists(const std::string& path) override { return files.count(path) != 0; }
    int list(const std::string& dir, std::vector<std::string>* names) override {
        names->clear();
        for (const auto& [path, text] : files)
            if (path.size() > dir.size() + 1 && path.compare(0, dir.size() + 1, dir + "/") == 0)
                names->push_back(path.substr(dir.size() + 1));
        return 0;
    }
};

}  // namespace fuzzsupport
