// The engine's contracts: hook order, components coming and going mid-frame, peer lookup,
// resumable tasks, the main-thread queue and scene reloads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"

using platform::Component;
using platform::Engine;
using platform::GameObject;

namespace {

// Drives an engine by hand with small components made for the purpose, and checks what happens
// when. A test typically registers a scene builder, loads the scene, which creates its components,
// then steps frames, which start and run them. What ran is read back from a shared journal, a
// local log or the engine's own counters. Later tests cover time, signals, widgets, random numbers
// and web requests, with reloads cutting across several of them.
std::vector<std::string> journal;

// Writes each hook it receives to the journal as tag and hook name, so one list shows the order
// across several components.
struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void onCreate() override { journal.push_back(tag + ".create"); }
    void onStart() override { journal.push_back(tag + ".start"); }
    void onFrame() override { journal.push_back(tag + ".frame"); }
    void onAfterFrame() override { journal.push_back(tag + ".after"); }
    void onQuit() override { journal.push_back(tag + ".quit"); }
    const char* typeName() const override { return "Probe"; }
};

struct Other : Component {
    const char* typeName() const override { return "Other"; }
};

struct EngineTest : testing::Test {
    Engine engine;
    void SetUp() override {
        // The journal is a global shared by the tests, so entries of an earlier one would
        // otherwise show up here.
        journal.clear();
        engine.log().echo = false;
    }
    // `advance` only moves the clock and `frame` does the step. Tests that need several moves
    // before one frame call the two themselves.
    void frame(double dt = 0.1) {
        engine.advance(dt);
        engine.frame();
    }
};

TEST_F(EngineTest, CallsHooksInTheirOrder) {
    engine.registerScene("s", [](Engine&, GameObject& root) {
        auto& a = root.addChild("a");
        a.addComponent<Probe>("A");
        a.addChild("b").addComponent<Probe>("B");
    });
    engine.loadScene("s");
    EXPECT_EQ(journal, (std::vector<std::string>{"A.create", "B.create"}));
    frame();
    frame();
    engine.quit();
    // Each hook goes through the components, parent before child, before the next hook begins:
    // B.frame comes before A.after. Start runs once, ahead of the first frame step, so the second
    // frame adds only frame and after entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.create", "B.create", "A.start", "B.start", "A.frame",
                                                 "B.frame", "A.after", "B.after", "A.frame", "B.frame",
                                                 "A.after", "B.after", "A.quit", "B.quit"}));
}

// Adds or removes components from inside a frame step.
struct Spawner : Component {
    // Set by the scene builder; when null, nothing is removed.
    Component* victim = nullptr;
    // Without this flag every frame would add another Probe, and the second one would remove
    // `victim` again through a pointer to a component already gone.
    bool spawned = false;
    void onFrame() override {
        if (!spawned) {
            spawned = true;
            gameObject().addComponent<Probe>("New");
            if (victim) gameObject().removeComponent(*victim);
        }
    }
    const char* typeName() const override { return "Spawner"; }
};

TEST_F(EngineTest, AComponentAddedDuringAFrameStartsInTheNextAndARemovedOneStopsAtOnce) {
    engine.registerScene("s", [](Engine&, GameObject& root) {
        auto& o = root.addChild("o");
        auto& s = o.addComponent<Spawner>();
        s.victim = &o.addComponent<Probe>("Old");
    });
    engine.loadScene("s");
    journal.clear();
    frame();
    // "Old" was started before the spawner ran, then removed before its own frame step.
    EXPECT_EQ(journal, (std::vector<std::string>{"Old.start", "New.create"}));
    journal.clear();
    frame();
    // The new component gets its start, frame and after steps together in its first full frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"New.start", "New.frame", "New.after"}));
    EXPECT_EQ(engine.findComponent<Probe>()->tag, "New");
}

TEST_F(EngineTest, LooksPeersUpOnItsOwnObjectFirstThenChildrenAndFindsItself) {
    engine.registerScene("s", [](Engine&, GameObject& root) {
        auto& top = root.addChild("top");
        // The child's Probe is created before the one on `top`, so finding "onTop" below shows
        // that the own object wins over creation order.
        top.addChild("child").addComponent<Probe>("inChild");
        top.addComponent<Other>();
        top.addComponent<Probe>("onTop");
        root.addChild("sibling").addComponent<Probe>("elsewhere");
    });
    engine.loadScene("s");
    auto* other = engine.find("top")->findComponent<Other>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->peer<Probe>()->tag, "onTop");
    EXPECT_EQ(other->peer<Other>(), other);
    auto* inChild = engine.find("child")->findComponent<Probe>();
    EXPECT_EQ(inChild->peer<Probe>(), inChild);
    EXPECT_EQ(inChild->peer<Other>(), nullptr);  // parents and siblings are not searched
}

struct Tasker : Component {
    // Points at a log owned by the test. The builder sets it after `addComponent`, which is early
    // enough because it is first used from `onStart`, in the next frame.
    std::vector<std::string>* log = nullptr;
    platform::Task child(std::string name) {
        log->push_back(name + " begins");
        co_await platform::nextFrame();
        log->push_back(name + " ends");
    }
    platform::Task run() {
        log->push_back("first step");
        co_await platform::nextFrame();
        log->push_back("after one frame");
        // The nested task runs up to its own wait at once, and when it ends this one goes on in
        // the same frame, so nesting costs only the frames the child waits for.
        co_await child("nested");
        log->push_back("after nested");
    }
    void onStart() override { startTask(run()); }
    const char* typeName() const override { return "Tasker"; }
};

TEST_F(EngineTest, TasksRunTheirFirstStepAtOnceThenOneStepAFrame) {
    std::vector<std::string> log;
    engine.registerScene(
        "s", [&](Engine&, GameObject& root) { root.addChild("t").addComponent<Tasker>().log = &log; });
    engine.loadScene("s");
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first step"}));
    frame();
    // The second frame resumes `run` and goes straight on into the child's first step.
    EXPECT_EQ(log, (std::vector<std::string>{"first step", "after one frame", "nested begins"}));
    frame();
    // The third frame logs both "nested ends" and "after nested".
    EXPECT_EQ(log.back(), "after nested");
    EXPECT_EQ(engine.scheduler().waitingCount(), 0u);
}

TEST_F(EngineTest, AReloadEndsTasksAndRecreatesComponents) {
    std::vector<std::string> log;
    int builds = 0;
    engine.registerScene("s", [&](Engine&, GameObject& root) {
        ++builds;
        root.addChild("t").addComponent<Tasker>().log = &log;
    });
    engine.loadScene("s");
    frame();
    frame();  // the task now waits inside its nested child
    // The outer task and its child count as one waiting entry.
    ASSERT_EQ(engine.scheduler().waitingCount(), 1u);
    engine.loadScene("s");
    EXPECT_EQ(builds, 2);
    // Asked for between frames, the reload takes place inside the call, so its effects can be
    // checked without another frame.
    EXPECT_EQ(engine.scheduler().waitingCount(), 0u);
    log.clear();
    frame();  // the new component starts its own task; the old one never resumes
    EXPECT_EQ(log, (std::vector<std::string>{"first step"}));
}

TEST_F(EngineTest, AReloadAskedForDuringAFrameHappensAfterIt) {
    int builds = 0;
    struct Reloader : Component {
        // Asks on every frame step, but the test runs a single frame, so `builds` is 1 from the
        // first load plus 1 from this request.
        void onFrame() override { engine().loadScene("s"); }
        const char* typeName() const override { return "Reloader"; }
    };
    engine.registerScene("s", [&](Engine&, GameObject& root) {
        ++builds;
        root.addChild("r").addComponent<Reloader>();
        root.addChild("p").addComponent<Probe>("P");
    });
    engine.loadScene("s");
    journal.clear();
    frame();
    EXPECT_EQ(builds, 2);
    // P still gets its frame and after steps although the reload was asked for before them. The
    // last entry is the new scene's P, created but not yet started.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.start", "P.frame", "P.after", "P.create"}));
}

TEST_F(EngineTest, AFrameEndsWithItsWritesAndThoseOfTheReloadItAskedForFlushed) {
    // No language component or any other in the scene flushes: the engine does, after the reload.
    struct Writer : Component {
        void onCreate() override {
            // The store outlives the scene, so this counts the creations across reloads.
            engine().store().setInt("created", engine().store().getInt("created") + 1);
        }
        void onFrame() override {
            engine().store().setInt("framed", 1);
            // Only the first Writer asks for a reload; the second finds 2 here and stops the
            // chain.
            if (engine().store().getInt("created") == 1) engine().loadScene("s");
        }
        const char* typeName() const override { return "Writer"; }
    };
    engine.registerScene("s", [](Engine&, GameObject& root) { root.addChild("w").addComponent<Writer>(); });
    engine.loadScene("s");
    auto& store = engine.store();
    frame();
    // The 2 was written during the reload, so the flush checked next has to come after that write.
    EXPECT_EQ(store.getInt("created"), 2);
    EXPECT_FALSE(store.hasUnflushedChanges());

    // A click's writes wait for the frame after it.
    auto& b = engine.root().addChild("b").setWidget<platform::Button>();
    b.addListener([&store] { store.setInt("clicked", 1); });
    engine.click(b);
    EXPECT_TRUE(store.hasUnflushedChanges());
    frame();
    EXPECT_FALSE(store.hasUnflushedChanges());
}

TEST_F(EngineTest, WorkPostedFromAnotherThreadRunsAtTheNextFrameInOrder) {
    engine.registerScene("s", [](Engine&, GameObject&) {});
    engine.loadScene("s");
    std::vector<int> seen;
    std::thread worker([&] {
        // `i` is captured by value, as the work runs long after the loop has moved on. `seen`
        // needs no lock, because only the thread calling `frame()` touches it.
        for (int i = 0; i < 3; ++i) engine.mainThread().post([&seen, i] { seen.push_back(i); });
    });
    // Joining first makes sure the three posts are queued, so the empty list shows that posting
    // runs nothing by itself.
    worker.join();
    EXPECT_TRUE(seen.empty());
    frame();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(EngineTest, FrameTimeCoversTheGapScaledAndCappedWhileRealTimeIsNot) {
    struct Case {
        const char* name;
        float scale;
        std::vector<double> steps;  // real time moved on before the frame, with no frame between
        float frameTime;
    };
    // The cap applies after scaling: 0.25 s at scale 4 is 1 s and is cut to a third, though 0.25
    // alone would pass. Unscaled steps add up, 0.125 + 0.0625 = 0.1875.
    const Case cases[] = {
        {"paused", 0, {0.5}, 0},
        {"fast", 2, {0.125}, 0.25f},
        {"a short wait, then a frame", 1, {0.125, 0.0625}, 0.1875f},
        {"a long wait is a third of a second", 1, {1.0, 1.0 / 60}, 1.0f / 3},
        {"a long frame is too", 4, {0.25}, 1.0f / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine and its real time keeps growing, so each measures from its
        // own starting point.
        const float realBefore = engine.time().realtimeSinceStartup;
        engine.time().timeScale = c.scale;
        double moved = 0;
        for (double step : c.steps) {
            engine.advance(step);
            moved += step;
        }
        engine.frame();
        EXPECT_FLOAT_EQ(engine.time().deltaTime, c.frameTime);
        EXPECT_FLOAT_EQ(engine.time().realtimeSinceStartup - realBefore, static_cast<float>(moved));
    }
}

// A component that keeps each frame's real-time delta.
struct DeltaRecorder : platform::Component {
    // One entry per frame step, so its length also tells how many frames the component took part
    // in.
    std::vector<float> deltas;
    void onFrame() override { deltas.push_back(realDeltaTime()); }
    const char* typeName() const override { return "DeltaRecorder"; }
};

TEST_F(EngineTest, TheRealTimeDeltaIsSinceTheLastFrameStepOrTheSetUpAndNeverCapped) {
    auto& early = engine.root().addComponent<DeltaRecorder>();
    engine.advance(0.25);
    engine.frame();  // set up and first step in the same frame: nothing yet
    engine.time().timeScale = 0;
    engine.advance(0.5);
    engine.frame();  // paused: real time still passes
    engine.time().timeScale = 1;
    // Added before the 2.5 s pass, yet its first delta is 0: set-up is counted from the frame that
    // performs it, not from this call.
    auto& late = engine.root().addComponent<DeltaRecorder>();
    engine.advance(2.0);
    engine.advance(0.5);
    engine.frame();  // a gap of 2.5 s, not capped as frame time is
    // The steps used are exact in binary, so the floats can be compared for equality.
    EXPECT_EQ(early.deltas, (std::vector<float>{0, 0.5f, 2.5f}));
    EXPECT_EQ(late.deltas, (std::vector<float>{0}));
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0f / 3);
}

// ---------------------------------------------------------------- signals

struct Told {
    int n = 0;
};

// Hears Told and notes it under its tag; `alsoSubscribe` adds a second listener while hearing.
struct Listener : Component {
    std::string tag;
    bool alsoSubscribe = false;
    explicit Listener(std::string t, bool more = false) : tag(std::move(t)), alsoSubscribe(more) {}
    void onCreate() override {
        // Passing `*this` ties the subscription to the component's life, which matters because the
        // callback captures `this`.
        engine().signal<Told>().subscribe(*this, [this](const Told& t) {
            journal.push_back(tag + std::to_string(t.n));
            if (alsoSubscribe) {
                // Cleared first, so later signals do not add one more listener each time.
                alsoSubscribe = false;
                engine().signal<Told>().subscribe(
                    *this, [this](const Told& u) { journal.push_back(tag + "+" + std::to_string(u.n)); });
            }
        });
    }
    const char* typeName() const override { return "Listener"; }
};

TEST_F(EngineTest, ASignalTellsItsListenersAtOnceInTheOrderTheySubscribed) {
    engine.registerScene("s", [](Engine&, GameObject& root) {
        // A is created before B and so subscribes first.
        root.addComponent<Listener>("A", true);
        root.addChild("b").addComponent<Listener>("B");
    });
    engine.loadScene("s");
    engine.signal<Told>().emit({1});
    EXPECT_EQ(journal, (std::vector<std::string>{"A1", "B1"})) << "one subscribed while told hears the next";
    engine.signal<Told>().emit({2});
    // A's extra listener joined after B, so it is told last, and it has missed the first signal.
    EXPECT_EQ(journal, (std::vector<std::string>{"A1", "B1", "A2", "B2", "A+2"}));
}

TEST_F(EngineTest, AListenerDiesWithItsComponentAndAReloadLeavesOnlyTheNewOnes) {
    engine.registerScene("s", [](Engine&, GameObject& root) {
        root.addComponent<Listener>("A");
        root.addComponent<Listener>("B");
    });
    engine.loadScene("s");
    frame();
    // The search returns the first match, here A, which is why B is the one left afterwards.
    auto* a = engine.findComponent<Listener>();
    engine.signal<Told>().emit({1});
    // Removed, it hears nothing more.
    a->gameObject().removeComponent(*a);
    engine.signal<Told>().emit({2});
    EXPECT_EQ(journal, (std::vector<std::string>{"A1", "B1", "B2"}));
    EXPECT_EQ(engine.signal<Told>().listenerCount(), 1u);

    // Two reloads in a row, with no frame between, must still leave two listeners rather than pile
    // up old ones.
    engine.loadScene("s");
    engine.loadScene("s");
    journal.clear();
    engine.signal<Told>().emit({3});
    EXPECT_EQ(journal, (std::vector<std::string>{"A3", "B3"}));
    EXPECT_EQ(engine.signal<Told>().listenerCount(), 2u);
}

TEST(Widgets, SliderKeepsItsValueInsideItsRange) {
    platform::Slider s;
    s.setMax(100);
    const struct {
        float min, max, value, expected;
    } cases[] = {
        {0, 100, 50, 50}, {0, 100, 150, 100}, {0, 100, -5, 0}, {-25, 150, 112.4f, 112.4f}, {0, 100, 100, 100},
    };
    for (const auto& c : cases) {
        // The range is opened wide first so that the last row's ends cannot clamp the new value.
        // Otherwise 112.4 would be cut to 100 by the 0..100 left from the row before and stay
        // there. Setting the real ends afterwards then does the clamping under test.
        s.setMin(-1e9f);
        s.setMax(1e9f);
        s.setValue(c.value);
        s.setMin(c.min);
        s.setMax(c.max);
        EXPECT_EQ(s.value(), c.expected) << c.min << ".." << c.max << " value " << c.value;
    }
    // An inverted range: below min reads min, anything else max.
    s.setMin(10);
    s.setMax(5);
    s.setValue(2);
    EXPECT_EQ(s.value(), 10);
    s.setValue(12);
    EXPECT_EQ(s.value(), 5);
    s.setMin(0);
    s.setMax(100);
    s.setValue(100);
    s.setMax(60);  // moving an end re-clamps
    EXPECT_EQ(s.value(), 60);
}

TEST(Widgets, AListenerAddedDuringAClickWaitsForTheNextClick) {
    platform::Button b;
    int late = 0;
    // Each click adds another listener, but the one added by the second click has not run yet, so
    // `late` is 1 and not 2.
    b.addListener([&] { b.addListener([&] { ++late; }); });
    b.click();
    EXPECT_EQ(late, 0);
    b.click();
    EXPECT_EQ(late, 1);
}

TEST(RandomSource, StaysInItsRangeAndReturnsLoWhenEmpty) {
    platform::Random r(7);
    EXPECT_EQ(r.range(0, 0), 0);
    EXPECT_EQ(r.range(5, 5), 5);
    // An upper end below the lower one counts as empty too, so the result is 3.
    EXPECT_EQ(r.range(3, -2), 3);
    std::vector<int> hits(3);
    for (int i = 0; i < 3000; ++i) {
        const int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        // The upper end is exclusive; `hits` has three slots and relies on it.
        ASSERT_LT(v, 3);
        ++hits[v];
    }
    // An even spread puts about 1000 of the 3000 draws in each slot, so 800 leaves room for
    // chance. The fixed seed keeps the outcome the same from run to run.
    for (int h : hits) EXPECT_GT(h, 800);
    platform::Random a(42), b(42);
    // Equal seeds give equal sequences.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace

namespace {

TEST_F(EngineTest, AReloadAskedForByAClickWaitsUntilTheClickIsOver) {
    int builds = 0;
    engine.registerScene("s", [&](Engine& e, GameObject& root) {
        ++builds;
        auto& b = root.addChild("b").setWidget<platform::Button>();
        // Registered first, so the request is already made when the second listener checks
        // `builds`.
        b.addListener([&e] { e.loadScene("s"); });
        b.addListener([&builds] { EXPECT_EQ(builds, 1); });  // still the old scene here
    });
    engine.loadScene("s");
    engine.click(*engine.find("b")->widgetAs<platform::Button>());
    // No frame is stepped here: the reload is done by the time `click` returns.
    EXPECT_EQ(builds, 2);
    ASSERT_NE(engine.find("b"), nullptr);
}

}  // namespace

namespace {

// A client that answers only when the test says so.
struct LateClient : platform::HttpClient {
    // Answered callbacks stay in the list, so the second request is at index 1.
    std::vector<std::function<void(platform::HttpResponse)>> waiting;
    void get(const std::string&, std::function<void(platform::HttpResponse)> done) override {
        waiting.push_back(std::move(done));
    }
};

struct Fetcher : Component {
    // Points at the test's variable, set by the builder before the task starts. It stays empty
    // until a reply arrives.
    std::optional<std::string>* body = nullptr;
    platform::Task fetch() { *body = co_await engine().httpGet("http://127.0.0.1/x"); }
    void onStart() override { startTask(fetch()); }
    const char* typeName() const override { return "Fetcher"; }
};

TEST(EngineWebRequests, AReplyResumesItsTaskNextFrameAndOneAfterTheEngineIsGoneIsDropped) {
    // The client and `body` are declared outside the block, so they outlive the engine and the
    // late reply can still be delivered.
    auto client = std::make_shared<LateClient>();
    std::optional<std::string> body;
    {
        platform::EngineServices services;
        services.http = client;
        services.network = std::make_shared<platform::NoNetwork>();
        Engine engine(std::move(services));
        engine.registerScene(
            "s", [&](Engine&, GameObject& root) { root.addChild("f").addComponent<Fetcher>().body = &body; });
        engine.loadScene("s");
        // Starting the component runs its task up to the request, so `get` has been called once
        // this frame ends.
        engine.frame();
        ASSERT_EQ(client->waiting.size(), 1u);
        client->waiting[0](platform::HttpResponse{true, 200, "hello", {}});
        // The reply is only noted when it comes in; the task resumes inside the next frame.
        EXPECT_FALSE(body);
        engine.frame();
        EXPECT_EQ(body, "hello");
        EXPECT_EQ(engine.takeHttpRecords().size(), 1u);
        // The new scene has a new Fetcher, which sends its own request when it starts.
        engine.loadScene("s");
        engine.frame();  // a second request, still out when the game quits
        ASSERT_EQ(client->waiting.size(), 2u);
    }
    // The engine and the waiting task are gone by now, so this call must reach neither, and `body`
    // keeps the first reply.
    client->waiting[1](platform::HttpResponse{true, 200, "late", {}});
    EXPECT_EQ(body, "hello");
}

}  // namespace
