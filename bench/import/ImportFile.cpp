// import_file FILE...: imports each file with importModel and prints one line
// per file to standard output, "FILE: N parts, V vertices, T triangles" or the
// failure line. Exit code 0 when every file imported, 1 otherwise.
// import_file --write-grid CELLS OBJ PLY writes the benchmarks' height field.
#include "bench/import/TestModels.h"
#include "glframework/import/data/ModelData.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--write-grid") {
        const int cells = std::atoi(argv[2]);
        return bench::writeGridObj(argv[3], cells) && bench::writeGridPly(argv[4], cells) ? 0 : 1;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const glframework::ModelData model = glframework::importModel(argv[i]);
        if (model.ok()) {
            std::printf("%s: %zu parts, %zu vertices, %zu triangles\n", argv[i], model.parts.size(),
                        model.numVertices(), model.numTriangles());
        } else {
            std::printf("%s\n", model.error.c_str());
            status = 1;
        }
    }
    return status;
}
