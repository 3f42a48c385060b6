// A store file as a damaged disk, an edited save or a restored backup may
// leave it: any bytes written as halte.db, then opened, read and saved through
// the public store API, as the game does at start. The store may move the
// file aside or start empty; it must not crash, and a save that reports
// success must read back.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, removed when the program ends.
struct RunFolder {
    fs::path path = fs::temp_directory_path() / ("halte-fuzz-store-" + std::to_string(::getpid()));
    RunFolder() { fs::create_directories(path); }
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Folder() {
    static const RunFolder folder;
    return folder.path;
}

void Empty(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::LogCapture quiet;
    const fs::path folder = Folder();
    Empty(folder);
    const fs::path file = folder / eng::StoreFile::kFileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        eng::StoreFile store(file);
        eng::SaveStore& save = store.save();
        eng::Prefs& prefs = store.prefs();
        (void)save.LoadInt("Money", 10000);
        (void)save.LoadFloat("lastfuel", 160.0f);
        (void)save.LoadFloat("lastdistance");
        (void)save.LoadString("lastscene");
        (void)save.LoadVector3("lastposition");
        (void)save.LoadQuaternion("lastrotation");
        (void)save.LoadBool("tutorial");
        (void)save.Exists("playtimehour");
        (void)prefs.GetInt("LANGUAGE");
        (void)prefs.GetString("START_CITY", "Jakarta");
        (void)prefs.GetFloat("volume", 1.0f);
        if (save.Save("Money", int32_t(12345)) && save.LoadInt("Money") != 12345) std::abort();
        if (prefs.SetString("START_CITY", "Bandung") && prefs.GetString("START_CITY") != "Bandung") std::abort();
    }
    Empty(folder);
    return 0;
}
