#include "client/app/run_client.hpp"

// corvanta --help lists every option.
int main(int argc, char** argv) {
    return corvanta::RunClient(argc, argv);
}
