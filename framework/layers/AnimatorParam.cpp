/*
 * Fills each parameter key once by hashing a string identical to the field's own name. The
 * definitions live here and not in the header, so code that includes the header shares one set of
 * values and no string is hashed again at use. Within this file they are filled from top to
 * bottom, but C++ gives no such order between files: another file's static initialiser must not
 * count on finding them ready.
 */
#include "framework/layers/AnimatorParam.h"

#include "engine/anim/Animator.h"

// The hash is a pure function of the name, so these may be filled during static start-up.
const int AnimatorParam::IsMoving = engine::Animator::StringToHash("IsMoving");
const int AnimatorParam::IsRiding = engine::Animator::StringToHash("IsRiding");
const int AnimatorParam::IsPlayZipline = engine::Animator::StringToHash("IsPlayZipline");
const int AnimatorParam::PickRightHand = engine::Animator::StringToHash("PickRightHand");
// The string, not the C++ name, decides the key, so a changed spelling or letter case here yields
// a different parameter.
const int AnimatorParam::PickRightHandLoose = engine::Animator::StringToHash("PickRightHandLoose");
const int AnimatorParam::PickRightHandTight = engine::Animator::StringToHash("PickRightHandTight");
const int AnimatorParam::HandPickIndex = engine::Animator::StringToHash("HandPickIndex");
const int AnimatorParam::PickTwoHand = engine::Animator::StringToHash("PickTwoHand");
const int AnimatorParam::Release = engine::Animator::StringToHash("Release");
const int AnimatorParam::Appear = engine::Animator::StringToHash("Appear");
const int AnimatorParam::IdleIndex = engine::Animator::StringToHash("IdleIndex");
const int AnimatorParam::Hit = engine::Animator::StringToHash("Hit");
const int AnimatorParam::MoveValue = engine::Animator::StringToHash("MoveValue");
const int AnimatorParam::Running = engine::Animator::StringToHash("Running");
const int AnimatorParam::Shiny = engine::Animator::StringToHash("Shiny");
const int AnimatorParam::Jump = engine::Animator::StringToHash("Jump");
const int AnimatorParam::IdleMode = engine::Animator::StringToHash("IdleMode");
const int AnimatorParam::MoveMode = engine::Animator::StringToHash("MoveMode");
const int AnimatorParam::Open = engine::Animator::StringToHash("Open");
const int AnimatorParam::Close = engine::Animator::StringToHash("Close");
