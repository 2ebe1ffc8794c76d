#ifdef __SANITIZE_ADDRESS__

// Whatever a graphics driver holds in its globals looks like a leak once the driver is unloaded, and a library that is
// gone cannot be named in a suppression. So under the sanitizer nothing is unloaded.
extern "C" int dlclose(void*) {
    return 0;
}

#endif
