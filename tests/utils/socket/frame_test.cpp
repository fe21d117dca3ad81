// Frames on the wire: exact header bytes, the CRC-32, and the splitter under every chunking.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>

#include "utils/common/crc32.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/frame_splitter.h"

namespace {
namespace frame_test {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

struct Cut {
    QByteArray bytes;
    int type;
    int status;
};

// Feeds `stream` in pieces ending at `cuts` and returns what was handled.
std::vector<Cut> split(const QByteArray& stream, const std::vector<qsizetype>& cuts, FrameSplitter& splitter)
{
    std::vector<Cut> out;
    qsizetype from = 0;
    for (qsizetype to : cuts) {
        splitter.feed(QByteArrayView(stream).sliced(from, to - from),
                      [&](const FrameSplitter::Frame& f) { out.push_back({f.bytes.toByteArray(), f.type, f.status}); });
        from = to;
    }
    return out;
}

}  // namespace frame_test
}  // namespace

TEST(FrameBytes, GoldenFrames)
{
    // The heartbeat: no body, so length 0 and CRC 0.
    EXPECT_EQ(ByteUtils::packageData(153), frame_test::hex("00009900000000000000000000000000"));
    // A three-byte body: its length, the type, status 0, reserved zeros, CRC-32 of the body only.
    EXPECT_EQ(ByteUtils::frame(12, 0, "abc"), frame_test::hex("00030c00" "0000000000000000" "352441c2" "616263"));
    EXPECT_EQ(ByteUtils::frame(1, 3, {}), frame_test::hex("00000103000000000000000000000000"));
}

TEST(FrameBytes, BodyLengthLimits)
{
    const QByteArray big(40000, 'x');
    const QByteArray frame = ByteUtils::frame(15, 0, big);
    EXPECT_EQ(frame.left(2), frame_test::hex("9c40"));
    EXPECT_EQ(frame.size(), 16 + 40000);

    const QByteArray largest = ByteUtils::frame(15, 0, QByteArray(0xFFFF, 'y'));
    ASSERT_EQ(largest.size(), 65551);
    EXPECT_EQ(largest.left(2), frame_test::hex("ffff"));
    FrameSplitter splitter;
    int handled = 0;
    splitter.feed(largest, [&](const FrameSplitter::Frame& f) {
        ++handled;
        EXPECT_EQ(f.bytes.size(), 65551);
    });
    EXPECT_EQ(handled, 1);
    // One byte more cannot be announced in 16 bits: no frame at all rather than a wrong one.
    EXPECT_TRUE(ByteUtils::frame(15, 0, QByteArray(0x10000, 'z')).isEmpty());
}

TEST(Crc32, KnownValuesAndBadInput)
{
    // Check values of CRC-32/ISO-HDLC, among them inputs past zlib's word-wise path and 64 KiB.
    QByteArray ramp(65536, Qt::Uninitialized);
    for (qsizetype i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<char>(i & 0xFF);
    struct Case {
        QByteArray input;
        quint32 crc;
    };
    const Case cases[] = {
        {QByteArray(), 0U},
        {"a", 0xE8B7BE43U},
        {"abc", 0x352441C2U},
        {"123456789", 0xCBF43926U},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339U},
        {ramp, 0xB11DE6A1U},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRC32::compute(QByteArrayView(c.input)), c.crc) << c.input.left(12).constData();

    QString error;
    EXPECT_EQ(CRC32::compute(std::vector<int>{-1}, &error), 0xFF000000U);
    EXPECT_EQ(CRC32::compute(std::vector<int>{-128, 255}), CRC32::compute(QByteArrayView("\x80\xff", 2)));
    EXPECT_EQ(CRC32::compute(std::vector<int>{}), 0U);
    EXPECT_FALSE(CRC32::compute(std::vector<int>{1, 300}, &error).has_value());
    EXPECT_EQ(error, QStringLiteral("Invalid value in input: 300"));
    EXPECT_FALSE(CRC32::compute(std::vector<int>{-129}, &error).has_value());
    EXPECT_EQ(error, QStringLiteral("Invalid value in input: -129"));
}

TEST(FrameSplitterLengths, BodiesAroundEachLengthByteCutAnywhere)
{
    // The length's two bytes are read apart (the high one only when it is not 0): bodies at the
    // edges of each byte, in one stream under random chunkings, come out whole and in order.
    const std::vector<qsizetype> sizes = {0, 1, 255, 256, 257, 511, 0x1234, 0xFF00, 0xFFFF, 3};
    std::vector<QByteArray> frames;
    QByteArray stream;
    for (size_t i = 0; i < sizes.size(); ++i) {
        QByteArray body(sizes[i], Qt::Uninitialized);
        for (qsizetype j = 0; j < body.size(); ++j)
            body[j] = static_cast<char>(j * 7 + static_cast<qsizetype>(i));
        frames.push_back(ByteUtils::frame(static_cast<int>(20 + i), 0, body));
        stream += frames.back();
    }
    std::mt19937 rng(11);
    for (const qsizetype largestChunk : {qsizetype(40), qsizetype(300), qsizetype(70000), stream.size()}) {
        std::vector<qsizetype> cuts;
        for (qsizetype at = 0; at < stream.size();) {
            at = std::min(stream.size(), at + 1 + static_cast<qsizetype>(rng() % largestChunk));
            cuts.push_back(at);
        }
        FrameSplitter splitter;
        const std::vector<frame_test::Cut> got = frame_test::split(stream, cuts, splitter);
        ASSERT_EQ(got.size(), frames.size()) << largestChunk;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(got[i].bytes, frames[i]) << "body of " << sizes[i] << " bytes, chunks up to " << largestChunk;
            EXPECT_EQ(got[i].type, static_cast<int>(20 + i));
        }
        EXPECT_EQ(splitter.bufferedSize(), 0);
    }
}

class SplitterStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Frames as a server may send them: an empty body, a header with junk in the reserved
        // bytes and a CRC left at zero, a failing status, a body of several bytes, and a CRC that
        // does not match its body (the reserved bytes and the CRC are not read).
        QByteArray wrongCrc = ByteUtils::frame(21, 0, "rq-change");
        wrongCrc[19] = static_cast<char>(wrongCrc[19] ^ 0x5A);
        frames = {ByteUtils::frame(153, 0, {}),
                  frame_test::hex("0004110000ffeeddccbbaa9900000000") + "wxyz",
                  ByteUtils::frame(12, 7, "\x08\x01"),
                  ByteUtils::frame(15, 0, "order-info-body"),
                  frame_test::hex("000214000102030405060708deadbeef") + "ok",
                  wrongCrc};
        for (const QByteArray& f : frames)
            stream += f;
    }

    void expectAll(const std::vector<frame_test::Cut>& got) const
    {
        ASSERT_EQ(got.size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(got[i].bytes, frames[i]) << "frame " << i;
        EXPECT_EQ(got[1].type, 0x11);
        EXPECT_EQ(got[2].status, 7);
    }

    std::vector<QByteArray> frames;
    QByteArray stream;
};

TEST_F(SplitterStream, EveryOneAndTwoCutChunking)
{
    const qsizetype n = stream.size();
    for (qsizetype a = 1; a <= n; ++a) {
        for (qsizetype b = a; b <= n; ++b) {
            FrameSplitter splitter;
            std::vector<qsizetype> cuts{a, b};
            if (b != n)
                cuts.push_back(n);
            expectAll(frame_test::split(stream, cuts, splitter));
            EXPECT_EQ(splitter.bufferedSize(), 0);
        }
    }
}

TEST_F(SplitterStream, ByteByByteAndRandomChunks)
{
    std::vector<qsizetype> each;
    for (qsizetype i = 1; i <= stream.size(); ++i)
        each.push_back(i);
    FrameSplitter bytewise;
    expectAll(frame_test::split(stream, each, bytewise));

    std::mt19937 rng(7);
    for (int run = 0; run < 300; ++run) {
        std::vector<qsizetype> cuts;
        qsizetype at = 0;
        while (at < stream.size()) {
            at = std::min(stream.size(), at + 1 + static_cast<qsizetype>(rng() % 24));
            cuts.push_back(at);
        }
        FrameSplitter splitter;
        expectAll(frame_test::split(stream, cuts, splitter));
    }
}

TEST_F(SplitterStream, PartialFramesWaitInTheBuffer)
{
    FrameSplitter splitter;
    std::vector<frame_test::Cut> got;
    const auto record = [&](const FrameSplitter::Frame& f) { got.push_back({f.bytes.toByteArray(), f.type, f.status}); };
    // Ten bytes of a header: nothing yet.
    splitter.feed(QByteArrayView(stream).first(10), record);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(splitter.bufferedSize(), 10);
    // The rest of the first two frames and five bytes of the third: two frames, five bytes kept.
    const qsizetype twoFrames = frames[0].size() + frames[1].size();
    splitter.feed(QByteArrayView(stream).sliced(10, twoFrames + 5 - 10), record);
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(splitter.bufferedSize(), 5);
}

TEST_F(SplitterStream, ClearingDuringHandlingDropsTheRest)
{
    FrameSplitter splitter;
    int handled = 0;
    splitter.feed(stream, [&](const FrameSplitter::Frame&) {
        ++handled;
        splitter.clear();
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(splitter.bufferedSize(), 0);
}

TEST_F(SplitterStream, BytesThatAreNoFramesAreCutByTheirHeadersInBoundedMemory)
{
    QByteArray shortLength = ByteUtils::frame(15, 0, "abcdef");
    shortLength[1] = 4;
    std::mt19937 rng(5);
    QByteArray random(1 << 20, Qt::Uninitialized);
    for (char& c : random)
        c = static_cast<char>(rng());
    struct Case {
        const char* name;
        QByteArray bad;
    };
    const std::vector<Case> cases = {
        {"a length two bytes short", shortLength},
        {"a megabyte of random bytes", random},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Good frames, then bytes out of step: the good frames come out whole, and from then on
        // every 16 bytes are a header whose length says where the next one starts. Nothing is
        // lost or invented, and the buffer never holds more than the largest frame.
        const QByteArray all = stream + c.bad + stream;
        for (const qsizetype largestChunk : {qsizetype(7), qsizetype(2048), qsizetype(65536), all.size()}) {
            FrameSplitter splitter;
            std::vector<frame_test::Cut> got;
            qsizetype handedOn = 0;
            qsizetype mostBuffered = 0;
            for (qsizetype at = 0; at < all.size();) {
                const qsizetype size = std::min(all.size() - at, 1 + static_cast<qsizetype>(rng() % largestChunk));
                splitter.feed(QByteArrayView(all).sliced(at, size), [&](const FrameSplitter::Frame& f) {
                    EXPECT_EQ(f.bytes.size(), 16 + ((uchar(f.bytes[0]) << 8) | uchar(f.bytes[1])));
                    EXPECT_EQ(f.bytes, QByteArrayView(all).sliced(handedOn, f.bytes.size()));
                    handedOn += f.bytes.size();
                    if (got.size() < frames.size())
                        got.push_back({f.bytes.toByteArray(), f.type, f.status});
                });
                at += size;
                mostBuffered = std::max(mostBuffered, splitter.bufferCapacity());
            }
            got.resize(std::min(got.size(), frames.size()));
            expectAll(got);
            EXPECT_EQ(handedOn + splitter.bufferedSize(), all.size()) << largestChunk;
            EXPECT_LE(mostBuffered, FrameSplitter::kLargestFrame) << largestChunk;
        }
    }
}

TEST_F(SplitterStream, AGatheredFrameStaysReadableWhenTheHandlerClears)
{
    // The last frame arrives in two chunks, so it is handed on from the splitter's own buffer;
    // a handler that clears (a reconnect) may still read it, and the next chunk starts afresh.
    const QByteArray& last = frames.back();
    const qsizetype cut = stream.size() - last.size() + 20;
    FrameSplitter splitter;
    splitter.feed(QByteArrayView(stream).first(cut), [](const FrameSplitter::Frame&) {});
    ASSERT_EQ(splitter.bufferedSize(), 20);
    QByteArray seen;
    splitter.feed(QByteArrayView(stream).sliced(cut), [&](const FrameSplitter::Frame& f) {
        splitter.clear();
        seen = f.bytes.toByteArray();
    });
    EXPECT_EQ(seen, last);
    EXPECT_EQ(splitter.bufferedSize(), 0);
    std::vector<frame_test::Cut> again;
    splitter.feed(stream, [&](const FrameSplitter::Frame& f) { again.push_back({f.bytes.toByteArray(), f.type, f.status}); });
    expectAll(again);
}
