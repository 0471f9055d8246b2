#pragma once
// brumiax-cli run as a process in a folder of its own per test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace brumiax_prueba_cli {

struct Ejecucion {
    int estado;
    std::string salida;
    std::string errores;
};

inline std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("brumiax_cli_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path ruta(const std::string& nombre) const { return dir_ / nombre; }

    Ejecucion ejecutar(const std::string& argumentos, const std::string& entrada = "") const {
        const fs::path in = ruta("stdin.txt"), out = ruta("stdout.txt"), err = ruta("stderr.txt");
        std::ofstream(in, std::ios::binary) << entrada;
        const std::string orden = std::string(BRUMIAX_CLI) + " " + argumentos + " <" + in.string() +
                                  " >" + out.string() + " 2>" + err.string();
        const int crudo = std::system(orden.c_str());
        return {WIFEXITED(crudo) ? WEXITSTATUS(crudo) : -1, leer(out), leer(err)};
    }

    fs::path dir_;
};

}  // namespace brumiax_prueba_cli
