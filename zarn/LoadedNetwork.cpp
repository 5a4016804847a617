/*
 * Reads a network file whole and feeds it to the reader in one piece, keeping both in the returned
 * object.
 */
#include "LoadedNetwork.h"

namespace zarn {

std::unique_ptr<LoadedNetwork> LoadedNetwork::load(const std::string& path)
{
    auto network = std::make_unique<LoadedNetwork>();
    InputFile file(path, netfile::MaxNetworkFileSize);
    network->contents_ = file.readAll();
    network->reader_.reserveFor(network->contents_.size);
    network->reader_.feed(network->contents_.span());
    return network;
}

} // namespace zarn
