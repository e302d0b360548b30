#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

// One linked GLSL program. Uniform locations are looked up once and kept, since every query
// would stall a threaded driver.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` is inserted after the version line, e.g. "#define LIT\n". A binary of the same
    // sources kept by ProgramBinaryCache is taken instead of compiling, and a program compiled
    // here is kept for the next start.
    bool Build(const char* vertex, const char* fragment, const std::string& defines,
               std::string* error);
    GLuint id() const { return id_; }
    bool valid() const { return id_ != 0; }
    // -1 when the program has no such uniform (it may have been optimised away).
    GLint Uniform(std::string_view name);

    // The frame whose shared uniforms (camera, sun, fog) were last set on this program.
    uint64_t frameStamp = 0;

  private:
    static GLuint CompileAndLink(const std::string& vsText, const std::string& fsText,
                                 std::string* error);
    void Adopt(GLuint program);

    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace engine
