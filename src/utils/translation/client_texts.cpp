// The client's own texts: messages for situations the server's tables have no words for.
#include "utils/translation/translation_tables.h"

namespace {
const ClientText kTexts[] = {
    {"服务配置获取失败", "无法获取服务器配置，请检查网络后重试", "Could not reach the servers. Check the network and try again."},
    {"重试", "重试", "Retry"},
    {"首页", "首页", "Home"},
    {"正在启动", "正在启动…", "Starting…"},
};
}  // namespace

std::span<const ClientText> TranslationTables::clientTexts()
{
    return kTexts;
}
