/*
 * Builds the heartbeat as a bare 16-byte header, without message id.
 */
#include "utils/socket/pulse_data.h"

#include "services/protobuf/trade_msg.pb.h"

#include "utils/socket/byte_utils.h"

QByteArray PulseData::frame(qint64) const
{
    return ByteUtils::packageData(SYS_HEART_BEAT);
}
