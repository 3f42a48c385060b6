// Walking passengers read the seat limit every frame: a warm frame that reads
// stored values through the process-wide store allocates nothing. This
// program counts every operator new.
#include "platform/engine/Engine.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "support/EngineFixture.h"

#include "support/CountingAllocator.h"

namespace {

struct SeatReader : eng::Component {
    int32_t seats = 0;
    float fuel = 0.0f;
    int32_t frames = 0;
    void Update() override {
        eng::SaveStore& store = eng::SaveStore::Default();
        seats = store.LoadInt("seatlimit", 0);
        fuel = store.LoadFloat("lastfuel", 0.0f);
        if (store.LoadBool("shdupgraded") && store.Exists("lastposition")) ++seats;
        // A key that is not there costs no allocation either.
        seats += store.LoadInt("no such key", 0);
        // Saving a changing int writes to the file and changes the value held in place.
        store.Save("frames", ++frames);
    }
};

class WarmRead : public test::EngineTest {
protected:
    WarmRead() {
        eng::StoreFile::CloseDefault();
        eng::DataFolder::SetPath(dataDir.path());
    }
    ~WarmRead() override {
        engine.reset();
        eng::StoreFile::CloseDefault();
        eng::DataFolder::SetPath({});
    }
};

TEST_F(WarmRead, ReadingStoredValuesEveryFrameAllocatesNothing) {
    eng::SaveStore& store = eng::SaveStore::Default();
    ASSERT_TRUE(store.Save("seatlimit", int32_t{30}));
    ASSERT_TRUE(store.Save("lastfuel", 40.0f));
    ASSERT_TRUE(store.Save("shdupgraded", true));
    ASSERT_TRUE(store.Save("lastposition", eng::Vector3(1.0f, 2.0f, 3.0f)));
    auto& reader = eng::GameObject::Create("passenger").AddComponent<SeatReader>();
    Advance(0.5);  // warm up: the "frames" row is made

    const long before = g_allocations.load();
    Advance(1.0);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(reader.seats, 31);
    EXPECT_EQ(reader.fuel, 40.0f);
    EXPECT_EQ(store.LoadInt("frames"), reader.frames);
}

}  // namespace
