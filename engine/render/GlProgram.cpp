/*
 * Makes a GL program from shader sources, from a cached binary or by compiling and linking, and
 * keeps a table of its uniform locations. Build puts the version line and the defines before both
 * sources, asks the cache, and compiles only on a miss. Adopt then replaces the old program, so a
 * failed Build leaves the previous one in use. Building and destruction need a current GL context.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/ProgramBinaryCache.h"

#include <string_view>
#include <vector>

namespace engine {
namespace {

GLuint Compile(GLenum type, const std::string& source, std::string* error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length includes the terminator. At least one zero byte is kept, so data()
        // is a valid empty string when the driver has no log.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        if (error)
            *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The same sources serve desktop GL and WebGL 2: only the version line differs, and ES asks for
// default precisions (the shadow sampler has none of its own).
std::string ShaderHeader() {
    const auto* glsl = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    if (glsl && std::string_view(glsl).find("ES") != std::string_view::npos)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertex, const char* fragment, const std::string& defines,
                      std::string* error) {
    const std::string head = ShaderHeader() + defines;
    const std::string vsText = head + vertex, fsText = head + fragment;
    // The cache gets the full texts, header and defines included, so two sets of defines reach it
    // as different sources.
    GLuint p = ProgramBinaryCache::Load(vsText, fsText);
    if (p == 0) {
        p = CompileAndLink(vsText, fsText, error);
        if (p == 0) return false;
        ProgramBinaryCache::Store(vsText, fsText, p);
    }
    Adopt(p);
    return true;
}

GLuint GlProgram::CompileAndLink(const std::string& vsText, const std::string& fsText,
                                 std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vsText, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fsText, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
#if !defined(__EMSCRIPTEN__)
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    if (ProgramBinaryCache::Enabled())
        glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void GlProgram::Adopt(GLuint p) {
    if (id_) glDeleteProgram(id_);
    id_ = p;
    locations_.clear();
    // Fill the table now, while the program is fresh, so frames never query the driver.
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof(name), &len, &size, &type, name);
        std::string n(name, static_cast<size_t>(len));
        // GL reports an array as "name[0]". Cutting at the bracket lets callers ask by the plain
        // name, which GL resolves to the first element.
        if (auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
        locations_[n] = glGetUniformLocation(p, n.c_str());
    }
}

GLint GlProgram::Uniform(std::string_view name) {
    auto it = locations_.find(std::string(name));
    // The glUniform calls ignore location -1, so a caller may set a uniform that this set of
    // defines leaves out.
    return it == locations_.end() ? -1 : it->second;
}

} // namespace engine
