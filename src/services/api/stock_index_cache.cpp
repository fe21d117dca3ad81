#include "services/api/stock_index_cache.h"

#include <memory>

#include <QCoreApplication>
#include <QPointer>

#include "services/api/api_call.h"
#include "utils/common/json_reader.h"
#include "utils/common/console.h"
#include "utils/database/file_util.h"

namespace {
namespace stock_index_cache {
// Whether the cache file holds the text whose digest is `digest`: the digest file vouches for
// the reply only together with the very text it was written beside.
bool cacheTextIs(const QByteArray& digest)
{
    const std::optional<FileUtil::Mapped> mapped = FileUtil::mapBytes();
    return mapped && FileUtil::sha256Hex(mapped->text) == digest;
}
}  // namespace stock_index_cache
}  // namespace

StockIndexCache::StockIndexCache(QObject* parent) : QObject(parent)
{
    m_thread.setMaxThreadCount(1);
}

StockIndexCache::~StockIndexCache()
{
    // A write under way is finished, not cut: the file is replaced whole or not at all.
    m_thread.waitForDone();
}

StockIndexCache& StockIndexCache::instance()
{
    // Owned by the application, so that it finishes its work before the application goes.
    static StockIndexCache* cache = new StockIndexCache(QCoreApplication::instance());
    return *cache;
}

void StockIndexCache::post(std::function<void()> answer)
{
    // Queued to this object, which lives on the UI thread and outlives the work.
    QMetaObject::invokeMethod(this, std::move(answer), Qt::QueuedConnection);
}

void StockIndexCache::load(QObject* context, std::function<void(Loaded&&)> done)
{
    StockIndexCache& cache = instance();
    const bool bound = context != nullptr;
    const QPointer<QObject> guard(context);
    // First back to the event loop, where the requests just posted are handed to the network.
    QMetaObject::invokeMethod(
        &cache,
        [&cache, bound, guard, done = std::move(done)] {
            cache.m_thread.start([&cache, bound, guard, done] {
                auto loaded = std::make_shared<Loaded>();
                const std::optional<FileUtil::Mapped> mapped = FileUtil::mapBytes();
                loaded->found = mapped.has_value();
                if (mapped)
                    loaded->universe = RespStockIndex::fromText(mapped->text, &loaded->error);
                if (loaded->universe) {
                    // The text's own digest is checked only when a reply with this digest comes
                    // (store): the start does not wait for it.
                    if (const std::optional<FileUtil::Digest> digest = FileUtil::readDigest())
                        loaded->madeFrom = digest->reply;
                }
                cache.post([bound, guard, done, loaded] {
                    if (!bound || guard)
                        done(std::move(*loaded));
                });
            });
        },
        Qt::QueuedConnection);
}

void StockIndexCache::store(const QByteArray& reply, bool handBack, const QByteArray& madeFrom,
                            std::function<void(Stored&&)> done)
{
    StockIndexCache& cache = instance();
    ++cache.m_unsettled;
    cache.m_thread.start([&cache, reply, handBack, madeFrom, done = std::move(done)] {
        auto stored = std::make_shared<Stored>();
        QByteArray replyDigest;
        // The reply the served cache was made from: the cache, and the universe in hand, already
        // say what reading it would. The digest file is asked again in case the cache was
        // replaced since it was read.
        if (!handBack && !madeFrom.isEmpty()) {
            replyDigest = FileUtil::sha256Hex(reply);
            const std::optional<FileUtil::Digest> recorded =
                replyDigest == madeFrom ? FileUtil::readDigest() : std::nullopt;
            if (recorded && recorded->reply == replyDigest && stock_index_cache::cacheTextIs(recorded->cache)) {
                stored->outcome = Stored::Outcome::Unchanged;
                cache.post([&cache, done, stored] {
                    if (done)
                        done(std::move(*stored));
                    cache.announce(Settled::Unchanged);
                });
                return;
            }
        }
        bool success = false;
        {
            std::optional<RespStockIndex> universe = RespStockIndex::fromText(reply, &stored->error);
            if (universe) {
                stored->envelope.code = universe->code;
                stored->envelope.msg = universe->msg;
                success = universe->isOk();
                stored->outcome = success ? Stored::Outcome::Success : Stored::Outcome::Failed;
                if (success && handBack)
                    stored->universe = std::move(universe);
            }
        }
        // The universe goes back as soon as it is read; the cache is written after.
        cache.post([done, stored] {
            if (done)
                done(std::move(*stored));
        });
        if (!success) {
            cache.post([&cache] { cache.announce(Settled::Kept); });
            return;
        }
        // The reply's own bytes are the cache: they read as the universe, as they just did.
        if (replyDigest.isEmpty())
            replyDigest = FileUtil::sha256Hex(reply);
        const bool written = FileUtil::writeUniverse(reply, replyDigest, replyDigest);
        cache.post([&cache, written] { cache.announce(written ? Settled::Written : Settled::NotWritten); });
    });
}

void StockIndexCache::onSettled(QObject* context, std::function<void(Settled)> done)
{
    connect(&instance(), &StockIndexCache::settled, context, std::move(done));
}

int StockIndexCache::unsettledStores()
{
    return instance().m_unsettled;
}

void StockIndexCache::announce(Settled outcome)
{
    --m_unsettled;
    switch (outcome) {
    case Settled::Written:
        Console::print(QStringLiteral("写入成功"));
        break;
    case Settled::Unchanged:
        Console::print(QStringLiteral("cache unchanged"));
        break;
    case Settled::NotWritten:
        Console::print(QStringLiteral("cache: cannot write ") + FileUtil::cacheFilePath());
        break;
    case Settled::Kept:
        Console::print(QStringLiteral("cache kept: the reply is no readable success"));
        break;
    }
    Q_EMIT settled(outcome);
}

void StockIndexCache::waitForDone()
{
    instance().m_thread.waitForDone();
}
