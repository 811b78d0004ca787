// Multicast events at the edges: a raise keeps walking its own snapshot whatever its handlers
// do to the list (remove others or themselves, add, clear), and Clear, count and Contains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

using namespace Engine;

namespace {

// Appends its id and the raised value to a log it shares with the other handlers, so the log holds
// the exact call order. It does not own that log, which must outlive it. OnOther writes a
// different tag, so two methods on one target can be told apart.
struct Listener {
    std::vector<std::string>* log;
    std::string id;
    void OnPing(int v) { log->push_back(id + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(id + "/other:" + std::to_string(v)); }
};

// The first handler of a raise, which edits the list it is being raised from.
struct Editor {
    enum class Edit { RemoveLaterThenAdd, RemoveItselfThenAdd, Clear, ClearThenAdd, AddMany };
    Event<int>* ev = nullptr;
    std::vector<std::string>* log = nullptr;
    Edit edit = Edit::Clear;
    Listener* later = nullptr;  // listed after the editor
    Listener* added = nullptr;  // not listed yet
    bool done = false;          // edits on the first raise only

    void OnPing(int v) {
        log->push_back("editor:" + std::to_string(v));
        if (done) return;
        // Set before the edit, so the list is changed during one raise only and the second raise
        // shows what that single edit left behind.
        done = true;
        switch (edit) {
            case Edit::RemoveLaterThenAdd:
                ev->Remove(later, &Listener::OnPing);
                ev->Add(added, &Listener::OnPing);
                break;
            case Edit::RemoveItselfThenAdd:
                // Takes out the handler that is running at this moment; b and c, listed after it,
                // must still get the current value.
                ev->Remove(this, &Editor::OnPing);
                ev->Add(added, &Listener::OnPing);
                break;
            case Edit::Clear:
                ev->Clear();
                break;
            case Edit::ClearThenAdd:
                ev->Clear();
                ev->Add(added, &Listener::OnPing);
                break;
            case Edit::AddMany:
                // Duplicates are kept, so twenty adds of one handler must give twenty calls in the
                // next raise and none in this one.
                for (int i = 0; i < 20; ++i) ev->Add(added, &Listener::OnPing);
                break;
        }
    }
};

}  // namespace

// Raise(1) triggers the edit and must still reach editor, b and c in all five cases. Raise(2) then
// shows the edited list: survivors in their old order, additions at the end. Removing b and adding
// one turns editor, b, c into editor, c, new.
TEST(EventEdgeTest, ARaiseWalksItsSnapshotWhateverItsHandlersDoToTheList) {
    using Edit = Editor::Edit;
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        Edit edit;
        Log first, second;
    } cases[] = {
        {"remove a later handler, then add one",
         Edit::RemoveLaterThenAdd,
         {"editor:1", "b:1", "c:1"},
         {"editor:2", "c:2", "new:2"}},
        {"remove itself, then add one",
         Edit::RemoveItselfThenAdd,
         {"editor:1", "b:1", "c:1"},
         {"b:2", "c:2", "new:2"}},
        {"clear", Edit::Clear, {"editor:1", "b:1", "c:1"}, {}},
        {"clear, then add one", Edit::ClearThenAdd, {"editor:1", "b:1", "c:1"}, {"new:2"}},
        {"add many",
         Edit::AddMany,
         {"editor:1", "b:1", "c:1"},
         [] {
             Log l{"editor:2", "b:2", "c:2"};
             for (int i = 0; i < 20; ++i) l.push_back("new:2");
             return l;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Event<int> ev;
        Listener b{&log, "b"}, cc{&log, "c"}, added{&log, "new"};
        Editor editor{&ev, &log, c.edit, &b, &added};
        // The editor goes first, so its edit happens while b and c are still waiting for their
        // call.
        ev.Add(&editor, &Editor::OnPing);
        ev.Add(&b, &Listener::OnPing);
        ev.Add(&cc, &Listener::OnPing);
        ev.Raise(1);
        EXPECT_EQ(log, c.first);
        log.clear();
        ev.Raise(2);
        EXPECT_EQ(log, c.second);
    }
}

TEST(EventEdgeTest, CountContainsAndClear) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> ev;
    EXPECT_EQ(ev.count(), 0u);
    EXPECT_FALSE(ev.Contains(&a, &Listener::OnPing));

    ev.Add(&a, &Listener::OnPing);
    // The same target and method a second time is a separate entry: two for a plus one for b make
    // 3.
    ev.Add(&a, &Listener::OnPing);
    ev.Add(&b, &Listener::OnOther);
    EXPECT_EQ(ev.count(), 3u) << "a duplicate counts once per occurrence";
    // Both the target and the method must match.
    struct Probe {
        Listener* target;
        void (Listener::*method)(int);
        bool listed;
    } probes[] = {
        {&a, &Listener::OnPing, true},
        {&a, &Listener::OnOther, false},
        {&b, &Listener::OnOther, true},
        {&b, &Listener::OnPing, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(ev.Contains(p.target, p.method), p.listed) << p.target->id;

    // Each Remove takes off one occurrence: the count goes from 3 to 2, then to 1, and the third
    // call finds no match and leaves b's entry alone.
    ev.Remove(&a, &Listener::OnPing);
    EXPECT_EQ(ev.count(), 2u);
    EXPECT_TRUE(ev.Contains(&a, &Listener::OnPing)) << "one occurrence is left";
    ev.Remove(&a, &Listener::OnPing);
    EXPECT_FALSE(ev.Contains(&a, &Listener::OnPing));
    ev.Remove(&a, &Listener::OnPing);  // nothing left to remove
    EXPECT_EQ(ev.count(), 1u);

    ev.Clear();
    EXPECT_EQ(ev.count(), 0u);
    EXPECT_FALSE(ev.Contains(&b, &Listener::OnOther));
    // The empty log proves that Clear dropped the handlers themselves, not just the count.
    ev.Raise(1);
    EXPECT_TRUE(log.empty());
    ev.Clear();  // clearing an empty event is harmless

    // A cleared event takes handlers again.
    ev.Add(&b, &Listener::OnPing);
    EXPECT_EQ(ev.count(), 1u);
    ev.Raise(2);
    EXPECT_EQ(log, std::vector<std::string>{"b:2"});
}
