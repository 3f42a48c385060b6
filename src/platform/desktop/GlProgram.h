#pragma once
// A linked GLES shader program with its uniform locations looked up by name.
#include <string>

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false and a log line naming `label` on error.
    bool Build(const char* label, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }

private:
    unsigned program_ = 0;
};

}  // namespace eng
