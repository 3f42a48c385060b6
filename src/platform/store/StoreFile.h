#pragma once
// The one SQLite file that holds the progress (SaveStore) and the settings
// (Prefs). Opening it never fails loudly: a file that is not a database or is
// corrupt is renamed aside with a log line and an empty store takes its
// place; a file that cannot be opened at all leaves a closed store whose
// loads give defaults and whose saves return false.
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace eng {

class Prefs;
class SaveStore;

class StoreFile {
public:
    static constexpr const char* kFileName = "halte.db";

    explicit StoreFile(std::filesystem::path file);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // The process-wide store: halte.db in DataFolder::Path(), opened on first
    // use and opened again when that folder changes. Game code asks for it at
    // each use rather than keeping the reference.
    static StoreFile& Default();
    // Closes the process-wide store; the next Default() opens the file again.
    static void CloseDefault();

    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved when this store opened; empty if none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    SaveStore& save() { return *save_; }
    Prefs& prefs() { return *prefs_; }

    // SQLite's full integrity check: "ok", or what is wrong.
    std::string IntegrityCheck();

private:
    enum class Opened { Ok, Damaged, Failed };
    Opened TryOpen(std::string& problem);
    bool MoveAside(const std::string& problem);
    void Close();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<SaveStore> save_;
    std::unique_ptr<Prefs> prefs_;
};

}  // namespace eng
