/*
 * Supplies the version text and runs the update check, whose reply ends in a toast or in the
 * update dialog.
 */
#include "pages/setting/version_info_logic.h"

#include <QVariantMap>

#include "services/api/version_api.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

VersionInfoLogic::VersionInfoLogic(QObject* parent) : BaseLogic(parent) {}

VersionInfoLogic::~VersionInfoLogic() = default;

void VersionInfoLogic::onInit()
{
    // The text is in the state before the base class's own initialization runs.
    initVersion();
    BaseLogic::onInit();
}

void VersionInfoLogic::initVersion()
{
    m_state.version = VersionApi::getVersion();
    update();
}

void VersionInfoLogic::checkUpdate()
{
    // The indicator stays up until a reply, so both handlers have to take it down; it goes before
    // the toast or the dialog appears.
    Overlay::current().showLoading();
    VersionApi::getVersionConfigure(
        this,
        [this](const VersionResultData& data) {
            Overlay::current().dismissLoading();
            if (!data.hasNew()) {
                Overlay::current().toast(Translator::tr(QStringLiteral("已是最新版本")));
                return;
            }
            // The dialog gets its data by these key names, so they must match the ones it reads.
            const QVariantMap argument{{QStringLiteral("force"), data.isForced()},
                                       {QStringLiteral("versionName"), data.versionName},
                                       {QStringLiteral("url"), data.url}};
            Navigator::current().showDialog(kUpdateDialog, argument, this, {});
        },
        // A failed query only takes the indicator down.
        [](const BaseResponse&) { Overlay::current().dismissLoading(); });
}
