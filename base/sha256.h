// SHA-256 of a byte string: the installer records what it wrote by it, and
// the trainer names its per-folder lock by the digest of the folder's path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Sha256 {
 public:
  Sha256();
  void Add(const void* data, size_t size);
  // The 32-byte digest as 64 lower-case hexadecimal digits. Ends the hash:
  // Add after it starts a new one only after Reset.
  std::string HexDigest();
  void Reset();

 private:
  void Block(const uint8_t* block);
  uint32_t state_[8];
  uint8_t buffer_[64];
  size_t buffered_ = 0;
  uint64_t length_ = 0;
};

// The digest of bytes, as Sha256::HexDigest gives it.
std::string Sha256Hex(std::string_view bytes);
