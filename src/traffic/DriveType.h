#pragma once
// Which wheels a traffic car's motor drives.
#include <cstdint>

namespace game {

enum class DriveType : int32_t { RearWheelDrive = 0, FrontWheelDrive = 1, AllWheelDrive = 2 };

}  // namespace game
