#pragma once

#include "utils/shared_prefs/pref.h"

// Every preference key of the program, with the default its readers use.
namespace PrefKeys {
// 1 light theme; 2 or 0 (and absent) dark theme. Read and written through SPUtil.
inline const Pref<int> topicColor{"topicColor", 0};
// 0 Simplified Chinese, 1 English; at start any value but 0 gives English.
inline const Pref<int> language{"language", 0};
// 0 production, 1 QA test, 2 development test, anything else production. Set outside the program.
inline const Pref<int> homeEnvironment{"HOME_ENVIRONMENT", 0};
inline const Pref<bool> isRunning{"isRunning", false};
// true: delayed quotes (also when never set); false: real-time quotes.
inline const Pref<bool> isDelayMarket{"is_delay_market", true};
// The session token; kept in the secret store, never in the plain preference file.
inline const Pref<QString> token{"token", QString()};
inline const Pref<qint64> userId{"userId", 0};
inline const Pref<QString> mobile{"mobile", QString()};
inline const Pref<QString> email{"email", QString()};
// Login type of the e-mail form: 1 e-mail and code, 2 account or e-mail and password.
inline const Pref<int> loginType{"loginType", 1};
inline const Pref<bool> rememberAccount{"rememberAccount", false};
inline const Pref<QString> loginEmail{"loginEmail", QString()};
inline const Pref<QString> loginAccount{"loginAccount", QString()};
inline const Pref<QString> loginEmailX{"loginEmailX", QString()};
// A stored session exists that quick login may use.
inline const Pref<bool> emailLogin{"emailLogin", false};
}  // namespace PrefKeys
