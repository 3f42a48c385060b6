#pragma once
// The one SQLite file that holds the progress (SaveStore) and the settings
// (Prefs). Opening it never fails loudly, and what can be read is shown:
// - a damaged file (SQLite's full integrity check, which also compares each
//   key index with its table; a header that would leave the file read-only;
//   a "database disk image is malformed" met by a later save) has every row
//   that can still be read copied into a fresh file, and is moved aside as
//   halte.db.damaged-<unix time>;
// - a file that can be read but not written (read-only folder or file, full
//   disk, a log file that cannot be made) is opened read-only: loads give its
//   values, saves return false, readOnly() is true and one log line says so;
// - a file that cannot be opened at all leaves a closed store whose loads
//   give defaults and whose saves return false.
// The whole store is read into memory at open (see TypedTable); the log is
// folded back into the file on a thread of its own (see WalCheckpointer).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace eng {

class Prefs;
class SaveStore;
class WalCheckpointer;

class StoreFile {
public:
    static constexpr const char* kFileName = "halte.db";

    explicit StoreFile(std::filesystem::path file);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // The process-wide store: halte.db in DataFolder::Path(), opened on first
    // use and opened again when DataFolder::SetPath changes the folder. The
    // folder is looked up when the store opens, not at each use (a changed
    // XDG_DATA_HOME is seen after CloseDefault). Game code asks for it at each
    // use rather than keeping the reference.
    static StoreFile& Default();
    // Closes the process-wide store; the next Default() opens the file again.
    static void CloseDefault();

    // A file is open (perhaps read-only).
    bool isOpen() const { return db_ != nullptr; }
    // Progress cannot be saved this run (read-only, or no file at all); the game
    // may tell the player. The reason was logged once, when the store opened.
    bool readOnly() const;
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved; empty if none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    SaveStore& save() { return *save_; }
    Prefs& prefs() { return *prefs_; }

    // SQLite's full integrity check: "ok", or what is wrong.
    std::string IntegrityCheck();
    // Checkpoints run on the store's thread so far, and times it started the
    // log over (0 when it has no thread): for tests and benchmarks.
    int checkpoints() const;
    int logsStartedOver() const;
    // See WalCheckpointer::WaitForLogsStartedOver; false at once without the thread.
    bool WaitForLogsStartedOver(int times, std::chrono::milliseconds limit) const;

private:
    enum class Opened { Ok, Damaged, Unwritable, Failed };
    Opened OpenForWriting(std::string& problem);
    bool OpenForReading(std::string& problem);
    // Fills both tables from the open file; false (and `problem`) when rows could not be read.
    bool LoadTables(std::string& problem);
    // Fills both tables with every row of a damaged file that can still be read.
    void SalvageTables();
    void AttachTables(bool writable);
    // Moves the damaged file aside and writes the rows held into a fresh one.
    bool StartAfresh(const std::string& problem, bool running);
    bool RecoverWhileRunning(const std::string& problem);
    bool MoveAside(const std::string& problem);
    int WriteHeldRows();
    void ShowOnly(const std::string& problem);
    void Close();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<SaveStore> save_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    bool recovering_ = false;
    uint64_t folderGeneration_ = 0;
};

}  // namespace eng
