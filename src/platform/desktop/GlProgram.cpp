/*
 * Compiles a vertex and a fragment shader and links them into a program that the object owns and
 * deletes. Build works on local handles and replaces program_ only after a successful link, so a
 * failed rebuild leaves the earlier program in use.
 */
#include "platform/desktop/GlProgram.h"

#include <GLES3/gl3.h>

#include "platform/engine/Log.h"

namespace eng {

// Returns 0 on failure, a name GL gives to no shader; otherwise the caller must delete the result.
static GLuint Compile(const char* label, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log(std::string("shader ") + label + " did not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* label, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(label, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(label, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        Log(std::string("shader ") + label + " did not link: " + info);
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

// Gives -1 for a name the linked program does not use, and glUniform calls ignore that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace eng
