/*
 * Turns fixed layer names into numbers by asking the engine's layer table, with one small function
 * per layer and no stored result. The strings must match the project's table exactly, spaces
 * included. A result of -1 means the name is absent, so check for it before using the number as a
 * shift count in a mask.
 */
#include "framework/layers/Layer.h"

#include "engine/core/LayerMask.h"

// Looked up on each use: the table is the running project's, read when the engine starts.
int Layer::FPV() {
    return engine::LayerMask::NameToLayer("FPV");
}
int Layer::IgnoreRaycast() {
    return engine::LayerMask::NameToLayer("Ignore Raycast");
}
int Layer::Player() {
    return engine::LayerMask::NameToLayer("Player");
}
int Layer::Interactable() {
    return engine::LayerMask::NameToLayer("Interactable");
}
int Layer::Default() {
    return engine::LayerMask::NameToLayer("Default");
}
int Layer::Sand() {
    return engine::LayerMask::NameToLayer("Sand");
}
int Layer::Preview() {
    return engine::LayerMask::NameToLayer("Preview");
}
int Layer::VisibleInsideMask() {
    return engine::LayerMask::NameToLayer("Visible Inside Mask");
}
int Layer::VisibleOutsideMask() {
    return engine::LayerMask::NameToLayer("Visible Outside Mask");
}
int Layer::Ragdoll() {
    return engine::LayerMask::NameToLayer("Ragdoll");
}
int Layer::Hittable() {
    return engine::LayerMask::NameToLayer("Hittable");
}
