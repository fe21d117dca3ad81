#include "services/api/stock_index_cache.h"

#include <memory>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QCoreApplication>
#include <QPointer>

#include "services/api/api_call.h"
#include "utils/common/json_reader.h"
#include "utils/common/console.h"
#include "utils/database/file_util.h"

namespace {
// The universe's documents, texts and model lists were the largest blocks of the start. Freed
// between the records that stay, their pages would stay with the process; this hands the free
// pages of every thread's heap back to the system.
void releaseFreePages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Whether the cache file holds the text whose digest is `digest`: the digest file vouches for
// the reply only together with the very text it was written beside.
bool cacheTextIs(const QByteArray& digest)
{
    const std::optional<FileUtil::Mapped> mapped = FileUtil::mapBytes();
    return mapped && FileUtil::sha256Hex(mapped->text) == digest;
}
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
    cache.m_thread.start([&cache, reply = QByteArray(reply), handBack, madeFrom, done = std::move(done)]() mutable {
        auto stored = std::make_shared<Stored>();
        QByteArray text;
        const QByteArray replyDigest = FileUtil::sha256Hex(reply);
        // The reply the served cache was made from: the cache, and the universe in hand, already
        // say what reading it would. The digest file is asked again in case the cache was
        // replaced since it was read.
        if (!handBack && !madeFrom.isEmpty() && replyDigest == madeFrom) {
            const std::optional<FileUtil::Digest> recorded = FileUtil::readDigest();
            if (recorded && recorded->reply == replyDigest && cacheTextIs(recorded->cache)) {
                stored->outcome = Stored::Outcome::Unchanged;
                cache.post([&cache, done, stored] {
                    if (done)
                        done(std::move(*stored));
                    cache.releaseThenPrint({QStringLiteral("cache unchanged"), QStringLiteral("写入成功")});
                });
                return;
            }
        }
        {
            std::optional<RespStockIndex> universe;
            {
                // The reply's text is let go of once read, before the cache's text is made.
                const QByteArray body = std::exchange(reply, QByteArray());
                universe = RespStockIndex::fromText(body, &stored->error);
            }
            if (universe) {
                stored->envelope.code = universe->code;
                stored->envelope.msg = universe->msg;
            }
            if (universe && !universe->isOk())
                stored->outcome = Stored::Outcome::Failed;
            if (universe && universe->isOk()) {
                stored->outcome = Stored::Outcome::Success;
                text = universe->toText();
                if (handBack)
                    stored->universe = std::move(universe);
            }
        }
        cache.post([done, stored] {
            if (done)
                done(std::move(*stored));
        });
        if (text.isEmpty())
            return;
        const bool written = FileUtil::writeUniverse(text, replyDigest);
        text = QByteArray();
        cache.post([&cache, written] {
            cache.releaseThenPrint({written ? QStringLiteral("写入成功")
                                            : QStringLiteral("cache: cannot write ") + FileUtil::cacheFilePath()});
        });
    });
}

void StockIndexCache::releaseThenPrint(QStringList lines)
{
    // By now the UI thread has let go of its own copy of the reply as well.
    m_thread.start([this, lines = std::move(lines)] {
        releaseFreePages();
        post([lines] {
            for (const QString& line : lines)
                Console::print(line);
        });
    });
}

void StockIndexCache::waitForDone()
{
    instance().m_thread.waitForDone();
}
