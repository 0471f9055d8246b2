/*
 * Gives tests a place on disk and whole-file byte access. The folder lives exactly as long as its
 * object, so files must be used before it leaves scope.
 */
#pragma once
// A fresh folder for one test's files, removed with everything in it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace brumiax::prueba {

class CarpetaTemporal {
public:
    CarpetaTemporal() {
        std::random_device azar;
        // Two random numbers in the name make a clash between concurrent tests unlikely.
        Ruta = std::filesystem::temp_directory_path() /
               ("brumiax-prueba-" + std::to_string(azar()) + std::to_string(azar()));
        std::filesystem::create_directories(Ruta);
    }
    ~CarpetaTemporal() {
        std::error_code error;
        // The error_code overload reports a failed removal without throwing, which inside a
        // destructor would end the program.
        std::filesystem::remove_all(Ruta, error);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    std::string ruta(const std::string& nombre) const { return (Ruta / nombre).string(); }
    // Counts direct entries only, subfolders included.
    std::size_t numeroArchivos() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Ruta),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path Ruta;
};

inline void escribirArchivo(const std::string& ruta, const std::string& bytes) {
    // Binary mode keeps CR LF and other bytes untranslated on Windows.
    std::ofstream f(ruta, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string leerArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace brumiax::prueba
