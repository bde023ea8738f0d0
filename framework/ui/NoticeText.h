/*
 * Keeps the toast wording in one place as inline constants, so the header can be included by many
 * sources without duplicate definitions.
 */
#pragma once

// The fixed texts of the game's toasts, all shown for NoticeText::Seconds.
namespace NoticeText {
inline constexpr float Seconds = 3.0f;
inline constexpr const char* NoRewardVideo = "No reward video available! Try again later.";
inline constexpr const char* PurchasedSuccessfully = "Purchased Successfully!";
inline constexpr const char* NotEnoughMoney = "Not enough money!";
// Differs from NotEnoughMoney by the missing exclamation mark, so swapping one constant for the
// other changes what the player reads.
inline constexpr const char* ShopNotEnoughMoney = "Not enough money";
inline constexpr const char* BuySuccess = "Buy Success <3";
inline constexpr const char* BoneAlreadyCollected = "You have already collected this bone.";
inline constexpr const char* CantShapeshift = "Can't shapeshifting right now!";
inline constexpr const char* CantUseNow = "Can't use now!";
inline constexpr const char* CantPee = "Can't pee right now!";
inline constexpr const char* AimAtGround = "Aim at the ground to use!";
inline constexpr const char* TargetNotFound = "Target not found";
inline constexpr const char* IsCoolingDown = "Is cooling down!";
inline constexpr const char* CouldntFindTarget = "Couldn't find target!";
inline constexpr const char* ThanksForFeedback = "Thank you for your feedback!";
}  // namespace NoticeText
