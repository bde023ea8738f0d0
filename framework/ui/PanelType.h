#pragma once

// The kind of a panel, which decides its layer and the bookkeeping it joins.
enum class PanelType { None = 0, Screen = 1, Popup = 2, Notification = 3, Loading = 4 };
