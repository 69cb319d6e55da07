#pragma once
// Settings of a realtime multiplayer connection. The game has no such connection yet, so nothing reads
// them; they are kept so the settings asset has its shape ready.
#include "engine/core/Json.h"

namespace Core::Photon {

struct PhotonData {
    bool IsAutoReconnect = true;
    bool IsAutoConnectVoice = false;
    float TimeLiveInBackGround = 60.0f;  // seconds
};
VANTOR_JSON(PhotonData, IsAutoReconnect, IsAutoConnectVoice, TimeLiveInBackGround)

// Keys of the player's and the room's custom properties on that connection.
enum class PlayerProperties { PlayerSkinInfo = 0 };
enum class RoomProperties { Level = 0 };

}  // namespace Core::Photon
