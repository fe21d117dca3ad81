/*
 * Reads and writes one preference through PrefKeys; the object holds no value itself.
 */
#include "utils/shared_prefs/sp_util.h"

#include "utils/shared_prefs/pref_keys.h"

SPUtil& SPUtil::instance()
{
    static SPUtil util;
    return util;
}

int SPUtil::get() const
{
    return PrefKeys::topicColor.get();
}

void SPUtil::setInt(int value)
{
    PrefKeys::topicColor.set(value);
}
