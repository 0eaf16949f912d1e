#pragma once
#include <curl/curl.h>

namespace net {

// The calls of libcurl the program makes, loaded the first time one is needed: a start that
// sends nothing over the network loads neither libcurl nor the libraries it brings with it.
struct Curl {
    CURLcode (*global_init)(long flags);
    curl_slist *(*slist_append)(curl_slist *list, const char *item);
    void (*slist_free_all)(curl_slist *list);
    CURL *(*easy_init)();
    void (*easy_cleanup)(CURL *handle);
    void (*easy_reset)(CURL *handle);
    CURLcode (*easy_setopt)(CURL *handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL *handle);
    CURLcode (*easy_getinfo)(CURL *handle, CURLINFO info, ...);
    const char *(*easy_strerror)(CURLcode code);
};

// libcurl loaded and initialised once; null when it is not installed or lacks a call.
const Curl *curl();

}
