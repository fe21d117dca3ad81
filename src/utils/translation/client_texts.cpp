// The client's own texts: messages for situations the server's tables have no words for.
#include "utils/translation/translation_tables.h"

namespace {
const ClientText kTexts[] = {
    {"服务配置获取失败", "无法获取服务器配置，请检查网络后重试", "Could not reach the servers. Check the network and try again."},
    {"重试", "重试", "Retry"},
    {"首页", "首页", "Home"},
    {"正在启动", "正在启动…", "Starting…"},
    {"委托结果未知", "委托请求结果未知，请在委托列表中确认", "The outcome of the order request is unknown. Check the order list."},
};
}  // namespace

std::span<const ClientText> TranslationTables::clientTexts()
{
    return kTexts;
}
