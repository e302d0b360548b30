/*
 * Turns the bytes of one .NET remoting binary stream into a Graph of objects, or stops at the
 * first error with a reason. Records are taken in stream order: the loop in Run hands on each
 * top-level record, and a class's member list may hold further whole objects, read by recursion
 * with a growing depth. Libraries and class layouts are kept by id for later records to name.
 * References are only noted while reading and filled in after the end record, since they may point
 * forward. Claimed counts and lengths are checked before memory is set aside for them.
 */
#include "engine/io/nrbf/Reader.h"

#include <memory>
#include <unordered_map>

#include "engine/io/nrbf/ByteCursor.h"

namespace engine::nrbf {
namespace {

// The member names and types of a class record, which later ClassWithId records reuse.
struct Layout {
    std::string name;
    // Stays empty for a system class, whose record carries no library id.
    std::string library;
    std::vector<Member> members; // values unset
};

// Char has no fixed size, so it is let in by name. Arrays test FixedSize alone and therefore
// refuse Char.
bool IsReadablePrimitive(PrimitiveType t) {
    return FixedSize(t) > 0 || t == PrimitiveType::Char;
}

std::string Quote(const std::string& s) {
    // Names come from the stream: keep them short and printable in messages.
    std::string out = "\"";
    for (char c : s.substr(0, 64)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (s.size() > 64) out += "...";
    return out + "\"";
}

// Reads one stream and is then spent, because Run moves the graph out. The options are held by
// reference, so they must outlive the reader; Read keeps both within a single call.
class StreamReader {
  public:
    StreamReader(std::span<const uint8_t> bytes, const ReadOptions& options)
        : in_(bytes), opt_(options) {}

    // Needs the header first, since it supplies the root id that is looked up at the end. Objects
    // returned by ReadObject are dropped here because NewObject has already put them into the
    // graph.
    std::optional<Graph> Run() {
        if (!ReadHeader()) return std::nullopt;
        for (;;) {
            uint8_t t;
            if (!in_.U8(t)) return Fail("the stream ends before its end record"), std::nullopt;
            const RecordType type = static_cast<RecordType>(t);
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                if (!ReadLibrary()) return std::nullopt;
                continue;
            }
            if (!IsObjectRecord(type)) return NotHere(type, "between objects"), std::nullopt;
            Object* object = nullptr;
            if (!ReadObject(type, 1, object)) return std::nullopt;
        }
        if (in_.Remaining() > 0)
            return Fail(std::to_string(in_.Remaining()) + " bytes follow the end record"),
                   std::nullopt;
        for (const Pending& p : pending_) {
            Object* target = graph_.Find(p.id);
            if (!target)
                return FailAfter("a member refers to object " + std::to_string(p.id) +
                                 ", which the stream does not hold"),
                       std::nullopt;
            p.slot->object = target;
        }
        graph_.root = graph_.Find(rootId_);
        if (!graph_.root)
            return FailAfter("the root object " + std::to_string(rootId_) +
                             " is not in the stream"),
                   std::nullopt;
        return std::move(graph_);
    }

    std::string error;

  private:
    // A member value waiting for its object. The slot points into the member vector of a class
    // object already in the graph, so that vector must not be resized, nor the object moved, until
    // Run has filled the slot.
    struct Pending {
        Value* slot;
        int32_t id;
    };

    // The first message is kept, as it lies closest to the cause. Returning false lets the readers
    // below write return Fail(...), and their callers pass the false up without adding a message.
    bool Fail(const std::string& why) {
        if (error.empty()) error = "byte " + std::to_string(in_.Offset()) + ": " + why;
        return false;
    }
    bool FailAfter(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }
    bool Truncated(const std::string& where) { return Fail("the stream ends inside " + where); }

    // Must list the same types as the cases of ReadObject that read a record, since both Run and
    // ReadMemberValue use it to decide what to pass there.
    static bool IsObjectRecord(RecordType t) {
        return t == RecordType::ClassWithId || t == RecordType::SystemClassWithMembersAndTypes ||
               t == RecordType::ClassWithMembersAndTypes || t == RecordType::BinaryObjectString ||
               t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive;
    }

    bool NotHere(RecordType t, const char* where) {
        switch (t) {
        case RecordType::SerializedStreamHeader:
            return Fail("a second header record");
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            return Fail("unsupported record " + ToString(t));
        case RecordType::MemberPrimitiveTyped:
        case RecordType::MemberReference:
        case RecordType::ObjectNull:
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            return Fail("record " + ToString(t) + " " + where);
        default:
            break;
        }
        return Fail("unknown record type " + std::to_string(static_cast<int>(t)));
    }

    // A set top bit means another byte follows: AC 02 gives 0x2C + (2 << 7) = 300. The fifth byte
    // may be at most 7, which caps the length at 2^31 - 1 and also refuses a further continuation
    // bit. The length is then held against the option and against the bytes left before s is
    // filled.
    bool ReadString(std::string& s, const std::string& what) {
        // Seven bits per byte, low bits first, at most five bytes for a length below 2^31.
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!in_.U8(b)) return Truncated(what);
            if (i == 4) {
                if (b > 0x07) return Fail("the length of " + what + " is malformed");
                len |= static_cast<uint32_t>(b) << 28;
                break;
            }
            len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (len > opt_.maxStringBytes)
            return Fail(what + " claims " + std::to_string(len) + " bytes, more than the " +
                        std::to_string(opt_.maxStringBytes) + " allowed");
        const uint8_t* p = nullptr;
        if (!in_.Take(len, p))
            return Fail(what + " claims " + std::to_string(len) + " bytes, but only " +
                        std::to_string(in_.Remaining()) + " remain");
        s.assign(reinterpret_cast<const char*>(p), len);
        return true;
    }

    bool ReadHeader() {
        uint8_t t;
        int32_t headerId, major, minor;
        if (!in_.U8(t)) return Fail("the stream is empty");
        if (t != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            return Fail("the stream does not start with a header record");
        if (!in_.I32(rootId_) || !in_.I32(headerId) || !in_.I32(major) || !in_.I32(minor))
            return Truncated("the header record");
        if (major != 1 || minor != 0)
            return Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                        " is not 1.0");
        // A root id of 0 is refused because NewObject never accepts that id, so the lookup at the
        // end could not succeed.
        if (rootId_ == 0) return Fail("the header names no root object");
        return true;
    }

    bool ReadLibrary() {
        int32_t id;
        std::string name;
        if (!in_.I32(id)) return Truncated("a library record");
        if (!ReadString(name, "a library name")) return false;
        if (libraries_.size() >= opt_.maxLibraries)
            return Fail("more than " + std::to_string(opt_.maxLibraries) + " library records");
        if (!libraries_.emplace(id, std::move(name)).second)
            return Fail("library id " + std::to_string(id) + " is defined twice");
        return true;
    }

    bool Library(int32_t id, std::string& name, const std::string& user) {
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            return Fail(user + " names library " + std::to_string(id) +
                        ", which no earlier library record defines");
        name = it->second;
        return true;
    }

    bool ReadPrimitive(PrimitiveType t, Value& v, const std::string& where) {
        v.kind = Value::Kind::Primitive;
        v.primitive.type = t;
        if (int n = FixedSize(t); n > 0) {
            if (!in_.Uint(n, v.primitive.bits)) return Truncated(where);
            return true;
        }
        if (t != PrimitiveType::Char) return Fail("unsupported primitive type " + ToString(t));
        uint8_t b0;
        if (!in_.U8(b0)) return Truncated(where);
        int extra = b0 < 0x80             ? 0
                    : (b0 & 0xE0) == 0xC0 ? 1
                    : (b0 & 0xF0) == 0xE0 ? 2
                    : (b0 & 0xF8) == 0xF0 ? 3
                                          : -1;
        if (extra < 0) return Fail("a Char in " + where + " is not UTF-8");
        // The shifted mask drops the length marker: 0x1F, 0x0F or 0x07 for one, two or three more
        // bytes. E2 82 AC starts at 2, becomes 0x82 and ends as 0x20AC.
        uint32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            uint8_t b;
            if (!in_.U8(b)) return Truncated(where);
            if ((b & 0xC0) != 0x80) return Fail("a Char in " + where + " is not UTF-8");
            cp = (cp << 6) | (b & 0x3F);
        }
        // Four bytes can carry up to 0x1FFFFF, past the last code point.
        if (cp > 0x10FFFF) return Fail("a Char in " + where + " is no code point");
        v.primitive.bits = cp;
        return true;
    }

    bool CheckPrimitiveType(uint8_t code, const std::string& where) {
        PrimitiveType t = static_cast<PrimitiveType>(code);
        if (IsReadablePrimitive(t)) return true;
        if (t == PrimitiveType::Decimal)
            return Fail("Decimal values (in " + where + ") are not supported");
        return Fail(where + " has primitive type " + ToString(t));
    }

    // Every object enters the graph through here, which keeps ids unique and nonzero and the
    // number of objects in bounds. Negative ids are accepted; StreamWriter gives them to inline
    // value types. out is set only on success.
    bool NewObject(int32_t id, auto body, Object*& out) {
        if (id == 0) return Fail("an object has id 0");
        if (graph_.Find(id)) return Fail("object id " + std::to_string(id) + " is used twice");
        if (graph_.Size() >= opt_.maxObjects)
            return Fail("more than " + std::to_string(opt_.maxObjects) + " objects");
        out = graph_.Add(std::move(body), id);
        return true;
    }

    // Run starts at depth 1 and ReadMemberValue adds one per nested object, so with a maxDepth of
    // 32 the 33rd level fails here before it recurses further. This bound keeps the stream from
    // using up the call stack.
    bool ReadObject(RecordType type, int depth, Object*& out) {
        if (depth > opt_.maxDepth)
            return Fail("objects nest deeper than " + std::to_string(opt_.maxDepth) + " levels");
        switch (type) {
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(false, depth, out);
        case RecordType::SystemClassWithMembersAndTypes:
            return ReadClass(true, depth, out);
        case RecordType::ClassWithId:
            return ReadClassWithId(depth, out);
        case RecordType::BinaryObjectString: {
            int32_t id;
            StringObject s;
            if (!in_.I32(id)) return Truncated("a string record");
            if (!ReadString(s.text, "a string object")) return false;
            return NewObject(id, std::move(s), out);
        }
        // Arrays take no depth, because the element types accepted hold no further objects.
        case RecordType::BinaryArray:
            return ReadBinaryArray(out);
        case RecordType::ArraySinglePrimitive:
            return ReadSingleArray(out);
        default:
            return NotHere(type, "in place of an object");
        }
    }

    // The record lists all member names, then all type bytes, then the extra details of those
    // types that have some, hence three loops. A Primitive Int32 followed by a String gives the
    // type bytes 0 and 1, then a single 8, since String has no details. The library id comes last
    // and is absent for a system class.
    bool ReadClass(bool system, int depth, Object*& out) {
        int32_t id, count;
        auto layout = std::make_shared<Layout>();
        if (!in_.I32(id)) return Truncated("a class record");
        if (!ReadString(layout->name, "a class name")) return false;
        const std::string cls = "class " + Quote(layout->name);
        if (!in_.I32(count)) return Truncated(cls);
        if (count < 0) return Fail(cls + " claims " + std::to_string(count) + " members");
        // A member takes at least a name length and a type byte, so the claim can be held
        // against the bytes left before any room is made for it.
        if (static_cast<uint64_t>(count) * 2 > in_.Remaining())
            return Fail(cls + " claims " + std::to_string(count) +
                        " members, more than the rest of the stream can hold");
        // The subtraction cannot wrap, because totalMembers_ grows only after this check or its
        // twin in ReadClassWithId has passed.
        if (static_cast<uint64_t>(count) > opt_.maxMembers - totalMembers_)
            return Fail("more than " + std::to_string(opt_.maxMembers) + " members in all");
        layout->members.resize(static_cast<size_t>(count));
        for (Member& m : layout->members)
            if (!ReadString(m.name, "a member name of " + cls)) return false;
        for (Member& m : layout->members) {
            uint8_t kind;
            if (!in_.U8(kind)) return Truncated("the member types of " + cls);
            if (kind > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                return Fail("member " + Quote(m.name) + " of " + cls + " has unknown type " +
                            std::to_string(kind));
            m.type.kind = static_cast<BinaryType>(kind);
        }
        for (Member& m : layout->members) {
            const std::string where = "member " + Quote(m.name) + " of " + cls;
            switch (m.type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                uint8_t p;
                if (!in_.U8(p)) return Truncated(where);
                if (!CheckPrimitiveType(p, where)) return false;
                m.type.primitive = static_cast<PrimitiveType>(p);
                break;
            }
            case BinaryType::SystemClass:
                if (!ReadString(m.type.className, "the type name of " + where)) return false;
                break;
            case BinaryType::Class: {
                int32_t lib;
                if (!ReadString(m.type.className, "the type name of " + where)) return false;
                if (!in_.I32(lib)) return Truncated(where);
                if (!Library(lib, m.type.library, where)) return false;
                break;
            }
            default:
                break;
            }
        }
        if (!system) {
            int32_t lib;
            if (!in_.I32(lib)) return Truncated(cls);
            if (!Library(lib, layout->library, cls)) return false;
        }
        return ReadClassBody(id, layout, true, depth, out);
    }

    // metadataId is the object id of the class record that first spelled out the layout. An object
    // read through here does not register its own id, so a later record cannot use it as metadata.
    bool ReadClassWithId(int depth, Object*& out) {
        int32_t id, metadataId;
        if (!in_.I32(id) || !in_.I32(metadataId)) return Truncated("a ClassWithId record");
        auto it = layouts_.find(metadataId);
        if (it == layouts_.end())
            return Fail("ClassWithId refers to class " + std::to_string(metadataId) +
                        ", which no earlier record describes");
        // This record is nine bytes long with its type, yet it makes a copy of the whole member
        // list. Counting members over all objects keeps many such records from multiplying one
        // large layout.
        if (it->second->members.size() > opt_.maxMembers - totalMembers_)
            return Fail("more than " + std::to_string(opt_.maxMembers) + " members in all");
        return ReadClassBody(id, it->second, false, depth, out);
    }

    // The object joins the graph before its members are read, so a nested object cannot take the
    // same id. Member by member, the declared kind decides: a Primitive is a bare value, and the
    // others start with a record type byte. The layout reference stays valid while nested classes
    // are added to layouts_, since unordered_map does not move its elements when it grows.
    bool ReadClassBody(int32_t id, const std::shared_ptr<Layout>& layout, bool definesLayout,
                       int depth, Object*& out) {
        ClassObject body;
        body.name = layout->name;
        body.library = layout->library;
        body.members = layout->members;
        if (!NewObject(id, std::move(body), out)) return false;
        // A member may be a ClassWithId of this very class, so its layout is known from here on.
        if (definesLayout) layouts_.emplace(id, layout);
        totalMembers_ += layout->members.size();
        // Kept across the reading of nested objects, which relies on Graph leaving earlier objects
        // in place when it adds more.
        std::vector<Member>& members = out->AsClass()->members;
        size_t nulls = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            Member& m = members[i];
            if (nulls > 0) {
                --nulls;
                continue;
            }
            const std::string where =
                "member " + Quote(m.name) + " of class " + Quote(layout->name);
            if (m.type.kind == BinaryType::Primitive) {
                if (!ReadPrimitive(m.type.primitive, m.value, where)) return false;
            } else if (!ReadMemberValue(m.value, where, depth, members.size() - i - 1, nulls)) {
                return false;
            }
        }
        return true;
    }

    // Reads the record that fills one member. A continue goes back for another type byte, after a
    // library; a break leaves only the switch, for the object records handled below it. nulls is
    // set only by a run and tells ReadClassBody how many further members to skip.
    bool ReadMemberValue(Value& v, const std::string& where, int depth, size_t membersLeft,
                         size_t& nulls) {
        for (;;) {
            uint8_t t;
            if (!in_.U8(t)) return Truncated(where);
            const RecordType type = static_cast<RecordType>(t);
            switch (type) {
            case RecordType::BinaryLibrary:
                // A library may be announced just before the object that needs it.
                if (!ReadLibrary()) return false;
                continue;
            case RecordType::ObjectNull:
                v = Value::Null();
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                int32_t count;
                if (type == RecordType::ObjectNullMultiple256) {
                    uint8_t c;
                    if (!in_.U8(c)) return Truncated(where);
                    count = c;
                } else if (!in_.I32(count)) {
                    return Truncated(where);
                }
                // The run includes this member, so with 5 members and a run at index 1,
                // membersLeft is 3 and a count of up to 4 fits. A run cannot reach past the end of
                // the class.
                if (count < 1 || static_cast<uint64_t>(count - 1) > membersLeft)
                    return Fail("a run of " + std::to_string(count) + " nulls at " + where +
                                " does not fit the " + std::to_string(membersLeft + 1) +
                                " members left");
                nulls = static_cast<size_t>(count - 1);
                v = Value::Null();
                return true;
            }
            case RecordType::MemberReference: {
                int32_t id;
                if (!in_.I32(id)) return Truncated(where);
                if (id == 0) return Fail(where + " refers to object 0");
                // Marked as an object with a null pointer until Run looks the id up; a read that
                // succeeds leaves none of these unfilled.
                v = Value{Value::Kind::Object, {}, nullptr};
                pending_.push_back({&v, id});
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                uint8_t p;
                if (!in_.U8(p)) return Truncated(where);
                if (!CheckPrimitiveType(p, where)) return false;
                return ReadPrimitive(static_cast<PrimitiveType>(p), v, where);
            }
            default:
                break;
            }
            if (!IsObjectRecord(type)) return NotHere(type, "in a member list");
            Object* object = nullptr;
            if (!ReadObject(type, depth + 1, object)) return false;
            v = Value::Of(object);
            return true;
        }
    }

    // Offset shapes are refused, so no lower bounds come between the lengths and the element type.
    // The rank is checked before the vector of lengths is sized by it.
    bool ReadBinaryArray(Object*& out) {
        int32_t id, rank;
        uint8_t shape, elementKind, element;
        if (!in_.I32(id) || !in_.U8(shape) || !in_.I32(rank)) return Truncated("an array record");
        const std::string what = "array " + std::to_string(id);
        if (shape != static_cast<uint8_t>(BinaryArrayType::Single) &&
            shape != static_cast<uint8_t>(BinaryArrayType::Rectangular))
            return Fail(what + " has shape " + std::to_string(shape) +
                        "; only single and rectangular arrays are supported");
        if (rank < 1 || rank > opt_.maxRank ||
            (shape == static_cast<uint8_t>(BinaryArrayType::Single) && rank != 1))
            return Fail(what + " has rank " + std::to_string(rank));
        std::vector<int32_t> lengths(static_cast<size_t>(rank));
        for (int32_t& len : lengths)
            if (!in_.I32(len)) return Truncated(what);
        if (!in_.U8(elementKind)) return Truncated(what);
        if (elementKind != static_cast<uint8_t>(BinaryType::Primitive))
            return Fail(what + " holds elements of type " +
                        ToString(static_cast<BinaryType>(elementKind)) +
                        "; only arrays of primitives are supported");
        if (!in_.U8(element)) return Truncated(what);
        return ReadArrayBody(id, element, std::move(lengths), out);
    }

    bool ReadSingleArray(Object*& out) {
        int32_t id, length;
        uint8_t element;
        if (!in_.I32(id) || !in_.I32(length) || !in_.U8(element))
            return Truncated("an array record");
        return ReadArrayBody(id, element, {length}, out);
    }

    bool ReadArrayBody(int32_t id, uint8_t elementCode, std::vector<int32_t> lengths,
                       Object*& out) {
        const std::string what = "array " + std::to_string(id);
        const PrimitiveType element = static_cast<PrimitiveType>(elementCode);
        const int size = FixedSize(element);
        if (size == 0)
            return Fail(what + " holds elements of type " + ToString(element) +
                        "; only fixed-size primitives are supported");
        // Two lengths of 1000 and 500 with Int32 elements come to 4 * 1000 * 500 = 2,000,000
        // bytes. A length of 0 gives 0, even after the product has saturated.
        uint64_t bytes = static_cast<uint64_t>(size);
        for (int32_t len : lengths) {
            if (len < 0) return Fail(what + " has negative length " + std::to_string(len));
            // Saturates instead of wrapping, so no product of lengths can pass as small.
            uint64_t l = static_cast<uint64_t>(len);
            bytes = (l != 0 && bytes > UINT64_MAX / l) ? UINT64_MAX : bytes * l;
        }
        if (bytes > in_.Remaining())
            return Fail(what + " claims " + std::to_string(bytes) +
                        " bytes of elements, but only " + std::to_string(in_.Remaining()) +
                        " remain");
        // The caller is asked once the size is known to fit and before the elements are copied.
        // The span in the header looks into the local lengths, which are moved away below, so it
        // is good only during the call.
        if (opt_.checkArray) {
            if (auto reason = opt_.checkArray({id, element, lengths, bytes}))
                return Fail(what + " is refused: " + *reason);
        }
        ArrayObject body;
        body.elementType = element;
        body.lengths = std::move(lengths);
        if (!NewObject(id, std::move(body), out)) return false;
        const uint8_t* p = nullptr;
        // Cannot fall short, as bytes was held against Remaining above and nothing has been read
        // since.
        in_.Take(static_cast<size_t>(bytes), p);
        out->AsArray()->data = std::make_shared<std::vector<uint8_t>>(p, p + bytes);
        return true;
    }

    ByteCursor in_;
    const ReadOptions& opt_;
    Graph graph_;
    int32_t rootId_ = 0;
    // Members of all class objects so far, those made by ClassWithId included; never above
    // maxMembers.
    size_t totalMembers_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, std::shared_ptr<Layout>> layouts_;
    std::vector<Pending> pending_;
};

} // namespace

// why is written only on failure, so a caller reusing a string finds its old text after a success.
std::optional<Graph> Read(std::span<const uint8_t> bytes, const ReadOptions& options,
                          std::string* why) {
    StreamReader reader(bytes, options);
    std::optional<Graph> graph = reader.Run();
    if (!graph && why) *why = reader.error;
    return graph;
}

} // namespace engine::nrbf
