// The client's own texts: messages for situations the server's tables have no words for.
#include "utils/translation/translation_tables.h"

namespace {
namespace client_texts {
const ClientText kTexts[] = {
    {"服务配置获取失败", "无法获取服务器配置，请检查网络后重试", "Could not reach the servers. Check the network and try again."},
    // Requests that end without a usable reply; the technical reason goes to the log only.
    {"请求超时", "请求超时，请稍后重试", "The request timed out. Please try again later."},
    {"网络连接失败", "网络连接失败，请检查网络后重试", "Could not connect to the server. Check the network and try again."},
    {"安全连接失败", "无法建立安全连接，请稍后重试", "A secure connection to the server could not be made. Please try again later."},
    {"服务器请求失败", "服务器暂时无法处理请求，请稍后重试", "The server could not handle the request. Please try again later."},
    {"服务器数据无法读取", "服务器返回的数据无法读取，请稍后重试", "The server's reply could not be read. Please try again later."},
    {"服务器数据过大", "服务器返回的数据过大，无法读取", "The server's reply is too large to be read."},
    {"文件无法读取", "文件无法读取，请重新选择", "The file cannot be read. Please choose it again."},
    {"重试", "重试", "Retry"},
    {"首页", "首页", "Home"},
    {"正在启动", "正在启动…", "Starting…"},
    // The server ended the session.
    {"登录过期，请重新登录", "登录过期，请重新登录", "Your session has expired. Please sign in again."},
    // The server accepted a sign-in that this computer could not store.
    {"登录信息保存失败", "登录信息无法保存到本机，请重新登录", "The sign-in could not be saved on this computer. Please sign in again."},
    // A submit refused while the same one is still waiting for its reply.
    {"相同请求处理中", "相同的请求正在处理中，请等待其结果", "The same request is still being processed. Please wait for its result."},
    {"委托结果未知", "委托请求结果未知，请在委托列表中确认", "The outcome of the order request is unknown. Check the order list."},
    // Orders: values the order record could not carry as the user confirmed them.
    {"交易价格无效", "交易价格须大于0，且小数位数不超过该股票的报价精度", "The price must be above 0, with no more decimals than the stock's prices have."},
    {"触发价无效", "触发价须大于0，且小数位数不超过该股票的报价精度", "The trigger price must be above 0, with no more decimals than the stock's prices have."},
    {"交易数量无效", "交易数量须为大于0的整数", "The quantity must be a whole number above 0."},
    {"现价无效", "暂无有效现价，无法平仓", "There is no valid current price: the position cannot be closed."},
    // An algorithmic order's window, set on a day that is no longer the market's: set again for today.
    {"算法单日期已变更", "日期已变更，起止时间已按今日重新设置，请确认后再下单",
     "The date has changed: the start and end times were set again for today. Check them and place the order again."},
    // Withdrawals and transfers: amounts are whole cents.
    {"金额最多两位小数", "金额最多两位小数", "The amount may have at most two decimals."},
    // A figure pasted into a number field that could not be taken as it reads.
    {"粘贴内容不是整数", "粘贴的内容未填入：请粘贴不带正负号和小数的整数", "The pasted text was not entered: paste a whole number, without a sign or decimals."},
    {"粘贴内容不是数字", "粘贴的内容未填入：请粘贴不带正负号、最多%s位小数的数字", "The pasted text was not entered: paste a number without a sign, with at most %s decimals."},
    // A figure, pasted or typed, longer or larger than its field can keep as it reads.
    {"数字超出栏位范围", "数字超出此栏可填入的范围，未填入", "The number is too large for this field and was not entered."},
    // A withdrawal refused as the account changed: the amount it can take now follows the text.
    {"可提现金额已更新为", "可提现金额已更新为", "The withdrawable amount is now"},
    // Deposit notice: the proof pictures.
    {"图片文件", "图片文件", "Image files"},
    {"请选择图片文件", "请选择图片文件（png、jpg、jpeg、bmp、gif）", "Please choose an image file (png, jpg, jpeg, bmp, gif)."},
    // Trade screen account box: the trade-login placeholder.
    {"您还未登录交易账户", "您还未登录交易账户", "You are not signed in to a trade account"},
    {"前往开户", "前往开户", "Open an account"},
    {"登录交易账户", "登录交易账户", "Sign in to trade account"},
    // The K-line chart's candle information box: its change row, longer in English than the lists' "Chg".
    {"K线涨跌", "涨跌", "Change"},
    // Order confirmations: the side in brackets and the quantity with its unit; English takes
    // ASCII brackets and a space before the unit.
    {"买卖方向括号", "（%s）", "(%s)"},
    {"股数带单位", "%s股", "%s Shares"},
    // OTC option contract detail
    {"请选择PDF文件", "请选择PDF格式的文件", "Please choose a PDF file."},
    {"请先上传pdf文件", "请先上传pdf文件", "Please upload the PDF agreement first."},
};
}  // namespace client_texts
}  // namespace

std::span<const ClientText> TranslationTables::clientTexts()
{
    return client_texts::kTexts;
}
