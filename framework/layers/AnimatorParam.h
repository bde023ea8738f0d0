#pragma once

// The animator parameters the code sets, as the animator's hashes of their names (the names are the
// field names).
class AnimatorParam {
public:
    static const int IsMoving;
    static const int IsRiding;
    static const int IsPlayZipline;
    static const int PickRightHand;
    static const int PickRightHandLoose;
    static const int PickRightHandTight;
    static const int HandPickIndex;
    static const int PickTwoHand;
    static const int Release;
    static const int Appear;
    static const int IdleIndex;
    static const int Hit;
    static const int MoveValue;
    static const int Running;
    static const int Shiny;
    static const int Jump;
    static const int IdleMode;
    static const int MoveMode;
    static const int Open;
    static const int Close;
};
