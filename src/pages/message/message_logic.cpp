/*
 * Runs the notice centre: it keeps the filter, the list and the selection in m_state and calls
 * update() after changing them. Showing the page or choosing another filter requests the list, and
 * the reply replaces the old one. Marking read and deleting go to the server first; the list is
 * never patched locally but loaded again by afterChange, which also has MainLogic reload. Replies
 * arrive through callbacks, so the filter may have changed in the meantime.
 */
#include "pages/message/message_logic.h"

#include <algorithm>

#include <QTextDocumentFragment>
#include <QVariantMap>

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "services/api/message_api.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

namespace {
namespace message_logic {

// The shared failure handler: shows the reply's own message as it came, without translation.
void toastMsg(const BaseResponse& reply)
{
    Overlay::current().toast(reply.msg);
}

}  // namespace message_logic
}  // namespace

MessageLogic::MessageLogic(QObject* parent) : BaseLogic(parent) {}

void MessageLogic::onInit()
{
    // Nothing loads before page 5 is first shown.
    m_streamMessage = ::subscribe<EventPageViewChange>(this, [this](const EventPageViewChange& event) {
        // The event reports page changes of every kind; each one to kPage loads the list afresh.
        if (int(event.page) == kPage)
            getMessageList();
    });
}

void MessageLogic::onClose()
{
    m_streamMessage.cancel();
}

void MessageLogic::getMessageList()
{
    // Without a sign-in no request is sent and the present list stays as it is.
    if (!DBManager::getInstance().isStockLogin())
        return;
    ReqMessage request;
    request.start = 0;
    // One request asks for up to 100 notices from the start; no further ones are fetched here.
    request.size = 100;
    request.state = m_state.index;
    // Captured by value to remember what was asked for: if 1 was requested and the user has since
    // moved to 2, the reply for 1 is dropped.
    const int filter = m_state.index;
    MessageApi::getMessageList(
        this, request,
        [this, filter](const RespMessage& reply) {
            // A reply for a filter the user has left since would show the wrong notices.
            if (filter != m_state.index)
                return;
            m_state.messageList.assign(reply.data.cbegin(), reply.data.cend());
            // The old selection goes with the replaced list, so the select-all flag is cleared
            // too.
            m_state.isAll = false;
            update();
        },
        message_logic::toastMsg);
}

void MessageLogic::showMessageType()
{
    m_state.dropDown = true;
    update();
}

void MessageLogic::closeMessageType()
{
    m_state.dropDown = false;
    update();
}

void MessageLogic::chooseMessageType(int index)
{
    // Closing comes first so that the pop-up also goes away when the choice is invalid or already
    // current, in which case nothing is loaded.
    closeMessageType();
    if (index < 0 || index > 2 || index == m_state.index)
        return;
    // Must be set before the call below, which reads the filter from m_state; it also makes
    // replies still under way for the old filter stale.
    m_state.index = index;
    getMessageList();
}

void MessageLogic::isAllSelect(bool value)
{
    m_state.isAll = value;
    for (MessageInfo& info : m_state.messageList)
        info.isSelected = value;
    update();
}

void MessageLogic::messageSingleSelect(int index)
{
    // The range is checked while the index is still signed; cast to size_t, -1 would become a huge
    // position.
    if (index < 0 || index >= int(m_state.messageList.size()))
        return;
    MessageInfo& info = m_state.messageList[size_t(index)];
    info.isSelected = !info.isSelected;
    // Keeps the flag in step with single taps: with two of three notices selected, tapping the
    // third sets it, and tapping any of them again clears it.
    m_state.isAll = std::all_of(m_state.messageList.cbegin(), m_state.messageList.cend(),
                                [](const MessageInfo& m) { return m.isSelected; });
    update();
}

void MessageLogic::updateMessage(int state)
{
    QList<qint64> ids;
    for (const MessageInfo& info : m_state.messageList)
        if (info.isSelected)
            ids.append(info.id);
    // With nothing selected the user gets a hint and no request is sent.
    if (ids.isEmpty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请先选择一条消息")));
        return;
    }
    // Each of the two callbacks must dismiss this again, or the loading display would stay up.
    Overlay::current().showLoading();
    MessageApi::updateMessage(
        this, ReqUpdateMessage::forIds(ids, state),
        [this](const BaseResponse&) {
            Overlay::current().dismissLoading();
            Overlay::current().toast(Translator::tr(QStringLiteral("操作成功")));
            afterChange();
        },
        [](const BaseResponse& reply) {
            Overlay::current().dismissLoading();
            message_logic::toastMsg(reply);
        });
}

// The detail does not wait for the server, so it opens even if marking the notice read fails. The
// request is sent for notices already read as well.
void MessageLogic::openMessage(const MessageInfo& info)
{
    updateMessage2(info.id);
    messageDetail(info);
}

// Marks one notice by its id, whatever is selected; unlike updateMessage it shows no message on
// success.
void MessageLogic::updateMessage2(qint64 id)
{
    Overlay::current().showLoading();
    MessageApi::updateMessage(
        this, ReqUpdateMessage{QString::number(id), kStateRead},
        [this](const BaseResponse&) {
            Overlay::current().dismissLoading();
            afterChange();
        },
        [](const BaseResponse& reply) {
            Overlay::current().dismissLoading();
            message_logic::toastMsg(reply);
        });
}

void MessageLogic::messageDetail(const MessageInfo& info)
{
    // The texts are copied into the map, so the dialog does not depend on the list entry, which
    // the reload after marking replaces.
    const QVariantMap notice{{QStringLiteral("noticeName"), info.noticeName},
                             {QStringLiteral("noticeContent"), info.noticeContent},
                             {QStringLiteral("createtime"), info.createtime}};
    Navigator::current().showDialog(kDetailDialog, notice, this, {});
}

void MessageLogic::afterChange()
{
    getMessageList();
    // The title bar's unread dot follows the change.
    if (MainLogic* main = ControllerRegistry::instance().find<MainLogic>())
        main->getMessageList();
}

QString MessageLogic::filterKey(int index)
{
    switch (index) {
    case 1:
        return QStringLiteral("已读");
    case 2:
        return QStringLiteral("未读");
    // Covers 0, the unfiltered list, and any index outside the range.
    default:
        return QStringLiteral("全部");
    }
}

QString MessageLogic::previewText(const QString& html)
{
    // The fragment parser reads the markup only; it loads no image or style sheet.
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    qsizetype start = 0;
    // An image turns into an object replacement character in plain text, so a body of an image, a
    // blank and "Hello" gives "Hello". Only leading ones are skipped, and a body with nothing else
    // gives an empty string.
    while (start < text.size() && (text.at(start).isSpace() || text.at(start) == QChar::ObjectReplacementCharacter))
        ++start;
    return text.mid(start);
}
