/*
 * Keeps achievements, best scores and an account identity in a JSON file and a key file in one
 * folder. The constructor loads the JSON into data_, and the queries read from there. SignIn and
 * the changes made through Record run later, through Device::Post, and report to their callbacks.
 * Changes, logged lists and proofs need a sign-in, which in turn needs an e-mail and a signing
 * key; IsUnlocked, Steps, BestScore and SetEmail work without one.
 */
#include "platform/device/DesktopSocialGames.h"

#include <sodium.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/device/Device.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// sodium_bin2hex also writes a terminating zero, so the buffer gets one byte more, dropped again
// before returning.
std::string Hex(const unsigned char* bytes, size_t n) {
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, n);
    out.pop_back();
    return out;
}

// Keeps a damaged file for inspection instead of overwriting it.
void MoveAside(const fs::path& file, const std::string& why) {
    std::error_code ec;
    const fs::path aside = file.string() + ".damaged";
    fs::rename(file, aside, ec);
    Log("social games: " + file.filename().string() + " " + why +
        (ec ? "; it could not be moved aside" : "; moved aside to " + aside.filename().string()));
}

bool Flag(const nlohmann::json& o, const char* key) {
    if (!o.is_object()) return false;
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() && it->get<bool>();
}

// The record of one achievement, made an object if a hand-edited file left something else.
nlohmann::json& Entry(nlohmann::json& achievements, const std::string& id) {
    nlohmann::json& a = achievements[id];
    if (!a.is_object()) a = nlohmann::json::object();
    return a;
}

}  // namespace

DesktopSocialGames::DesktopSocialGames(fs::path folder) : folder_(std::move(folder)) { Load(); }

// Wipes the secret key; the compiler could drop a plain fill of memory that is about to be
// released.
DesktopSocialGames::~DesktopSocialGames() { sodium_memzero(secret_.data(), secret_.size()); }

void DesktopSocialGames::Load() {
    data_ = nlohmann::json::object();
    const fs::path file = folder_ / kFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        // With exceptions off, bad JSON gives a discarded value that is not an object, so it takes
        // the same path as a file holding, say, an array.
        nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
        if (parsed.is_object())
            data_ = std::move(parsed);
        else
            MoveAside(file, "is not readable");
    }
    // Both members are objects from here on. The const queries rely on it, since operator[] on a
    // const json must not be given a missing key.
    if (!data_.contains("achievements") || !data_["achievements"].is_object()) data_["achievements"] = nlohmann::json::object();
    if (!data_.contains("leaderboards") || !data_["leaderboards"].is_object()) data_["leaderboards"] = nlohmann::json::object();
    email_ = data_.contains("email") && data_["email"].is_string() ? data_["email"].get<std::string>() : std::string();
}

bool DesktopSocialGames::Save() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path file = folder_ / kFileName, temp = folder_ / (std::string(kFileName) + ".tmp");
    {
        // The inner scope closes the temporary file before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << data_.dump(2);
        if (!out.flush()) {
            Log("social games: could not write " + temp.string());
            return false;
        }
    }
    // Written whole, then renamed over the old file, so a crash never leaves half a file.
    fs::rename(temp, file, ec);
    if (ec) Log("social games: could not replace " + file.string() + ": " + ec.message());
    return !ec;
}

// Loads the key once, and makes one if there is none or the file is unfit. haveKey_ is set only
// when the key is in its file, so no proof is signed with a key that would be gone after a
// restart.
bool DesktopSocialGames::LoadOrMakeKey() {
    if (haveKey_) return true;
    if (sodium_init() < 0) {
        Log("social games: the signing library could not start");
        return false;
    }
    const fs::path file = folder_ / kKeyFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(secret_.data()), static_cast<std::streamsize>(secret_.size()));
        // The file must hold exactly the secret's bytes: a short one fails the count, a longer one
        // the peek. The public key is derived from the secret, so it is not stored.
        if (in.gcount() == static_cast<std::streamsize>(secret_.size()) && in.peek() == std::char_traits<char>::eof() &&
            crypto_sign_ed25519_sk_to_pk(public_.data(), secret_.data()) == 0) {
            return haveKey_ = true;
        }
        in.close();
        MoveAside(file, "is not a signing key");
    }
    crypto_sign_keypair(public_.data(), secret_.data());
    fs::create_directories(folder_, ec);
    // Created owner-only before the secret is written into it.
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream touch(temp, std::ios::binary | std::ios::trunc);
    }
    ::chmod(temp.c_str(), S_IRUSR | S_IWUSR);
    // Truncating an existing file keeps its mode, and so does the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(secret_.data()), static_cast<std::streamsize>(secret_.size()));
    // Closing first flushes the buffer, so a late write error shows in the check.
    out.close();
    if (!out) {
        Log("social games: could not keep the account key in " + folder_.string());
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        Log("social games: could not keep the account key in " + folder_.string());
        return false;
    }
    return haveKey_ = true;
}

void DesktopSocialGames::SignIn(Outcome done) {
    // The weak_ptr expires with this object, so a task that runs after its destruction returns
    // before touching a member, and done is then not called.
    Device::Post([this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)] {
        if (alive.expired()) return;
        bool ok = false;
        if (email_.empty())
            Log("social games: sign-in failed: no account e-mail; set \"email\" in " + (folder_ / kFileName).string());
        else if (!LoadOrMakeKey())
            Log("social games: sign-in failed: no account key");
        else
            ok = true;
        signedIn_ = ok;
        if (ok) Log("social games: signed in");
        if (done) done(ok);
    });
}

AccountProof DesktopSocialGames::Proof() {
    if (!signedIn_ || !LoadOrMakeKey()) return {};
    AccountProof p;
    p.email = email_;
    p.timestamp = Clock::UnixSeconds();
    // Built by the same function Verify uses, so both sides see identical bytes.
    const std::string m = AccountProof::Message(p.email, p.timestamp);
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    crypto_sign_detached(sig.data(), nullptr, reinterpret_cast<const unsigned char*>(m.data()), m.size(), secret_.data());
    p.publicKey = Hex(public_.data(), public_.size());
    p.signature = Hex(sig.data(), sig.size());
    return p;
}

template <class Fn>
void DesktopSocialGames::Record(const char* what, Outcome done, Fn change) {
    // The pointer what is used when the task runs, so it must outlive this call; the callers pass
    // literals. If Save fails, done gets false, but the change stays in data_ and goes out with
    // the next save that works.
    Device::Post([this, alive = std::weak_ptr<bool>(alive_), what, done = std::move(done), change = std::move(change)]() mutable {
        if (alive.expired()) return;
        bool ok = false;
        if (!signedIn_)
            Log(std::string("social games: ") + what + " ignored: not signed in");
        else {
            change();
            ok = Save();
        }
        if (done) done(ok);
    });
}

void DesktopSocialGames::UnlockAchievement(std::string_view id, Outcome done) {
    // id is copied because the caller's view may be gone when the task runs.
    Record("unlock", std::move(done), [this, id = std::string(id)] { Entry(data_["achievements"], id)["unlocked"] = true; });
}

void DesktopSocialGames::IncrementAchievement(std::string_view id, int32_t steps, Outcome done) {
    Record("increment", std::move(done), [this, id = std::string(id), steps] {
        auto& a = Entry(data_["achievements"], id);
        // Anything but an integer counts as 0. The sum is 64-bit: 5 stored plus 3 gives 8, while
        // -2 leaves 5.
        const int64_t now = a.contains("steps") && a["steps"].is_number_integer() ? a["steps"].get<int64_t>() : 0;
        // Progress only grows; a negative step is a caller's slip, not a reset.
        a["steps"] = now + std::max<int32_t>(0, steps);
    });
}

void DesktopSocialGames::ReportScore(std::string_view leaderboard, int64_t score, Outcome done) {
    Record("score", std::move(done), [this, id = std::string(leaderboard), score] {
        auto& boards = data_["leaderboards"];
        // Only a higher score replaces the stored one: after 50, a 40 changes nothing and a 60
        // does. An entry that is not an integer is overwritten.
        if (!boards.contains(id) || !boards[id].is_number_integer() || boards[id].get<int64_t>() < score) boards[id] = score;
    });
}

void DesktopSocialGames::ShowAchievements() {
    if (!signedIn_) {
        Log("social games: achievements need a sign-in");
        return;
    }
    std::ostringstream line;
    line << "social games: achievements:";
    for (const auto& [id, a] : data_["achievements"].items()) {
        line << ' ' << id;
        if (Flag(a, "unlocked")) line << " (unlocked)";
        else if (a.is_object() && a.contains("steps")) line << " (" << a["steps"].dump() << " steps)";
    }
    Log(line.str());
}

void DesktopSocialGames::ShowLeaderboards() {
    if (!signedIn_) {
        Log("social games: leaderboards need a sign-in");
        return;
    }
    std::ostringstream line;
    line << "social games: leaderboards:";
    for (const auto& [id, best] : data_["leaderboards"].items()) line << ' ' << id << ' ' << best.dump();
    Log(line.str());
}

// Needs no sign-in, as SignIn itself fails without an address. It saves within the call, not
// through Device::Post.
void DesktopSocialGames::SetEmail(std::string email) {
    email_ = std::move(email);
    data_["email"] = email_;
    Save();
}

bool DesktopSocialGames::IsUnlocked(std::string_view id) const {
    const auto& a = data_["achievements"];
    auto it = a.find(std::string(id));
    return it != a.end() && Flag(*it, "unlocked");
}

int32_t DesktopSocialGames::Steps(std::string_view id) const {
    const auto& a = data_["achievements"];
    auto it = a.find(std::string(id));
    if (it == a.end() || !it->is_object() || !it->contains("steps") || !(*it)["steps"].is_number_integer()) return 0;
    // Stored counts are 64-bit, so 3000000000 comes back as 2147483647 instead of wrapping.
    return static_cast<int32_t>(std::min<int64_t>((*it)["steps"].get<int64_t>(), INT32_MAX));
}

std::optional<int64_t> DesktopSocialGames::BestScore(std::string_view leaderboard) const {
    const auto& b = data_["leaderboards"];
    auto it = b.find(std::string(leaderboard));
    // An empty result tells a board without a score from one whose best is 0.
    if (it == b.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

}  // namespace eng
