#pragma once

#include <stdexcept>
#include <string>

namespace host {

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A module library loaded into this process with dlopen(RTLD_NOW | RTLD_LOCAL), so that two modules
// never bind each other's symbols. Unloaded when the object goes.
class ModuleLoader {
private:
    std::string m_path;
    void* m_handle = nullptr;

public:
    explicit ModuleLoader(const std::string& path);
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    const std::string& path() const { return m_path; }

    // The address of an exported entry point by its exact name; HostError when there is none.
    void* resolve(const std::string& exportName) const;

    template<typename Fn> Fn* entry(const std::string& exportName) const
    {
        return reinterpret_cast<Fn*>(resolve(exportName));
    }
};

} // namespace host
