// Asynchronous loads build and wake their scenes over several frames within a
// budget per frame, side by side; scenes load by build index as well as name.
// The steady clock is frozen: work "takes time" by moving it on.
#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;

constexpr int kBlocks = 40;
constexpr int kHousesPerBlock = 10;
constexpr int kHouses = kBlocks * kHousesPerBlock;

int g_awake = 0;
// Stays -1 until a first Start has run, so it cannot be mistaken for a count.
int g_awakeWhenFirstStarted = -1;
int g_started = 0;

// Waking a house takes 0.1 ms of the frame.
struct House : eng::Component {
    void Awake() override {
        ++g_awake;
        eng::Clock::AdvanceSteady(100us);
    }
    void Start() override {
        // Only the first Start records how many houses were awake; later ones just raise the
        // counter.
        if (g_started++ == 0) g_awakeWhenFirstStarted = g_awake;
    }
};

// Building a block of houses takes 1 ms.
eng::SceneBuild BuildTown(eng::Scene&) {
    for (int block = 0; block < kBlocks; ++block) {
        for (int i = 0; i < kHousesPerBlock; ++i) eng::GameObject::Create("House").AddComponent<House>();
        // Moved on before the yield, so the block's cost is already on the clock when control
        // returns to the loader.
        eng::Clock::AdvanceSteady(1ms);
        // Hands back the finished share and gives the loader a place to pause: 1/40 = 0.025 after
        // the first block, 1.0 after the last.
        co_yield static_cast<float>(block + 1) / kBlocks;
    }
}

class SceneStreaming : public test::EngineTest {
protected:
    // The counters are globals and keep their values between tests, so they are reset here. With
    // the steady clock frozen, the time a frame takes depends on the work simulated and not on the
    // machine.
    SceneStreaming() {
        g_awake = 0;
        g_started = 0;
        g_awakeWhenFirstStarted = -1;
        eng::Clock::FreezeSteady();
        eng::SceneManager::RegisterStaged("StreamTownA", &BuildTown);
        eng::SceneManager::RegisterStaged("StreamTownB", &BuildTown);
        eng::SceneManager::Register("StreamLot", [](eng::Scene&) { eng::GameObject::Create("Lot"); });
    }

    // Returns a pointer borrowed from the engine's list, or null if no scene has that name. It
    // must not be used after a frame that unloads the scene.
    static eng::Scene* Find(const std::string& name) {
        for (const auto& s : eng::Engine::Get().scenes())
            if (s->name() == name) return s.get();
        return nullptr;
    }
};

TEST_F(SceneStreaming, ABuildAndItsWakingSpreadOverFramesWithinTheBudget) {
    ASSERT_FLOAT_EQ(eng::SceneManager::loadBudget(), 0.004f);
    auto op = eng::SceneManager::LoadSceneAsync("StreamTownA", eng::LoadSceneMode::Additive);
    int buildFrames = 0, wakeFrames = 0;
    float last = 0.0f;
    // The limit on frames turns a load that hangs into a failed check instead of an endless loop.
    for (int frame = 0; frame < 200 && !op->isDone; ++frame) {
        const int awakeBefore = g_awake;
        const auto before = eng::Clock::SteadyNow();
        Frame();
        const auto spent = eng::Clock::SteadyNow() - before;
        // One block or one house may run past the budget, never more.
        EXPECT_LE(spent, 4ms + 1ms) << "frame " << frame;
        EXPECT_GE(op->progress, last);
        last = op->progress;
        // A frame in which no house woke counts as building. The frame that ends the load counts
        // as waking, whatever it did.
        if (g_awake == awakeBefore && !op->isDone)
            ++buildFrames;
        else
            ++wakeFrames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(g_awake, kHouses);
    // The bounds leave slack: 40 / 5 = 8 frames of building and 400 / 50 = 8 of waking, where
    // about ten of each are expected.
    EXPECT_GE(buildFrames, kBlocks / 5) << "4 ms a frame fits about four blocks";
    EXPECT_GE(wakeFrames, kHouses / 50) << "4 ms a frame fits about forty houses";
    EXPECT_EQ(g_started, 0) << "no Start before the frame after the scene is awake";
    // The load was done in the previous frame; this one runs the Starts, and the first of them
    // must already find 400 houses awake.
    Frame();
    EXPECT_EQ(g_awakeWhenFirstStarted, kHouses) << "a Start may count on its whole scene being awake";
    EXPECT_EQ(g_started, kHouses);
}

TEST_F(SceneStreaming, AWaitingSceneIsNotAwakeAndHalfWokenStartsNothing) {
    auto op = eng::SceneManager::LoadSceneAsync("StreamTownA", eng::LoadSceneMode::Additive);
    while (!op->isDone && g_awake == 0) Frame();
    // The loop ended in the first frame that woke a house. Waking the whole town takes 40 ms, ten
    // times the budget, so the load must still be going.
    ASSERT_FALSE(op->isDone);
    eng::Scene* town = Find("StreamTownA");
    ASSERT_NE(town, nullptr);
    // Loaded and activating hold at the same time here: the build is complete, but the houses are
    // still being woken. Code that needs an awake scene has to look at both.
    EXPECT_TRUE(town->isLoaded());
    EXPECT_TRUE(town->isActivating());
    EXPECT_LT(g_awake, kHouses);
    // A further frame of waking still starts none of the houses already awake.
    Frame();
    EXPECT_EQ(g_started, 0);
}

TEST_F(SceneStreaming, QueuedAdditiveLoadsAndUnloadsProceedSideBySide) {
    eng::SceneManager::LoadScene("StreamLot", eng::LoadSceneMode::Additive);
    Frame();
    auto a = eng::SceneManager::LoadSceneAsync("StreamTownA", eng::LoadSceneMode::Additive);
    auto b = eng::SceneManager::LoadSceneAsync("StreamTownB", eng::LoadSceneMode::Additive);
    auto lot = eng::SceneManager::UnloadSceneAsync("StreamLot");
    // A single frame has to finish the unload and move both loads forward.
    Frame();
    EXPECT_TRUE(lot->isDone) << "an unload does not wait for the loads queued before it";
    EXPECT_GT(a->progress, 0.0f);
    EXPECT_GT(b->progress, 0.0f) << "the second load does not wait for the first";
    // Two towns need 2 x 80 ms = 160 ms of work, about 40 frames at 4 ms, so 400 is a generous
    // limit.
    for (int frame = 0; frame < 400 && !(a->isDone && b->isDone); ++frame) Frame();
    EXPECT_TRUE(a->isDone);
    EXPECT_TRUE(b->isDone);
    EXPECT_EQ(g_awake, 2 * kHouses);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("StreamLot"), nullptr);
}

TEST_F(SceneStreaming, ASingleLoadWaitsForTheJobsBeforeItAndHoldsTheJobsAfterIt) {
    auto before = eng::SceneManager::LoadSceneAsync("StreamTownA", eng::LoadSceneMode::Additive);
    // With no mode given the load is Single, which makes it a barrier in the queue.
    auto single = eng::SceneManager::LoadSceneAsync("StreamLot");
    auto after = eng::SceneManager::LoadSceneAsync("StreamTownB", eng::LoadSceneMode::Additive);
    Frame();
    EXPECT_FALSE(single->isDone);
    EXPECT_FLOAT_EQ(after->progress, 0.0f);
    // Checks the order before every frame: the Single load is not done while the first town is
    // unfinished, and the second town shows no progress until the Single load is done.
    for (int frame = 0; frame < 400 && !after->isDone; ++frame) {
        if (!before->isDone) {
            EXPECT_FALSE(single->isDone);
        }
        if (!single->isDone) {
            EXPECT_FLOAT_EQ(after->progress, 0.0f);
        }
        Frame();
    }
    EXPECT_TRUE(after->isDone);
    // The Single load replaced town A; town B came after it and stays.
    EXPECT_EQ(eng::SceneManager::GetSceneByName("StreamTownA"), nullptr);
    EXPECT_NE(eng::SceneManager::GetSceneByName("StreamLot"), nullptr);
    EXPECT_NE(eng::SceneManager::GetSceneByName("StreamTownB"), nullptr);
}

TEST_F(SceneStreaming, LoadSceneStillFinishesInItsFrameWhateverTheBudget) {
    // A zero budget would stretch an asynchronous load over many frames, yet LoadScene must build
    // and wake all 400 houses within the one Frame below.
    eng::SceneManager::SetLoadBudget(0.0f);
    auto op = eng::SceneManager::LoadScene("StreamTownA");
    auto road = eng::SceneManager::LoadScene("StreamLot", eng::LoadSceneMode::Additive);
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(road->isDone) << "jobs after a Single load begin once it is done, in the same frame";
    EXPECT_EQ(g_awake, kHouses);
}

TEST_F(SceneStreaming, UnloadingASceneStillWakingEndsItsLoad) {
    auto op = eng::SceneManager::LoadSceneAsync("StreamTownA", eng::LoadSceneMode::Additive);
    while (!op->isDone && g_awake == 0) Frame();
    ASSERT_FALSE(op->isDone);
    eng::SceneManager::UnloadSceneAsync("StreamTownA");
    Frame();
    // The operation ends without having succeeded, so isDone alone does not mean the scene is
    // there. A progress below 1 tells the two apart.
    EXPECT_TRUE(op->isDone);
    EXPECT_LT(op->progress, 1.0f);
    EXPECT_EQ(Find("StreamTownA"), nullptr);
    EXPECT_TRUE(log.Contains("StreamTownA was unloaded before it finished loading"));
    // Gives any Start left over from the houses already woken time to show itself.
    Advance(0.5);
    EXPECT_EQ(g_started, 0);
}

TEST_F(SceneStreaming, ScenesLoadByBuildIndex) {
    eng::SceneManager::Register("StreamIndexedHome", [](eng::Scene&) { eng::GameObject::Create("Home"); }, 41);
    // The first scene to claim an index keeps it; the later one gets a log line and is left with
    // kNoBuildIndex.
    eng::SceneManager::Register("StreamIndexedRival", [](eng::Scene&) {}, 41);
    EXPECT_TRUE(log.Contains("StreamIndexedRival asked for build index 41, already held by scene StreamIndexedHome"));
    EXPECT_EQ(eng::SceneManager::BuildIndexOf("StreamIndexedRival"), eng::Scene::kNoBuildIndex);
    EXPECT_EQ(eng::SceneManager::NameOfBuildIndex(41), "StreamIndexedHome");

    auto op = eng::SceneManager::LoadScene(41);
    ASSERT_TRUE(op);
    Frame();
    ASSERT_NE(eng::SceneManager::GetSceneByBuildIndex(41), nullptr);
    EXPECT_EQ(eng::SceneManager::GetSceneByBuildIndex(41)->name(), "StreamIndexedHome");
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->buildIndex(), 41);
    EXPECT_NE(eng::GameObject::Find("Home"), nullptr);

    // An index nobody registered gives a null operation and a log line, so a caller must check the
    // result before reading it.
    EXPECT_EQ(eng::SceneManager::LoadSceneAsync(977), nullptr);
    EXPECT_TRUE(log.Contains("no scene is registered under build index 977"));
}

}  // namespace
