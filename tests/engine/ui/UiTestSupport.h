#pragma once
// Shared set-up of the interface tests: a world on the manual clock with a scripted touch
// source and one canvas, widgets placed by canvas rect, fingers moved in canvas units, and a
// recorder of the pointer events that reach a component.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/ui/UI.h"

namespace UiTest {

using namespace Engine;
using namespace Engine::UI;

// Writes "down A", "click A", "begin B" ... for the events its object receives.
class PressRecorder : public Behaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

protected:
    void Note(const char* what) {
        if (log) log->push_back(std::string(what) + " " + gameObject()->name);
    }
};

class DragRecorder : public Behaviour,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(std::string(what) + " " + gameObject()->name);
    }
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Canvas2D::EndFrame();
        Canvas2D::SetCanvasSize({0, 0});
        auto source = std::make_unique<TouchScript>();
        touches = source.get();
        TouchInput::Install(world, std::move(source));
        canvas = Canvas::Create("Canvas");
    }
    void TearDown() override {
        Screen::Reset();
        Canvas2D::EndFrame();
    }

    // A widget with an Image (a raycast target) covering `r` (canvas units) of its parent.
    static RectTransform* Box(const std::string& name, Component* parent, const Rect& r,
                              Color color = Color::white()) {
        RectTransform* rt = Place(RectTransform::Create(name, parent), r);
        rt->gameObject()->AddComponent<Image>()->color = color;
        return rt;
    }
    // Fixed size from the parent's lower-left corner.
    static RectTransform* Place(RectTransform* rt, const Rect& r) {
        rt->PlaceAt({0, 0}, r.position(), r.size());
        return rt;
    }
    template <class T>
    T* AddRecorder(RectTransform* rt) {
        auto* r = rt->gameObject()->AddComponent<T>();
        r->log = &log;
        return r;
    }

    // Fingers, in canvas units; each call plays one frame.
    void Down(const Vector2& at, int finger = 0) {
        touches->Down(finger, Canvas::CanvasToScreenPoint(at));
        world.Step();
    }
    void MoveTo(const Vector2& at, int finger = 0) {
        touches->Move(finger, Canvas::CanvasToScreenPoint(at));
        world.Step();
    }
    void Up(const Vector2& at, int finger = 0) {
        touches->Up(finger, Canvas::CanvasToScreenPoint(at));
        world.Step();
    }
    void Tap(const Vector2& at, int finger = 0) {
        Down(at, finger);
        Up(at, finger);
    }
    // Down at `from`, `steps` moves to `to`, up there.
    void Drag(const Vector2& from, const Vector2& to, int steps = 5, int finger = 0) {
        Down(from, finger);
        for (int i = 1; i <= steps; ++i)
            MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)),
                   finger);
        Up(to, finger);
    }
    EventSystem& events() { return *EventSystem::current(); }

    World world;
    TouchScript* touches = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

// Records how many times an event was raised and with what.
template <class T, class Arg = T>
struct ValueLog {
    std::vector<T> values;
    void On(Arg v) { values.push_back(v); }
};

struct ClickCounter {
    int clicks = 0;
    void On() { ++clicks; }
};

#define REQUIRE_FONT()                              \
    if (!Engine::Font::Default())                   \
    GTEST_SKIP() << "DejaVu Sans is not installed " \
                    "(fonts-dejavu-core)"

}  // namespace UiTest
