#pragma once
// The top HUD ("HUDHigh"): the player's progress through the level or the world, and two
// optional touch controls. Two progression views, at most one shown:
//   bar    a fill 0..1 with a player-head icon sliding between two end points, and either the
//          current and next level numbers or the world label;
//   steps  one pin per level of the current world (finished ones filled, the current one
//          marked, bonus and boss levels flagged), the world label, and the pictures of the
//          current and next world.
// Each showing builds the view the catalogue asks for on the start screen; each game start
// builds the one it asks for during play. The controls: a virtual stick that the runner and
// humanoid players move from touch events (normalised screen positions), and twin joysticks
// for first-person play.
#include <map>
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/GameSettings.h"
#include "framework/LevelSettings.h"
#include "ui/LevelProgressionStep.h"
#include "ui/ProgressionHUD.h"
#include "ui/StickTutoAnimation.h"

namespace Brisk {

class ScreenHUDHigh : public ProgressionHUD {
public:
    // Text id of the world label, a format with {0} for the world number.
    static constexpr int worldTextId = 74;

    struct ProgressionBar {
        Engine::Ref<Engine::GameObject> progressBar;  // root of the view
        Engine::Ref<Engine::UI::Text> currentLevel;
        Engine::Ref<Engine::UI::Text> nextLevel;
        Engine::Ref<Engine::UI::Text> worldText;
        Engine::Ref<Engine::UI::Image> progressBarImage;  // filled, 0..1
        Engine::Ref<Engine::UI::Image> playerHeadImage;
        // The icon's pivot sits on startTransform's pivot at 0 and on endTransform's at 1.
        Engine::Ref<Engine::UI::RectTransform> startTransform;
        Engine::Ref<Engine::UI::RectTransform> endTransform;

        // Shows the view at fill 0 with the level numbers, or with the world label when the
        // catalogue walks worlds.
        void Init();
        // Fill and icon at `_progression`, held within 0..1; the end points are read anew.
        void SetProgression(float _progression);
        void Disable();
    };

    struct ProgressionSteps {
        static constexpr float stepSpacing = 70;  // canvas units between pins

        Engine::Ref<Engine::GameObject> progressStep;  // root of the view
        Engine::Ref<Engine::UI::Image> currentEnvironmentImage;
        Engine::Ref<Engine::UI::Image> nextEnvironmentImage;
        Engine::Ref<Engine::UI::Text> worldText;
        Engine::Ref<Engine::UI::RectTransform> lineTransform;  // its width follows the steps
        std::vector<Engine::Ref<LevelProgressionStep>> stepLevelList;  // the display capacity
        Engine::Ref<LevelProgressionStep> currentStep;  // set by Init; none before the first
        // Pictures the game draws itself, by the names the catalogue's worldEnvironmentSprites
        // use. A name not found here is read as an image file under the content folder (once;
        // a file that cannot be read leaves the picture as it was).
        std::map<std::string, Engine::UI::Sprite> environmentPictures;

        // Lays the current world out on the pins (see the steps view above).
        void Init();
        void Disable();

    private:
        // The picture for a catalogue name; empty when there is none.
        Engine::UI::Sprite EnvironmentPicture(const std::string& name);
        static void ShowPicture(const Engine::Ref<Engine::UI::Image>& image,
                                const Engine::UI::Sprite& picture);
    };

    struct VirtualStick {
        static constexpr float idleAlpha = 0.5f;
        static constexpr float heldAlpha = 1.0f;
        // Where the stick rests, as a normalised screen position.
        static constexpr Engine::Vector2 restPoint{0.5f, 0.275f};

        Engine::Ref<Engine::GameObject> virtualStick;  // root
        // The base, anchored at the canvas's lower-left corner; its width is its diameter.
        Engine::Ref<Engine::UI::RectTransform> virtualStickTransform;
        Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
        Engine::Ref<Engine::UI::RectTransform> stickTransform;  // knob, from the base centre
        Engine::Ref<StickTutoAnimation> animator;
        Engine::Ref<Engine::GameObject> handTuto;

        // Idle at rest; with the tutorial, full opacity with the animated hand.
        void Init(bool _showTuto);
        void ShowVirtualStick(bool _show);
        // Ends the tutorial and leaves the idle stick.
        void DisableAnimator();
        // Positions are normalised screen positions (0..1, origin lower left).
        void ActiveStick(Engine::Vector2 _position);
        void MoveStick(Engine::Vector2 _position);
        void InactiveStick();

        // A normalised screen position in canvas units (the canvas is 1920 units high).
        static Engine::Vector2 ToCanvas(Engine::Vector2 _position);
    };

    struct FpsTwinSticks {
        Engine::Ref<Engine::GameObject> fpsTwinSticksParent;
        Engine::Ref<Engine::UI::Joystick> joystickL;
        Engine::Ref<Engine::UI::Joystick> joystickR;

        void EnableTwinSticks(bool _enable);
    };

    // Authored.
    GameSettings gameSettings;
    ProgressionBar progressionBar;
    ProgressionSteps progressionSteps;
    VirtualStick virtualStick;
    FpsTwinSticks fpsTwinSticks;

    // Shows or hides the screen; a showing builds the start-screen view and resets the
    // controls to the game settings.
    void ShowScreen(bool _b) override;
    void SetProgression(float _progression);
    // The current pin shown as finished; nothing before the steps view was first built.
    void SetCompleteCurrentStep() override;

    void ShowVirtualStick(bool _show);
    void ActiveVirtualStick(Engine::Vector2 _position);
    void MoveVirtualStick(Engine::Vector2 _position);
    void InactiveVirtualStick();
    void EnableTwinSticks(bool _enable);

    void GameManager_OnGameStart();

    void Start() override;
    void OnDestroy() override;

private:
    void ChooseProgressionView(LevelProgressionType type);
    bool StickTutorial() const;
};

}  // namespace Brisk
