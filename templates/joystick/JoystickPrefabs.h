#pragma once
// The joystick template's prefabs: "JoystickBody", the pushed body (a rigid capsule with a
// PlayerController reading the "PlayerJoystick" slot and publishing to "PlayerPosition"), and
// "JoystickCamera", the follow rig (GameCamera on hor, then vert, then the camera on parent).
namespace Brisk::JoystickPrefabs {

inline constexpr const char* kBody = "JoystickBody";
inline constexpr const char* kCamera = "JoystickCamera";
// Names of the shared value slots the body and the scene's virtual joystick meet in.
inline constexpr const char* kJoystickSlot = "PlayerJoystick";
inline constexpr const char* kPositionSlot = "PlayerPosition";

void Register();

}  // namespace Brisk::JoystickPrefabs
