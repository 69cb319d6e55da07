/*
 * Records entity changes as commands and replays them later on a world, in order, in one Playback.
 * Main-thread calls append to one stream through Main(), which first merges what jobs recorded; a
 * ParallelWriter appends to a stream per thread, and FlushParallel orders those commands by sort
 * key and sequence. Entities created while recording are placeholders that carry the buffer's tag
 * and a running number; Playback maps each number to the real entity as its create or instantiate
 * plays. Fields that point to an entity made later are written as null and filled by ApplyFixups
 * at the end.
 */
#include "ecs/EntityCommandBuffer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>

#include "ecs/Archetype.h"
#include "ecs/World.h"

namespace Ecs {

using Detail::Command;
using Detail::CommandKind;
using Detail::CommandStream;
using Detail::RecordedBuffer;

namespace {

// A placeholder's index: the buffer's tag in the high bits, its number in the buffer below.
constexpr uint32_t PLACEHOLDER_BITS = 22;
// The low 22 bits give 4194303 usable numbers, since numbering starts at 1.
constexpr uint32_t PLACEHOLDER_MASK = (1u << PLACEHOLDER_BITS) - 1;
// The remaining 10 bits give tags 1 to 1023, which is also the number of buffers that can be alive
// at once.
constexpr uint32_t MAX_TAG = (1u << (32 - PLACEHOLDER_BITS)) - 1;

// Tags of the live buffers. A tag is held for a buffer's whole life, so two live buffers never share one
// however many buffers come and go; freed tags are handed out again oldest first.
struct TagPool {
    // Guards both Next and Free, as buffers may be made and destroyed on different threads.
    std::mutex Mutex;
    // The lowest tag never handed out. It starts at 1 and stops at MAX_TAG + 1, after which tags
    // come from Free only.
    uint32_t Next = 1;
    std::deque<uint32_t> Free;

    uint32_t Take() {
        std::lock_guard lock(Mutex);
        // Fresh tags go first, so a returned tag is not reused before all 1023 have been handed
        // out. That keeps a stale placeholder of a destroyed buffer recognizable as foreign for as
        // long as possible.
        if (Next <= MAX_TAG) return Next++;
        // Thrown out of the EntityCommandBuffer constructor, which takes its tag in the
        // initializer list.
        if (Free.empty()) throw std::length_error("too many command buffers alive at once");
        uint32_t tag = Free.front();
        Free.pop_front();
        return tag;
    }
    void Give(uint32_t tag) {
        std::lock_guard lock(Mutex);
        Free.push_back(tag);
    }
};

// A function-local static is built on first use, under the language's own thread-safe guard, so
// buffers made during static initialization find it ready.
TagPool& Tags() {
    static TagPool pool;
    return pool;
}

const char* KindName(CommandKind kind) {
    switch (kind) {
        case CommandKind::Create:
            return "CreateEntity";
        case CommandKind::Instantiate:
            return "Instantiate";
        case CommandKind::Destroy:
            return "DestroyEntity";
        case CommandKind::Add:
            return "AddComponent";
        case CommandKind::Set:
            return "SetComponent";
        case CommandKind::Remove:
            return "RemoveComponent";
        case CommandKind::AddBuffer:
            return "AddBuffer";
        case CommandKind::SetBuffer:
            return "SetBuffer";
        case CommandKind::Append:
            return "AppendToBuffer";
    }
    return "?";
}

// The source entity an Instantiate command carries in its payload.
Entity SourceOf(const CommandStream& s, const Command& cmd) {
    // The payload is a run of bytes of mixed sizes, so the handle is copied out rather than read
    // through a cast pointer.
    Entity source;
    std::memcpy(&source, s.Payload.data() + cmd.PayloadOffset, sizeof(Entity));
    return source;
}

// Bytes of one recorded value: the whole component, a single element for a buffer type, nothing
// for tags and objects. For a buffer, Size would be wrong: with 12-byte elements and
// BUFFER_CAPACITY 4 it is 64 (header, inline elements, rounding), while one appended element is 12
// bytes.
uint32_t ValueSize(TypeId type) {
    const TypeInfo& info = GetTypeInfo(type);
    return info.Kind == TypeKind::Component ? info.Size
           : info.Kind == TypeKind::Buffer  ? info.ElementSize
                                            : 0;
}

}  // namespace

// ---- recorded buffers
// ----------------------------------------------------------------------------------------

RecordedBuffer::RecordedBuffer(TypeId type) : _type(type) {
    const TypeInfo& info = GetTypeInfo(type);
    // Same layout as a chunk column entry: header first, then the inline elements. It is a
    // separate allocation, so header pointers handed to callers survive the growth of the Buffers
    // vector. The type must be a buffer type, which callers check first.
    _storage = std::make_unique<std::byte[]>(info.Size);
    BufferOps::Init(Header(), info.InlineCapacity);
}

RecordedBuffer::~RecordedBuffer() {
    // A moved-from object, as FlushParallel leaves behind, has no storage and so no heap block to
    // release.
    if (_storage) BufferOps::Free(Header(), 0);
}

// At least doubles the capacity so repeated appends stay cheap: from 256 bytes, a need of 300
// gives 512 and a need of 600 gives 600. Only the used bytes are copied, and pointers into the old
// block die here, which is why commands store offsets.
void Detail::PayloadBytes::Grow(size_t needed) {
    const size_t capacity = std::max<size_t>({needed, 2 * _capacity, 256});
    auto grown = std::make_unique_for_overwrite<std::byte[]>(capacity);
    if (_size) std::memcpy(grown.get(), _data.get(), _size);
    _data = std::move(grown);
    _capacity = capacity;
}

// Destroying the Buffers frees their heap blocks. The Commands vector keeps its capacity for the
// next recording.
void CommandStream::Clear() {
    Commands.clear();
    Payload.clear();
    Buffers.clear();
}

// ---- recording
// -----------------------------------------------------------------------------------------------

namespace {

uint64_t NextSerial() {
    // Starts at 1 because LocalStream uses serial 0 for an empty cache. Relaxed order is enough:
    // the numbers only have to be unique.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

EntityCommandBuffer::EntityCommandBuffer(Ecs::World& world)
    : _world(&world), _serial(NextSerial()), _tag(Tags().Take()) {}

EntityCommandBuffer::~EntityCommandBuffer() {
    // From here on another buffer may get this tag, so placeholders must not outlive the buffer
    // that made them.
    Tags().Give(_tag);
}

Entity EntityCommandBuffer::NewPlaceholder(bool fromJob) {
    // The main thread records only while no job does, so its count goes on without a locked instruction.
    uint32_t number;
    // Both branches add 1 to the old count, so the first number is 1. A placeholder's index is
    // therefore never 0 in its low bits, and slot 0 of _resolved stays unused.
    if (fromJob) {
        number = _placeholders.fetch_add(1, std::memory_order_relaxed) + 1;
    } else {
        number = _placeholders.load(std::memory_order_relaxed) + 1;
        _placeholders.store(number, std::memory_order_relaxed);
    }
    // A larger number would spill into the tag bits and look like another buffer's placeholder.
    // The count starts over only when a playback ends.
    if (number > PLACEHOLDER_MASK) throw std::length_error("too many entities created in one command buffer");
    // Tag 2 and number 7 give index 2 * 4194304 + 7 = 8388615; version 0 marks it as a
    // placeholder.
    return Entity{(_tag << PLACEHOLDER_BITS) | number, 0};
}

bool EntityCommandBuffer::IsOwnPlaceholder(Entity e) const {
    return e.IsPlaceholder() && (e.Index >> PLACEHOLDER_BITS) == _tag;
}

CommandStream& EntityCommandBuffer::Main() {
    // Merging first puts the jobs' commands ahead of whatever the main thread records next. The
    // jobs must have ended by now, since the merge reads and clears their streams.
    if (_parallelDirty.load(std::memory_order_relaxed)) FlushParallel();
    return _main;
}

Command& EntityCommandBuffer::Record(CommandStream& s, CommandKind kind, TypeId type, Entity target,
                                     const void* payload, uint32_t size, int32_t sortKey) {
    // Any other command in the main stream closes the open create, because its component list must
    // stay one unbroken run of payload bytes. Job streams skip this, so threads do not write the
    // shared field.
    if (&s == &_main) _joinTarget = Entity::Null();
    Command cmd;
    cmd.Kind = kind;
    cmd.Type = type;
    cmd.Target = target;
    cmd.SortKey = sortKey;
    // A tag, or an add without a value, records no bytes; playback then passes a null value to the
    // world.
    if (payload && size) {
        cmd.PayloadOffset = uint32_t(s.Payload.size());
        cmd.PayloadSize = size;
        s.Payload.Append(payload, size);
    }
    // The reference lasts only until the next command is added to the same stream; callers use it
    // at once to fill in the remaining fields.
    return s.Commands.emplace_back(cmd);
}

Entity EntityCommandBuffer::CreateEntity() {
    CommandStream& s = Main();
    Entity e = NewPlaceholder(false);
    // Its list of components starts at the end of the payload (see AddComponent).
    Record(s, CommandKind::Create, INVALID_TYPE, e, nullptr, 0, 0).PayloadOffset = uint32_t(s.Payload.size());
    // Has to come after Record, which resets the join target.
    _joinTarget = e;
    return e;
}

Entity EntityCommandBuffer::Instantiate(Entity source) {
    CommandStream& s = Main();
    Entity e = NewPlaceholder(false);
    // The source is kept as recorded and may be a placeholder of this buffer; it is resolved, and
    // its existence checked, only when the command plays.
    Record(s, CommandKind::Instantiate, INVALID_TYPE, e, &source, uint32_t(sizeof(Entity)), 0);
    return e;
}

void EntityCommandBuffer::ForgetBuffers(Entity e) {
    // The map is ordered by entity key and then type, so one entity's entries are adjacent and
    // begin at or after type 0.
    auto it = _lastBuffer.lower_bound({e.Key(), 0});
    while (it != _lastBuffer.end() && it->first.first == e.Key()) it = _lastBuffer.erase(it);
}

void EntityCommandBuffer::DestroyEntity(Entity e) {
    CommandStream& s = Main();
    Record(s, CommandKind::Destroy, INVALID_TYPE, e, nullptr, 0, 0);
    // Otherwise a later SetBuffer on this handle would start from elements recorded before the
    // destroy.
    ForgetBuffers(e);
}

void EntityCommandBuffer::AddRaw(Entity e, TypeId type, const void* value) {
    CommandStream& s = Main();
    // A buffer type takes no value here: the entity gets an empty recorded buffer instead.
    if (GetTypeInfo(type).Kind == TypeKind::Buffer) {
        AddBufferRaw(e, type);
        return;
    }
    Record(s, CommandKind::Add, type, e, value, ValueSize(type), 0);
}

void EntityCommandBuffer::AddPlain(Entity e, TypeId type, const void* value, uint32_t size) {
    CommandStream& s = Main();
    // Plain makes PlayCreateWithComponents skip the kind check and the remap. It therefore fits
    // only components and tags without Entity fields; a placeholder inside such a value would be
    // stored unresolved.
    Record(s, CommandKind::Add, type, e, value, size, 0).Plain = true;
}

void EntityCommandBuffer::SetRaw(Entity e, TypeId type, const void* value) {
    CommandStream& s = Main();
    Record(s, CommandKind::Set, type, e, value, ValueSize(type), 0);
}

void EntityCommandBuffer::RemoveRaw(Entity e, TypeId type) {
    CommandStream& s = Main();
    Record(s, CommandKind::Remove, type, e, nullptr, 0, 0);
    // A SetBuffer recorded after this must not find the removed buffer's contents.
    _lastBuffer.erase({e.Key(), type});
}

BufferHeader* EntityCommandBuffer::AddBufferRaw(Entity e, TypeId type) {
    CommandStream& s = Main();
    if (GetTypeInfo(type).Kind != TypeKind::Buffer)
        throw std::logic_error(GetTypeInfo(type).Name + " is not a buffer element type");
    // The kind check comes before this, so a wrong type throws with nothing recorded.
    s.Buffers.emplace_back(type);
    uint32_t index = uint32_t(s.Buffers.size() - 1);
    Record(s, CommandKind::AddBuffer, type, e, nullptr, 0, 0).Buffer = index;
    // Holds the place in Buffers and the place of the command. SetBufferRaw needs the second to
    // tell which appends came later.
    _lastBuffer[{e.Key(), type}] = {index, uint32_t(s.Commands.size() - 1)};
    // The caller fills the buffer through this header after the command is recorded; playback
    // copies whatever it holds by then.
    return s.Buffers.back().Header();
}

// Returns a buffer already filled with what the entity's buffer is expected to hold at this point
// of playback, so the caller can edit it in place. The starting contents come from the last
// recorded buffer, the live one, or an instance's template, in that order of preference.
BufferHeader* EntityCommandBuffer::SetBufferRaw(Entity e, TypeId type) {
    CommandStream& s = Main();
    const TypeInfo& info = GetTypeInfo(type);
    if (info.Kind != TypeKind::Buffer) throw std::logic_error(info.Name + " is not a buffer element type");
    s.Buffers.emplace_back(type);
    uint32_t index = uint32_t(s.Buffers.size() - 1);
    BufferHeader* header = s.Buffers.back().Header();
    // Start from what the entity's buffer holds at this point of playback: the last buffer recorded for it
    // (or its live contents), plus the elements appended since.
    size_t appendsFrom = 0;
    auto last = _lastBuffer.find({e.Key(), type});
    if (last != _lastBuffer.end()) {
        BufferOps::Assign(header, s.Buffers[last->second.first].Header(), info.ElementSize);
        // Appends before that command are replaced when it plays, so only later ones count. With
        // the buffer at command 4 and appends at 5 and 7, the scan starts at 5 and takes both.
        appendsFrom = last->second.second + 1;
    } else if (const BufferHeader* live = _world->GetBufferRaw(e, type)) {
        BufferOps::Assign(header, live, info.ElementSize);
    } else if (IsOwnPlaceholder(e)) {
        // An instance made by this buffer starts with its template's buffer.
        for (size_t i = s.Commands.size(); i-- > 0;) {
            const Command& c = s.Commands[i];
            if (c.Target != e) continue;
            if (c.Kind == CommandKind::Instantiate) {
                const Entity from = SourceOf(s, c);
                auto source = _lastBuffer.find({from.Key(), type});
                // A buffer recorded for the template after the instantiate does not reach the
                // instance, so only an earlier one is used.
                if (source != _lastBuffer.end() && source->second.second < i)
                    BufferOps::Assign(header, s.Buffers[source->second.first].Header(), info.ElementSize);
                else if (const BufferHeader* original = _world->GetBufferRaw(from, type))
                    BufferOps::Assign(header, original, info.ElementSize);
                appendsFrom = i + 1;
            }
            // No earlier command can target this placeholder, as it was first handed out here.
            if (c.Kind == CommandKind::Instantiate || c.Kind == CommandKind::Create) break;
        }
    }
    // Folds in the appends that will have played by then. Without a recorded buffer the scan
    // covers the whole stream, so its cost grows with the number of commands.
    for (size_t i = appendsFrom; i < s.Commands.size(); ++i) {
        const Command& c = s.Commands[i];
        if (c.Kind != CommandKind::Append || c.Target != e || c.Type != type) continue;
        // Reserve at least doubles when it grows, so asking for one more element each time does
        // not reallocate each time.
        BufferOps::Reserve(header, header->Length + 1, info.ElementSize);
        std::memcpy(BufferOps::Data(header) + size_t(header->Length) * info.ElementSize,
                    s.Payload.data() + c.PayloadOffset, info.ElementSize);
        ++header->Length;
    }
    // SetBuffer replaces the whole contents, so the appends folded in above are not doubled. With
    // live elements 1, 2 and a recorded append of 3, the append plays first and gives 1, 2, 3;
    // then this command assigns 1, 2, 3.
    Record(s, CommandKind::SetBuffer, type, e, nullptr, 0, 0).Buffer = index;
    _lastBuffer[{e.Key(), type}] = {index, uint32_t(s.Commands.size() - 1)};
    return header;
}

void EntityCommandBuffer::AppendRaw(Entity e, TypeId type, const void* element) {
    CommandStream& s = Main();
    // Playback copies ElementSize bytes out of the payload, which only a buffer type has.
    if (GetTypeInfo(type).Kind != TypeKind::Buffer)
        throw std::logic_error(GetTypeInfo(type).Name + " is not a buffer element type");
    Record(s, CommandKind::Append, type, e, element, ValueSize(type), 0);
}

bool EntityCommandBuffer::IsEmpty() const {
    return CommandCount() == 0;
}

size_t EntityCommandBuffer::CommandCount() const {
    // Adds joined into a create sit in its payload and have no Command of their own, so they are
    // counted apart.
    size_t count = _main.Commands.size() + _joinedAdds;
    for (const CommandStream& s : _parallel) count += s.Commands.size();
    return count;
}

void EntityCommandBuffer::PrepareParallel() {
    // The array comes zeroed and is kept for later recordings. It must exist before a job records,
    // since ParallelWriter::Record indexes it without a check, and there is no lock here, so this
    // has to run before the jobs start.
    if (!_keySequences) _keySequences = std::make_unique<std::atomic<uint32_t>[]>(KEY_SLOTS);
}

ParallelWriter EntityCommandBuffer::AsParallelWriter() {
    return ParallelWriter(this);
}

// ---- parallel writer
// -----------------------------------------------------------------------------------------

Command& ParallelWriter::Record(CommandKind kind, int sortKey, Entity e, TypeId type, const void* payload,
                                uint32_t size) const {
    // Tests before writing, so threads do not keep pulling the flag's cache line from each other
    // on every command.
    if (!_ecb->_parallelDirty.load(std::memory_order_relaxed)) _ecb->_parallelDirty.store(true);
    CommandStream& s = _ecb->LocalStream();
    Command& cmd = _ecb->Record(s, kind, type, e, payload, size, sortKey);
    // Commands of one key may come from several jobs run one after another (and so from different
    // threads): the key's counter keeps them in the order they were made. A job started after another
    // one ended sees that one's counts, so a plain read and write carries the order on; two threads
    // writing one key at the same moment have no order to keep (one key per job item), so no locked add.
    std::atomic<uint32_t>& counter = _ecb->_keySequences[EntityCommandBuffer::KeySlot(sortKey)];
    // If the key's counter stands at 2, this command gets sequence 2 and leaves 3 for the next
    // one.
    cmd.Sequence = counter.load(std::memory_order_relaxed);
    counter.store(cmd.Sequence + 1, std::memory_order_relaxed);
    return cmd;
}

CommandStream& EntityCommandBuffer::LocalStream() {
    // Remembered per thread: finding the thread's stream in the thread-specific table hashes the thread's
    // id, too much to pay for every command. The serial is never reused, so a buffer made later at the
    // same address never meets a stream of an earlier one.
    struct Cached {
        // No buffer has serial 0, so a fresh thread always misses on its first call.
        uint64_t Serial = 0;
        CommandStream* Stream = nullptr;
    };
    thread_local Cached cached;
    // One entry per thread: a job that alternates between two buffers looks its stream up again at
    // each switch.
    if (cached.Serial != _serial) cached = {_serial, &_parallel.local()};
    return *cached.Stream;
}

Entity ParallelWriter::CreateEntity(int sortKey) const {
    Entity e = _ecb->NewPlaceholder(true);
    // Adds to this entity that directly follow once the streams are sorted are still placed
    // together with it, by PlayCreateWithComponents.
    Record(CommandKind::Create, sortKey, e, INVALID_TYPE, nullptr, 0);
    return e;
}

Entity ParallelWriter::Instantiate(int sortKey, Entity source) const {
    Entity e = _ecb->NewPlaceholder(true);
    Record(CommandKind::Instantiate, sortKey, e, INVALID_TYPE, &source, uint32_t(sizeof(Entity)));
    return e;
}

void ParallelWriter::DestroyEntity(int sortKey, Entity e) const {
    Record(CommandKind::Destroy, sortKey, e, INVALID_TYPE, nullptr, 0);
}

BufferHeader* ParallelWriter::AddBufferRaw(int sortKey, Entity e, TypeId type) const {
    if (GetTypeInfo(type).Kind != TypeKind::Buffer)
        throw std::logic_error(GetTypeInfo(type).Name + " is not a buffer element type");
    // The buffer index recorded below counts within this thread's stream; FlushParallel shifts it
    // when the streams are joined.
    CommandStream& s = _ecb->LocalStream();
    s.Buffers.emplace_back(type);
    Record(CommandKind::AddBuffer, sortKey, e, type, nullptr, 0).Buffer = uint32_t(s.Buffers.size() - 1);
    return s.Buffers.back().Header();
}

// Moves the job streams' commands to the end of the main stream, ordered by sort key and then by
// sequence, so the result does not depend on which thread ran which item. No job may be recording
// meanwhile.
void EntityCommandBuffer::FlushParallel() {
    _parallelDirty.store(false);
    std::vector<Command>& gathered = _gathered;
    gathered.clear();
    int32_t lowest = 0, highest = 0;
    for (CommandStream& s : _parallel) {
        if (s.Commands.empty()) continue;
        // Both bases are taken before this stream's data is appended. With 100 payload bytes
        // already in the main stream, a command at offset 12 ends up at 112.
        const uint32_t payloadBase = uint32_t(_main.Payload.size());
        const uint32_t bufferBase = uint32_t(_main.Buffers.size());
        _main.Payload.Append(s.Payload.data(), s.Payload.size());
        // Moving keeps each buffer's storage where it is, so its contents are not copied.
        for (RecordedBuffer& b : s.Buffers) _main.Buffers.push_back(std::move(b));
        if (gathered.empty()) lowest = highest = s.Commands.front().SortKey;
        for (Command c : s.Commands) {
            c.PayloadOffset += payloadBase;
            // AddBuffer is the only command a writer records here that refers to a recorded
            // buffer.
            if (c.Kind == CommandKind::AddBuffer) c.Buffer += bufferBase;
            lowest = std::min(lowest, c.SortKey);
            highest = std::max(highest, c.SortKey);
            gathered.push_back(c);
        }
        s.Clear();
    }
    if (gathered.empty()) return;
    // The streams' payload now lies behind the last create's component list, so a later add could
    // no longer extend that list without a gap.
    _joinTarget = Entity::Null();
    // The merged commands now have their final order, so counting can restart from 0 for the next
    // round of jobs.
    for (uint32_t k = 0; k < KEY_SLOTS; ++k) _keySequences[k].store(0, std::memory_order_relaxed);
    const size_t first = _main.Commands.size();
    // Computed in 64 bits because the distance between two 32-bit keys can exceed an int32_t.
    const uint64_t keys = uint64_t(int64_t(highest) - int64_t(lowest)) + 1;
    // Limits the table of starts to a size in proportion to the work: 10 commands allow up to 1044
    // distinct key values.
    if (keys <= 2 * gathered.size() + 1024) {
        // Keys are dense (batch or chunk numbers): a stable counting sort by key, in linear time whatever
        // the number of threads. Within a key the streams' commands are in recording order, except where
        // several threads wrote the same key: only those keys are sorted by sequence.
        std::vector<uint32_t>& starts = _keyStarts;
        starts.assign(size_t(keys) + 1, 0);
        // Counts go one slot higher, so that after the running sum starts[k] is where key k begins
        // and starts[k + 1] where it ends. Keys 5, 7, 5 count as 0, 2, 0, 1 and sum to 0, 2, 2, 3:
        // key 5 takes places 0 and 1, key 6 none, key 7 place 2.
        for (const Command& c : gathered) ++starts[size_t(c.SortKey - lowest) + 1];
        for (size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
        _main.Commands.resize(first + gathered.size());
        std::vector<uint32_t>& next = _keyNext;
        // A moving write position per key; starts itself must stay intact for the ranges checked
        // below.
        next.assign(starts.begin(), starts.end() - 1);
        for (const Command& c : gathered) _main.Commands[first + next[size_t(c.SortKey - lowest)]++] = c;
        for (size_t k = 0; k + 1 < starts.size(); ++k) {
            auto begin = _main.Commands.begin() + std::ptrdiff_t(first + starts[k]);
            auto end = _main.Commands.begin() + std::ptrdiff_t(first + starts[k + 1]);
            auto bySequence = [](const Command& a, const Command& b) { return a.Sequence < b.Sequence; };
            if (!std::is_sorted(begin, end, bySequence)) std::sort(begin, end, bySequence);
        }
    } else {
        // Widely scattered keys, such as 0 and 1000000 with a handful of commands, would need a
        // mostly empty table, so they are compared instead.
        std::sort(gathered.begin(), gathered.end(), [](const Command& a, const Command& b) {
            return a.SortKey != b.SortKey ? a.SortKey < b.SortKey : a.Sequence < b.Sequence;
        });
        _main.Commands.insert(_main.Commands.end(), gathered.begin(), gathered.end());
    }
    // Does for the jobs' commands what AddBufferRaw, RemoveRaw and DestroyEntity do while
    // recording. It has to wait until after the sort, because the entries store final command
    // positions and a later command must win.
    for (size_t i = first; i < _main.Commands.size(); ++i) {
        const Command& c = _main.Commands[i];
        if (c.Kind == CommandKind::AddBuffer) _lastBuffer[{c.Target.Key(), c.Type}] = {c.Buffer, uint32_t(i)};
        if (c.Kind == CommandKind::Remove) _lastBuffer.erase({c.Target.Key(), c.Type});
        if (c.Kind == CommandKind::Destroy && !_lastBuffer.empty()) ForgetBuffers(c.Target);
    }
}

// ---- playback
// ------------------------------------------------------------------------------------------------

Entity EntityCommandBuffer::Resolve(Entity e) const {
    if (!e.IsPlaceholder()) return e;
    // Another buffer's number would index the wrong entity here, so it gives null and the callers
    // report it.
    if (!IsOwnPlaceholder(e)) return Entity::Null();
    uint32_t number = e.Index & PLACEHOLDER_MASK;
    // Null also means that the entity has not been made yet or that its creation failed. Outside
    // playback the table is empty, so each own placeholder gives null.
    return number < _resolved.size() ? _resolved[number] : Entity::Null();
}

// Replaces placeholders in one value by real entities. The element is -1 for a component and the
// index for a buffer element; a fixup stores owner, type and element rather than an address, since
// the value may move before the end of playback.
void EntityCommandBuffer::RemapFields(std::byte* value, TypeId type, Entity owner, int32_t element) {
    const TypeInfo& info = GetTypeInfo(type);
    for (uint32_t offset : info.EntityOffsets) {
        Entity field;
        std::memcpy(&field, value + offset, sizeof(Entity));
        if (!field.IsPlaceholder()) continue;
        Entity real = Resolve(field);
        if (!IsOwnPlaceholder(field))
            _world->ReportError("EntityCommandBuffer: " + info.Name +
                                " holds a placeholder entity of another command buffer; it becomes null");
        else if (real.IsNull())
            _fixups.push_back({owner, type, element, offset, field.Index & PLACEHOLDER_MASK});  // made later
        // Writes null for a foreign or not yet created entity, so no placeholder is left in the
        // field; ApplyFixups later looks for that null.
        std::memcpy(value + offset, &real, sizeof(Entity));
    }
}

void EntityCommandBuffer::Playback() {
    // Both checks throw before Finish exists, so the recorded commands are kept and can be played
    // later.
    if (_playing) throw std::logic_error("command buffer played back from inside its own playback");
    if (_world->IsIterating()) throw std::logic_error("command buffer played back while a query iterates");
    // Whatever leaves playback (also an exception out of the error sink) leaves the buffer empty and
    // ready: the commands that played stay played, none plays twice.
    struct Finish {
        EntityCommandBuffer& Ecb;
        ~Finish() {
            Ecb._main.Clear();
            Ecb._joinedAdds = 0;
            Ecb._joinTarget = Entity::Null();
            Ecb._lastBuffer.clear();
            // Numbering restarts at 1, so a placeholder kept from this recording would name some
            // entity of the next one.
            Ecb._placeholders.store(0);
            Ecb._resolved.clear();
            Ecb._fixups.clear();
            Ecb._playing = false;
        }
    } finish{*this};
    _playing = true;
    FlushParallel();
    // One slot per number plus the unused slot 0; null stands for not made yet.
    _resolved.assign(size_t(_placeholders.load()) + 1, Entity::Null());
    _fixups.clear();
    for (size_t i = 0; i < _main.Commands.size(); ++i) {
        const Command& cmd = _main.Commands[i];
        // A failing command is reported and the next one still plays. If a create fails, its index
        // stays put, so its adds are played one by one and dropped silently by Play, as their
        // target is null.
        try {
            if (cmd.Kind == CommandKind::Create)
                i = PlayCreateWithComponents(i);
            else
                Play(cmd);
        } catch (const std::exception& e) {
            _world->ReportError(std::string("EntityCommandBuffer ") + KindName(cmd.Kind) + ": " + e.what());
        } catch (...) {
            _world->ReportError(std::string("EntityCommandBuffer ") + KindName(cmd.Kind) +
                                ": unknown exception");
        }
    }
    // Runs last because only now is every entity of this recording either made or known to have
    // failed.
    ApplyFixups();
}

// A create and the component and tag adds to the new entity that follow it: one placement with every value
// (remapped first). Returns the index of the last command it played.
size_t EntityCommandBuffer::PlayCreateWithComponents(size_t index) {
    const Command& create = _main.Commands[index];
    // The components recorded into the create itself: (header, bytes) one after another, at most one per
    // header word. The lists only grow, so a playback of many creates writes into them in place.
    const size_t most = create.PayloadSize / sizeof(uint32_t);
    if (_createTypes.size() < most) {
        _createTypes.resize(most);
        _createValues.resize(most);
    }
    size_t count = 0;
    // Nothing is appended to the payload in this method, so the pointers taken from it hold until
    // the world has read the values.
    std::byte* payload = _main.Payload.data();
    for (uint32_t at = create.PayloadOffset, end = create.PayloadOffset + create.PayloadSize; at < end;
         ++count) {
        uint32_t header;
        // A value of odd size can leave the next header unaligned, hence the copy.
        std::memcpy(&header, payload + at, sizeof(header));
        at += uint32_t(sizeof(header));
        const uint32_t size = Detail::JoinedSize(header);
        _createTypes[count] = Detail::JoinedType(header);
        // Joined values go to the world as they are, with no kind check and no remap, so they must
        // not hold placeholders.
        _createValues[count] = size ? payload + at : nullptr;
        at += size;
    }
    // Fixups from here on belong to this entity and get their owner below. A component that refers
    // to its own entity ends up among them, since the entity does not exist during the remap.
    const size_t firstFixup = _fixups.size();
    size_t last = index;
    for (size_t i = index + 1; i < _main.Commands.size(); ++i) {
        const Command& add = _main.Commands[i];
        // Only an unbroken run is taken; reaching past another command would change the order of
        // effects.
        if (add.Kind != CommandKind::Add || add.Target != create.Target) break;
        std::byte* value = add.PayloadSize ? _main.Payload.data() + add.PayloadOffset : nullptr;
        if (!add.Plain) {
            const TypeKind kind = GetTypeInfo(add.Type).Kind;
            // Buffers and objects are left for Play, which handles them once the entity exists.
            if (kind != TypeKind::Component && kind != TypeKind::Tag) break;
            // The payload is this playback's own: remap in place. The owner is set once the entity exists.
            if (value) RemapFields(value, add.Type, Entity::Null(), -1);
        }
        // The two lists are read in parallel and must grow together, here from 0 to 4 and from 4
        // to 12.
        if (count == _createTypes.size()) {
            _createTypes.resize(2 * count + 4);
            _createValues.resize(2 * count + 4);
        }
        _createTypes[count] = add.Type;
        _createValues[count++] = value;
        last = i;
    }
    // With all types known up front the entity is placed once, instead of changing its set of
    // components with each add.
    const Entity made = count == 0 ? _world->CreateEntity()
                                   : _world->CreateEntityWithValues(std::span(_createTypes.data(), count),
                                                                    _createValues.data());
    _resolved[create.Target.Index & PLACEHOLDER_MASK] = made;
    for (size_t f = firstFixup; f < _fixups.size(); ++f) _fixups[f].Owner = made;
    // Playback continues after this index, so the adds taken here do not play a second time.
    return last;
}

void EntityCommandBuffer::Play(const Command& cmd) {
    Ecs::World& world = *_world;
    if (cmd.Kind == CommandKind::Instantiate) {
        const Entity recorded = SourceOf(_main, cmd);
        Entity source = Resolve(recorded);
        if (recorded.IsPlaceholder() && !IsOwnPlaceholder(recorded)) {
            world.ReportError(
                "EntityCommandBuffer Instantiate: placeholder entity of another command buffer");
            return;
        }
        // Also catches a template made by this buffer whose own creation failed or comes later in
        // the stream.
        if (!world.Exists(source)) {
            world.ReportError("EntityCommandBuffer Instantiate: the template does not exist");
            return;
        }
        _resolved[cmd.Target.Index & PLACEHOLDER_MASK] = world.Instantiate(source);
        return;
    }

    Entity target = Resolve(cmd.Target);
    if (cmd.Target.IsPlaceholder() && target.IsNull()) {
        // Its creation failed (already reported), or it belongs to another buffer.
        if (!IsOwnPlaceholder(cmd.Target))
            world.ReportError(std::string("EntityCommandBuffer ") + KindName(cmd.Kind) +
                              ": placeholder entity of another command buffer");
        return;
    }
    // Checked at playback because an earlier command, or the world since recording, may have
    // destroyed the entity.
    const bool exists = world.Exists(target);
    if (cmd.Kind == CommandKind::Destroy || cmd.Kind == CommandKind::Remove) {
        // The wanted result already holds, so this is no error, unlike an add or set on a missing
        // entity.
        if (!exists) return;
        if (cmd.Kind == CommandKind::Destroy)
            world.DestroyEntity(target);
        else
            world.RemoveRaw(target, cmd.Type);
        return;
    }
    // Fetched only now: a Destroy carries INVALID_TYPE, which has no description.
    const TypeInfo& info = GetTypeInfo(cmd.Type);
    if (!exists) {
        world.ReportError(std::string("EntityCommandBuffer ") + KindName(cmd.Kind) + "<" + info.Name +
                          ">: the entity does not exist");
        return;
    }
    switch (cmd.Kind) {
        case CommandKind::Add:
        case CommandKind::Set: {
            // The value is remapped in a scratch copy whose memory is reused from command to
            // command.
            _value.assign(_main.Payload.data() + cmd.PayloadOffset,
                          _main.Payload.data() + cmd.PayloadOffset + cmd.PayloadSize);
            RemapFields(_value.data(), cmd.Type, target, -1);
            if (cmd.Kind == CommandKind::Add) {
                world.AddRaw(target, cmd.Type, cmd.PayloadSize ? _value.data() : nullptr);
            } else {
                // A set does not add the component; a missing one is reported and the entity left
                // as it is.
                if (!world.HasType(target, cmd.Type)) {
                    world.ReportError("EntityCommandBuffer SetComponent<" + info.Name +
                                      ">: the entity has none");
                    return;
                }
                world.SetRaw(target, cmd.Type, _value.data());
            }
            return;
        }
        case CommandKind::AddBuffer:
        case CommandKind::SetBuffer: {
            // AddBuffer creates the buffer if need be, while SetBuffer only replaces one that is
            // there.
            BufferHeader* dst = cmd.Kind == CommandKind::AddBuffer ? world.AddBufferRaw(target, cmd.Type)
                                                                   : world.GetBufferRaw(target, cmd.Type);
            if (!dst) {
                world.ReportError("EntityCommandBuffer SetBuffer<" + info.Name +
                                  ">: the entity has no such buffer");
                return;
            }
            BufferOps::Assign(dst, _main.Buffers[cmd.Buffer].Header(), info.ElementSize);
            // Read after Assign, which may have moved the elements from the chunk to the heap.
            std::byte* data = BufferOps::Data(dst);
            if (!info.EntityOffsets.empty())
                for (int32_t i = 0; i < dst->Length; ++i)
                    RemapFields(data + size_t(i) * info.ElementSize, cmd.Type, target, i);
            return;
        }
        case CommandKind::Append: {
            BufferHeader* dst = world.GetBufferRaw(target, cmd.Type);
            if (!dst) {
                world.ReportError("EntityCommandBuffer AppendToBuffer<" + info.Name +
                                  ">: the entity has no such buffer");
                return;
            }
            // Grow first: the slot address below would dangle if the elements moved afterwards.
            BufferOps::Reserve(dst, dst->Length + 1, info.ElementSize);
            std::byte* slot = BufferOps::Data(dst) + size_t(dst->Length) * info.ElementSize;
            std::memcpy(slot, _main.Payload.data() + cmd.PayloadOffset, info.ElementSize);
            ++dst->Length;
            // The new element's index is Length - 1, as the length was raised just above; a fixup
            // needs that index to find it again.
            RemapFields(slot, cmd.Type, target, dst->Length - 1);
            return;
        }
        // Create is played by PlayCreateWithComponents, and the other kinds have returned above.
        default:
            return;
    }
}

void EntityCommandBuffer::ApplyFixups() {
    for (const Fixup& f : _fixups) {
        // Still null when the creation failed, in which case the field simply stays null.
        Entity real = f.Placeholder < _resolved.size() ? _resolved[f.Placeholder] : Entity::Null();
        // Looked up afresh, since commands played after the remap may have moved the value.
        auto* value = static_cast<std::byte*>(const_cast<void*>(_world->PeekRaw(f.Owner, f.Type)));
        // The owner or its component can be gone by the end of playback, and then there is nothing
        // to fill.
        if (!value) continue;
        if (f.Element >= 0) {
            auto* header = reinterpret_cast<BufferHeader*>(value);
            // A later command may have replaced the buffer with a shorter one.
            if (f.Element >= header->Length) continue;
            value = BufferOps::Data(header) + size_t(f.Element) * GetTypeInfo(f.Type).ElementSize;
        }
        // A later command may have written the field again: only the null left by the remap is filled.
        Entity current;
        std::memcpy(&current, value + f.Offset, sizeof(Entity));
        if (!current.IsNull()) continue;
        std::memcpy(value + f.Offset, &real, sizeof(Entity));
    }
}

}  // namespace Ecs
