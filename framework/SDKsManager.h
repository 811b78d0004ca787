#pragma once
// Start-up entry points of the outside services. This game reports to an analytics service
// only: the social-network and attribution entry points are kept for games that use those
// services, and do nothing here.
namespace Brisk::SDKs {

class Manager {
public:
    // Starts every service this game uses: the analytics client.
    static void Initialize();

    static void InitializeAnalytics();
    static void InitializeSocialNetwork();
    static void InitializeAttribution();

    // This game runs no cross-promotion videos.
    static bool CallCrossPromoSuccesfully();
};

}  // namespace Brisk::SDKs
