#pragma once

// The layer numbers the code needs, by their names in the project's layer table (-1 when missing).
class Layer {
public:
    static int FPV();
    static int IgnoreRaycast();
    static int Player();
    static int Interactable();
    static int Default();
    static int Sand();
    static int Preview();
    static int VisibleInsideMask();
    static int VisibleOutsideMask();
    static int Ragdoll();
    static int Hittable();
};
