#include "ecs/EntityCommandBuffer.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "ecs/World.h"

namespace Ecs {

using Detail::Command;
using Detail::CommandKind;
using Detail::CommandStream;
using Detail::RecordedBuffer;

namespace {

// A placeholder's index: the buffer's tag in the high bits, its number in the buffer below.
constexpr uint32_t PLACEHOLDER_BITS = 22;
constexpr uint32_t PLACEHOLDER_MASK = (1u << PLACEHOLDER_BITS) - 1;
std::atomic<uint32_t> g_nextTag{0};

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
    _storage = std::make_unique<std::byte[]>(info.Size);
    BufferOps::Init(Header(), info.InlineCapacity);
}

RecordedBuffer::~RecordedBuffer() {
    if (_storage) BufferOps::Free(Header(), 0);
}

void CommandStream::Clear() {
    Commands.clear();
    Payload.clear();
    Buffers.clear();
}

// ---- recording
// -----------------------------------------------------------------------------------------------

EntityCommandBuffer::EntityCommandBuffer(Ecs::World& world)
    : _world(&world), _tag(g_nextTag.fetch_add(1, std::memory_order_relaxed) % 1023 + 1) {}

EntityCommandBuffer::~EntityCommandBuffer() = default;

Entity EntityCommandBuffer::NewPlaceholder() {
    uint32_t number = _placeholders.fetch_add(1, std::memory_order_relaxed) + 1;
    if (number > PLACEHOLDER_MASK) throw std::length_error("too many entities created in one command buffer");
    return Entity{(_tag << PLACEHOLDER_BITS) | number, 0};
}

bool EntityCommandBuffer::IsOwnPlaceholder(Entity e) const {
    return e.IsPlaceholder() && (e.Index >> PLACEHOLDER_BITS) == _tag;
}

CommandStream& EntityCommandBuffer::Main() {
    if (_parallelDirty.load(std::memory_order_relaxed)) FlushParallel();
    return _main;
}

Command& EntityCommandBuffer::Record(CommandStream& s, CommandKind kind, TypeId type, Entity target,
                                     const void* payload, uint32_t size, int32_t sortKey) {
    Command cmd;
    cmd.Kind = kind;
    cmd.Type = type;
    cmd.Target = target;
    cmd.SortKey = sortKey;
    if (payload && size) {
        cmd.PayloadOffset = uint32_t(s.Payload.size());
        cmd.PayloadSize = size;
        s.Payload.resize(s.Payload.size() + size);
        std::memcpy(s.Payload.data() + cmd.PayloadOffset, payload, size);
    }
    s.Commands.push_back(cmd);
    return s.Commands.back();
}

Entity EntityCommandBuffer::CreateEntity() {
    CommandStream& s = Main();
    Entity e = NewPlaceholder();
    Record(s, CommandKind::Create, INVALID_TYPE, e, nullptr, 0, 0);
    return e;
}

Entity EntityCommandBuffer::Instantiate(Entity source) {
    CommandStream& s = Main();
    Entity e = NewPlaceholder();
    Record(s, CommandKind::Instantiate, INVALID_TYPE, e, nullptr, 0, 0).Source = source;
    return e;
}

void EntityCommandBuffer::ForgetBuffers(Entity e) {
    auto it = _lastBuffer.lower_bound({e.Key(), 0});
    while (it != _lastBuffer.end() && it->first.first == e.Key()) it = _lastBuffer.erase(it);
}

void EntityCommandBuffer::DestroyEntity(Entity e) {
    CommandStream& s = Main();
    Record(s, CommandKind::Destroy, INVALID_TYPE, e, nullptr, 0, 0);
    ForgetBuffers(e);
}

void EntityCommandBuffer::AddRaw(Entity e, TypeId type, const void* value) {
    CommandStream& s = Main();
    if (GetTypeInfo(type).Kind == TypeKind::Buffer) {
        AddBufferRaw(e, type);
        return;
    }
    Record(s, CommandKind::Add, type, e, value, ValueSize(type), 0);
}

void EntityCommandBuffer::SetRaw(Entity e, TypeId type, const void* value) {
    CommandStream& s = Main();
    Record(s, CommandKind::Set, type, e, value, ValueSize(type), 0);
}

void EntityCommandBuffer::RemoveRaw(Entity e, TypeId type) {
    CommandStream& s = Main();
    Record(s, CommandKind::Remove, type, e, nullptr, 0, 0);
    _lastBuffer.erase({e.Key(), type});
}

BufferHeader* EntityCommandBuffer::AddBufferRaw(Entity e, TypeId type) {
    CommandStream& s = Main();
    if (GetTypeInfo(type).Kind != TypeKind::Buffer)
        throw std::logic_error(GetTypeInfo(type).Name + " is not a buffer element type");
    s.Buffers.emplace_back(type);
    uint32_t index = uint32_t(s.Buffers.size() - 1);
    Record(s, CommandKind::AddBuffer, type, e, nullptr, 0, 0).Buffer = index;
    _lastBuffer[{e.Key(), type}] = {index, uint32_t(s.Commands.size() - 1)};
    return s.Buffers.back().Header();
}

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
        appendsFrom = last->second.second + 1;
    } else if (const BufferHeader* live = _world->GetBufferRaw(e, type)) {
        BufferOps::Assign(header, live, info.ElementSize);
    } else if (IsOwnPlaceholder(e)) {
        // An instance made by this buffer starts with its template's buffer.
        for (size_t i = s.Commands.size(); i-- > 0;) {
            const Command& c = s.Commands[i];
            if (c.Target != e) continue;
            if (c.Kind == CommandKind::Instantiate) {
                auto source = _lastBuffer.find({c.Source.Key(), type});
                if (source != _lastBuffer.end() && source->second.second < i)
                    BufferOps::Assign(header, s.Buffers[source->second.first].Header(), info.ElementSize);
                else if (const BufferHeader* original = _world->GetBufferRaw(c.Source, type))
                    BufferOps::Assign(header, original, info.ElementSize);
                appendsFrom = i + 1;
            }
            if (c.Kind == CommandKind::Instantiate || c.Kind == CommandKind::Create) break;
        }
    }
    for (size_t i = appendsFrom; i < s.Commands.size(); ++i) {
        const Command& c = s.Commands[i];
        if (c.Kind != CommandKind::Append || c.Target != e || c.Type != type) continue;
        BufferOps::Reserve(header, header->Length + 1, info.ElementSize);
        std::memcpy(BufferOps::Data(header) + size_t(header->Length) * info.ElementSize,
                    s.Payload.data() + c.PayloadOffset, info.ElementSize);
        ++header->Length;
    }
    Record(s, CommandKind::SetBuffer, type, e, nullptr, 0, 0).Buffer = index;
    _lastBuffer[{e.Key(), type}] = {index, uint32_t(s.Commands.size() - 1)};
    return header;
}

void EntityCommandBuffer::AppendRaw(Entity e, TypeId type, const void* element) {
    CommandStream& s = Main();
    if (GetTypeInfo(type).Kind != TypeKind::Buffer)
        throw std::logic_error(GetTypeInfo(type).Name + " is not a buffer element type");
    Record(s, CommandKind::Append, type, e, element, ValueSize(type), 0);
}

bool EntityCommandBuffer::IsEmpty() const {
    return CommandCount() == 0;
}

size_t EntityCommandBuffer::CommandCount() const {
    size_t count = _main.Commands.size();
    for (const CommandStream& s : _parallel) count += s.Commands.size();
    return count;
}

ParallelWriter EntityCommandBuffer::AsParallelWriter() {
    return ParallelWriter(this);
}

// ---- parallel writer
// -----------------------------------------------------------------------------------------

Command& ParallelWriter::Record(CommandKind kind, int sortKey, Entity e, TypeId type, const void* payload,
                                uint32_t size) const {
    if (!_ecb->_parallelDirty.load(std::memory_order_relaxed)) _ecb->_parallelDirty.store(true);
    CommandStream& s = _ecb->_parallel.local();
    Command& cmd = _ecb->Record(s, kind, type, e, payload, size, sortKey);
    // Commands of one key may come from several jobs run one after another (and so from different
    // threads): the recording sequence keeps them in the order they were made.
    cmd.Sequence = _ecb->_parallelSequence.fetch_add(1, std::memory_order_relaxed);
    return cmd;
}

Entity ParallelWriter::CreateEntity(int sortKey) const {
    Entity e = _ecb->NewPlaceholder();
    Record(CommandKind::Create, sortKey, e, INVALID_TYPE, nullptr, 0);
    return e;
}

Entity ParallelWriter::Instantiate(int sortKey, Entity source) const {
    Entity e = _ecb->NewPlaceholder();
    Record(CommandKind::Instantiate, sortKey, e, INVALID_TYPE, nullptr, 0).Source = source;
    return e;
}

void ParallelWriter::DestroyEntity(int sortKey, Entity e) const {
    Record(CommandKind::Destroy, sortKey, e, INVALID_TYPE, nullptr, 0);
}

BufferHeader* ParallelWriter::AddBufferRaw(int sortKey, Entity e, TypeId type) const {
    if (GetTypeInfo(type).Kind != TypeKind::Buffer)
        throw std::logic_error(GetTypeInfo(type).Name + " is not a buffer element type");
    CommandStream& s = _ecb->_parallel.local();
    s.Buffers.emplace_back(type);
    Record(CommandKind::AddBuffer, sortKey, e, type, nullptr, 0).Buffer = uint32_t(s.Buffers.size() - 1);
    return s.Buffers.back().Header();
}

void EntityCommandBuffer::FlushParallel() {
    _parallelDirty.store(false);
    std::vector<Command>& gathered = _gathered;
    gathered.clear();
    for (CommandStream& s : _parallel) {
        if (s.Commands.empty()) continue;
        const uint32_t payloadBase = uint32_t(_main.Payload.size());
        const uint32_t bufferBase = uint32_t(_main.Buffers.size());
        _main.Payload.insert(_main.Payload.end(), s.Payload.begin(), s.Payload.end());
        for (RecordedBuffer& b : s.Buffers) _main.Buffers.push_back(std::move(b));
        for (Command c : s.Commands) {
            c.PayloadOffset += payloadBase;
            if (c.Kind == CommandKind::AddBuffer) c.Buffer += bufferBase;
            gathered.push_back(c);
        }
        s.Clear();
    }
    std::sort(gathered.begin(), gathered.end(), [](const Command& a, const Command& b) {
        return a.SortKey != b.SortKey ? a.SortKey < b.SortKey : a.Sequence < b.Sequence;
    });
    _parallelSequence.store(0, std::memory_order_relaxed);
    for (const Command& c : gathered) {
        _main.Commands.push_back(c);
        if (c.Kind == CommandKind::AddBuffer)
            _lastBuffer[{c.Target.Key(), c.Type}] = {c.Buffer, uint32_t(_main.Commands.size() - 1)};
        if (c.Kind == CommandKind::Remove) _lastBuffer.erase({c.Target.Key(), c.Type});
        if (c.Kind == CommandKind::Destroy) ForgetBuffers(c.Target);
    }
}

// ---- playback
// ------------------------------------------------------------------------------------------------

Entity EntityCommandBuffer::Resolve(Entity e) const {
    if (!e.IsPlaceholder()) return e;
    if (!IsOwnPlaceholder(e)) return Entity::Null();
    uint32_t number = e.Index & PLACEHOLDER_MASK;
    return number < _resolved.size() ? _resolved[number] : Entity::Null();
}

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
        std::memcpy(value + offset, &real, sizeof(Entity));
    }
}

void EntityCommandBuffer::Playback() {
    if (_playing) throw std::logic_error("command buffer played back from inside its own playback");
    if (_world->IsIterating()) throw std::logic_error("command buffer played back while a query iterates");
    _playing = true;
    FlushParallel();
    _resolved.assign(size_t(_placeholders.load()) + 1, Entity::Null());
    _fixups.clear();
    for (const Command& cmd : _main.Commands) {
        try {
            Play(cmd);
        } catch (const std::exception& e) {
            _world->ReportError(std::string("EntityCommandBuffer ") + KindName(cmd.Kind) + ": " + e.what());
        }
    }
    ApplyFixups();
    _main.Clear();
    _lastBuffer.clear();
    _placeholders.store(0);
    _resolved.clear();
    _fixups.clear();
    _playing = false;
}

void EntityCommandBuffer::Play(const Command& cmd) {
    Ecs::World& world = *_world;
    if (cmd.Kind == CommandKind::Create) {
        _resolved[cmd.Target.Index & PLACEHOLDER_MASK] = world.CreateEntity();
        return;
    }
    if (cmd.Kind == CommandKind::Instantiate) {
        Entity source = Resolve(cmd.Source);
        if (cmd.Source.IsPlaceholder() && !IsOwnPlaceholder(cmd.Source)) {
            world.ReportError(
                "EntityCommandBuffer Instantiate: placeholder entity of another command buffer");
            return;
        }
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
    const bool exists = world.Exists(target);
    if (cmd.Kind == CommandKind::Destroy || cmd.Kind == CommandKind::Remove) {
        if (!exists) return;
        if (cmd.Kind == CommandKind::Destroy)
            world.DestroyEntity(target);
        else
            world.RemoveRaw(target, cmd.Type);
        return;
    }
    const TypeInfo& info = GetTypeInfo(cmd.Type);
    if (!exists) {
        world.ReportError(std::string("EntityCommandBuffer ") + KindName(cmd.Kind) + "<" + info.Name +
                          ">: the entity does not exist");
        return;
    }
    switch (cmd.Kind) {
        case CommandKind::Add:
        case CommandKind::Set: {
            _value.assign(_main.Payload.begin() + cmd.PayloadOffset,
                          _main.Payload.begin() + cmd.PayloadOffset + cmd.PayloadSize);
            RemapFields(_value.data(), cmd.Type, target, -1);
            if (cmd.Kind == CommandKind::Add) {
                world.AddRaw(target, cmd.Type, cmd.PayloadSize ? _value.data() : nullptr);
            } else {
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
            BufferHeader* dst = cmd.Kind == CommandKind::AddBuffer ? world.AddBufferRaw(target, cmd.Type)
                                                                   : world.GetBufferRaw(target, cmd.Type);
            if (!dst) {
                world.ReportError("EntityCommandBuffer SetBuffer<" + info.Name +
                                  ">: the entity has no such buffer");
                return;
            }
            BufferOps::Assign(dst, _main.Buffers[cmd.Buffer].Header(), info.ElementSize);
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
            BufferOps::Reserve(dst, dst->Length + 1, info.ElementSize);
            std::byte* slot = BufferOps::Data(dst) + size_t(dst->Length) * info.ElementSize;
            std::memcpy(slot, _main.Payload.data() + cmd.PayloadOffset, info.ElementSize);
            ++dst->Length;
            RemapFields(slot, cmd.Type, target, dst->Length - 1);
            return;
        }
        default:
            return;
    }
}

void EntityCommandBuffer::ApplyFixups() {
    for (const Fixup& f : _fixups) {
        Entity real = f.Placeholder < _resolved.size() ? _resolved[f.Placeholder] : Entity::Null();
        auto* value = static_cast<std::byte*>(const_cast<void*>(_world->PeekRaw(f.Owner, f.Type)));
        if (!value) continue;
        if (f.Element >= 0) {
            auto* header = reinterpret_cast<BufferHeader*>(value);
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
