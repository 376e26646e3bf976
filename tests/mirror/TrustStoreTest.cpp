#include "platform/curl/TrustStore.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

using testing_support::TempFolder;

const std::string kAuthority = "-----BEGIN CERTIFICATE-----\nMIIBtest\n-----END CERTIFICATE-----\n";

TEST(TrustStore, AddsAReadableAuthorityAndRefusesAnythingElse) {
    TempFolder folder;
    struct Case {
        std::string what;
        std::string path;
        std::string failure;  // a part of the reason; empty when accepted
    };
    const std::vector<Case> cases = {
        {"authority file", folder.write("ca.pem", kAuthority), ""},
        {"missing file", folder.path() + "/none.pem", "无法读取"},
        {"folder", folder.makeFolder("folder.pem"), "无法读取"},
        {"no certificate in it", folder.write("key.pem", "-----BEGIN PRIVATE KEY-----\n"),
         "没有 PEM 格式的证书"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Result<std::string> store = platform::trustStoreWith(c.path);
        if (c.failure.empty()) {
            ASSERT_TRUE(store) << store.reason();
            // The added authority comes behind the system's, which stay trusted.
            EXPECT_GT(store.value().size(), kAuthority.size() + 1);
            EXPECT_EQ(store.value().substr(store.value().size() - kAuthority.size()), kAuthority);
        } else {
            ASSERT_FALSE(store);
            EXPECT_NE(store.reason().find(c.failure), std::string::npos) << store.reason();
            EXPECT_NE(store.reason().find(c.path), std::string::npos) << store.reason();
        }
    }
}

}  // namespace
