/*
 * Checks the once-only contract of Initialize on three managers through their common base pointer:
 * the first call answers true, a repeat answers false, and after Clear the next call answers true
 * again.
 */
#include "core/managers/ManagerBase.h"

#include <gtest/gtest.h>

#include "core/managers/ContentManager.h"
#include "core/managers/CoreManager.h"
#include "core/resources/ResourceManager.h"

namespace quorbit {
namespace {

TEST(ManagerBase, InitializeAnswersTrueOnceUntilClear) {
    CoreManager core;
    ContentManager content;
    ResourceManager resources;  // replaces Clear, so it must still reopen the base
    for (ManagerBase* manager : std::initializer_list<ManagerBase*>{&core, &content, &resources}) {
        EXPECT_TRUE(manager->Initialize());
        EXPECT_FALSE(manager->Initialize());
        manager->Clear();
        EXPECT_TRUE(manager->Initialize());
    }
}

}  // namespace
}  // namespace quorbit
