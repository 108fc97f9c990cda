// karvo-sign: makes the release key pair and signs the files of an update with its private half.
//
//   karvo-sign keygen KEYFILE        makes a key pair: the private key goes to KEYFILE (a new file,
//                                    readable by its owner only), the public key is printed
//   karvo-sign public KEYFILE        prints the public key of a private key
//   karvo-sign sign KEYFILE FILE...  prints, for each file, its SHA-256 and its Ed25519
//                                    signature: "sha256 SIGNATURE FILE"
//
// Public keys, checksums and signatures are hexadecimal, as the version file and the guide hold
// them. A key file that others may read is refused.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Frees the key when a Key goes out of scope, so the early returns below need no cleanup of their
// own.
struct KeyDeleter {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// Writes two digits for each byte, high half first, so 0x3f gives "3f" and 32 bytes give 64
// characters.
std::string hex(const unsigned char *bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

// Returns 2, so that a wrong command line can be told from a failed operation, which ends with 1.
int usage()
{
    std::cerr << "usage: karvo-sign keygen KEYFILE\n"
                 "       karvo-sign public KEYFILE\n"
                 "       karvo-sign sign KEYFILE FILE...\n";
    return 2;
}

// Loads the whole file into memory, because the signature is made over all bytes in one call. An
// empty file is no error: it gives true and an empty vector.
bool readFile(const char *path, std::vector<unsigned char> *bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Prints the reason itself before it returns null, so callers just end with status 1. The
// permissions are checked before the file is opened.
Key readPrivateKey(const char *path)
{
    struct stat st {};
    if (::stat(path, &st) != 0) {
        std::cerr << "karvo-sign: cannot read the key file " << path << '\n';
        return nullptr;
    }
    // The mask covers the read, write and execute bits of group and others: 0640 & 0077 is 0040
    // and is refused, 0600 passes.
    if (st.st_mode & 0077) {
        std::cerr << "karvo-sign: the key file " << path << " may be read by others; make it readable by its owner only\n";
        return nullptr;
    }
    FILE *file = std::fopen(path, "rb");
    if (!file) {
        std::cerr << "karvo-sign: cannot read the key file " << path << '\n';
        return nullptr;
    }
    // With no callback given, OpenSSL asks at the terminal for the passphrase of an encrypted key.
    Key key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        std::cerr << "karvo-sign: " << path << " holds no Ed25519 private key\n";
        return nullptr;
    }
    return key;
}

bool printPublicKey(EVP_PKEY *key)
{
    unsigned char raw[32];
    std::size_t size = sizeof raw;
    // size goes in as the room in raw and comes back as the length written; a raw Ed25519 public
    // key is 32 bytes.
    if (EVP_PKEY_get_raw_public_key(key, raw, &size) != 1 || size != sizeof raw)
        return false;
    std::cout << hex(raw, size) << '\n';
    return true;
}

// The key is made before the file is created, so a failure to generate leaves no file behind.
int keygen(const char *path)
{
    EVP_PKEY *made = nullptr;
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    const bool ok = context && EVP_PKEY_keygen_init(context) == 1 && EVP_PKEY_keygen(context, &made) == 1;
    EVP_PKEY_CTX_free(context);
    Key key(made);
    if (!ok || !key) {
        std::cerr << "karvo-sign: no key could be made\n";
        return 1;
    }
    // O_EXCL makes the call fail when the path exists, so an existing key is not overwritten. The
    // mode is given at creation, so the file is at no moment open to others.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::cerr << "karvo-sign: cannot create " << path << " (it must not exist yet)\n";
        return 1;
    }
    FILE *file = ::fdopen(fd, "wb");
    const bool written = file && PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose runs whenever the stream exists, even after a failed write, and is checked because
    // buffered data may fail only when it is flushed.
    if (!file || std::fclose(file) != 0 || !written) {
        std::cerr << "karvo-sign: cannot write " << path << '\n';
        ::unlink(path);
        return 1;
    }
    // The public key is printed once the private key is stored; if printing fails, the key file
    // stays.
    return printPublicKey(key.get()) ? 0 : 1;
}

// Reads the key once and handles the files in order. The first failure ends the run with 1; lines
// printed for earlier files stand.
int sign(const char *keyPath, int count, char **files)
{
    const Key key = readPrivateKey(keyPath);
    if (!key)
        return 1;
    for (int i = 0; i < count; ++i) {
        std::vector<unsigned char> bytes;
        if (!readFile(files[i], &bytes)) {
            std::cerr << "karvo-sign: cannot read " << files[i] << '\n';
            return 1;
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestSize = 0;
        unsigned char signature[64];
        std::size_t signatureSize = sizeof signature;
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        // Ed25519 does its own hashing, so DigestSignInit gets no digest and the signature covers
        // the file's bytes, not the SHA-256 printed beside it.
        const bool ok = EVP_Digest(bytes.data(), bytes.size(), digest, &digestSize, EVP_sha256(), nullptr) == 1
            && context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key.get()) == 1
            && EVP_DigestSign(context, signature, &signatureSize, bytes.data(), bytes.size()) == 1;
        EVP_MD_CTX_free(context);
        if (!ok) {
            std::cerr << "karvo-sign: cannot sign " << files[i] << '\n';
            return 1;
        }
        std::cout << hex(digest, digestSize) << ' ' << hex(signature, signatureSize) << ' ' << files[i] << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    if (command == "keygen" && argc == 3)
        return keygen(argv[2]);
    if (command == "public" && argc == 3) {
        const Key key = readPrivateKey(argv[2]);
        return key && printPublicKey(key.get()) ? 0 : 1;
    }
    // With argc 5 there are two files, argv[3] and argv[4].
    if (command == "sign" && argc >= 4)
        return sign(argv[2], argc - 3, argv + 3);
    return usage();
}
