// Playing a sound file through libcanberra, waiting for its end with a time limit.
#include "sound_player.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Time allowed beyond the sound's length for the sound system to start and finish it.
constexpr qint64 MarginMs = 1000;

// What the finish callback reports to the waiting caller.
struct Finish
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int error = CA_SUCCESS;
};

// The sounds being waited for, by the number handed to the sound system as the callback's
// data. The callback runs on the sound system's thread and may come after the caller has given
// up waiting, or not at all after a failed start: it finds its entry here or nothing.
std::mutex pendingMutex;
std::map<quintptr, std::shared_ptr<Finish>> pending;
quintptr lastTicket = 0;

std::shared_ptr<Finish> takePending(quintptr ticket)
{
    const std::lock_guard lock(pendingMutex);
    const auto found = pending.find(ticket);
    if (found == pending.end())
        return nullptr;
    std::shared_ptr<Finish> finish = found->second;
    pending.erase(found);
    return finish;
}

void onFinished(ca_context *, uint32_t, int error, void *userdata)
{
    const std::shared_ptr<Finish> finish = takePending(reinterpret_cast<quintptr>(userdata));
    if (!finish)
        return;
    {
        const std::lock_guard lock(finish->mutex);
        finish->finished = true;
        finish->error = error;
    }
    finish->done.notify_all();
}

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

} // namespace

std::optional<qint64> waveDurationMs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    const QByteArray head = file.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    // Walk the chunks: "fmt " gives the bytes per second, "data" the amount of sound.
    quint32 bytesPerSecond = 0;
    while (true) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() != 8)
            return std::nullopt;
        const quint32 length = le32(chunk.constData() + 4);
        const qint64 start = file.pos();
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = file.read(16);
            if (length < 16 || format.size() != 16)
                return std::nullopt;
            bytesPerSecond = le32(format.constData() + 8);
        } else if (chunk.startsWith("data")) {
            if (bytesPerSecond == 0)
                return std::nullopt;
            const qint64 bytes = qMin<qint64>(length, size - start);
            return bytes * 1000 / bytesPerSecond;
        }
        // Chunks are padded to an even length.
        if (!file.seek(start + length + (length & 1)))
            return std::nullopt;
    }
}

SoundResult playSoundFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return SoundResult::MissingFile;
    const std::optional<qint64> length = waveDurationMs(path);
    if (!length)
        return SoundResult::NotPlayed;

    ca_context *context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS)
        return SoundResult::NotPlayed;
    SoundResult result = SoundResult::NotPlayed;
    if (ca_context_open(context) == CA_SUCCESS) {
        ca_proplist *properties = nullptr;
        if (ca_proplist_create(&properties) == CA_SUCCESS) {
            ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME,
                             QFile::encodeName(info.absoluteFilePath()).constData());
            ca_proplist_sets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
            auto finish = std::make_shared<Finish>();
            quintptr ticket = 0;
            {
                const std::lock_guard lock(pendingMutex);
                ticket = ++lastTicket;
                pending.emplace(ticket, finish);
            }
            const uint32_t id = 1;
            if (ca_context_play_full(context, id, properties, onFinished, reinterpret_cast<void *>(ticket)) ==
                CA_SUCCESS) {
                std::unique_lock lock(finish->mutex);
                const bool ended = finish->done.wait_for(lock, std::chrono::milliseconds(*length + MarginMs),
                                                         [&] { return finish->finished; });
                if (ended && finish->error == CA_SUCCESS)
                    result = SoundResult::Played;
                lock.unlock();
                if (!ended)
                    ca_context_cancel(context, id);
            }
            takePending(ticket); // still there when the sound did not end in time or did not start
            ca_proplist_destroy(properties);
        }
    }
    ca_context_destroy(context);
    return result;
}
