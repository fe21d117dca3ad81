#include "utils/common/submit_gate.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

namespace {
namespace submit_gate {

struct OpenSubmit {
    quint64 serial = 0;
    QPointer<QObject> screen;
    bool hasScreen = false;
};

// Only the UI thread submits.
QHash<QString, OpenSubmit>& openSubmits()
{
    static QHash<QString, OpenSubmit> submits;
    return submits;
}

quint64 g_serial = 0;

}  // namespace submit_gate
}  // namespace

SubmitGate::Hold::~Hold()
{
    release();
}

void SubmitGate::Hold::release()
{
    if (m_released)
        return;
    m_released = true;
    auto& submits = submit_gate::openSubmits();
    // A key taken over after its screen went belongs to the newer submit.
    const auto it = submits.constFind(m_key);
    if (it != submits.cend() && it->serial == m_serial)
        submits.erase(it);
}

std::shared_ptr<SubmitGate::Hold> SubmitGate::open(const QString& key, QObject* screen)
{
    if (isOpen(key)) {
        Console::print(QStringLiteral("submit refused, the one before is still open: ") + key);
        // The user pressed for something; without a word only the first one's veil would show.
        Overlay::current().toast(Translator::tr(QStringLiteral("相同请求处理中")));
        return nullptr;
    }
    const quint64 serial = ++submit_gate::g_serial;
    submit_gate::openSubmits().insert(key, submit_gate::OpenSubmit{serial, screen, screen != nullptr});
    return std::make_shared<Hold>(key, serial);
}

bool SubmitGate::isOpen(const QString& key)
{
    const auto it = submit_gate::openSubmits().constFind(key);
    // A screen that has gone leaves nothing open behind it.
    return it != submit_gate::openSubmits().cend() && !(it->hasScreen && it->screen.isNull());
}
