// Writes a valid network of the given size, built by the test byte builder, for scripts that
// need a real file to show (screenshots, black-box runs, benchmarks):
//   write-network CROSSES ADPOINTS OUT          netbytes::network(), all on one diagonal
//   write-network --grid CROSSES ADPOINTS OUT   netbytes::grid(), a street grid whose values agree
#include "NetBytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int argc, char* argv[])
{
    const bool gridLayout = argc == 5 && std::strcmp(argv[1], "--grid") == 0;
    if (argc != 4 && !gridLayout) {
        std::fprintf(stderr, "usage: write-network [--grid] CROSSES ADPOINTS OUT\n");
        return 2;
    }
    char** args = argv + (gridLayout ? 2 : 1);
    const int crosses = std::atoi(args[0]), adPoints = std::atoi(args[1]);
    const netbytes::Bytes bytes = gridLayout ? netbytes::grid(crosses, adPoints) : netbytes::network(crosses, adPoints);
    std::ofstream out(args[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data().data()), static_cast<std::streamsize>(bytes.size()));
    return out.good() ? 0 : 2;
}
