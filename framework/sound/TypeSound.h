#pragma once

// The one-shot sounds of the game. The numbers are stored in configuration assets and scene objects.
enum class TypeSound {
    None = -1,
    Button = 0,
    OpenPopup = 1,
    ClosePopup = 2,
    PickItem = 3,
    ThrowItem = 4,
    PlayerJump = 5,
    CollectMoney = 6,
    Assemble = 7,
    Disassemble = 8,
    DoneQuest = 9,
    Notification = 10,
    DailyReward = 11,
};
