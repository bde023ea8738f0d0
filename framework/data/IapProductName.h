#pragma once

// The store products, saved by number in the purchase list.
enum class IapProductName { None = 0, NoAds = 1, Total = 2 };
