#pragma once
// Command buffers: structural changes recorded now and played back later, in recording order, on the main
// thread.
#include <tbb/enumerable_thread_specific.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/Archetype.h"
#include "ecs/ComponentType.h"
#include "ecs/DynamicBuffer.h"
#include "ecs/Entity.h"

namespace Ecs {

class World;
class ParallelWriter;

namespace Detail {

enum class CommandKind : uint8_t {
    Create,
    Instantiate,
    Destroy,
    Add,
    Set,
    Remove,
    AddBuffer,
    SetBuffer,
    Append
};

struct Command {
    CommandKind Kind;
    bool Plain = false;  // Add/Set of a component or tag without Entity fields: played without lookups
    TypeId Type = INVALID_TYPE;
    Entity Target;  // Instantiate: its payload is the source entity
    uint32_t PayloadOffset = 0;
    uint32_t PayloadSize = 0;
    int32_t SortKey = 0;
    uint32_t Buffer = 0;
    uint32_t Sequence = 0;  // parallel commands: order of recording among the commands of its key
};

// A component or tag value that holds no entities: recorded and played back as plain bytes.
template <typename T>
constexpr bool IsPlainValue =
    !IsBufferElement<T> && !HasEntityFields<T> && (std::is_empty_v<T> || std::is_trivially_copyable_v<T>);

// A plain value added right after its create joins the create's payload behind a four-byte header:
// type id in the low half (the registry holds far fewer types), value bytes in the high half. Bigger values
// are recorded as commands of their own.
constexpr uint32_t MAX_JOINED_SIZE = 0xFFFF;
inline uint32_t JoinedHeader(TypeId type, uint32_t size) {
    return type | (size << 16);
}
inline TypeId JoinedType(uint32_t header) {
    return header & 0xFFFFu;
}
inline uint32_t JoinedSize(uint32_t header) {
    return header >> 16;
}

// A buffer recorded by AddBuffer/SetBuffer: header plus inline elements at a stable address.
class RecordedBuffer {
public:
    explicit RecordedBuffer(TypeId type);
    RecordedBuffer(RecordedBuffer&& other) noexcept = default;
    RecordedBuffer& operator=(RecordedBuffer&&) = delete;
    ~RecordedBuffer();
    BufferHeader* Header() const { return reinterpret_cast<BufferHeader*>(_storage.get()); }
    TypeId Type() const { return _type; }

private:
    TypeId _type;
    std::unique_ptr<std::byte[]> _storage;
};

// The recorded values of a stream: bytes appended without being zeroed first, storage kept when cleared.
class PayloadBytes {
public:
    size_t size() const { return _size; }
    std::byte* data() { return _data.get(); }
    const std::byte* data() const { return _data.get(); }
    void clear() { _size = 0; }
    void Append(const void* bytes, size_t size) {
        if (size == 0) return;
        if (_size + size > _capacity) Grow(_size + size);
        CopyValue(_data.get() + _size, bytes, size);
        _size += size;
    }
    // A header word and the value behind it, in one step. A value made of whole words is copied word by
    // word: the caller has usually just written it field by field, and a wider read of those fresh stores
    // would stall until they reach the cache.
    template <typename T>
    void Append(uint32_t header, const T& value) {
        constexpr size_t size = std::is_empty_v<T> ? 0 : sizeof(T);
        if (_size + sizeof(header) + size > _capacity) Grow(_size + sizeof(header) + size);
        std::byte* at = _data.get() + _size;
        std::memcpy(at, &header, sizeof(header));
        if constexpr (size > 0 && size % 4 == 0 && size <= 64) {
            uint32_t words[size / 4];
            std::memcpy(words, &value, size);
            for (size_t w = 0; w < size / 4; ++w) std::memcpy(at + sizeof(header) + 4 * w, &words[w], 4);
        } else if constexpr (size > 0) {
            std::memcpy(at + sizeof(header), &value, size);
        }
        _size += sizeof(header) + size;
    }

private:
    void Grow(size_t needed);
    std::unique_ptr<std::byte[]> _data;
    size_t _size = 0;
    size_t _capacity = 0;
};

struct CommandStream {
    std::vector<Command> Commands;
    PayloadBytes Payload;
    std::deque<RecordedBuffer> Buffers;
    void Clear();
};

}  // namespace Detail

// Records structural changes and plays them back in recording order into its world (main thread).
//
// Entities it creates (CreateEntity, Instantiate) are placeholders, valid only for further commands of the
// same buffer until playback. At playback every placeholder is replaced by the real entity, also inside
// recorded component values and buffer elements (the Entity fields that the type declares with
// EntityFields()), even when the placeholder is created later in the same buffer.
//
// A created entity and the components added to it right after (the usual way of making one) are placed
// in one step, straight into their final archetype.
//
// At playback: adding a component the entity already has sets its value; removing a missing one and
// destroying a dead entity do nothing. A command that cannot be played back (a set on an entity lacking the
// component, any change to an entity that no longer exists) is reported through the world's error sink and
// skipped; the rest of the buffer still plays.
//
// The parallel writer (AsParallelWriter) records from TBB jobs with a sort key; those commands play back
// sorted by key, stable within a key, at the point where the main thread next records or plays back.
//
// Placeholders carry a tag unique among the live buffers; up to 1,023 buffers may live at once (one more
// throws std::length_error), any number may be made one after another.
class EntityCommandBuffer {
public:
    explicit EntityCommandBuffer(World& world);
    ~EntityCommandBuffer();
    EntityCommandBuffer(const EntityCommandBuffer&) = delete;
    EntityCommandBuffer& operator=(const EntityCommandBuffer&) = delete;

    Ecs::World& GetWorld() const { return *_world; }

    Entity CreateEntity();
    Entity Instantiate(Entity source);
    void DestroyEntity(Entity e);

    template <typename T>
    void AddComponent(Entity e, const T& value = T{}) {
        static_assert(!IsBufferElement<T>, "use AddBuffer for buffers");
        if constexpr (Detail::IsPlainValue<T>) {
            constexpr uint32_t size = std::is_empty_v<T> ? 0 : uint32_t(sizeof(T));
            // Right after its create (the usual way of making an entity): the value joins the create.
            if (e == _joinTarget && size <= Detail::MAX_JOINED_SIZE &&
                !_parallelDirty.load(std::memory_order_relaxed)) {
                _main.Payload.Append(Detail::JoinedHeader(TypeOf<T>(), size), value);
                _main.Commands.back().PayloadSize += uint32_t(sizeof(uint32_t)) + size;
                ++_joinedAdds;
                return;
            }
            AddPlain(e, TypeOf<T>(), &value, size);
        } else {
            AddRaw(e, TypeOf<T>(), &value);
        }
    }
    template <typename T>
    void SetComponent(Entity e, const T& value) {
        SetRaw(e, TypeOf<T>(), &value);
    }
    template <typename T>
    void RemoveComponent(Entity e) {
        RemoveRaw(e, TypeOf<T>());
    }
    // Records adding a buffer; the returned buffer starts empty and what it holds at playback is what the
    // entity gets.
    template <typename T>
    DynamicBuffer<T> AddBuffer(Entity e) {
        static_assert(IsBufferElement<T>, "T must declare BUFFER_CAPACITY");
        return DynamicBuffer<T>(AddBufferRaw(e, TypeOf<T>()));
    }
    // Records replacing the entity's whole buffer. The returned buffer starts with the contents the
    // entity's buffer will have at this point of playback: those of the last buffer recorded for it in
    // this command buffer, or else its live contents (for an instance this buffer makes: its template's).
    // Of several replacements the last recorded wins.
    template <typename T>
    DynamicBuffer<T> SetBuffer(Entity e) {
        static_assert(IsBufferElement<T>, "T must declare BUFFER_CAPACITY");
        return DynamicBuffer<T>(SetBufferRaw(e, TypeOf<T>()));
    }
    // Records appending one element to the entity's buffer.
    template <typename T>
    void AppendToBuffer(Entity e, const T& element) {
        AppendRaw(e, TypeOf<T>(), &element);
    }

    // A writer for TBB jobs; every command takes a sort key (use the chunk index).
    ParallelWriter AsParallelWriter();

    // Plays every recorded command into the world and empties the buffer. A system can keep one buffer and
    // reuse it every update: its command storage stays allocated.
    void Playback();
    bool IsEmpty() const;
    size_t CommandCount() const;

    // Type-erased recording.
    void AddRaw(Entity e, TypeId type, const void* value);
    void SetRaw(Entity e, TypeId type, const void* value);
    void RemoveRaw(Entity e, TypeId type);
    BufferHeader* AddBufferRaw(Entity e, TypeId type);
    BufferHeader* SetBufferRaw(Entity e, TypeId type);
    void AppendRaw(Entity e, TypeId type, const void* element);

private:
    friend class ParallelWriter;
    struct Fixup {
        Entity Owner;
        TypeId Type;
        int32_t Element;  // -1 for a component value
        uint32_t Offset;
        uint32_t Placeholder;
    };

    void AddPlain(Entity e, TypeId type, const void* value, uint32_t size);
    Entity NewPlaceholder(bool fromJob);
    bool IsOwnPlaceholder(Entity e) const;
    Detail::Command& Record(Detail::CommandStream& s, Detail::CommandKind kind, TypeId type, Entity target,
                            const void* payload, uint32_t size, int32_t sortKey);
    Detail::CommandStream& Main();
    void FlushParallel();
    void Play(const Detail::Command& cmd);
    size_t PlayCreateWithComponents(size_t index);
    Entity Resolve(Entity e) const;
    void RemapFields(std::byte* value, TypeId type, Entity owner, int32_t element);
    void ApplyFixups();
    void ForgetBuffers(Entity e);

    Ecs::World* _world;
    Detail::CommandStream _main;
    tbb::enumerable_thread_specific<Detail::CommandStream> _parallel;
    std::atomic<bool> _parallelDirty{false};
    std::atomic<uint32_t> _placeholders{0};
    // Recording order of the parallel commands, one counter per key (keys share KEY_SLOTS counters): a
    // key's commands from jobs run one after another count on, while threads working on different keys
    // do not touch one shared counter. Neighbouring keys sit on different cache lines (KeySlot), so
    // threads on neighbouring batches do not contend for one line. Made by the first parallel writer.
    static constexpr uint32_t KEY_SLOTS = 4096;
    static constexpr uint32_t SLOTS_PER_LINE = 16;
    static uint32_t KeySlot(int sortKey) {
        const uint32_t key = uint32_t(sortKey);
        constexpr uint32_t LINES = KEY_SLOTS / SLOTS_PER_LINE;
        return (key % LINES) * SLOTS_PER_LINE + (key / LINES) % SLOTS_PER_LINE;
    }
    std::unique_ptr<std::atomic<uint32_t>[]> _keySequences;
    void PrepareParallel();
    // The calling thread's stream of parallel commands.
    Detail::CommandStream& LocalStream();
    uint64_t _serial;  // tells this buffer apart from every other one made in the process
    uint32_t _tag;     // marks this buffer's placeholders; unique among the live buffers
    // (entity, type) -> (index in _main.Buffers, index of its command in _main.Commands)
    std::map<std::pair<uint64_t, TypeId>, std::pair<uint32_t, uint32_t>> _lastBuffer;
    std::vector<Entity> _resolved;
    std::vector<Fixup> _fixups;
    std::vector<Detail::Command> _gathered;
    std::vector<uint32_t> _keyStarts, _keyNext;  // counting sort of the parallel commands
    std::vector<std::byte> _value;
    size_t _joinedAdds = 0;  // adds recorded into the create before them
    // The placeholder of the create that ends the main stream, which plain adds to it join; null once
    // anything else is recorded.
    Entity _joinTarget;
    std::vector<TypeId> _createTypes;
    std::vector<const void*> _createValues;
    bool _playing = false;
};

// Records into an EntityCommandBuffer from TBB jobs. Copy it into the job. Commands with a lower sort key
// play first; commands with the same key play in the order they were recorded, also across several jobs run
// one after another (keep one key per job item, so that order never depends on threads).
class ParallelWriter {
public:
    // Made on the main thread, before the jobs that record.
    explicit ParallelWriter(EntityCommandBuffer* ecb) : _ecb(ecb) { ecb->PrepareParallel(); }

    Entity CreateEntity(int sortKey) const;
    Entity Instantiate(int sortKey, Entity source) const;
    void DestroyEntity(int sortKey, Entity e) const;
    template <typename T>
    void AddComponent(int sortKey, Entity e, const T& value = T{}) const {
        static_assert(!IsBufferElement<T>, "use AddBuffer for buffers");
        Record(Detail::CommandKind::Add, sortKey, e, TypeOf<T>(), &value,
               uint32_t(std::is_empty_v<T> ? 0 : sizeof(T)))
            .Plain = Detail::IsPlainValue<T>;
    }
    template <typename T>
    void SetComponent(int sortKey, Entity e, const T& value) const {
        Record(Detail::CommandKind::Set, sortKey, e, TypeOf<T>(), &value,
               uint32_t(std::is_empty_v<T> ? 0 : sizeof(T)));
    }
    template <typename T>
    void RemoveComponent(int sortKey, Entity e) const {
        Record(Detail::CommandKind::Remove, sortKey, e, TypeOf<T>(), nullptr, 0);
    }
    // Records adding a buffer; fill the returned buffer before playback.
    template <typename T>
    DynamicBuffer<T> AddBuffer(int sortKey, Entity e) const {
        return DynamicBuffer<T>(AddBufferRaw(sortKey, e, TypeOf<T>()));
    }
    template <typename T>
    void AppendToBuffer(int sortKey, Entity e, const T& element) const {
        Record(Detail::CommandKind::Append, sortKey, e, TypeOf<T>(), &element, uint32_t(sizeof(T)));
    }

private:
    Detail::Command& Record(Detail::CommandKind kind, int sortKey, Entity e, TypeId type, const void* payload,
                            uint32_t size) const;
    BufferHeader* AddBufferRaw(int sortKey, Entity e, TypeId type) const;
    EntityCommandBuffer* _ecb;
};

}  // namespace Ecs
