// OpenSSL's libcrypto as the update uses it (Ed25519 signatures), loaded when a signature is first
// checked rather than with the program: start-up has no use for it. The types come from OpenSSL's
// own header; the functions from the loaded library.
#pragma once

#include <openssl/evp.h>

namespace karvo::update {

struct CryptoApi {
    EVP_PKEY *(*pkey_new_raw_public_key)(int type, ENGINE *engine, const unsigned char *key, size_t length);
    void (*pkey_free)(EVP_PKEY *key);
    EVP_MD_CTX *(*md_ctx_new)();
    void (*md_ctx_free)(EVP_MD_CTX *context);
    int (*digest_verify_init)(EVP_MD_CTX *context, EVP_PKEY_CTX **pcontext, const EVP_MD *type, ENGINE *engine,
                              EVP_PKEY *key);
    int (*digest_verify)(EVP_MD_CTX *context, const unsigned char *signature, size_t signatureLength,
                         const unsigned char *data, size_t dataLength);

    // The functions, loaded once; nullptr when libcrypto cannot be loaded (every signature then
    // fails its check).
    static const CryptoApi *get();
};

} // namespace karvo::update
