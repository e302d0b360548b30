/*
 * Writes a Graph as one .NET remoting binary stream and passes it to a sink in pieces. Starting
 * from the root, class and array objects wait in a queue and are written one after another; a
 * member points to them by reference, while strings at first use and value types are written in
 * place. Objects, inline values and libraries draw their ids from one counter, so no number serves
 * twice. Bytes gather in a buffer, a failed sink is noticed after each queued record, and the end
 * record follows once the queue is empty.
 */
#include "engine/io/nrbf/Writer.h"

#include <climits>
#include <deque>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// Value types inside value types are written inline; a graph that nests them without end (which
// no real type can) must fail instead of exhausting the stack.
constexpr int kMaxInlineDepth = 64;

// Small records gather in a buffer that goes to the sink when full; large blocks (array data) go
// to the sink straight from where they lie, so the stream is never held whole.
constexpr size_t kBufferBytes = 64 * 1024;

// Good for one Run: ids, layouts and queue all belong to a single stream. The sink is held by
// reference and must outlive the writer, and the graph must not change while Run is at work, since
// the maps hold pointers into it.
class StreamWriter {
  public:
    explicit StreamWriter(const Sink& sink) : sink_(sink) { buffer_.reserve(kBufferBytes); }

    bool Run(const Graph& graph) {
        if (!graph.root) return Fail("the graph has no root object");
        const int32_t rootId = nextId_++;
        ids_[graph.root] = rootId;
        U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        I32(rootId);
        I32(-1); // no header objects
        I32(1);  // major version
        I32(0);  // minor version
        queue_.push_back(graph.root);
        while (!queue_.empty()) {
            const Object* object = queue_.front();
            queue_.pop_front();
            if (!WriteObjectRecord(*object, ids_.at(object), 0) || failed_) return false;
        }
        U8(static_cast<uint8_t>(RecordType::MessageEnd));
        return Flush();
    }

    std::string error;

  private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // A failed sink fails the write; the check after each record ends it.
    bool Flush() {
        // The buffer is emptied after a failed sink too, so the rest of the record under way
        // cannot make it grow past kBufferBytes; the sink itself is not called again.
        if (!failed_ && !buffer_.empty() && !sink_(buffer_)) SinkFailed();
        buffer_.clear();
        return !failed_;
    }
    void SinkFailed() {
        failed_ = true;
        Fail("the stream could not be written out");
    }
    void U8(uint8_t v) {
        if (buffer_.size() == kBufferBytes) Flush();
        buffer_.push_back(v);
    }
    void I32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
    }
    // A block that does not fit goes out directly, after the buffered bytes so that order is kept.
    // With 60,000 bytes waiting, 10,000 more pass the limit of 65,536, so the sink is called
    // twice.
    void Bytes(const uint8_t* data, size_t n) {
        if (buffer_.size() + n <= kBufferBytes) {
            buffer_.insert(buffer_.end(), data, data + n);
            return;
        }
        if (Flush() && !sink_({data, n})) SinkFailed();
    }
    // Writes the length seven bits at a time, low bits first, with the top bit set on all but the
    // last byte: 300 becomes AC 02. The limit matches the largest length ReadString can decode.
    bool String(std::string_view s) {
        if (s.size() > static_cast<size_t>(INT32_MAX)) return Fail("a string is too long to write");
        uint32_t n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<uint8_t>(n));
        Bytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        return true;
    }

    // Returns the id of a library, writing its record at the first request. That puts bytes into
    // the stream, so a new name may be asked for only where a record may begin.
    int32_t LibraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        int32_t id = nextId_++;
        libraries_.emplace(name, id);
        U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
        I32(id);
        String(name);
        return id;
    }

    // Char is UTF-8, so 0x20AC becomes E2 82 AC; surrogates are refused since UTF-8 has no form
    // for them. Other types put out the low FixedSize bytes of bits, lowest first: an Int32 of 258
    // gives 02 01 00 00.
    bool WritePrimitive(const Primitive& p) {
        if (p.type == PrimitiveType::Char) {
            uint32_t c = static_cast<uint32_t>(p.bits);
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                return Fail("a Char is no code point");
            if (c < 0x80) {
                U8(static_cast<uint8_t>(c));
            } else if (c < 0x800) {
                U8(static_cast<uint8_t>(0xC0 | (c >> 6)));
                U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
                U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
            } else {
                U8(static_cast<uint8_t>(0xF0 | (c >> 18)));
                U8(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
            }
            return true;
        }
        int n = FixedSize(p.type);
        if (n == 0) return Fail("cannot write a primitive of type " + ToString(p.type));
        for (int i = 0; i < n; ++i) U8(static_cast<uint8_t>(p.bits >> (8 * i)));
        return true;
    }

    // Values are not compared. Member order and types must match as well as names, because a
    // ClassWithId record repeats none of them and the reader takes all from the first record.
    static bool SameLayout(const ClassObject& a, const ClassObject& b) {
        if (a.name != b.name || a.library != b.library || a.members.size() != b.members.size())
            return false;
        for (size_t i = 0; i < a.members.size(); ++i)
            if (a.members[i].name != b.members[i].name || a.members[i].type != b.members[i].type)
                return false;
        return true;
    }

    bool WriteObjectRecord(const Object& object, int32_t id, int depth) {
        if (const ClassObject* c = object.AsClass()) return WriteClass(*c, id, depth);
        if (const ArrayObject* a = object.AsArray()) return WriteArray(*a, id);
        U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        I32(id);
        return String(object.AsString()->text);
    }

    // Writes needed libraries, then either the full class record or a short ClassWithId that names
    // an earlier one, and then the member values. Three objects of one class with equal layouts
    // therefore cost one full record and two short ones.
    bool WriteClass(const ClassObject& c, int32_t id, int depth) {
        if (depth > kMaxInlineDepth) return Fail("value types nest deeper than the writer allows");
        if (c.members.size() > static_cast<size_t>(INT32_MAX))
            return Fail("class " + c.name + " has too many members");
        // Every library the record names must be announced before it.
        int32_t libraryId = c.library.empty() ? 0 : LibraryId(c.library);
        for (const Member& m : c.members) {
            if (m.type.kind != BinaryType::Class) continue;
            if (m.type.library.empty())
                return Fail("member " + m.name + " of " + c.name + " names no library");
            LibraryId(m.type.library);
        }

        const Layout* layout = nullptr;
        for (const Layout& l : layouts_)
            if (SameLayout(*l.cls, c)) layout = &l;
        if (layout) {
            U8(static_cast<uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(layout->id);
        } else {
            // Registered before the members are written, so a value of the same class nested
            // inside can already use the short form. The id may be negative when the first such
            // object is an inline value type.
            layouts_.push_back({&c, id});
            U8(static_cast<uint8_t>(c.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                                      : RecordType::ClassWithMembersAndTypes));
            I32(id);
            if (!String(c.name)) return false;
            I32(static_cast<int32_t>(c.members.size()));
            for (const Member& m : c.members)
                if (!String(m.name)) return false;
            for (const Member& m : c.members) U8(static_cast<uint8_t>(m.type.kind));
            for (const Member& m : c.members) {
                switch (m.type.kind) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    if (FixedSize(m.type.primitive) == 0 && m.type.primitive != PrimitiveType::Char)
                        return Fail("member " + m.name + " of " + c.name + " has primitive type " +
                                    ToString(m.type.primitive));
                    U8(static_cast<uint8_t>(m.type.primitive));
                    break;
                case BinaryType::SystemClass:
                    if (!String(m.type.className)) return false;
                    break;
                case BinaryType::Class:
                    if (!String(m.type.className)) return false;
                    I32(libraries_.at(m.type.library));
                    break;
                default:
                    break;
                }
            }
            if (!c.library.empty()) I32(libraryId);
        }
        for (const Member& m : c.members)
            if (!WriteMember(c, m, depth)) return false;
        return true;
    }

    // A member declared Primitive is a bare value without a type byte, so the value has to match
    // the declared type exactly or the reader could take the wrong number of bytes.
    bool WriteMember(const ClassObject& owner, const Member& m, int depth) {
        if (m.type.kind == BinaryType::Primitive) {
            if (!m.value.IsPrimitive(m.type.primitive))
                return Fail("member " + m.name + " of " + owner.name + " must hold a " +
                            ToString(m.type.primitive));
            return WritePrimitive(m.value.primitive);
        }
        switch (m.value.kind) {
        case Value::Kind::Null:
            U8(static_cast<uint8_t>(RecordType::ObjectNull));
            return true;
        case Value::Kind::Primitive:
            // A primitive in a member not declared primitive carries its own type.
            U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
            U8(static_cast<uint8_t>(m.value.primitive.type));
            return WritePrimitive(m.value.primitive);
        case Value::Kind::Object:
            break;
        }
        const Object* object = m.value.object;
        if (!object) return Fail("member " + m.name + " of " + owner.name + " has no object");
        // A value type is written afresh wherever a member holds it and is not entered in ids_
        // here; the minus sign sets its id apart from those of referenced objects.
        if (const ClassObject* c = object->AsClass(); c && c->valueType)
            return WriteClass(*c, -(nextId_++), depth + 1);
        if (auto it = ids_.find(object); it != ids_.end()) return Reference(it->second);
        int32_t id = nextId_++;
        // Noted before the object is written, so a cycle or a second use finds the id and each
        // object is queued once. The reference below may thus point to an object further on in the
        // stream.
        ids_.emplace(object, id);
        if (object->AsString()) return WriteObjectRecord(*object, id, depth);
        queue_.push_back(object);
        return Reference(id);
    }

    bool Reference(int32_t id) {
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(id);
        return true;
    }

    // Checks first that the data is exactly as long as the lengths claim, since the reader
    // computes the byte count from them. Six Int16 elements need 12 bytes; missing data counts as
    // 0 bytes and passes only with no elements.
    bool WriteArray(const ArrayObject& a, int32_t id) {
        const int size = FixedSize(a.elementType);
        if (size == 0) return Fail("cannot write an array of " + ToString(a.elementType));
        if (a.lengths.empty()) return Fail("an array has no dimensions");
        for (int32_t len : a.lengths)
            if (len < 0) return Fail("an array has a negative length");
        const uint64_t count = a.ElementCount();
        const size_t have = a.data ? a.data->size() : 0;
        if (count > UINT64_MAX / static_cast<uint64_t>(size) ||
            count * static_cast<uint64_t>(size) != have)
            return Fail("an array holds " + std::to_string(have) + " bytes, not the " +
                        std::to_string(count) + " elements of " + ToString(a.elementType) +
                        " its lengths give");
        if (a.lengths.size() == 1) {
            U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
            I32(id);
            I32(a.lengths[0]);
            U8(static_cast<uint8_t>(a.elementType));
        } else {
            U8(static_cast<uint8_t>(RecordType::BinaryArray));
            I32(id);
            U8(static_cast<uint8_t>(BinaryArrayType::Rectangular));
            I32(static_cast<int32_t>(a.lengths.size()));
            for (int32_t len : a.lengths) I32(len);
            U8(static_cast<uint8_t>(BinaryType::Primitive));
            U8(static_cast<uint8_t>(a.elementType));
        }
        if (have > 0) Bytes(a.data->data(), have);
        return true;
    }

    struct Layout {
        const ClassObject* cls;
        int32_t id;
    };

    const Sink& sink_;
    std::vector<uint8_t> buffer_;
    bool failed_ = false;
    int32_t nextId_ = 1;
    std::unordered_map<std::string, int32_t> libraries_;
    std::unordered_map<const Object*, int32_t> ids_;
    std::deque<const Object*> queue_;
    std::vector<Layout> layouts_;
};

} // namespace

// Checks run while records are written, so on failure the sink may already hold part of the
// stream.
bool Write(const Graph& graph, const Sink& sink, std::string* why) {
    StreamWriter writer(sink);
    if (writer.Run(graph)) return true;
    if (why) *why = writer.error;
    return false;
}

// Appends to what out already holds and on failure cuts it back to that length, which undoes the
// pieces that had been added.
bool Write(const Graph& graph, std::vector<uint8_t>& out, std::string* why) {
    const size_t start = out.size();
    const Sink append = [&out](std::span<const uint8_t> piece) {
        // A large array gets room of its own so that later records do not copy it again.
        if (out.capacity() - out.size() < piece.size())
            out.reserve(out.size() + piece.size() + 4096);
        out.insert(out.end(), piece.begin(), piece.end());
        return true;
    };
    if (Write(graph, append, why)) return true;
    out.resize(start);
    return false;
}

} // namespace engine::nrbf
