// The game's whole start-up in one table: every boot step with its order, the order before which a
// background step is awaited, and whether its failure stops the boot. The runner sorts by order, puts
// awaits before the in-line steps of the same order, then breaks ties by the class name.

#include "core/boot/ChallengeProgressResetBootStep.h"
#include "core/boot/EnterFirstSceneBootStep.h"
#include "core/boot/LoadingOverlayBootStep.h"
#include "core/boot/LocalizationLocaleBootStep.h"
#include "core/data/GameDataBootStep.h"
#include "framework/boot/BootStepRegistry.h"
#include "online/boot/LeaderboardDeviceIdentityBootStep.h"
#include "online/boot/ServerTimeBootStep.h"
#include "root/boot/CloudSaveBootStep.h"
#include "root/boot/PlayerBootStep.h"
#include "services/boot/AchievementBootStep.h"
#include "services/boot/AdEntitlementBootStep.h"
#include "services/boot/AdMediationBootStep.h"
#include "services/boot/AnalyticsEventBootStep.h"
#include "services/boot/AnalyticsServiceBootStep.h"
#include "services/boot/AttributionBootStep.h"
#include "services/boot/ForceUpdateBootStep.h"
#include "services/boot/MobileBackendBootStep.h"
#include "services/boot/MobileBackendFeaturesBootStep.h"
#include "services/boot/PlatformAccountLinkBootStep.h"
#include "services/boot/PlatformBootStep.h"
#include "services/boot/SaveBootStep.h"
#include "services/boot/ScenesBootStep.h"
#include "services/boot/SocialBootStep.h"
#include "store/boot/IAPBootStep.h"
#include "store/boot/IAPEntitlementApplyBootStep.h"

namespace quorbit {

// clang-format off
HALVICORN_BOOT_STEP(LoadingOverlayBootStep,            .Order = -10000);
// The negative orders put the overlay and the locale ahead of the platform step at 0.
HALVICORN_BOOT_STEP(LocalizationLocaleBootStep,        .Order = -9500);
// Starts at -9000 and runs beside the steps after it until its await at 38, which falls between
// the event analytics at 36 and the challenge reset at 39. A step up to 36 may therefore run while
// there is no server time yet.
HALVICORN_BOOT_STEP(ServerTimeBootStep,                .Order = -9000, .AwaitOrder = 38);
HALVICORN_BOOT_STEP(PlatformBootStep,                  .Order = 0);
HALVICORN_BOOT_STEP(MobileBackendBootStep,             .Order = 1);
HALVICORN_BOOT_STEP(MobileBackendFeaturesBootStep,     .Order = 2);
// A failure here ends the boot before the scenes, the save and the player steps get their turn.
HALVICORN_BOOT_STEP(ForceUpdateBootStep,               .Order = 3, .StopOnFailure = true);
HALVICORN_BOOT_STEP(ScenesBootStep,                    .Order = 5);
HALVICORN_BOOT_STEP(SocialBootStep,                    .Order = 6);
HALVICORN_BOOT_STEP(PlatformAccountLinkBootStep,       .Order = 7);
// The await at 29 comes ahead of the save step at 30, so the cloud state is captured before that
// step runs.
HALVICORN_BOOT_STEP(CloudSaveBootStep,                 .Order = 8, .AwaitOrder = 29);
HALVICORN_BOOT_STEP(AnalyticsServiceBootStep,          .Order = 12);
HALVICORN_BOOT_STEP(AttributionBootStep,               .Order = 13);
// Kept ahead of the save at 30 and the player step at 40; as a failure stops the boot, neither
// runs without it.
HALVICORN_BOOT_STEP(GameDataBootStep,                  .Order = 15, .StopOnFailure = true);
// The await at 41 lands after the player step at 40 and, as awaits go first within an order,
// before the achievements at 41. The entitlements at 42 thus find this step settled.
HALVICORN_BOOT_STEP(IAPBootStep,                       .Order = 16, .AwaitOrder = 41);
HALVICORN_BOOT_STEP(AdMediationBootStep,               .Order = 20);
HALVICORN_BOOT_STEP(SaveBootStep,                      .Order = 30, .StopOnFailure = true);
HALVICORN_BOOT_STEP(LeaderboardDeviceIdentityBootStep, .Order = 31, .StopOnFailure = true);
HALVICORN_BOOT_STEP(AnalyticsEventBootStep,            .Order = 36);
HALVICORN_BOOT_STEP(ChallengeProgressResetBootStep,    .Order = 39);
// OfflineAppLifecycle subscribes to pause and quit when this step completes. It must stay behind
// the server time's await at 38.
HALVICORN_BOOT_STEP(PlayerBootStep,                    .Order = 40);
HALVICORN_BOOT_STEP(AchievementBootStep,               .Order = 41);
HALVICORN_BOOT_STEP(IAPEntitlementApplyBootStep,       .Order = 42);
HALVICORN_BOOT_STEP(AdEntitlementBootStep,             .Order = 45);
HALVICORN_BOOT_STEP(EnterFirstSceneBootStep,           .Order = 1000);
// clang-format on

}  // namespace quorbit
